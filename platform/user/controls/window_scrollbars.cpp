// Scroll bars of windows with WS_HSCROLL / WS_VSCROLL: drawn in the non-client area
// beside the client area, tracked by a local loop while the button is held.
#include "user/controls/controls.h"
#include "user/controls/scrollbar.h"

namespace controls {
namespace {

// One press at a time: the bar being tracked and its tracker.
struct WindowPress {
    HWND window = 0;
    int bar = SB_VERT;
    ScrollTracker tracker;
};
WindowPress press;

// Where the client area starts inside the window rectangle.
POINT client_offset(HWND window) {
    RECT outer;
    GetWindowRect(window, &outer);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return POINT{(int16_t)(origin.x - outer.left), (int16_t)(origin.y - outer.top)};
}

ScrollValues values_of(HWND window, int bar) { return scroll_values(window, bar, bar == SB_VERT); }

DWORD bar_style(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

void paint_bar(HWND window, HDC dc, int bar) {
    RECT r = window_scroll_bar_rect(window, bar);
    if (IsRectEmpty(&r)) return;
    bool pressed_here = press.window == window && press.bar == bar && press.tracker.active();
    paint_scroll_bar(dc, r, values_of(window, bar), pressed_here ? press.tracker.pressed_part() : ScrollPart::None,
                     press.tracker.thumb_position());
}

void repaint_bars(HWND window, const RECT&) { paint_window_scroll_bars(window); }

}  // namespace

RECT window_scroll_bar_rect(HWND window, int bar) {
    RECT none{};
    DWORD style = style_of(window);
    if (!(style & bar_style(bar)) || !IsWindow(window)) return none;
    RECT client = client_rect(window);
    POINT o = client_offset(window);
    if (bar == SB_VERT)
        return RECT{(int16_t)(o.x + client.right), (int16_t)o.y, (int16_t)(o.x + client.right + kScrollBarSize),
                    (int16_t)(o.y + client.bottom)};
    return RECT{(int16_t)o.x, (int16_t)(o.y + client.bottom), (int16_t)(o.x + client.right),
                (int16_t)(o.y + client.bottom + kScrollBarSize)};
}

void paint_window_scroll_bars(HWND window) {
    DWORD style = style_of(window);
    if (!(style & (WS_VSCROLL | WS_HSCROLL)) || !IsWindowVisible(window)) return;
    HDC dc = GetWindowDC(window);
    if (!dc) return;
    paint_bar(window, dc, SB_VERT);
    paint_bar(window, dc, SB_HORZ);
    if ((style & WS_VSCROLL) && (style & WS_HSCROLL)) {
        RECT v = window_scroll_bar_rect(window, SB_VERT), h = window_scroll_bar_rect(window, SB_HORZ);
        fill(dc, RECT{v.left, h.top, v.right, h.bottom}, colour::face);
    }
    ReleaseDC(window, dc);
}

void redraw_scroll_bar(HWND window, int bar) {
    if (bar == SB_CTL)
        InvalidateRect(window, nullptr, FALSE);
    else
        paint_window_scroll_bars(window);
}

int window_scroll_bar_hit(HWND window, POINT screen) {
    RECT outer;
    GetWindowRect(window, &outer);
    POINT p{(int16_t)(screen.x - outer.left), (int16_t)(screen.y - outer.top)};
    RECT v = window_scroll_bar_rect(window, SB_VERT), h = window_scroll_bar_rect(window, SB_HORZ);
    if (PtInRect(&v, p)) return HTVSCROLL;
    if (PtInRect(&h, p)) return HTHSCROLL;
    return HTNOWHERE;
}

namespace {

// A client point of a message (the window has the capture) in window coordinates.
POINT window_point(HWND window, LPARAM lParam) {
    POINT p = MAKEPOINT(lParam);
    POINT o = client_offset(window);
    return POINT{(int16_t)(p.x + o.x), (int16_t)(p.y + o.y)};
}

}  // namespace

void track_window_scroll_bar(HWND window, int hit, POINT screen) {
    if (press.tracker.active()) return;
    int bar = hit == HTVSCROLL ? SB_VERT : SB_HORZ;
    RECT r = window_scroll_bar_rect(window, bar);
    RECT outer;
    GetWindowRect(window, &outer);
    POINT p{(int16_t)(screen.x - outer.left), (int16_t)(screen.y - outer.top)};
    press.window = window;
    press.bar = bar;
    if (!press.tracker.button_down(window, r, values_of(window, bar), p, window, 0, repaint_bars)) return;
    POINT last = p;
    while (press.tracker.active() && IsWindow(window)) {
        // The press ends when the button is up, whatever message says so.
        if (!(GetKeyState(VK_LBUTTON) & 0x8000)) {
            press.tracker.button_up(values_of(window, bar), last);
            break;
        }
        MSG msg;
        if (!GetMessage(&msg, 0, 0, 0)) {
            PostQuitMessage((int)msg.wParam);
            break;
        }
        bool ours = msg.hwnd == window;
        if (ours && msg.message == WM_MOUSEMOVE) {
            last = window_point(window, msg.lParam);
            press.tracker.mouse_move(values_of(window, bar), last);
        } else if (ours && msg.message == WM_LBUTTONUP) {
            press.tracker.button_up(values_of(window, bar), window_point(window, msg.lParam));
        } else if (ours && (msg.message == WM_NCMOUSEMOVE || msg.message == WM_NCLBUTTONUP)) {
            continue;  // the key state above tells when the press ends
        } else if (ours && msg.message == WM_TIMER && msg.wParam == ScrollTracker::kTimerId) {
            press.tracker.timer(values_of(window, bar));
        } else {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    press.tracker.cancel();
    press.window = 0;
    if (IsWindow(window)) paint_window_scroll_bars(window);
}

}  // namespace controls
