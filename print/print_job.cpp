// The print run: the abort dialog, the document, the page renderer on the printer, and
// the end of the document (the child is told where the pages went).
#include <cstdio>
#include <cstring>

#include "base/error.h"
#include "base/globals.h"
#include "imaging/bitmap.h"
#include "print/print.h"
#include "render/render.h"
#include "resources/get_inf.h"
#include "resources/texts.h"

// Messages of the first library about the end of a print job.
constexpr int KV_MSG_NOT_PRINTED = 225;
constexpr int KV_MSG_SAVED_AS_PDF = 226;

namespace {

constexpr DWORD kAbortWaitMs = 3000;

void hourglass(BOOL on) { WaitCursor(on); }

void release_callbacks() {
    lpAbortDlg = nullptr;
    lpAbortProc = nullptr;
}

// The print's own message pumps take messages meant for the main loop too. A quit
// request among them stops the job and is put back for the main loop, which ends the
// program; swallowed, it left the program waiting on the print box for ever.
bool quit_stops_the_job(const MSG& msg) {
    if (msg.message != WM_QUIT) return false;
    bAbort = 1;
    PostQuitMessage(int(msg.wParam));
    return true;
}

void destroy_abort_dialog() {
    if (hAbortDlgWnd) DestroyWindow(hAbortDlgWnd);
    hAbortDlgWnd = 0;
}

// The job start shared by PrintMasterProject and StartPrinter: TRUE with the document
// started and the abort dialog up.
BOOL start_job(HDC hPr) {
    if (!hPr) {
        hourglass(FALSE);
        return FALSE;
    }
    if (hPr == PRINT_DC_CANCELLED) return FALSE;
    printHorz = int16_t(GetDeviceCaps(hPr, HORZRES));
    printVert = int16_t(GetDeviceCaps(hPr, VERTRES));
    POINT offset{}, size{};
    Escape(hPr, GETPRINTINGOFFSET, 0, nullptr, &offset);
    Escape(hPr, GETPHYSPAGESIZE, 0, nullptr, &size);
    start_of_printable_area = offset;
    LONG right = size.x - printHorz - offset.x, bottom = size.y - printVert - offset.y;
    right_bot_unprintable.x = int16_t(right > offset.x ? right : offset.x);
    right_bot_unprintable.y = int16_t(bottom > offset.y ? bottom : offset.y);

    lpAbortDlg = reinterpret_cast<FARPROC>(&AbortDlg);
    lpAbortProc = reinterpret_cast<FARPROC>(&AbortProc);
    hAbortDlgWnd = CreateDialog(p1Instance, "AbortDlg", designWnd, AbortDlg);
    if (!hAbortDlgWnd) {
        release_callbacks();
        hourglass(FALSE);
        return FALSE;
    }
    Escape(hPr, SETABORTPROC, 0, reinterpret_cast<LPCSTR>(&AbortProc), nullptr);
    bAbort = 0;
    ShowWindow(hAbortDlgWnd, SW_SHOWNORMAL);
    UpdateWindow(hAbortDlgWnd);
    pWait(kAbortWaitMs, timeGetTime());

    // "Save as PDF" names its file after the project type.
    platform_print_set_file_stem(hPr, kvProjectName(masterProject.type));
    if (Escape(hPr, STARTDOC, int(std::strlen(korvelName)), korvelName, nullptr) < 0) {
        destroy_abort_dialog();
        release_callbacks();
        return FALSE;
    }
    return TRUE;
}

void repaint(HWND hwnd) {
    if (!hwnd) return;
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
}

}  // namespace

BOOL CALLBACK AbortProc(HDC, int) {
    if (!hAbortDlgWnd) return TRUE;
    MSG msg;
    while (!bAbort && PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        if (quit_stops_the_job(msg)) break;
        if (!IsDialogMessage(hAbortDlgWnd, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return !bAbort;
}

BOOL CALLBACK AbortDlg(HWND hDlg, UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            SetFocus(GetDlgItem(hDlg, IDCANCEL));
            return TRUE;
        case WM_COMMAND:
            bAbort = 1;
            return TRUE;
        default:
            return FALSE;
    }
}

void pWait(DWORD ms, DWORD start) {
    MSG msg;
    while (timeGetTime() - start <= ms && !bAbort) {
        while (!bAbort && PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            if (quit_stops_the_job(msg)) break;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

BOOL FinishPrinting(HDC hPr) {
    int done = Escape(hPr, ENDDOC, 0, nullptr, nullptr);
    char where[512];
    BOOL file = FALSE;
    if (done < 0) {
        // Never a silent loss: the child hears that nothing was printed.
        korvelErr(designWnd ? designWnd : bkgdWnd, p2Instance, ERR_LEVEL_NOTICE, KV_MSG_NOT_PRINTED);
        return FALSE;
    }
    if (platform_print_last_output(where, sizeof where, &file) && file) {
        korvelErr(designWnd ? designWnd : bkgdWnd, p2Instance, ERR_LEVEL_NOTICE, KV_MSG_SAVED_AS_PDF,
                  (LPCSTR)where);
    }
    return TRUE;
}

int16_t PrintMasterProject(HDC hPr) {
    if (!start_job(hPr)) return 0;
    int16_t result = 0;
    if (!bAbort) {
        destroy_abort_dialog();
        result = paintMasterProject(hPr, PAINT_PRINT, 1);
        if (result == 2) bAbort = 1;
    }
    destroy_abort_dialog();
    if (result == 2) {
        Escape(hPr, ABORTDOC, 0, nullptr, nullptr);
        repaint(bkgdWnd);
    } else if (!bAbort && Escape(hPr, NEWFRAME, 0, nullptr, nullptr) > 0) {
        FinishPrinting(hPr);
    } else {
        Escape(hPr, ABORTDOC, 0, nullptr, nullptr);
    }
    release_callbacks();
    if (masterProject.type == PROJECT_ENVELOPE && printHooks.setWorkAreaToCurrentLayout)
        printHooks.setWorkAreaToCurrentLayout();
    hourglass(FALSE);
    repaint(designWnd);
    return result;
}

int16_t StartPrinter(HDC hPr) {
    if (!start_job(hPr)) {
        if (hPr && hPr != PRINT_DC_CANCELLED) DeleteDC(hPr);
        return 0;
    }
    return 1;
}

void StopPrinter() {
    destroy_abort_dialog();
    release_callbacks();
    hourglass(FALSE);
}
