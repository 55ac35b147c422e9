// PrintDlg: the default printer's records, and the print-setup dialog - our own
// template, made here, listing the destinations, the papers, the orientation and the
// quality (300 or 600 dots per inch). While a print goes to a given file, the dialog
// is not shown and its opening settings are taken.
#include <cstring>
#include <string>
#include <vector>

#include "commdlg/commdlg.h"
#include "gdi/gdi.h"
#include "kernel/kernel.h"
#include "print/destinations.h"
#include "print/print.h"
#include "user/user.h"

namespace {

DWORD& last_error() {
    static DWORD error = 0;
    return error;
}

BOOL fail(DWORD error) {
    last_error() = error;
    return FALSE;
}

struct Setup {
    std::string destination;
    int paper = DMPAPER_LETTER;
    int orientation = DMORIENT_PORTRAIT;
    int dpi = 300;
};

// The records' settings, or the default destination's when there are none.
bool read_setup(HGLOBAL devmode, HGLOBAL devnames, Setup& setup) {
    if (devnames) {
        const char* names = static_cast<const char*>(GlobalLock(devnames));
        if (!names) return false;
        auto* header = reinterpret_cast<const DEVNAMES*>(names);
        DWORD size = GlobalSize(devnames);
        if (header->wDeviceOffset < size)
            setup.destination.assign(names + header->wDeviceOffset,
                                     strnlen(names + header->wDeviceOffset, size - header->wDeviceOffset));
        GlobalUnlock(devnames);
    }
    if (devmode) {
        const auto* mode = static_cast<const DEVMODE*>(GlobalLock(devmode));
        if (!mode) return false;
        if (setup.destination.empty()) setup.destination.assign(mode->dmDeviceName, strnlen(mode->dmDeviceName, CCHDEVICENAME));
        if (mode->dmFields & DM_PAPERSIZE) setup.paper = print::paper_for_code(mode->dmPaperSize).code;
        if (mode->dmFields & DM_ORIENTATION) setup.orientation = mode->dmOrientation;
        if ((mode->dmFields & DM_PRINTQUALITY) && mode->dmPrintQuality > 0) setup.dpi = mode->dmPrintQuality;
        if ((mode->dmFields & DM_PRINTQUALITY) && mode->dmPrintQuality == DMRES_HIGH) setup.dpi = 600;
        GlobalUnlock(devmode);
    }
    if (setup.destination.empty() || !print::find_destination(setup.destination)) {
        auto list = print::list_destinations();
        setup.destination = list[size_t(platform_print_default_destination())].name;
    }
    return true;
}

// ---- The set-up dialog's template ---------------------------------------------
class TemplateBuilder {
public:
    TemplateBuilder(DWORD style, int x, int y, int cx, int cy, const char* caption)
        : style_(style), x_(x), y_(y), cx_(cx), cy_(cy), caption_(caption) {}

    void item(int x, int y, int cx, int cy, int id, DWORD style, uint8_t class_byte, const char* text) {
        put16(items_, x);
        put16(items_, y);
        put16(items_, cx);
        put16(items_, cy);
        put16(items_, id);
        put32(items_, style | WS_CHILD | WS_VISIBLE);
        items_.push_back(class_byte);
        put_string(items_, text);
        items_.push_back(0);  // no creation data
        ++count_;
    }

    HGLOBAL build() const {
        std::vector<uint8_t> bytes;
        put32(bytes, style_);
        bytes.push_back(uint8_t(count_));
        put16(bytes, x_);
        put16(bytes, y_);
        put16(bytes, cx_);
        put16(bytes, cy_);
        bytes.push_back(0);  // no menu
        bytes.push_back(0);  // the dialog class
        put_string(bytes, caption_);
        bytes.insert(bytes.end(), items_.begin(), items_.end());
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, DWORD(bytes.size()));
        void* p = block ? GlobalLock(block) : nullptr;
        if (!p) return block ? GlobalFree(block), HGLOBAL(0) : HGLOBAL(0);
        std::memcpy(p, bytes.data(), bytes.size());
        GlobalUnlock(block);
        return block;
    }

private:
    static void put16(std::vector<uint8_t>& b, int v) {
        b.push_back(uint8_t(v & 0xFF));
        b.push_back(uint8_t((v >> 8) & 0xFF));
    }
    static void put32(std::vector<uint8_t>& b, DWORD v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    }
    static void put_string(std::vector<uint8_t>& b, const char* s) {
        b.insert(b.end(), s, s + std::strlen(s));
        b.push_back(0);
    }
    DWORD style_;
    int x_, y_, cx_, cy_;
    const char* caption_;
    std::vector<uint8_t> items_;
    int count_ = 0;
};

constexpr uint8_t kButton = 0x80, kStatic = 0x82, kCombo = 0x85;
constexpr int kNoId = -1;

HGLOBAL setup_template() {
    TemplateBuilder t(WS_POPUP | WS_CAPTION | DS_MODALFRAME, 40, 30, 220, 150, "Print Setup");
    t.item(8, 10, 50, 10, kNoId, SS_LEFT, kStatic, "Printer:");
    t.item(60, 8, 150, 80, PSD_PRINTER_LIST, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kCombo, "");
    t.item(8, 30, 50, 10, kNoId, SS_LEFT, kStatic, "Paper:");
    t.item(60, 28, 150, 70, PSD_PAPER_LIST, CBS_DROPDOWNLIST | WS_TABSTOP, kCombo, "");
    t.item(8, 48, 100, 46, kNoId, BS_GROUPBOX, kButton, "Orientation");
    t.item(16, 60, 86, 12, PSD_PORTRAIT, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, kButton, "Portrait");
    t.item(16, 76, 86, 12, PSD_LANDSCAPE, BS_AUTORADIOBUTTON, kButton, "Landscape");
    t.item(112, 48, 100, 46, kNoId, BS_GROUPBOX, kButton, "Quality");
    t.item(120, 60, 86, 12, PSD_DPI_300, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, kButton, "300 dpi");
    t.item(120, 76, 86, 12, PSD_DPI_600, BS_AUTORADIOBUTTON, kButton, "600 dpi");
    t.item(60, 122, 60, 16, IDOK, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, kButton, "OK");
    t.item(130, 122, 60, 16, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, kButton, "Cancel");
    return t.build();
}

// The dialog edits one Setup; one dialog at a time (the caller's thread waits in it).
Setup* g_editing = nullptr;
std::vector<print::Destination> g_listed;

void fill_dialog(HWND dialog, const Setup& s) {
    g_listed = print::list_destinations();
    for (size_t i = 0; i < g_listed.size(); ++i) {
        SendDlgItemMessage(dialog, PSD_PRINTER_LIST, CB_ADDSTRING, 0, platform_pointer_to_lparam(g_listed[i].name.c_str()));
        if (g_listed[i].name == s.destination) SendDlgItemMessage(dialog, PSD_PRINTER_LIST, CB_SETCURSEL, WPARAM(i), 0);
    }
    const auto& papers = print::papers();
    for (size_t i = 0; i < papers.size(); ++i) {
        SendDlgItemMessage(dialog, PSD_PAPER_LIST, CB_ADDSTRING, 0, platform_pointer_to_lparam(papers[i].label));
        if (papers[i].code == s.paper) SendDlgItemMessage(dialog, PSD_PAPER_LIST, CB_SETCURSEL, WPARAM(i), 0);
    }
    CheckRadioButton(dialog, PSD_PORTRAIT, PSD_LANDSCAPE,
                     s.orientation == DMORIENT_LANDSCAPE ? PSD_LANDSCAPE : PSD_PORTRAIT);
    CheckRadioButton(dialog, PSD_DPI_300, PSD_DPI_600, s.dpi >= 600 ? PSD_DPI_600 : PSD_DPI_300);
}

void read_dialog(HWND dialog, Setup& s) {
    auto printer = SendDlgItemMessage(dialog, PSD_PRINTER_LIST, CB_GETCURSEL, 0, 0);
    if (printer >= 0 && size_t(printer) < g_listed.size()) s.destination = g_listed[size_t(printer)].name;
    auto paper = SendDlgItemMessage(dialog, PSD_PAPER_LIST, CB_GETCURSEL, 0, 0);
    if (paper >= 0 && size_t(paper) < print::papers().size()) s.paper = print::papers()[size_t(paper)].code;
    s.orientation = IsDlgButtonChecked(dialog, PSD_LANDSCAPE) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    s.dpi = IsDlgButtonChecked(dialog, PSD_DPI_600) ? 600 : 300;
}

BOOL CALLBACK setup_dialog_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            if (g_editing) fill_dialog(dialog, *g_editing);
            return TRUE;
        case WM_COMMAND:
            if (wParam == IDOK) {
                if (g_editing) read_dialog(dialog, *g_editing);
                EndDialog(dialog, 1);
                return TRUE;
            }
            if (wParam == IDCANCEL) {
                EndDialog(dialog, 0);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

bool run_setup_dialog(HWND owner, HINSTANCE instance, Setup& setup) {
    HGLOBAL block = setup_template();
    if (!block) return false;
    Setup editing = setup;
    g_editing = &editing;
    int answer = DialogBoxIndirectParam(instance, block, owner, setup_dialog_proc, 0);
    g_editing = nullptr;
    GlobalFree(block);
    if (answer != 1) return false;
    setup = editing;
    return true;
}

HDC make_dc(HGLOBAL devmode, HGLOBAL devnames, bool information_only) {
    const char* names = static_cast<const char*>(GlobalLock(devnames));
    const void* mode = GlobalLock(devmode);
    HDC dc = 0;
    if (names && mode) {
        auto* header = reinterpret_cast<const DEVNAMES*>(names);
        const char* driver = names + header->wDriverOffset;
        const char* device = names + header->wDeviceOffset;
        const char* port = names + header->wOutputOffset;
        dc = information_only ? CreateIC(driver, device, port, mode) : CreateDC(driver, device, port, mode);
    }
    if (names) GlobalUnlock(devnames);
    if (mode) GlobalUnlock(devmode);
    return dc;
}

}  // namespace

DWORD CommDlgExtendedError() { return last_error(); }

BOOL PrintDlg(LPPRINTDLG pd) {
    last_error() = 0;
    if (!pd) return fail(CDERR_INITIALIZATION);
    Setup setup;
    if (pd->Flags & PD_RETURNDEFAULT) {
        if (pd->hDevMode || pd->hDevNames) return fail(PDERR_RETDEFFAILURE);
    } else if (!read_setup(pd->hDevMode, pd->hDevNames, setup)) {
        return fail(CDERR_MEMLOCKFAILURE);
    }
    // A print to a given file has nobody to ask: the set-up is taken as it opens.
    bool unattended = platform_print_output_file_state(nullptr, 0) == PRINT_OUTPUT_PENDING;
    if (pd->Flags & PD_RETURNDEFAULT) {
        read_setup(0, 0, setup);
        setup.paper = 0;  // the destination's own paper
    } else if (!unattended && !run_setup_dialog(pd->hwndOwner, pd->hInstance, setup)) {
        return FALSE;
    }
    if (unattended) setup.destination = PRINT_PDF_DESTINATION;
    HGLOBAL devmode = 0, devnames = 0;
    if (!platform_print_make_setup(setup.destination.c_str(), setup.paper, setup.orientation, setup.dpi, &devmode,
                                   &devnames))
        return fail(PDERR_PRINTERNOTFOUND);
    if (pd->hDevMode) GlobalFree(pd->hDevMode);
    if (pd->hDevNames) GlobalFree(pd->hDevNames);
    pd->hDevMode = devmode;
    pd->hDevNames = devnames;
    pd->hDC = 0;
    if (pd->Flags & (PD_RETURNDC | PD_RETURNIC)) {
        pd->hDC = make_dc(devmode, devnames, !(pd->Flags & PD_RETURNDC));
        if (!pd->hDC) return fail(PDERR_CREATEICFAILURE);
    }
    return TRUE;
}
