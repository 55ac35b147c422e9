// Line layout: breaking at words and inside long words, the caret at breaks,
// re-joining when the rectangle widens, justification, and the same text
// measured for a 96 and a 300 pixels-per-inch device.
#include <cmath>

#include "text/rkchar.h"
#include "text/rkfont.h"
#include "text_fixture.h"

namespace {

using TextLayout = TextTest;

// Left edge of a left-aligned line and the room a rectangle of `right` leaves.
constexpr int16_t kLeft = 11;
int16_t room_for(int16_t right) { return int16_t(right - 10 - 10 - kLeft); }
int16_t right_for_room(int16_t room) { return int16_t(room + 10 + 10 + kLeft); }

TEST_F(TextLayout, EmptyTextIsOneLineAsHighAsItsFont) {
    new_state(300);
    ASSERT_EQ(info->nLines, 1);
    EDITLINE line = lines()[0];
    EXPECT_EQ(line.nCount, 1);
    HFONT original = SetHdcTextParms(hdc, info, 0);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(hdc, &tm));
    SetTextFont(hdc, original);
    EXPECT_EQ(line.BaseHi, tm.tmAscent + tm.tmExternalLeading);
    EXPECT_EQ(line.BelowBase, tm.tmDescent);
}

TEST_F(TextLayout, WordThatDoesNotFitMovesToTheNextLineBehindASoftBreak) {
    new_state(1000);
    int16_t first = width_of("hello ");
    int16_t second = width_of("world");
    info->rEdit.right = right_for_room(int16_t(first + second - 1));
    info->align = RKE_ALIGN_RIGHT;
    ReformatAllText(hdc, info);
    type("hello world");
    EXPECT_EQ(text(), "hello \r\r\nworld");
    ASSERT_EQ(info->nLines, 2);
    std::vector<EDITLINE> l = lines();
    EXPECT_EQ(l[0].nCount, 9);
    EXPECT_EQ(l[0].Wid, first);  // the trailing blank stays on the first line
    EXPECT_EQ(l[1].nCount, 6);
    EXPECT_EQ(l[1].firstPos.y, l[0].BaseHi + l[0].BelowBase);
    for (const EDITLINE& line : l) EXPECT_EQ(line.firstPos.x + line.JustWid, kLeft + room_for(info->rEdit.right));
    expect_consistent();
}

TEST_F(TextLayout, CaretAtTheBreakGoesToTheNextLineAndBeforeAParagraphEndStays) {
    new_state(1000);
    type("hello world\nnext");
    info->rEdit.right = right_for_room(int16_t(width_of("hello ") + width_of("world") - 1));
    put_caret(6);  // just after the blank, where the break will go
    ASSERT_EQ(RedoAllLinesInPara(hdc, info), 1);
    SetLineFirstPos(info, 0, -1);
    ASSERT_EQ(text(), "hello \r\r\nworld\r\nnext");
    EXPECT_EQ(info->CurPos.i, 9);
    EXPECT_EQ(info->CurLine.lineNumber, 1);
    EXPECT_EQ(info->CurPos.x, kLeft);
    expect_consistent();
    put_caret(14);  // the CR of the paragraph end
    ASSERT_EQ(RedoAllLinesInPara(hdc, info), 1);
    EXPECT_EQ(info->CurPos.i, 14);
    EXPECT_EQ(info->CurLine.lineNumber, 1);
    EXPECT_EQ(info->CurPos.x, kLeft + width_of("world"));
    expect_consistent();
}

TEST_F(TextLayout, LongWordBreaksBetweenCharactersAndRejoinsWhenWider) {
    const std::string word = "abcdefghijklmnopqrstuvwxyz";
    new_state(1000);
    type(word);
    info->rEdit.right = right_for_room(width_of("abcdefgh"));
    ReformatAllText(hdc, info);
    EXPECT_GE(info->nLines, 3);
    EXPECT_EQ(text_without_soft_breaks(), word);
    for (const EDITLINE& line : lines()) EXPECT_LE(line.Wid, room_for(info->rEdit.right));
    expect_consistent();
    info->rEdit.right = 1000;
    ReformatAllText(hdc, info);
    EXPECT_EQ(text(), word);
    EXPECT_EQ(info->nLines, 1);
    expect_consistent();
}

TEST_F(TextLayout, LinesFoundByHeightAndTheirLastPrintableBytes) {
    new_state(1000);
    type("hello world\nnext");
    info->rEdit.right = right_for_room(int16_t(width_of("hello ") + width_of("world") - 1));
    ReformatAllText(hdc, info);
    ASSERT_EQ(text(), "hello \r\r\nworld\r\nnext");
    std::vector<EDITLINE> l = lines();
    ASSERT_EQ(l.size(), 3u);
    EDITLINE found;
    EXPECT_EQ(FindLineFromY(info, 0, &found), 0);
    EXPECT_EQ(FindLineFromY(info, l[1].firstPos.y, &found), 1);
    EXPECT_EQ(found.firstPos.i, 9);
    EXPECT_EQ(FindLineFromY(info, 1000, &found), 3);
    EXPECT_EQ(found.firstPos.i, 16);

    struct Case {
        int16_t line, eol, crs;
        BYTE last;
    } cases[] = {{0, 5, 2, ' '}, {1, 13, 1, 'd'}, {2, 19, 0, 't'}};
    for (const Case& c : cases) {
        ASSERT_EQ(SyncToStartOfLine(info, c.line), 1);
        int16_t eol = -1, cval = -1;
        BYTE last = 0;
        EXPECT_EQ(FindEol(hdc, info, &eol, &last, &cval), c.crs) << c.line;
        EXPECT_EQ(eol, c.eol) << c.line;
        EXPECT_EQ(last, c.last) << c.line;
    }
    ASSERT_EQ(SyncToStartOfLine(info, 0), 1);
    EXPECT_EQ(GetBottomYOfNextLine(info), l[1].firstPos.y + l[1].BaseHi + l[1].BelowBase);
    ASSERT_EQ(SyncToStartOfLine(info, 2), 1);
    EXPECT_EQ(GetBottomYOfNextLine(info), l[2].firstPos.y + l[2].BaseHi + l[2].BelowBase);
    EXPECT_EQ(GetParaHi(info, 0), l[2].firstPos.y);
}

// The soft breaks of a narrow box are taken out again when it widens; the lines
// that come back are measured and centred as if laid out wide from the start.
TEST_F(TextLayout, WideningRejoinsLinesMeasuredAsAFreshLayout) {
    new_state(1000);
    info->align = RKE_ALIGN_CENTER;
    ReformatAllText(hdc, info);
    type("December 30, 2026\nWednesday");
    std::vector<EDITLINE> fresh = lines();
    info->rEdit.right = right_for_room(width_of("Dec"));
    ReformatAllText(hdc, info);
    ASSERT_GT(info->nLines, 4) << "a few characters a line";
    info->rEdit.right = 1000;
    ReformatAllText(hdc, info);
    EXPECT_EQ(text(), "December 30, 2026\r\nWednesday");
    std::vector<EDITLINE> wide = lines();
    ASSERT_EQ(wide.size(), fresh.size());
    for (size_t k = 0; k < wide.size(); ++k) {
        EXPECT_EQ(wide[k].Wid, fresh[k].Wid) << k;
        EXPECT_EQ(wide[k].JustWid, fresh[k].JustWid) << k;
        EXPECT_EQ(wide[k].firstPos.x, fresh[k].firstPos.x) << k;
    }
    expect_consistent();
}

TEST_F(TextLayout, AlignmentShiftsLinesWithinTheRoom) {
    new_state(200);
    int16_t room = room_for(200);
    EDITLINE line = {};
    line.lineNumber = 5;
    line.JustWid = int16_t(room - 11);
    struct Case {
        uint16_t align;
        int16_t x;
    } cases[] = {{RKE_ALIGN_LEFT, kLeft}, {RKE_ALIGN_RIGHT, int16_t(kLeft + 11)}, {RKE_ALIGN_CENTER, kLeft + 5}, {3, kLeft + 5}};
    for (const Case& c : cases) {
        info->align = c.align;
        JustifyLine(info, &line);
        EXPECT_EQ(line.firstPos.x, c.x) << c.align;
    }
}

TEST_F(TextLayout, SameTextMeasuredForScreenAndPrinterBreaksAlike) {
    HDC printer = make_measuring_dc(300);
    ASSERT_NE(printer, 0);
    new_state(1000);
    type("abcd abcd abcd abcd abcd\nabcd abcd abcd");
    int16_t word = width_of("abcd ");
    info->rEdit.right = right_for_room(int16_t(word * 5 / 2));  // two and a half words
    ReformatAllText(hdc, info);
    std::string screenText = text();
    std::vector<EDITLINE> screen = lines();
    ASSERT_EQ(screen.size(), 5u);

    const double scale = 300.0 / 96.0;
    info->rEdit.right = int16_t(std::lround(info->rEdit.right * scale));
    info->ltMgn = int16_t(std::lround(info->ltMgn * scale));
    info->rtMgn = int16_t(std::lround(info->rtMgn * scale));
    ASSERT_EQ(ReformatAllText(printer, info), 1);
    EXPECT_EQ(text(), screenText);
    std::vector<EDITLINE> paper = lines();
    ASSERT_EQ(paper.size(), screen.size());
    for (size_t k = 0; k < paper.size(); ++k) {
        EXPECT_EQ(paper[k].nCount, screen[k].nCount) << k;
        EXPECT_NEAR(paper[k].BaseHi + paper[k].BelowBase, (screen[k].BaseHi + screen[k].BelowBase) * scale, 4.0) << k;
        EXPECT_NEAR(paper[k].Wid, screen[k].Wid * scale, screen[k].Wid * scale * 0.08 + 3) << k;
    }
    EXPECT_EQ(blocks()[0].lf.lfHeight, -rkePointsToPixels(12, 300));
    expect_consistent();
    DeleteDC(printer);
}

}  // namespace
