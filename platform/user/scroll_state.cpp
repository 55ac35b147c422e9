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

void ShowScrollBar(HWND, int, BOOL) {}
