// Showing, hiding, moving, sizing and restacking windows; minimise and restore.
#include "user/wm.h"

using namespace wm;

namespace {

LPARAM client_position(const Window& w) { return MAKELONG(w.rect.left + w.client.left, w.rect.top + w.client.top); }
LPARAM client_size(const Window& w) { return MAKELONG(w.client.width(), w.client.height()); }

void repaint_whole(Window& w) {
    w.frame_dirty = true;
    invalidate(w, Region(Rect{0, 0, w.client.width(), w.client.height()}), true, RDW_ALLCHILDREN);
}

bool activates(int command) {
    return command == SW_SHOW || command == SW_SHOWNORMAL || command == SW_RESTORE || command == SW_SHOWMAXIMIZED;
}

void show(Window& w, int command) {
    HWND h = w.handle;
    if (!(w.style & WS_VISIBLE)) {
        SendMessage(h, WM_SHOWWINDOW, TRUE, 0);
        Window* again = find(h);
        if (!again) return;
        again->style |= WS_VISIBLE;
        if (is_shown(*again)) repaint_whole(*again);
    }
    if (is_top_level(w) && activates(command) && !(w.style & WS_CHILD)) SetActiveWindow(h);
}

void hide(Window& w) {
    if (!(w.style & WS_VISIBLE)) return;
    HWND h = w.handle;
    SendMessage(h, WM_SHOWWINDOW, FALSE, 0);
    Window* again = find(h);
    if (!again) return;
    bool was_shown = is_shown(*again);
    Region area(window_rect_on_screen(*again));
    again->style &= ~WS_VISIBLE;
    if (was_shown) expose(area);
    if (GetActiveWindow() == h) SetActiveWindow(again->owner ? again->owner : main_window());
}

void minimise(Window& w) {
    HWND h = w.handle;
    if (w.style & WS_MINIMIZE) return;
    Region area(window_rect_on_screen(w));
    w.style |= WS_MINIMIZE | WS_VISIBLE;
    compute_client(w);
    expose(area);
    if (GetActiveWindow() == h) SetActiveWindow(0);
    if (Window* again = find(h)) SendMessage(h, WM_SIZE, SIZE_MINIMIZED, client_size(*again));
    if (h == main_window()) main_window_changed();
}

void restore(Window& w) {
    HWND h = w.handle;
    if (!SendMessage(h, WM_QUERYOPEN, 0, 0)) return;
    Window* again = find(h);
    if (!again) return;
    again->style &= ~WS_MINIMIZE;
    again->style |= WS_VISIBLE;
    compute_client(*again);
    repaint_whole(*again);
    SendMessage(h, WM_SIZE, SIZE_RESTORED, client_size(*again));
    if ((again = find(h)) != nullptr) SendMessage(h, WM_MOVE, 0, client_position(*again));
    SetActiveWindow(h);
    if (h == main_window()) main_window_changed();
}

}  // namespace

BOOL ShowWindow(HWND window, int command) {
    Window* w = find(window);
    if (!w || window == desktop()) return FALSE;
    BOOL was_visible = (w->style & WS_VISIBLE) != 0;
    switch (command) {
    case SW_HIDE: hide(*w); break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        if (is_top_level(*w)) minimise(*w);
        else show(*w, SW_SHOWNA);
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        if (w->style & WS_MINIMIZE) restore(*w);
        else show(*w, command);
        break;
    default: show(*w, command); break;
    }
    return was_visible;
}

namespace {

WINDOWPOS ask_position(HWND h, HWND after, int x, int y, int cx, int cy, UINT flags) {
    WINDOWPOS pos{h, after, x, y, cx, cy, flags};
    SendMessage(h, WM_WINDOWPOSCHANGING, 0, platform_pointer_to_lparam(&pos));
    return pos;
}

// Applies the new place; returns the flags of what did not change.
UINT apply_position(Window& w, const WINDOWPOS& pos) {
    UINT unchanged = 0;
    Rect before = w.rect;
    if (!(pos.flags & SWP_NOZORDER) && pos.hwndInsertAfter != w.handle) {
        HWND parent = w.parent;
        unlink_from_parent(w);
        link_to_parent(w, parent, pos.hwndInsertAfter);
    }
    int x = (pos.flags & SWP_NOMOVE) ? before.left : pos.x;
    int y = (pos.flags & SWP_NOMOVE) ? before.top : pos.y;
    int cx = (pos.flags & SWP_NOSIZE) ? before.width() : std::max(0, pos.cx);
    int cy = (pos.flags & SWP_NOSIZE) ? before.height() : std::max(0, pos.cy);
    w.rect = {x, y, x + cx, y + cy};
    if (pos.flags & SWP_SHOWWINDOW) w.style |= WS_VISIBLE;
    if (pos.flags & SWP_HIDEWINDOW) w.style &= ~WS_VISIBLE;
    compute_client(w);
    if (x == before.left && y == before.top) unchanged |= SWP_NOMOVE;
    if (cx == before.width() && cy == before.height()) unchanged |= SWP_NOSIZE;
    return unchanged;
}

}  // namespace

BOOL SetWindowPos(HWND window, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
    Window* w = find(window);
    if (!w || window == desktop()) return FALSE;
    if (insert_after > HWND_BOTTOM && insert_after < HWND_NOTOPMOST && !find(insert_after)) flags |= SWP_NOZORDER;
    WINDOWPOS pos = ask_position(window, insert_after, x, y, cx, cy, flags);
    if ((w = find(window)) == nullptr) return FALSE;
    bool was_shown = is_shown(*w);
    Region old_area(window_rect_on_screen(*w));
    pos.flags |= apply_position(*w, pos);
    if (!(pos.flags & SWP_NOREDRAW)) {
        if (was_shown) expose(old_area);
        if (is_shown(*w)) repaint_whole(*w);
    }
    if (!(pos.flags & SWP_NOACTIVATE) && (pos.flags & SWP_SHOWWINDOW) && is_top_level(*w)) SetActiveWindow(window);
    SendMessage(window, WM_WINDOWPOSCHANGED, 0, platform_pointer_to_lparam(&pos));
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(window, 0, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND window) {
    BOOL done = SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (done && window == main_window()) main_window_raised();
    return done;
}

// DefWindowProc's answer to WM_WINDOWPOSCHANGED: WM_MOVE and WM_SIZE for what changed.
void wm_default_position_changed(HWND window, const WINDOWPOS* pos) {
    Window* w = find(window);
    if (!w || !pos) return;
    if (!(pos->flags & SWP_NOSIZE)) SendMessage(window, WM_SIZE, SIZE_RESTORED, client_size(*w));
    if ((w = find(window)) != nullptr && !(pos->flags & SWP_NOMOVE))
        SendMessage(window, WM_MOVE, 0, client_position(*w));
}

BOOL IsWindowVisible(HWND window) {
    Window* w = find(window);
    return w && window != desktop() && is_shown(*w);
}

BOOL IsIconic(HWND window) {
    Window* w = find(window);
    return w && (w->style & WS_MINIMIZE) != 0;
}

BOOL IsZoomed(HWND window) {
    Window* w = find(window);
    return w && (w->style & WS_MAXIMIZE) != 0;
}

BOOL IsWindowEnabled(HWND window) {
    Window* w = find(window);
    return w && !(w->style & WS_DISABLED);
}

BOOL EnableWindow(HWND window, BOOL enable) {
    Window* w = find(window);
    if (!w) return FALSE;
    BOOL was_disabled = (w->style & WS_DISABLED) != 0;
    if ((bool)enable == !was_disabled) return was_disabled;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        if (is_descendant(window, GetFocus())) SetFocus(0);
        if (is_descendant(window, GetCapture())) ReleaseCapture();
    }
    SendMessage(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return was_disabled;
}
