// The SCROLLBAR class: a bar as a child control; its range and position are the
// window's SB_CTL values (SetScrollRange / SetScrollPos).
#include "user/controls/control_classes.h"
#include "user/controls/controls.h"
#include "user/controls/scrollbar.h"

namespace controls {
namespace {

// Runs a scroll bar as a child window. Each window has its own tracker in `bars`, created with the
// first message that needs it, while range and position are read afresh from the window for each
// message that uses them. Presses go to the tracker, which notifies the parent and names this
// window as the control.
struct ScrollBarControl {
    ScrollTracker tracker;
};

StateTable<ScrollBarControl> bars;

ScrollValues values_of(HWND window) { return scroll_values(window, SB_CTL, style_of(window) & SBS_VERT); }

void paint(HWND window, const ScrollBarControl& s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    paint_scroll_bar(dc, client_rect(window), values_of(window), s.tracker.pressed_part(), s.tracker.thumb_position());
    EndPaint(window, &ps);
}

LRESULT CALLBACK scrollbar_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Handled before ensure, which would otherwise make an entry again for a window that is going
    // away.
    if (message == WM_NCDESTROY) {
        bars.forget(window);
        return DefWindowProc(window, message, wParam, lParam);
    }
    auto s = bars.ensure(window);
    switch (message) {
    case WM_CREATE: SetScrollRange(window, SB_CTL, 0, 100, FALSE); return 0;
    // Painting covers the bar itself, so skipping the erase avoids flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(window, *s); return 0;
    case WM_ENABLE: InvalidateRect(window, nullptr, FALSE); return 0;
    case WM_LBUTTONDOWN:
    // With CS_DBLCLKS the second of two quick presses arrives as this message; treating it as a
    // press keeps fast clicking on an arrow from losing steps.
    case WM_LBUTTONDBLCLK:
        s->tracker.button_down(window, client_rect(window), values_of(window), MAKEPOINT(lParam), GetParent(window),
                               window);
        return 0;
    case WM_MOUSEMOVE: s->tracker.mouse_move(values_of(window), MAKEPOINT(lParam)); return 0;
    case WM_LBUTTONUP: s->tracker.button_up(values_of(window), MAKEPOINT(lParam)); return 0;
    case WM_TIMER:
        if (wParam == ScrollTracker::kTimerId) s->tracker.timer(values_of(window));
        return 0;
    case WM_CANCELMODE: s->tracker.cancel(); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace

WNDPROC scrollbar_window_proc() { return scrollbar_proc; }

}  // namespace controls
