// Stand-ins until the window manager exists: message boxes are answered at once
// and logged, posted messages are dropped.
#include <string>
#include <vector>

#include "user/user.h"

namespace {
struct ShownBox {
    std::string text;
    std::string caption;
    bool has_caption;
    UINT style;
};
std::vector<ShownBox> shown_boxes;
int scripted_answer = 0;

int first_button(UINT style) {
    switch (style & 0x000F) {
    case MB_OKCANCEL: return IDOK;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO: return IDYES;
    case MB_RETRYCANCEL: return IDRETRY;
    default: return IDOK;
    }
}
}  // namespace

int MessageBox(HWND, LPCSTR text, LPCSTR caption, UINT style) {
    shown_boxes.push_back({text ? text : "", caption ? caption : "", caption != nullptr, style});
    return scripted_answer ? scripted_answer : first_button(style);
}

BOOL PostMessage(HWND, UINT, WPARAM, LPARAM) { return TRUE; }

void platform_messagebox_set_answer(int answer) { scripted_answer = answer; }
int platform_messagebox_count() { return (int)shown_boxes.size(); }
const char* platform_messagebox_text(int index) { return shown_boxes.at(index).text.c_str(); }
const char* platform_messagebox_caption(int index) {
    const ShownBox& box = shown_boxes.at(index);
    return box.has_caption ? box.caption.c_str() : nullptr;
}
UINT platform_messagebox_style(int index) { return shown_boxes.at(index).style; }
void platform_messagebox_clear_log() { shown_boxes.clear(); }
