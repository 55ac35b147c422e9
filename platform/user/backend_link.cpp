// Which back end the window manager talks to, and what it tells it.
#include "backend/backend.h"
#include "user/wm.h"

namespace {
platform::Backend* current = nullptr;
}

void platform::set_backend(Backend* backend) { current = backend; }
platform::Backend* platform::backend() { return current; }

void wm::main_window_changed() {
    if (!current) return;
    Window* w = find(main_window());
    current->main_window_changed(w ? w->title.c_str() : "", w && (w->style & WS_MINIMIZE));
}

void wm::main_window_raised() {
    if (current) current->raise_main_window();
}

HWND platform_main_window() { return wm::main_window(); }

void platform_poll_input() {
    if (current) current->pump(0, false);
}

void platform_present() { wm::present_if_changed(); }
