// Notifications, window text, the system font and control colours.
#include "kernel/kernel.h"
#include "user/controls/controls.h"

namespace controls {

const char* text_from_lparam(LPARAM value) {
    const char* text = static_cast<const char*>(platform_lparam_to_pointer(value));
    return text ? text : "";
}

// A buffer of `size` bytes holds at most size - 1 characters, because the terminator needs one:
// "Notepad" into 5 bytes stores "Note" and returns 4. A null buffer or a size of 0 returns 0 with
// nothing written.
LRESULT copy_text_to_lparam(const std::string& text, WPARAM size, LPARAM buffer) {
    char* out = static_cast<char*>(platform_lparam_to_pointer(buffer));
    if (!out || size == 0) return 0;
    int n = (int)text.size() < (int)size - 1 ? (int)text.size() : (int)size - 1;
    text.copy(out, n);
    out[n] = '\0';
    return n;
}

WORD control_id(HWND control) { return GetWindowWord(control, GWW_ID); }

void notify_parent(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (parent) SendMessage(parent, WM_COMMAND, control_id(control), MAKELONG(control, code));
}

std::string window_text(HWND window) {
    int length = GetWindowTextLength(window);
    // The extra byte is room for the terminator; the resize below drops it, and a failed read
    // gives an empty string.
    std::string text(length + 1, '\0');
    int got = GetWindowText(window, text.data(), length + 1);
    text.resize(got > 0 ? got : 0);
    return text;
}

HFONT system_font() {
    // Created on the first call and shared by all callers, so none of them may delete it.
    static HFONT font = [] {
        LOGFONT lf{};
        lf.lfHeight = -11;
        lf.lfWeight = 400;
        lf.lfPitchAndFamily = 0x20;  // variable pitch, sans family
        lstrcpy(lf.lfFaceName, "MS Sans Serif");
        return CreateFontIndirect(&lf);
    }();
    return font;
}

HFONT font_or_system(HFONT font) { return font ? font : system_font(); }

FontMetrics measure_font(HFONT font) {
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(dc, font_or_system(font));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    FontMetrics m;
    // The fallbacks keep height and width above zero even if the metrics could not be read;
    // callers multiply by them.
    m.height = tm.tmHeight > 0 ? tm.tmHeight : 13;
    m.average_width = tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 6;
    m.ascent = tm.tmAscent;
    return m;
}

namespace {
bool field_kind(int kind) { return kind == CTLCOLOR_EDIT || kind == CTLCOLOR_LISTBOX; }
}  // namespace

HBRUSH control_colours(HWND control, HDC dc, int kind) {
    COLORREF background = field_kind(kind) ? colour::window : colour::face;
    // The defaults go onto the DC before the parent is asked, so that its WM_CTLCOLOR handler can
    // replace them. A zero answer, or no parent, selects the brush that matches `background`.
    SetTextColor(dc, colour::text);
    SetBkColor(dc, background);
    HWND parent = GetParent(control);
    HBRUSH brush = parent ? (HBRUSH)SendMessage(parent, WM_CTLCOLOR, dc, MAKELONG(control, kind)) : 0;
    return brush ? brush : solid_brush(background);
}

}  // namespace controls
