// Questions about windows: relations, coordinates, texts, finding and enumerating.
#include <algorithm>

#include "kernel/kernel.h"
#include "user/wm.h"

using namespace wm;

HWND GetParent(HWND window) {
    Window* w = find(window);
    if (!w) return 0;
    if (w->style & WS_CHILD) return w->parent;
    return w->owner;
}

HWND SetParent(HWND child, HWND new_parent) {
    Window* w = find(child);
    Window* p = new_parent ? find(new_parent) : &desktop_window();
    if (!w || !p || is_descendant(child, new_parent)) return 0;
    HWND old = GetParent(child);
    bool was_shown = is_shown(*w);
    Region old_area(window_rect_on_screen(*w));
    unlink_from_parent(*w);
    link_to_parent(*w, p->handle, HWND_TOP);
    if (was_shown) expose(old_area);
    if (is_shown(*w)) invalidate(*w, Region(Rect{0, 0, w->client.width(), w->client.height()}), true, RDW_ALLCHILDREN);
    return old;
}

BOOL IsChild(HWND parent, HWND window) { return parent != window && is_descendant(parent, window) && IsWindow(window); }

HWND GetWindow(HWND window, UINT relation) {
    Window* w = find(window);
    if (!w) return 0;
    if (relation == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
    if (relation == GW_OWNER) return w->owner;
    Window* parent = find(w->parent);
    if (!parent) return 0;
    const auto& list = parent->children;
    auto it = std::find(list.begin(), list.end(), window);
    if (it == list.end()) return 0;
    switch (relation) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return it + 1 == list.end() ? 0 : *(it + 1);
    case GW_HWNDPREV: return it == list.begin() ? 0 : *(it - 1);
    default: return 0;
    }
}

HWND GetTopWindow(HWND window) { return GetWindow(window ? window : desktop(), GW_CHILD); }
HWND GetNextWindow(HWND window, UINT relation) { return GetWindow(window, relation); }

HWND FindWindow(LPCSTR class_name, LPCSTR title) {
    for (HWND h : desktop_window().children) {
        Window* w = find(h);
        if (!w || w->dying) continue;
        if (class_name && (!w->cls || find_class(class_name, w->instance) != w->cls)) continue;
        if (title && lstrcmpi(w->title.c_str(), title) != 0) continue;
        return h;
    }
    return 0;
}

HWND WindowFromPoint(POINT screen_point) { return hit_test({screen_point.x, screen_point.y}, true); }

HWND ChildWindowFromPoint(HWND parent, POINT client_point) {
    Window* p = find(parent);
    if (!p || !Rect{0, 0, p->client.width(), p->client.height()}.contains(client_point.x, client_point.y)) return 0;
    for (HWND h : p->children) {
        Window* w = find(h);
        if (w && w->rect.contains(client_point.x, client_point.y)) return h;
    }
    return parent;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM data) {
    Window* p = find(parent);
    if (!p || !callback) return FALSE;
    std::vector<HWND> kids = p->children;
    for (HWND h : kids) {
        if (!IsWindow(h)) continue;
        if (!callback(h, data)) return FALSE;
        if (IsWindow(h) && !EnumChildWindows(h, callback, data) && find(h) && !find(h)->children.empty()) return FALSE;
    }
    return TRUE;
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM data) {
    if (!callback) return FALSE;
    std::vector<HWND> tops = desktop_window().children;
    for (HWND h : tops)
        if (IsWindow(h) && !callback(h, data)) return FALSE;
    return TRUE;
}

void GetClientRect(HWND window, LPRECT rect) {
    if (!rect) return;
    Window* w = find(window);
    *rect = to_win_rect(w ? Rect{0, 0, w->client.width(), w->client.height()} : Rect{});
}

void GetWindowRect(HWND window, LPRECT rect) {
    if (!rect) return;
    Window* w = find(window);
    *rect = to_win_rect(w ? window_rect_on_screen(*w) : Rect{});
}

void ClientToScreen(HWND window, LPPOINT point) {
    Window* w = find(window);
    if (!w || !point) return;
    gdi::Point o = client_origin_on_screen(*w);
    point->x = (int16_t)(point->x + o.x);
    point->y = (int16_t)(point->y + o.y);
}

void ScreenToClient(HWND window, LPPOINT point) {
    Window* w = find(window);
    if (!w || !point) return;
    gdi::Point o = client_origin_on_screen(*w);
    point->x = (int16_t)(point->x - o.x);
    point->y = (int16_t)(point->y - o.y);
}

void MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    if (!points) return;
    for (UINT i = 0; i < count; ++i) {
        if (from) ClientToScreen(from, &points[i]);
        if (to) ScreenToClient(to, &points[i]);
    }
}

void AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) {
    if (!rect) return;
    bool overlapped = !(style & (WS_POPUP | WS_CHILD));
    Rect in = frame_insets(style, 0, overlapped);
    rect->left = (int16_t)(rect->left - in.left);
    rect->top = (int16_t)(rect->top - in.top);
    rect->right = (int16_t)(rect->right + in.right);
    rect->bottom = (int16_t)(rect->bottom + in.bottom);
}

// ---- Texts: through WM_SETTEXT / WM_GETTEXT so that controls can keep their own ----

void SetWindowText(HWND window, LPCSTR text) {
    SendMessage(window, WM_SETTEXT, 0, platform_pointer_to_lparam(text ? text : ""));
}

int GetWindowText(HWND window, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    return (int)SendMessage(window, WM_GETTEXT, (WPARAM)size, platform_pointer_to_lparam(buffer));
}

int GetWindowTextLength(HWND window) { return (int)SendMessage(window, WM_GETTEXTLENGTH, 0, 0); }
