// The scroll-bar ranges and positions a window keeps (WS_HSCROLL / WS_VSCROLL or
// SB_CTL controls ask through these; the standard controls draw the bars).
#include <algorithm>

#include "user/controls/scrollbar.h"
#include "user/wm.h"

namespace {
int bar_index(int bar) { return bar == SB_VERT ? 1 : 0; }
}  // namespace

int SetScrollPos(HWND window, int bar, int position, BOOL redraw) {
    wm::Window* w = wm::find(window);
    if (!w) return 0;
    int i = bar_index(bar);
    int old = w->scroll_pos[i];
    w->scroll_pos[i] = std::clamp(position, w->scroll_min[i], std::max(w->scroll_min[i], w->scroll_max[i]));
    if (redraw) controls::redraw_scroll_bar(window, bar);
    return old;
}

int GetScrollPos(HWND window, int bar) {
    wm::Window* w = wm::find(window);
    return w ? w->scroll_pos[bar_index(bar)] : 0;
}

void SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw) {
    wm::Window* w = wm::find(window);
    if (!w) return;
    int i = bar_index(bar);
    w->scroll_min[i] = minimum;
    w->scroll_max[i] = maximum;
    w->scroll_pos[i] = std::clamp(w->scroll_pos[i], minimum, std::max(minimum, maximum));
    if (redraw) controls::redraw_scroll_bar(window, bar);
}

void GetScrollRange(HWND window, int bar, LPINT minimum, LPINT maximum) {
    wm::Window* w = wm::find(window);
    int i = bar_index(bar);
    if (minimum) *minimum = w ? w->scroll_min[i] : 0;
    if (maximum) *maximum = w ? w->scroll_max[i] : 0;
}

// A window's bars come and go with their styles; the client area gives or takes the room.
void ShowScrollBar(HWND window, int bar, BOOL show) {
    wm::Window* w = wm::find(window);
    if (!w) return;
    if (bar == SB_CTL) {
        ShowWindow(window, show ? SW_SHOWNA : SW_HIDE);
        return;
    }
    DWORD bits = bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    DWORD style = show ? (w->style | bits) : (w->style & ~bits);
    if (style == w->style) return;
    w->style = style;
    SetWindowPos(window, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RedrawWindow(window, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}
