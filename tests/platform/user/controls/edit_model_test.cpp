// The edit text model without a window: filters, limit, deletion, words, layout.
#include <gtest/gtest.h>

#include "user/controls/edit_model.h"

using controls::EditBuffer;
using controls::EditLine;

namespace {

// Every character is 5 pixels wide.
int fixed_width(const char*, int count) { return count * 5; }

TEST(EditBuffer, FiltersAndLimitShapeWhatIsInserted) {
    struct Case {
        unsigned filter;
        int limit;
        const char* typed;
        const char* expected;
        bool complete;
    };
    const Case cases[] = {
        {controls::kFilterNone, 100, "Hello", "Hello", true},
        {controls::kFilterUpper, 100, "abc", "ABC", true},
        {controls::kFilterLower, 100, "AbC", "abc", true},
        {controls::kFilterDigits, 100, "1a2", "12", false},
        {controls::kFilterNone, 3, "abcdef", "abc", false},
        {controls::kFilterSingleLine, 100, "one\r\ntwo", "one", true},
        {controls::kFilterNone, 3, "ab\r\ncd", "ab", false},  // a line break is never split
    };
    for (const Case& c : cases) {
        EditBuffer b;
        b.set_filter(c.filter);
        b.set_limit(c.limit);
        EXPECT_EQ(b.replace_selection(c.typed), c.complete) << c.typed;
        EXPECT_EQ(b.text(), c.expected) << c.typed;
        EXPECT_EQ(b.caret(), (int)std::string(c.expected).size());
    }
}

TEST(EditBuffer, SelectionIsReplacedAndDeletionTreatsLineBreaksAsOne) {
    EditBuffer b;
    b.set_text("one\r\ntwo");
    b.set_selection(0, 3);
    EXPECT_EQ(b.selected_text(), "one");
    b.replace_selection("1");
    EXPECT_EQ(b.text(), "1\r\ntwo");
    b.delete_forward();  // the break after "1"
    EXPECT_EQ(b.text(), "1two");
    b.move_caret(4, false);
    b.delete_backward();
    EXPECT_EQ(b.text(), "1tw");
    EXPECT_TRUE(b.can_undo());
    b.undo();
    EXPECT_EQ(b.text(), "1two");
}

TEST(EditBuffer, SelectionEndsAreClampedAndMinusOneMeansTheEnd) {
    EditBuffer b;
    b.set_text("abc");
    b.set_selection(1, -1);
    EXPECT_EQ(b.selection_start(), 1);
    EXPECT_EQ(b.selection_end(), 3);
    b.set_selection(10, 20);
    EXPECT_EQ(b.selection_start(), 3);
    b.set_selection(-1, 0);
    EXPECT_FALSE(b.has_selection());
}

TEST(EditBuffer, WordsForControlArrowsAndDoubleClicks) {
    EditBuffer b;
    b.set_text("big red  fox");
    EXPECT_EQ(b.word_start(6), 4);
    EXPECT_EQ(b.word_end(4), 9);
    int start, end;
    b.word_around(5, &start, &end);
    EXPECT_EQ(b.text().substr(start, end - start), "red");
}

TEST(EditLayout, BreaksAtLineEndsAndWrapsAfterSpaces) {
    std::string text = "aaa bbb ccc\r\nd";
    auto lines = controls::layout_edit_lines(text, 40, fixed_width);  // 8 characters per line
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(text.substr(lines[0].start, lines[0].length), "aaa bbb");
    EXPECT_EQ(text.substr(lines[1].start, lines[1].length), "ccc");
    EXPECT_EQ(text.substr(lines[2].start, lines[2].length), "d");
    EXPECT_EQ(controls::line_of_offset(lines, 9), 1);
    auto unwrapped = controls::layout_edit_lines(text, 0, fixed_width);
    EXPECT_EQ(unwrapped.size(), 2u);
    auto long_word = controls::layout_edit_lines("abcdefghijkl", 20, fixed_width);
    EXPECT_EQ(long_word.size(), 3u);
    EXPECT_EQ(controls::layout_edit_lines("", 20, fixed_width).size(), 1u);
}

TEST(EditLayout, PixelToOffsetRoundsToTheNearestGap) {
    std::string text = "abcd";
    EditLine line{0, 4, 4};
    EXPECT_EQ(controls::offset_at_x(text, line, 0, fixed_width), 0);
    EXPECT_EQ(controls::offset_at_x(text, line, 2, fixed_width), 0);
    EXPECT_EQ(controls::offset_at_x(text, line, 3, fixed_width), 1);
    EXPECT_EQ(controls::offset_at_x(text, line, 100, fixed_width), 4);
}

}  // namespace
