// Edit text model: selection, filters, limit, undo and line layout.
#include "user/controls/edit_model.h"

#include <algorithm>

#include "kernel/kernel.h"

namespace controls {

// ---- Layout -------------------------------------------------------------------------

namespace {

// Length of the paragraph starting at `start` and the size of its line break.
void paragraph_at(const std::string& text, int start, int* length, int* break_size) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) {
        *length = (int)text.size() - start;
        *break_size = 0;
        return;
    }
    int len = (int)end - start;
    int brk = 1;
    // A '\r' before the '\n' belongs to the break, not to the paragraph: "ab\r\ncd" from offset 0
    // gives length 2 and break size 2. The test on len keeps the look back from passing `start`.
    if (len > 0 && text[end - 1] == '\r') {
        --len;
        brk = 2;
    }
    *length = len;
    *break_size = brk;
}

// How many characters of [start, start + length) fit in `width`, breaking after a space.
int wrapped_length(const std::string& text, int start, int length, int width, const MeasureText& measure) {
    if (measure(text.data() + start, length) <= width) return length;
    int fit = 0;
    while (fit < length && measure(text.data() + start, fit + 1) <= width) ++fit;
    if (fit == 0) return 1;  // a single character wider than the line still takes one
    // With room for 8 characters, "hello world" fits as far as "hello wo". The scan back finds the
    // space at index 5 and returns 6, so the space stays on this line and "world" starts the next.
    for (int i = fit; i > 0; --i)
        if (text[start + i - 1] == ' ') return i;
    return fit;
}

}  // namespace

// Walks the text paragraph by paragraph and cuts each into pieces; `next` of one line is `start`
// of the following one. "ab\n" gives {0, 2, 3} and {3, 0, 3}: a break at the end of the text
// yields an empty last line where the caret can stand.
std::vector<EditLine> layout_edit_lines(const std::string& text, int wrap_width, const MeasureText& measure) {
    std::vector<EditLine> lines;
    int start = 0;
    for (;;) {
        int length, break_size;
        paragraph_at(text, start, &length, &break_size);
        int paragraph_end = start + length;
        do {
            int remaining = paragraph_end - start;
            int take = wrap_width > 0 && remaining > 0 ? wrapped_length(text, start, remaining, wrap_width, measure)
                                                        : remaining;
            bool last_piece = start + take >= paragraph_end;
            // Spaces at a wrap are left out of `length` but still lie before `next`, so offsets
            // inside them belong to this line. The last piece of a paragraph keeps its trailing
            // spaces.
            int shown = take;
            while (!last_piece && shown > 0 && text[start + shown - 1] == ' ') --shown;
            int next = last_piece ? paragraph_end + break_size : start + take;
            lines.push_back({start, shown, next});
            start = next;
            if (last_piece) break;
        } while (true);
        if (break_size == 0) break;
    }
    return lines;
}

// An offset equal to a line's start belongs to that line, not to the end of the one before.
// Offsets past the end fall to the last line; an empty vector gives -1.
int line_of_offset(const std::vector<EditLine>& lines, int offset) {
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (offset < lines[i + 1].start) return (int)i;
    return (int)lines.size() - 1;
}

int offset_at_x(const std::string& text, const EditLine& line, int x, const MeasureText& measure) {
    if (x <= 0) return line.start;
    int previous = 0;
    for (int i = 1; i <= line.length; ++i) {
        int width = measure(text.data() + line.start, i);
        // Picks the nearer edge of the character under x. With edges at 10 and 18, x = 13 gives
        // the left one and x = 14, exactly halfway, the right one.
        if (x < width) return line.start + (x - previous < width - x ? i - 1 : i);
        previous = width;
    }
    return line.start + line.length;
}

// ---- Buffer -------------------------------------------------------------------------

std::string EditBuffer::selected_text() const {
    return text_.substr(selection_start(), selection_end() - selection_start());
}

void EditBuffer::clamp() {
    int size = (int)text_.size();
    anchor_ = std::clamp(anchor_, 0, size);
    caret_ = std::clamp(caret_, 0, size);
}

void EditBuffer::set_text(const std::string& text) {
    text_ = filtered(text);
    anchor_ = caret_ = 0;
    // The stored undo state belongs to the old text, so it is dropped.
    has_undo_ = false;
}

void EditBuffer::set_selection(int anchor, int caret) {
    if (anchor < 0) {
        anchor_ = caret_;
        return;
    }
    anchor_ = anchor;
    // `anchor` may lie after `caret`; selection_start() and selection_end() put the two in order.
    caret_ = caret < 0 ? (int)text_.size() : caret;
    clamp();
}

void EditBuffer::move_caret(int offset, bool extend) {
    caret_ = std::clamp(offset, 0, (int)text_.size());
    if (!extend) anchor_ = caret_;
}

std::string EditBuffer::filtered(const std::string& text) const {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Tested before the digits filter, which would otherwise skip the break and go on to take
        // digits from the next line.
        if ((filter_ & kFilterSingleLine) && (c == '\r' || c == '\n')) break;
        if ((filter_ & kFilterDigits) && !(c >= '0' && c <= '9')) continue;
        if (filter_ & kFilterUpper) c = AnsiUpperChar(c);
        if (filter_ & kFilterLower) c = AnsiLowerChar(c);
        out.push_back(c);
    }
    return out;
}

void EditBuffer::remember_for_undo() {
    undo_text_ = text_;
    undo_anchor_ = anchor_;
    undo_caret_ = caret_;
    has_undo_ = true;
}

bool EditBuffer::replace_selection(const std::string& text) {
    std::string insert = filtered(text);
    bool complete = insert.size() == text.size() || !(filter_ & kFilterDigits);
    int start = selection_start();
    int removed = selection_end() - start;
    // Room is counted against the text that stays: limit 10 with 9 characters, 2 of them selected,
    // leaves 3. It can be negative because set_text ignores the limit, hence the 0 below.
    int room = limit_ - ((int)text_.size() - removed);
    if (room < (int)insert.size()) {
        insert.resize(room > 0 ? room : 0);
        complete = false;
    }
    // Never split a line break that was cut at the limit.
    if (!insert.empty() && insert.back() == '\r' && (int)insert.size() < (int)text.size()) {
        insert.pop_back();
        complete = false;
    }
    // With nothing to remove and nothing to insert, the text and the stored undo state stay
    // untouched.
    if (removed == 0 && insert.empty()) return complete && text.empty();
    remember_for_undo();
    text_.replace(start, removed, insert);
    anchor_ = caret_ = start + (int)insert.size();
    return complete;
}

int EditBuffer::step_left(int offset) const {
    if (offset <= 0) return 0;
    if (offset >= 2 && text_[offset - 1] == '\n' && text_[offset - 2] == '\r') return offset - 2;
    return offset - 1;
}

int EditBuffer::step_right(int offset) const {
    int size = (int)text_.size();
    if (offset >= size) return size;
    if (text_[offset] == '\r' && offset + 1 < size && text_[offset + 1] == '\n') return offset + 2;
    return offset + 1;
}

void EditBuffer::delete_backward() {
    // Selecting the character first lets replace_selection do both the removal and the undo
    // record. At offset 0 the selection stays empty and nothing changes.
    if (!has_selection()) anchor_ = step_left(caret_);
    replace_selection("");
}

void EditBuffer::delete_forward() {
    if (!has_selection()) anchor_ = step_right(caret_);
    replace_selection("");
}

namespace {
// Punctuation counts as part of a word, so "end," is one word.
bool is_word_char(char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; }
}  // namespace

// Skips blanks and line breaks to the left, then the word before them: in "one two" offset 6 gives
// 4, and offset 4 gives 0.
int EditBuffer::word_start(int offset) const {
    int i = std::clamp(offset, 0, (int)text_.size());
    while (i > 0 && !is_word_char(text_[i - 1])) --i;
    while (i > 0 && is_word_char(text_[i - 1])) --i;
    return i;
}

int EditBuffer::word_end(int offset) const {
    int size = (int)text_.size();
    int i = std::clamp(offset, 0, size);
    while (i < size && is_word_char(text_[i])) ++i;
    while (i < size && text_[i] == ' ') ++i;
    return i;
}

void EditBuffer::word_around(int offset, int* start, int* end) const {
    int size = (int)text_.size();
    int at = std::clamp(offset, 0, size);
    // At the end of the text there is no character under the offset, so the one before it decides
    // between word and blanks.
    bool word = at < size ? is_word_char(text_[at]) : (at > 0 && is_word_char(text_[at - 1]));
    int s = at, e = at;
    while (s > 0 && is_word_char(text_[s - 1]) == word && text_[s - 1] != '\n') --s;
    while (e < size && is_word_char(text_[e]) == word && text_[e] != '\r') ++e;
    *start = s;
    *end = e;
}

// Swapping instead of copying leaves the changed state in the undo fields, so a second call brings
// the change back.
void EditBuffer::undo() {
    if (!has_undo_) return;
    std::swap(text_, undo_text_);
    std::swap(anchor_, undo_anchor_);
    std::swap(caret_, undo_caret_);
}

}  // namespace controls
