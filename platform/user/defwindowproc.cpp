// DefWindowProc: the default answers the program's window procedures fall back on.
#include "kernel/kernel.h"
#include "gdi/gdi.h"
#include "user/controls/scrollbar.h"
#include "user/wm.h"

using namespace wm;

void wm_default_position_changed(HWND window, const WINDOWPOS* pos);

namespace {

LRESULT hit_test_frame(const Window& w, LPARAM lParam) {
    POINT p = MAKEPOINT(lParam);
    Rect outer = window_rect_on_screen(w);
    if (!outer.contains(p.x, p.y)) return HTNOWHERE;
    if (client_rect_on_screen(w).contains(p.x, p.y)) return HTCLIENT;
    bool caption = (w.style & WS_CAPTION) == WS_CAPTION;
    int y = p.y - outer.top;
    if (caption && y >= w.client.top - (kCaptionHeight - 2) && y < w.client.top) return HTCAPTION;
    if (int bar = controls::window_scroll_bar_hit(w.handle, p)) return bar;
    return HTBORDER;
}

LRESULT erase_background(HWND window, HDC dc) {
    Window* w = find(window);
    if (!w || !w->cls) return 0;
    HBRUSH brush = w->cls->info.hbrBackground;
    if (!brush) return 0;
    if (brush <= COLOR_BTNHIGHLIGHT + 1) brush = system_colour_brush(brush - 1);
    RECT r;
    GetClientRect(window, &r);
    FillRect(dc, &r, brush);
    return 1;
}

LRESULT set_cursor(HWND window, WPARAM wParam, LPARAM lParam) {
    Window* w = find(window);
    if (!w) return FALSE;
    if ((w->style & WS_CHILD) && SendMessage(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
    int hit = (int16_t)LOWORD(lParam);
    if (hit != HTCLIENT) {
        SetCursor(LoadCursor(0, IDC_ARROW));
        return FALSE;
    }
    if (w->cls && w->cls->info.hCursor) {
        SetCursor(w->cls->info.hCursor);
        return TRUE;
    }
    return FALSE;
}

LRESULT copy_text(const Window& w, WPARAM size, LPARAM lParam) {
    char* buffer = static_cast<char*>(platform_lparam_to_pointer(lParam));
    if (!buffer || size == 0) return 0;
    lstrcpyn(buffer, w.title.c_str(), size);
    return lstrlen(buffer);
}

LRESULT store_text(Window& w, LPARAM lParam) {
    const char* text = static_cast<const char*>(platform_lparam_to_pointer(lParam));
    w.title = text ? text : "";
    w.frame_dirty = true;
    if (w.handle == main_window()) main_window_changed();
    return TRUE;
}

LRESULT system_command(HWND window, WPARAM command) {
    switch (command & 0xFFF0) {
    case SC_CLOSE: SendMessage(window, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(window, SW_MINIMIZE); break;
    case SC_RESTORE: ShowWindow(window, SW_RESTORE); break;
    default: break;
    }
    return 0;
}

LRESULT mouse_activate(const Window& w, WPARAM wParam, LPARAM lParam) {
    if (w.style & WS_CHILD) {
        LRESULT parent = SendMessage(w.parent, WM_MOUSEACTIVATE, wParam, lParam);
        if (parent) return parent;
    }
    return MA_ACTIVATE;
}

LRESULT control_colour(HDC dc) {
    SetTextColor(dc, system_colour(COLOR_WINDOWTEXT));
    SetBkColor(dc, system_colour(COLOR_WINDOW));
    return system_colour_brush(COLOR_WINDOW);
}

void default_paint(HWND window) {
    PAINTSTRUCT ps;
    BeginPaint(window, &ps);
    EndPaint(window, &ps);
}

}  // namespace

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = find(window);
    if (!w) return 0;
    switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_NCHITTEST: return hit_test_frame(*w, lParam);
    case WM_SETCURSOR: return set_cursor(window, wParam, lParam);
    case WM_MOUSEACTIVATE: return mouse_activate(*w, wParam, lParam);
    case WM_ERASEBKGND:
    case WM_ICONERASEBKGND: return erase_background(window, (HDC)wParam);
    case WM_PAINT: default_paint(window); return 0;
    case WM_NCPAINT: paint_frame(*w); return 0;
    case WM_NCACTIVATE: w->frame_dirty = true; return TRUE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(lParam) && !is_descendant(window, GetFocus())) SetFocus(window);
        return 0;
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN: return TRUE;
    case WM_SYSCOMMAND: return system_command(window, wParam);
    case WM_SYSKEYDOWN:
        if (wParam == VK_F4 && (lParam & (1L << 29))) PostMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_SETTEXT: return store_text(*w, lParam);
    case WM_GETTEXT: return copy_text(*w, wParam, lParam);
    case WM_GETTEXTLENGTH: return (LRESULT)w->title.size();
    case WM_WINDOWPOSCHANGED:
        wm_default_position_changed(window, static_cast<const WINDOWPOS*>(platform_lparam_to_pointer(lParam)));
        return 0;
    case WM_CTLCOLOR: return control_colour((HDC)wParam);
    case WM_CANCELMODE: ReleaseCapture(); return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        if (wParam == HTVSCROLL || wParam == HTHSCROLL) controls::track_window_scroll_bar(window, wParam, MAKEPOINT(lParam));
        return 0;
    default: return 0;
    }
}

LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!proc || !IsWindow(window)) return 0;
    return proc(window, message, wParam, lParam);
}
