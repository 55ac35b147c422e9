// A clean window manager for each test, a class whose procedure records every
// message, and per-window hooks for handlers that must do something.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "support/mouse.h"
#include "windows.h"

namespace wm_test {

struct Seen {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A handler returns true when it answered (result in *result).
using Hook = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT* result)>;

inline std::vector<Seen>& seen() {
    static std::vector<Seen> log;
    return log;
}

inline std::map<HWND, Hook>& hooks() {
    static std::map<HWND, Hook> map;
    return map;
}

// The CREATESTRUCT of the last WM_CREATE, copied while it lived.
inline CREATESTRUCT& created_with() {
    static CREATESTRUCT cs;
    return cs;
}

inline LRESULT RecordingWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    seen().push_back({window, message, wParam, lParam});
    if (message == WM_CREATE) created_with() = *static_cast<CREATESTRUCT*>(platform_lparam_to_pointer(lParam));
    auto it = hooks().find(window);
    LRESULT result = 0;
    if (it != hooks().end()) {
        Hook hook = it->second;  // the hook may remove itself
        if (hook(window, message, wParam, lParam, &result)) return result;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

constexpr const char* kClass = "WmTestWindow";

inline void register_class(HBRUSH background = (HBRUSH)(COLOR_WINDOW + 1)) {
    WNDCLASS wc{};
    if (GetClassInfo(0, kClass, &wc)) return;
    wc.lpfnWndProc = RecordingWndProc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = kClass;
    wc.cbWndExtra = 4;
    RegisterClass(&wc);
}

inline std::vector<UINT> messages_to(HWND window) {
    std::vector<UINT> out;
    for (const Seen& s : seen())
        if (s.window == window) out.push_back(s.message);
    return out;
}

inline int count(HWND window, UINT message) {
    int n = 0;
    for (const Seen& s : seen())
        if (s.window == window && s.message == message) ++n;
    return n;
}

inline const Seen* last(HWND window, UINT message) {
    for (auto it = seen().rbegin(); it != seen().rend(); ++it)
        if (it->window == window && it->message == message) return &*it;
    return nullptr;
}

using test_input::pump;

inline BOOL destroy_one(HWND window, LPARAM) {
    DestroyWindow(window);
    return TRUE;
}

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        register_class();
        reset();
    }
    void TearDown() override { reset(); }

    static void reset() {
        while (HWND top = GetTopWindow(0)) DestroyWindow(top);
        hooks().clear();
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        }
        ReleaseCapture();
        SetFocus(0);
        seen().clear();
    }

    // The program's main window: 640 x (caption + 460), caption, system menu, minimise box.
    static HWND main_window() {
        return CreateWindow(kClass, "Main", WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 640,
                            GetSystemMetrics(SM_CYCAPTION) + 460, 0, 0, 0, nullptr);
    }

    static HWND child(HWND parent, int id, int x, int y, int w, int h, DWORD style = WS_VISIBLE) {
        return CreateWindow(kClass, "", WS_CHILD | style, x, y, w, h, parent, (HMENU)id, 0, nullptr);
    }
};

}  // namespace wm_test
