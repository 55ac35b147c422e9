// How an edit field looks: line layout, caret position, scrolling and painting.
#include <algorithm>

#include "user/controls/edit_view.h"

namespace controls::edit_view {

// What the field shows: the text, or as many password characters.
std::string shown_text(HWND window, const Edit& e) {
    // One password character stands for each byte, so offsets from the buffer and from the line
    // layout stay valid in the shown text.
    if (is_password(window)) return std::string(e.buffer.text().size(), e.password_char);
    return e.buffer.text();
}

int text_area_width(HWND window) {
    RECT r = client_rect(window);
    // At least 1, because layout_edit_lines takes a width of 0 as "do not wrap".
    return std::max(1, r.right - r.left - 2 * kMargin);
}

// Counts whole lines: a height of 100 with lines of 13 gives 7. The result is at least 1, so
// paging always moves, and a line height of 0 does not divide by zero.
int visible_lines(HWND window, const Edit& e) {
    RECT r = client_rect(window);
    return std::max(1, (r.bottom - r.top) / std::max(1, e.line_height));
}

// Has to run again after a change of text, font, style or width, since caret_point, scrolling and
// painting read e.lines as it stands. The Measurer must outlive the layout call because the
// function it hands out points back to it.
void relayout(HWND window, Edit& e) {
    Measurer m(e.font);
    std::string shown = shown_text(window, e);
    bool wrap = is_multiline(window) && !(style_of(window) & ES_AUTOHSCROLL);
    e.lines = layout_edit_lines(shown, wrap ? text_area_width(window) : 0, m.function());
    e.line_height = measure_font(e.font).height;
}

// Left edge of a line in client pixels, after alignment and scrolling.
int line_x(HWND window, const Edit& e, const EditLine& line, const Measurer& m) {
    std::string shown = shown_text(window, e);
    int width = m.width(shown.data() + line.start, line.length);
    int room = text_area_width(window);
    DWORD align = style_of(window) & (ES_CENTER | ES_RIGHT);
    int offset = 0;
    // Alignment applies while the line is narrower than the field: width 40 in a room of 100 gives
    // offset 30 centred and 60 at the right. A wider line starts at the margin, so that scroll_x
    // can reach all of it.
    if (width < room && align == ES_CENTER) offset = (room - width) / 2;
    if (width < room && align == ES_RIGHT) offset = room - width;
    return kMargin + offset - e.scroll_x;
}

// In a multi-line field, lines above top_line get a negative y. A single-line field ignores `line`
// and centres the text vertically, or puts it at 0 when the field is lower than the font.
int line_y(HWND window, const Edit& e, int line) {
    if (is_multiline(window)) return (line - e.top_line) * e.line_height;
    RECT r = client_rect(window);
    return std::max(0, (r.bottom - r.top - e.line_height) / 2);
}

POINT caret_point(HWND window, const Edit& e, const Measurer& m) {
    int caret = e.buffer.caret();
    int index = line_of_offset(e.lines, caret);
    const EditLine& line = e.lines[index];
    std::string shown = shown_text(window, e);
    // A caret beyond the shown part of its line, in spaces hidden by a wrap or inside a line
    // break, is drawn at the end of the shown text.
    int x = line_x(window, e, line, m) + m.width(shown.data() + line.start, std::min(caret, line.start + line.length) - line.start);
    return POINT{(int16_t)x, (int16_t)line_y(window, e, index)};
}

// A multi-line field with WS_VSCROLL shows its first visible line on the bar.
void update_scroll_bar(HWND window, const Edit& e) {
    if (!is_multiline(window) || !(style_of(window) & WS_VSCROLL)) return;
    // The range ends at the highest top line: 20 lines with 7 visible give 0 to 13. The bar is not
    // redrawn here because SetScrollPos does it next.
    SetScrollRange(window, SB_VERT, 0, std::max(0, (int)e.lines.size() - visible_lines(window, e)), FALSE);
    SetScrollPos(window, SB_VERT, e.top_line, TRUE);
}

void scroll_lines(HWND window, Edit& e, int top) {
    int highest = std::max(0, (int)e.lines.size() - visible_lines(window, e));
    // Callers may pass values out of range, as SB_BOTTOM does with the line count; the clamp turns
    // them into a valid top line.
    top = std::clamp(top, 0, highest);
    if (top == e.top_line) return;
    e.top_line = top;
    update_scroll_bar(window, e);
    InvalidateRect(window, nullptr, FALSE);
}

void on_vscroll(HWND window, Edit& e, WPARAM code, LPARAM lParam) {
    int page = visible_lines(window, e);
    switch (code) {
    case SB_LINEUP: scroll_lines(window, e, e.top_line - 1); break;
    case SB_LINEDOWN: scroll_lines(window, e, e.top_line + 1); break;
    case SB_PAGEUP: scroll_lines(window, e, e.top_line - page); break;
    case SB_PAGEDOWN: scroll_lines(window, e, e.top_line + page); break;
    case SB_THUMBTRACK:
    // The message packs the thumb position into the low word of lParam, while the whole of wParam
    // is the scroll code.
    case SB_THUMBPOSITION: scroll_lines(window, e, (int16_t)LOWORD(lParam)); break;
    case SB_TOP: scroll_lines(window, e, 0); break;
    case SB_BOTTOM: scroll_lines(window, e, (int)e.lines.size()); break;
    default: return;
    }
}

// Scrolls so that the caret is inside the client area.
void scroll_to_caret(HWND window, Edit& e) {
    Measurer m(e.font);
    int index = line_of_offset(e.lines, e.buffer.caret());
    if (is_multiline(window)) {
        int shown = visible_lines(window, e);
        if (index < e.top_line) e.top_line = index;
        if (index >= e.top_line + shown) e.top_line = index - shown + 1;
    }
    // Comes after the change of top_line, so that the bar shows the new position.
    update_scroll_bar(window, e);
    POINT p = caret_point(window, e, m);
    RECT r = client_rect(window);
    int right = r.right - kMargin;
    // Scrolls by the overshoot plus a third of the width, so that typing at the edge does not
    // scroll at each character. With right = 100 and the caret at 110, scroll_x grows by 10 + 32
    // and the caret lands at 68. The left side mirrors this and stops at 0. Neither repaints nor
    // places the caret.
    if (p.x > right) e.scroll_x += p.x - right + (right - kMargin) / 3;
    if (p.x < kMargin) e.scroll_x = std::max(0, e.scroll_x - (kMargin - p.x) - (right - kMargin) / 3);
}

void place_caret(HWND window, const Edit& e) {
    // Windows has one caret for all windows, so a field without the focus must not move it.
    if (!e.focused) return;
    Measurer m(e.font);
    POINT p = caret_point(window, e, m);
    SetCaretPos(p.x, p.y);
}

// ---- Painting ----------------------------------------------------------------------------

struct LineColours {
    COLORREF text;
    COLORREF background;
};

// A stretch of one line drawn in a single colour; paint_line cuts a line into up to three of them.
struct Run {
    int from, to;  // offsets into the shown text
    int x, y, height;
};

void paint_run(HDC dc, const std::string& shown, const Run& run, const Measurer& m, const LineColours* selected) {
    int from = run.from, to = run.to, x = run.x, y = run.y;
    if (to <= from) return;
    if (selected) {
        RECT r{(int16_t)x, (int16_t)y, (int16_t)(x + m.width(shown.data() + from, to - from)),
               (int16_t)(y + run.height)};
        fill(dc, r, selected->background);
        // The old colour is put back so that the unselected run after this one is drawn in the
        // normal colour.
        COLORREF old = SetTextColor(dc, selected->text);
        TextOut(dc, x, y, shown.data() + from, to - from);
        SetTextColor(dc, old);
        return;
    }
    TextOut(dc, x, y, shown.data() + from, to - from);
}

void paint_line(HWND window, HDC dc, const Edit& e, int index, const Measurer& m, const std::string& shown) {
    const EditLine& line = e.lines[index];
    int x = line_x(window, e, line, m);
    int y = line_y(window, e, index);
    bool show_selection = e.focused || (style_of(window) & ES_NOHIDESEL);
    // Cuts the selection to this line: for a line from 10 to 20, a selection of 15 to 30 becomes
    // 15 to 20. One that lies wholly outside collapses to an empty run.
    int sel_from = std::clamp(e.buffer.selection_start(), line.start, line.start + line.length);
    int sel_to = std::clamp(e.buffer.selection_end(), line.start, line.start + line.length);
    // With no selection to show, both ends move to the end of the line, so the first run draws all
    // of it and the other two are empty.
    if (!show_selection || !e.buffer.has_selection()) sel_from = sel_to = line.start + line.length;
    LineColours selected{colour::selection_text, colour::selection};
    int end = line.start + line.length;
    const char* base = shown.data();
    int h = e.line_height;
    paint_run(dc, shown, {line.start, sel_from, x, y, h}, m, nullptr);
    paint_run(dc, shown, {sel_from, sel_to, x + m.width(base + line.start, sel_from - line.start), y, h}, m, &selected);
    paint_run(dc, shown, {sel_to, end, x + m.width(base + line.start, sel_to - line.start), y, h}, m, nullptr);
}

void paint(HWND window, HDC dc, const Edit& e) {
    HGDIOBJ old_font = SelectObject(dc, font_or_system(e.font));
    HBRUSH background = control_colours(window, dc, CTLCOLOR_EDIT);
    RECT r = client_rect(window);
    FillRect(dc, &r, background);
    // Set after control_colours, which also works on this DC, so that gray wins for a disabled
    // field.
    if (!IsWindowEnabled(window)) SetTextColor(dc, colour::gray_text);
    SetBkMode(dc, TRANSPARENT);
    Measurer m(e.font);
    std::string shown = shown_text(window, e);
    int first = is_multiline(window) ? e.top_line : 0;
    // One line more than fits whole, so that a line cut off by the bottom edge is painted too.
    int last = is_multiline(window) ? std::min((int)e.lines.size(), first + visible_lines(window, e) + 1) : 1;
    for (int i = first; i < last; ++i) paint_line(window, dc, e, i, m, shown);
    SelectObject(dc, old_font);
}

}  // namespace controls::edit_view
