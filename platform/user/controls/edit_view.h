// The edit control's record and how it looks: measuring with its font, the layout
// of its lines, scrolling to the caret, painting. Internal to the EDIT class.
#pragma once

#include <string>
#include <vector>

#include "user/controls/controls.h"
#include "user/controls/edit_model.h"

namespace controls::edit_view {

inline constexpr int kMargin = 2;

struct Edit {
    EditBuffer buffer;
    std::vector<EditLine> lines;
    HFONT font = 0;
    int line_height = 13;
    int top_line = 0;    // multi-line: first line shown
    int scroll_x = 0;    // pixels scrolled to the left
    bool focused = false;
    bool dragging = false;
    bool modified = false;
    bool read_only = false;
    char password_char = '*';
};

inline bool is_multiline(HWND window) { return style_of(window) & ES_MULTILINE; }
inline bool is_password(HWND window) { return !is_multiline(window) && (style_of(window) & ES_PASSWORD); }
std::string shown_text(HWND window, const Edit& e);

// ---- Measuring (a memory DC with the control's font) -----------------------------------

class Measurer {
public:
    explicit Measurer(HFONT font) : dc_(CreateCompatibleDC(0)), old_(SelectObject(dc_, font_or_system(font))) {}
    ~Measurer() {
        SelectObject(dc_, old_);
        DeleteDC(dc_);
    }
    Measurer(const Measurer&) = delete;
    Measurer& operator=(const Measurer&) = delete;
    int width(const char* text, int count) const {
        if (count <= 0) return 0;
        SIZE s{};
        GetTextExtentPoint(dc_, text, count, &s);
        return s.cx;
    }
    MeasureText function() const {
        return [this](const char* text, int count) { return width(text, count); };
    }

private:
    HDC dc_;
    HGDIOBJ old_;
};

int text_area_width(HWND window);
int visible_lines(HWND window, const Edit& e);
void relayout(HWND window, Edit& e);  // lines and line height from the text, font and width
int line_x(HWND window, const Edit& e, const EditLine& line, const Measurer& m);  // client x of a line's start
POINT caret_point(HWND window, const Edit& e, const Measurer& m);
void update_scroll_bar(HWND window, const Edit& e);
void on_vscroll(HWND window, Edit& e, WPARAM code, LPARAM lParam);
void scroll_to_caret(HWND window, Edit& e);
void place_caret(HWND window, const Edit& e);
void paint(HWND window, HDC dc, const Edit& e);

}  // namespace controls::edit_view
