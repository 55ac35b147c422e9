// Keyboard focus, activation, mouse capture and modality.
#include "user/wm.h"

using namespace wm;

namespace {

struct FocusState {
    HWND focus = 0;
    HWND active = 0;
    HWND capture = 0;
    HWND system_modal = 0;
    std::vector<HWND> modal_stack;
};

FocusState& f() {
    static FocusState state;
    return state;
}


bool owned_by(HWND top, HWND owner) {
    for (Window* w = find(top); w; w = find(w->owner)) {
        if (w->handle == owner) return true;
        if (!w->owner) break;
    }
    return false;
}

}  // namespace

HWND SetFocus(HWND window) {
    if (window && !IsWindow(window)) return 0;
    HWND old = f().focus;
    if (window == old) return old;
    HWND top = top_level_of(window);
    if (top && top != f().active) {
        SetActiveWindow(top);
        if (f().focus == window) return old;
    }
    if (old && IsWindow(old)) SendMessage(old, WM_KILLFOCUS, window, 0);
    if (window && !IsWindow(window)) return old;
    f().focus = window;
    if (window) SendMessage(window, WM_SETFOCUS, old, 0);
    return old;
}

HWND GetFocus() { return IsWindow(f().focus) ? f().focus : 0; }

HWND SetActiveWindow(HWND window) {
    HWND top = top_level_of(window);
    HWND old = f().active;
    if (top == old) return old;
    if (old && IsWindow(old)) {
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELONG(top, IsIconic(old)));
    }
    f().active = top;
    if (!top) return old;
    if (Window* w = find(top)) w->frame_dirty = true;
    SendMessage(top, WM_NCACTIVATE, TRUE, 0);
    SendMessage(top, WM_ACTIVATE, WA_ACTIVE, MAKELONG(old, IsIconic(top)));
    return old;
}

HWND GetActiveWindow() { return IsWindow(f().active) ? f().active : 0; }

HWND SetCapture(HWND window) {
    HWND old = GetCapture();
    f().capture = IsWindow(window) ? window : 0;
    return old;
}

void ReleaseCapture() { f().capture = 0; }

HWND GetCapture() { return IsWindow(f().capture) ? f().capture : 0; }

HWND SetSysModalWindow(HWND window) {
    HWND old = GetSysModalWindow();
    f().system_modal = IsWindow(window) ? window : 0;
    return old;
}

HWND GetSysModalWindow() { return IsWindow(f().system_modal) ? f().system_modal : 0; }

void wm::window_destroyed_focus(HWND window) {
    FocusState& s = f();
    if (s.capture && is_descendant(window, s.capture)) s.capture = 0;
    if (s.system_modal == window) s.system_modal = 0;
    if (s.focus && is_descendant(window, s.focus)) {
        Window* w = find(window);
        HWND next = w && !is_top_level(*w) ? w->parent : 0;
        while (next && find(next) && find(next)->dying) next = find(next)->parent;
        SetFocus(next == desktop() ? 0 : next);
        if (is_descendant(window, s.focus)) s.focus = 0;
    }
    if (s.active == window) {
        Window* w = find(window);
        HWND next = w && w->owner && IsWindow(w->owner) ? w->owner : main_window();
        if (next == window || (find(next) && find(next)->dying)) next = 0;
        s.active = 0;
        if (next) SetActiveWindow(next);
    }
}

void wm::push_modal(HWND window) { f().modal_stack.push_back(window); }

void wm::pop_modal(HWND window) {
    auto& stack = f().modal_stack;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (*it == window) {
            stack.erase(std::next(it).base());
            return;
        }
}

HWND wm::modal_window() {
    if (HWND sys = GetSysModalWindow()) return sys;
    auto& stack = f().modal_stack;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (*it && IsWindow(*it)) return *it;
    return 0;
}

// Input reaches a window only when no modal window holds it elsewhere, and its
// top-level window is enabled (an owner is disabled while its dialog runs).
bool wm::input_allowed(HWND target) {
    HWND modal = modal_window();
    HWND top = top_level_of(target);
    if (modal && !is_descendant(modal, target) && !owned_by(top, modal)) return false;
    Window* t = find(top);
    return !t || !(t->style & WS_DISABLED);
}
