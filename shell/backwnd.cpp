// The main window: its messages, the hidden key sequence and the close sequence.
#include <cstring>

#include "chooser/chooser.h"
#include "design/design.h"
#include "design/dhistory.h"
#include "design/dtextwnd.h"
#include "project/save.h"
#include "render/render.h"
#include "resources/get_inf.h"
#include "resources/loaddll.h"
#include "shell/instance.h"
#include "shell/main.h"

namespace {

void end_intro() {
    if (introWnd) SendMessage(introWnd, KV_MSG_END_INTRO, 0, 0);
}

void fix_window_size(LPARAM lParam) {
    auto* info = static_cast<MINMAXINFO*>(platform_lparam_to_pointer(lParam));
    if (!info) return;
    POINT size = {KV_MAIN_WIDTH, wMaxHeightMainWnd};
    info->ptMaxSize = size;
    info->ptMinTrackSize = size;
    info->ptMaxTrackSize = size;
}

void close_preview() {
    ShowWindow(designPrevParWnd, SW_HIDE);
    ShowWindow(designWnd, SW_SHOW);
}

void raise_main_window(HWND hwnd) {
    if (IsIconic(hwnd))
        ShowWindow(hwnd, SW_RESTORE);
    else
        BringWindowToTop(hwnd);
}

// The types whose work area is shown again a moment after the window is restored,
// so that it paints over the restored desk.
void hide_work_area_for_restore(HWND hwnd) {
    switch (masterProject.type) {
    case PROJECT_PHOTOCD:
    case PROJECT_GREETINGCARD:
    case PROJECT_PLACECARD:
    case PROJECT_BOOKMARK:
    case PROJECT_POSTCARD:
    case PROJECT_NAMETAG:
    case PROJECT_DISKLABEL:
    case PROJECT_INVITATION:
        if (designWorkAreaWnd) ShowWindow(designWorkAreaWnd, SW_HIDE);
        SetTimer(hwnd, KV_TIMER_SHOW_WORKAREA, 10, nullptr);
        break;
    default:
        break;
    }
}

LRESULT on_timer(HWND hwnd, WPARAM id) {
    switch (id) {
    case KV_TIMER_REPAINT_CHOOSER:
        KillTimer(hwnd, id);
        InvalidateRect(chooserWnd, nullptr, TRUE);
        break;
    case KV_TIMER_SHOW_WORKAREA:
        KillTimer(hwnd, id);
        if (designWorkAreaWnd) ShowWindow(designWorkAreaWnd, SW_SHOW);
        break;
    case KV_TIMER_INSTANCE:
        kvInstancePoll(hwnd);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT on_paint(HWND hwnd) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
}

void show_credits() {
    ShowWindow(creditWnd, SW_SHOW);
    ShowWindow(designWnd, SW_HIDE);
    play_wave_resource(p2Instance, "creditSnd");
    ShowWindow(chooserWnd, SW_HIDE);
    ShowWindow(midChooserWnd, SW_HIDE);
    ShowWindow(designPrevParWnd, SW_HIDE);
    SetTimer(creditWnd, KV_TIMER_CREDITS, KV_CREDITS_MS, nullptr);
}

}  // namespace

BOOL kvHiddenKey(char c) {
    if (c == cheatString[cheatInc])
        ++cheatInc;
    else
        cheatInc = 0;
    if (size_t(cheatInc) < std::strlen(cheatString)) return FALSE;
    cheatInc = 0;
    MessageBox(bkgdWnd, versionString, versionTitleBarString, MB_OK | MB_ICONINFORMATION);
    return TRUE;
}

LRESULT kvCloseSequence(HWND hwnd) {
    shutdown_korvel = TRUE;
    dontAllowClicks = TRUE;
    SetCapture(creditWnd);
    end_intro();
    hideEditWnd();
    if (masterProjectModified && promptForSave() == KV_SAVE_CANCELLED) {
        shutdown_korvel = FALSE;
        dontAllowClicks = FALSE;
        ReleaseCapture();
        return 0;
    }
    if (IsIconic(hwnd) || kvClosing > 0) {
        KillTimer(creditWnd, KV_TIMER_CREDITS);
        SetTimer(creditWnd, KV_TIMER_CREDITS, 1, nullptr);
        return 1;
    }
    ++kvClosing;
    if (credit_bkg)
        show_credits();
    else
        PostQuitMessage(0);
    return 0;
}

LRESULT BackWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOVE:
        end_intro();
        break;
    case WM_ACTIVATE:
        if (wParam == WA_INACTIVE) end_intro();
        play_wave_resource(0, nullptr);
        return 0;
    case WM_PAINT:
        return on_paint(hwnd);
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
    case WM_QUIT:
        return kvCloseSequence(hwnd);
    case WM_ENDSESSION:
        // The desktop ends the program (SIGTERM, SIGINT): WM_QUERYENDSESSION ran the
        // close sequence (its save question); a second pass cuts the credits short.
        if (wParam) kvCloseSequence(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return productLaunching ? DefWindowProc(hwnd, message, wParam, lParam) : 0;
    case WM_GETMINMAXINFO:
        fix_window_size(lParam);
        return 0;
    case WM_WINDOWPOSCHANGED:
        SetTimer(hwnd, KV_TIMER_REPAINT_CHOOSER, 10, nullptr);
        break;
    case WM_KEYDOWN:
        // The keyboard as the buttons: Escape, Enter or Space skip the intro as a click
        // does; the chooser's strip and pick, the design screen's step back and forward,
        // Escape from the design screen back to the chooser (an open box takes its own keys).
        if (productLaunching && introWnd && (wParam == VK_ESCAPE || wParam == VK_RETURN || wParam == VK_SPACE)) {
            PostMessage(introWnd, KV_MSG_END_INTRO, 0, 0);
            return 0;
        }
        if (shutdown_korvel || productLaunching) return 0;
        if (chooser_key(UINT(wParam))) return 0;
        if (design_history_key(UINT(wParam), GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0)) return 0;
        if (wParam == VK_ESCAPE && IsWindowVisible(designWnd)) do_design_main(0);
        return 0;
    case WM_CHAR:
        return 0;
    case WM_SYSCHAR:
        kvHiddenKey(char(wParam));
        return 0;
    case WM_COMMAND:
        if (wParam == KV_CMD_CLOSE_PREVIEW) close_preview();
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_MINIMIZE && introWnd) PostMessage(introWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        if ((wParam & 0xFFF0) == SC_RESTORE) hide_work_area_for_restore(hwnd);
        break;
    case WM_TIMER:
        return on_timer(hwnd, wParam);
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED:
        return 0;
    case KV_MSG_RAISE:
        if (wParam == KV_RAISE_WPARAM) raise_main_window(hwnd);
        return 0;
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
