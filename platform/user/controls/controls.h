// Shared pieces of the standard controls: per-window state, notifications to the
// parent, the system font and the Windows 95 drawing primitives.
// Internal to the platform (controls and the dialog manager).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "gdi/gdi.h"
#include "user/user.h"

namespace controls {

// The state of one kind of control, one record per window, from the first message
// the window receives until WM_NCDESTROY. Handlers hold a shared_ptr while they run,
// so a parent that destroys the control from inside a notification leaves the record
// alive until the handler returns.
template <class State>
class StateTable {
public:
    std::shared_ptr<State> get(HWND window) const {
        auto found = records_.find(window);
        return found == records_.end() ? nullptr : found->second;
    }
    std::shared_ptr<State> ensure(HWND window) {
        auto& slot = records_[window];
        if (!slot) slot = std::make_shared<State>();
        return slot;
    }
    void forget(HWND window) { records_.erase(window); }

private:
    std::unordered_map<HWND, std::shared_ptr<State>> records_;
};

// ---- Text and notifications -------------------------------------------------------
// The string a message carries in lParam (a pointer token), or "" when there is none.
const char* text_from_lparam(LPARAM value);
// WM_GETTEXT's answer: `text` cut to fit the buffer of `size` bytes (terminator
// included) that lParam points to; the number of characters copied.
LRESULT copy_text_to_lparam(const std::string& text, WPARAM size, LPARAM buffer);
// WM_COMMAND to the parent with the Win16 packing: wParam = id, lParam = (window, code).
void notify_parent(HWND control, WORD code);
WORD control_id(HWND control);
inline DWORD style_of(HWND window) { return (DWORD)GetWindowLong(window, GWL_STYLE); }
// A control's window text as a std::string.
std::string window_text(HWND window);

// ---- Fonts ----------------------------------------------------------------------
// The system font of dialogs and controls: an 8-point sans face.
HFONT system_font();
HFONT font_or_system(HFONT font);
struct FontMetrics {
    int height = 0;        // tmHeight
    int average_width = 0;
    int ascent = 0;
};
FontMetrics measure_font(HFONT font);

// ---- Colours and brushes ---------------------------------------------------------
namespace colour {
inline constexpr COLORREF face = RGB(192, 192, 192);
inline constexpr COLORREF shadow = RGB(128, 128, 128);
inline constexpr COLORREF highlight = RGB(255, 255, 255);
inline constexpr COLORREF dark = RGB(0, 0, 0);
inline constexpr COLORREF window = RGB(255, 255, 255);
inline constexpr COLORREF text = RGB(0, 0, 0);
inline constexpr COLORREF gray_text = RGB(128, 128, 128);
inline constexpr COLORREF selection = RGB(0, 0, 128);
inline constexpr COLORREF selection_text = RGB(255, 255, 255);
}  // namespace colour

HBRUSH solid_brush(COLORREF c);  // cached; never delete
void fill(HDC dc, const RECT& r, COLORREF c);
// Asks the parent for the control's colours with WM_CTLCOLOR (kind CTLCOLOR_xxx);
// when the parent leaves it to the default, the Windows 95 colours are set on the
// DC and their brush returned.
HBRUSH control_colours(HWND control, HDC dc, int kind);

// ---- Windows 95 drawing ------------------------------------------------------------
enum class Edge {
    Raised,   // push buttons and scroll arrows
    Pushed,   // a push button held down: the bevel inverted
    Sunken,   // fields: edit, list box, check box
    Etched,   // group boxes and frames
};
void draw_edge(HDC dc, const RECT& r, Edge edge);
void draw_focus_rect(HDC dc, const RECT& r);  // dotted, every other pixel
// Text in the control's font; disabled text is grey, embossed with a white copy.
void draw_text(HDC dc, const std::string& text, RECT r, UINT format, bool enabled);
// The small pictures of check boxes, radio buttons and arrows.
enum class Glyph { Check, ArrowUp, ArrowDown, ArrowLeft, ArrowRight };
void draw_glyph(HDC dc, Glyph glyph, int x, int y, COLORREF c);  // (x, y): top-left of a 7x7 cell
void draw_radio(HDC dc, int x, int y, bool checked, bool pressed, bool enabled);  // 12x12
void draw_check_box(HDC dc, int x, int y, UINT check, bool pressed, bool enabled);  // 13x13

// Client rectangle as a RECT.
RECT client_rect(HWND window);

// ---- Shared by the dialog manager --------------------------------------------------
// Acts as if the user clicked the button (check state, radio group, BN_CLICKED).
void button_click(HWND button);
bool is_radio_button(HWND window);

}  // namespace controls
