// Creating and destroying windows.
#include <algorithm>

#include "kernel/kernel.h"
#include "user/wm.h"

using namespace wm;

namespace {

struct Placement {
    int x, y, width, height;
};

Placement default_placement(bool child, int x, int y, int width, int height) {
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : kScreenWidth;
        height = child ? 0 : kScreenHeight;
    }
    // Coordinates are 16-bit on this platform; impossible sizes become empty.
    auto clamp16 = [](int v) { return std::clamp(v, -32768, 32767); };
    return {clamp16(x), clamp16(y), std::clamp(width, 0, 32767), std::clamp(height, 0, 32767)};
}


std::unique_ptr<Window> new_window(std::shared_ptr<WindowClass> cls, DWORD ex_style, LPCSTR title, DWORD style,
                                   const Placement& at, HMENU menu_or_id, HINSTANCE instance) {
    auto w = std::make_unique<Window>();
    w->cls = std::move(cls);
    w->proc = w->cls->info.lpfnWndProc;
    w->style = style & ~WS_VISIBLE;
    w->ex_style = ex_style;
    w->title = title ? title : "";
    w->instance = instance;
    if (style & WS_CHILD)
        w->id = (WORD)menu_or_id;
    else
        w->menu = menu_or_id;
    w->rect = {at.x, at.y, at.x + at.width, at.y + at.height};
    w->extra.assign(w->cls->info.cbWndExtra, 0);
    return w;
}

// The messages Windows sends between WM_NCCREATE and the first show.
bool run_creation_messages(HWND h, CREATESTRUCT& cs) {
    LPARAM lp = platform_pointer_to_lparam(&cs);
    if (!SendMessage(h, WM_NCCREATE, 0, lp)) return false;
    if (!IsWindow(h) || SendMessage(h, WM_CREATE, 0, lp) == -1) return false;
    Window* w = find(h);
    if (!w) return false;
    w->created = true;
    SendMessage(h, WM_SIZE, SIZE_RESTORED, MAKELONG(w->client.width(), w->client.height()));
    if ((w = find(h)) == nullptr) return false;
    SendMessage(h, WM_MOVE, 0, MAKELONG(w->rect.left + w->client.left, w->rect.top + w->client.top));
    return IsWindow(h);
}

void notify_parent(const Window& child, UINT event) {
    if (!(child.style & WS_CHILD) || (child.ex_style & WS_EX_NOPARENTNOTIFY)) return;
    SendMessage(child.parent, WM_PARENTNOTIFY, event, MAKELONG(child.handle, child.id));
}

}  // namespace

HWND CreateWindowEx(DWORD ex_style, LPCSTR class_name, LPCSTR title, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu_or_id, HINSTANCE instance, void* param) {
    auto cls = find_class(class_name, instance);
    if (!cls) {
        platform_register_standard_controls();  // BUTTON, EDIT... register on first use
        cls = find_class(class_name, instance);
    }
    if (!cls) return 0;
    bool child = style & WS_CHILD;
    Window* p = find(parent);
    if (parent && (!p || p->dying)) return 0;
    if (child && !p) return 0;
    HWND h = allocate_handle();
    if (!h) return 0;
    auto w = new_window(cls, ex_style, title, style, default_placement(child, x, y, width, height), menu_or_id,
                        instance);
    w->handle = h;
    w->owner = child ? 0 : top_level_of(parent);
    cls->live_windows++;
    Window& stored = *w;
    store(std::move(w));
    link_to_parent(stored, child ? parent : desktop(), HWND_TOP);
    compute_client(stored);
    offer_main_window(h);

    CREATESTRUCT cs{param, instance, menu_or_id, parent, height, width, y, x, (LONG)style, title, class_name, ex_style};
    if (!run_creation_messages(h, cs)) {
        DestroyWindow(h);
        return 0;
    }
    notify_parent(*find(h), WM_CREATE);
    if (IsWindow(h) && (style & WS_VISIBLE)) ShowWindow(h, (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : SW_SHOW);
    if (IsWindow(h) && h == main_window()) main_window_changed();
    return IsWindow(h) ? h : 0;
}

HWND CreateWindow(LPCSTR class_name, LPCSTR title, DWORD style, int x, int y, int width, int height, HWND parent,
                  HMENU menu_or_id, HINSTANCE instance, void* param) {
    return CreateWindowEx(0, class_name, title, style, x, y, width, height, parent, menu_or_id, instance, param);
}

namespace {

void hide_for_destruction(Window& w) {
    if (!is_shown(w)) {
        w.style &= ~WS_VISIBLE;
        return;
    }
    Region area(window_rect_on_screen(w));
    w.style &= ~WS_VISIBLE;
    expose(area);
}

std::vector<HWND> owned_windows(HWND owner) {
    std::vector<HWND> owned;
    for (HWND h : desktop_window().children)
        if (Window* w = find(h); w && w->owner == owner) owned.push_back(h);
    return owned;
}

void free_window(HWND h) {
    Window* w = find(h);
    if (!w) return;
    unlink_from_parent(*w);
    if (w->cls) w->cls->live_windows--;
    forget_window_dcs(h);
    release(h);
}

}  // namespace

// WM_DESTROY reaches the window before its children are destroyed, WM_NCDESTROY
// after: children (and owned pop-ups) are gone before the window's record is.
BOOL DestroyWindow(HWND window) {
    Window* w = find(window);
    if (!w || window == desktop() || w->dying) return FALSE;
    w->dying = true;
    bool was_main = window == main_window();
    hide_for_destruction(*w);
    window_destroyed_focus(window);
    kill_timers_for(window);
    remove_posted_for(window);
    notify_parent(*w, WM_DESTROY);
    call_proc(window, WM_DESTROY, 0, 0);
    for (HWND owned : owned_windows(window)) DestroyWindow(owned);
    if ((w = find(window)) != nullptr) {
        std::vector<HWND> kids = w->children;
        for (HWND child : kids) DestroyWindow(child);
    }
    call_proc(window, WM_NCDESTROY, 0, 0);
    kill_timers_for(window);
    remove_posted_for(window);
    free_window(window);
    if (was_main) main_window_changed();
    return TRUE;
}

LRESULT wm::call_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = find(window);
    if (!w || !w->proc || window == desktop()) return 0;
    WNDPROC proc = w->proc;
    return proc(window, message, wParam, lParam);
}

BOOL IsWindow(HWND window) { return find(window) != nullptr && window != desktop(); }

HWND GetDesktopWindow() { return desktop(); }
