// The text of an edit control without its window: the buffer, the selection, the
// character filters and the layout of lines. Positions are byte offsets; a line
// break is "\r\n" (a lone "\n" also ends a line).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace controls {

struct EditLine {
    int start = 0;   // offset of the first character
    int length = 0;  // characters shown (the break excluded)
    int next = 0;    // offset where the following line starts
};

// Width in pixels of text[start, start + count).
using MeasureText = std::function<int(const char* text, int count)>;

// Lines of `text`; with wrap_width > 0 a line is broken after the last space that
// fits (or inside a word longer than the width). Never empty: "" gives one line.
std::vector<EditLine> layout_edit_lines(const std::string& text, int wrap_width, const MeasureText& measure);
int line_of_offset(const std::vector<EditLine>& lines, int offset);
// The offset in `line` nearest to pixel x (from the line's start).
int offset_at_x(const std::string& text, const EditLine& line, int x, const MeasureText& measure);

enum EditFilter : unsigned {
    kFilterNone = 0,
    kFilterUpper = 1,
    kFilterLower = 2,
    kFilterDigits = 4,
    kFilterSingleLine = 8,  // line breaks are cut off at the first one
};

class EditBuffer {
public:
    const std::string& text() const { return text_; }
    int anchor() const { return anchor_; }
    int caret() const { return caret_; }
    int selection_start() const { return anchor_ < caret_ ? anchor_ : caret_; }
    int selection_end() const { return anchor_ < caret_ ? caret_ : anchor_; }
    bool has_selection() const { return anchor_ != caret_; }
    std::string selected_text() const;

    void set_filter(unsigned filter) { filter_ = filter; }
    void set_limit(int limit) { limit_ = limit; }
    int limit() const { return limit_; }

    // Replaces the whole text (no limit applied, the filter is); the caret goes to 0.
    void set_text(const std::string& text);
    // Start and end are clamped; -1 as start removes the selection, end -1 means the end.
    void set_selection(int anchor, int caret);
    void move_caret(int offset, bool extend);
    // Puts `text` in place of the selection, filtered and cut to the limit. Returns
    // false when something had to be cut (or nothing could be inserted).
    bool replace_selection(const std::string& text);
    void delete_backward();  // the selection, or the character (or line break) before the caret
    void delete_forward();
    // Whole-word movement for Ctrl+arrows and double clicks.
    int word_start(int offset) const;
    int word_end(int offset) const;
    // A step left or right that treats "\r\n" as one character.
    int step_left(int offset) const;
    int step_right(int offset) const;
    // The word (or run of spaces) around `offset`, for double clicks.
    void word_around(int offset, int* start, int* end) const;

    // One level of undo: the text and selection before the last change.
    bool can_undo() const { return has_undo_; }
    void undo();
    void forget_undo() { has_undo_ = false; }

private:
    std::string filtered(const std::string& text) const;
    void remember_for_undo();
    void clamp();

    std::string text_;
    int anchor_ = 0;
    int caret_ = 0;
    int limit_ = 30000;
    unsigned filter_ = kFilterNone;
    std::string undo_text_;
    int undo_anchor_ = 0;
    int undo_caret_ = 0;
    bool has_undo_ = false;
};

}  // namespace controls
