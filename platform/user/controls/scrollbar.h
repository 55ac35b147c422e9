// Scroll bars: geometry, drawing and mouse tracking, shared by the SCROLLBAR class,
// the list box's own bar and the scroll bars of windows with WS_HSCROLL/WS_VSCROLL.
// Internal to the platform.
#pragma once

#include "user/user.h"

namespace controls {

inline constexpr int kScrollBarSize = 16;  // thickness, arrow length and thumb length

enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct ScrollValues {
    int minimum = 0;
    int maximum = 0;
    int position = 0;
    bool vertical = true;
    bool enabled() const { return maximum > minimum; }
};

struct ScrollLayout {
    RECT up_arrow{};    // left arrow of a horizontal bar
    RECT down_arrow{};  // right arrow
    RECT track{};       // between the arrows
    RECT thumb{};       // empty when the bar has no range
};

// The range and position of a window's bar (SB_HORZ, SB_VERT, or SB_CTL with
// `vertical` from SBS_VERT); a disabled window's bar has no range.
ScrollValues scroll_values(HWND window, int bar, bool vertical);
ScrollLayout layout_scroll_bar(const RECT& bar, const ScrollValues& v);
ScrollPart scroll_part_at(const ScrollLayout& layout, const ScrollValues& v, POINT p);
// The position the thumb takes when its leading edge is at `edge` (pixels along the bar).
int scroll_position_for_thumb(const ScrollLayout& layout, const ScrollValues& v, int edge);
void paint_scroll_bar(HDC dc, const RECT& bar, const ScrollValues& v, ScrollPart pressed, int thumb_position);

// One press on a scroll bar, from the button going down to it coming up. The tracker
// sends WM_VSCROLL / WM_HSCROLL (wParam = SB_ code, lParam = (position, control))
// to `notify` and repeats arrow and page steps on a timer of `owner`.
class ScrollTracker {
public:
    static constexpr UINT kTimerId = 0x5C01;
    // Shows the bar again after its pressed part or thumb changed.
    using Repaint = void (*)(HWND owner, const RECT& bar);
    static void invalidate_bar(HWND owner, const RECT& bar);

    bool active() const { return part_ != ScrollPart::None; }
    ScrollPart pressed_part() const { return inside_ ? part_ : ScrollPart::None; }
    int thumb_position() const { return thumb_position_; }  // while the thumb is dragged

    // Returns false when the point hits no part of an enabled bar.
    bool button_down(HWND owner, const RECT& bar, const ScrollValues& v, POINT p, HWND notify, HWND control,
                     Repaint repaint = invalidate_bar);
    void mouse_move(const ScrollValues& v, POINT p);
    void button_up(const ScrollValues& v, POINT p);
    void timer(const ScrollValues& v);  // the owner's WM_TIMER with kTimerId
    void cancel();

private:
    void send(UINT code, int position);
    void step(const ScrollValues& v);
    bool repeats() const { return part_ != ScrollPart::Thumb; }

    HWND owner_ = 0;
    Repaint repaint_ = invalidate_bar;
    HWND notify_ = 0;
    HWND control_ = 0;
    RECT bar_{};
    bool vertical_ = true;
    ScrollPart part_ = ScrollPart::None;
    bool inside_ = false;
    int grab_offset_ = 0;
    int thumb_position_ = 0;
    POINT last_point_{};
};

// ---- Scroll bars of windows (WS_HSCROLL / WS_VSCROLL) -------------------------------------
// They sit in the non-client area, right of and below the client area; the window
// manager leaves room for them, paints them with the frame and sends presses here.
RECT window_scroll_bar_rect(HWND window, int bar);  // window coordinates; empty when absent
void paint_window_scroll_bars(HWND window);
int window_scroll_bar_hit(HWND window, POINT screen);  // HTVSCROLL, HTHSCROLL or HTNOWHERE
// Follows one press on a window's bar until the button comes up, sending WM_VSCROLL
// or WM_HSCROLL (lParam high word 0) to the window.
void track_window_scroll_bar(HWND window, int hit, POINT screen);
// After SetScrollPos / SetScrollRange with redraw: a SCROLLBAR control repaints,
// a window's bar is drawn again at once.
void redraw_scroll_bar(HWND window, int bar);

}  // namespace controls
