// Text: aliased glyphs in exactly the text and background colours, alignment,
// the current position, measurement and DrawText's layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "gdi_fixture.h"

using gdi_test::Canvas;
using gdi_test::kBlack;
using gdi_test::kWhite;

namespace {

constexpr COLORREF kInk = RGB(200, 30, 40);
constexpr COLORREF kPaper = RGB(250, 240, 100);
constexpr COLORREF kGround = RGB(20, 90, 160);

class Text : public ::testing::Test {
  protected:
    void SetUp() override {
        font_ = CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
        old_ = SelectObject(canvas_.dc(), font_);
        SetTextColor(canvas_.dc(), kInk);
        SetBkColor(canvas_.dc(), kPaper);
    }
    void TearDown() override {
        SelectObject(canvas_.dc(), old_);
        DeleteObject(font_);
    }
    std::set<COLORREF> colours() const {
        std::vector<COLORREF> all = canvas_.pixels();
        return std::set<COLORREF>(all.begin(), all.end());
    }
    // Columns [first, last] that hold ink, or {-1, -1}.
    std::pair<int, int> inked_columns() const {
        int first = -1, last = -1;
        std::vector<COLORREF> all = canvas_.pixels();
        for (int x = 0; x < canvas_.width(); ++x)
            for (int y = 0; y < canvas_.height(); ++y)
                if (all[size_t(y) * canvas_.width() + x] == kInk) {
                    if (first < 0) first = x;
                    last = x;
                }
        return {first, last};
    }

    Canvas canvas_{160, 40, false, kGround};
    HFONT font_ = 0;
    HGDIOBJ old_ = 0;
};

TEST_F(Text, OpaqueTextShowsOnlyTextAndBackgroundColoursInItsCell) {
    SetBkMode(canvas_.dc(), OPAQUE);
    TextOut(canvas_.dc(), 0, 0, "Wag&", 4);
    DWORD extent = GetTextExtent(canvas_.dc(), "Wag&", 4);
    std::set<COLORREF> inside;
    std::vector<COLORREF> all = canvas_.pixels();
    for (int y = 0; y < HIWORD(extent); ++y)
        for (int x = 0; x < LOWORD(extent); ++x) inside.insert(all[size_t(y) * canvas_.width() + x]);
    EXPECT_EQ(inside, (std::set<COLORREF>{kInk, kPaper}));
    EXPECT_EQ(canvas_.at(LOWORD(extent) + 1, 0), kGround);
}

TEST_F(Text, TransparentTextLeavesTheBackgroundAlone) {
    SetBkMode(canvas_.dc(), TRANSPARENT);
    TextOut(canvas_.dc(), 2, 2, "Hello", 5);
    EXPECT_EQ(colours(), (std::set<COLORREF>{kInk, kGround}));
}

TEST_F(Text, ExtentIsTheSumOfCharacterWidths) {
    int widths[3];
    ASSERT_TRUE(GetCharWidth(canvas_.dc(), 'a', 'c', widths));
    DWORD extent = GetTextExtent(canvas_.dc(), "abc", 3);
    EXPECT_EQ(LOWORD(extent), widths[0] + widths[1] + widths[2]);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(canvas_.dc(), &tm));
    EXPECT_EQ(HIWORD(extent), tm.tmHeight);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20);  // negative heights ask for the em size
    ABC abc;
    ASSERT_TRUE(GetCharABCWidths(canvas_.dc(), 'a', 'a', &abc));
    EXPECT_EQ(abc.abcA + int(abc.abcB) + abc.abcC, widths[0]);
}

TEST_F(Text, AlignmentPlacesTheRunAboutTheReferencePoint) {
    SetBkMode(canvas_.dc(), TRANSPARENT);
    SetTextAlign(canvas_.dc(), TA_RIGHT | TA_TOP);
    TextOut(canvas_.dc(), 100, 0, "MM", 2);
    auto [first, last] = inked_columns();
    EXPECT_LT(last, 100);
    EXPECT_GT(first, 100 - LOWORD(GetTextExtent(canvas_.dc(), "MM", 2)) - 2);
}

TEST_F(Text, UpdateCpMovesTheCurrentPositionByTheExtent) {
    SetTextAlign(canvas_.dc(), TA_UPDATECP);
    MoveTo(canvas_.dc(), 5, 0);
    TextOut(canvas_.dc(), 0, 0, "abc", 3);
    int width = LOWORD(GetTextExtent(canvas_.dc(), "abc", 3));
    EXPECT_EQ(LOWORD(GetCurrentPosition(canvas_.dc())), 5 + width);
    SetTextAlign(canvas_.dc(), TA_UPDATECP | TA_RIGHT);
    TextOut(canvas_.dc(), 0, 0, "abc", 3);
    EXPECT_EQ(LOWORD(GetCurrentPosition(canvas_.dc())), 5);
    SetTextAlign(canvas_.dc(), TA_UPDATECP | TA_CENTER);
    TextOut(canvas_.dc(), 0, 0, "abc", 3);
    EXPECT_EQ(LOWORD(GetCurrentPosition(canvas_.dc())), 5);
}

TEST_F(Text, DrawTextCentresAndMeasures) {
    RECT box{0, 0, 160, 40};
    SetBkMode(canvas_.dc(), TRANSPARENT);
    int height = DrawText(canvas_.dc(), "ii", -1, &box, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    TEXTMETRIC tm;
    GetTextMetrics(canvas_.dc(), &tm);
    EXPECT_EQ(height, tm.tmHeight);
    auto [first, last] = inked_columns();
    EXPECT_NEAR((first + last) / 2, 80, 4);
    RECT calc{0, 0, 50, 0};
    int wrapped = DrawText(canvas_.dc(), "one two three four", -1, &calc, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_GE(wrapped, 2 * tm.tmHeight);
    EXPECT_LE(calc.right, 50 + LOWORD(GetTextExtent(canvas_.dc(), "three", 5)));
}

TEST_F(Text, DrawTextRightAlignsAndBreaksLinesWhenDrawing) {
    SetBkMode(canvas_.dc(), TRANSPARENT);
    RECT right{0, 0, 150, 30};
    DrawText(canvas_.dc(), "MM", -1, &right, DT_RIGHT | DT_SINGLELINE);
    auto [first, last] = inked_columns();
    EXPECT_LT(last, 150);
    EXPECT_GT(last, 140) << "the run ends at the right edge";

    Canvas lines(200, 200);
    HGDIOBJ old = SelectObject(lines.dc(), font_);
    SetBkMode(lines.dc(), TRANSPARENT);
    RECT box{0, 0, 60, 200};
    int height = DrawText(lines.dc(), "one two three", -1, &box, DT_WORDBREAK);
    TEXTMETRIC tm;
    GetTextMetrics(lines.dc(), &tm);
    EXPECT_GE(height, 2 * tm.tmHeight);
    std::vector<COLORREF> all = lines.pixels();
    int inked_rows = 0;
    for (int y = 0; y < 200; ++y) {
        bool ink = false;
        for (int x = 0; x < 200; ++x) ink |= all[size_t(y) * 200 + x] != kWhite;
        inked_rows += ink;
        for (int x = 60; x < 200; ++x) ASSERT_EQ(all[size_t(y) * 200 + x], kWhite) << "nothing past the box";
    }
    EXPECT_GT(inked_rows, tm.tmAscent) << "more than one line is drawn";
    SelectObject(lines.dc(), old);
}

// Text into a 1-bit bitmap, as stored text is made for scaling: the text colour gives
// 0 bits, the rest stays 1.
TEST_F(Text, TextOnAMonochromeBitmapSetsItsBits) {
    Canvas mono(64, 32, true);
    HGDIOBJ old = SelectObject(mono.dc(), font_);
    SetTextColor(mono.dc(), RGB(0, 0, 0));
    SetBkMode(mono.dc(), TRANSPARENT);
    TextOut(mono.dc(), 2, 2, "W", 1);
    std::vector<COLORREF> all = mono.pixels();
    long black = std::count(all.begin(), all.end(), kBlack);
    EXPECT_GT(black, 20);
    EXPECT_LT(black, long(all.size()) / 2);
    EXPECT_EQ(mono.at(60, 28), kWhite);
    SelectObject(mono.dc(), old);
}

TEST_F(Text, PrefixMarksUnderlineTheirCharacterUnlessNoPrefix) {
    SetBkMode(canvas_.dc(), TRANSPARENT);
    auto ink_after = [&](const char* text, UINT format) {
        canvas_.clear(kGround);
        RECT box{0, 0, 160, 40};
        DrawText(canvas_.dc(), text, -1, &box, format | DT_SINGLELINE);
        std::vector<COLORREF> all = canvas_.pixels();
        return std::count(all.begin(), all.end(), kInk);
    };
    RECT plain{0, 0, 0, 0}, marked{0, 0, 0, 0};
    DrawText(canvas_.dc(), "ii", -1, &plain, DT_CALCRECT | DT_SINGLELINE);
    DrawText(canvas_.dc(), "&ii", -1, &marked, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(marked.right, plain.right);
    EXPECT_GT(ink_after("&ii", 0), ink_after("ii", 0));
    EXPECT_EQ(ink_after("a&&b", 0), ink_after("a&b", DT_NOPREFIX));
}

TEST_F(Text, ExtTextOutOpaqueRectangleAndClip) {
    RECT r{10, 5, 30, 25};
    SetBkMode(canvas_.dc(), TRANSPARENT);
    ExtTextOut(canvas_.dc(), 0, 0, ETO_OPAQUE | ETO_CLIPPED, &r, "WWWWWWWW", 8, nullptr);
    std::vector<COLORREF> all = canvas_.pixels();
    for (int y = 5; y < 25; ++y)
        for (int x = 10; x < 30; ++x) {
            COLORREF c = all[size_t(y) * canvas_.width() + x];
            ASSERT_TRUE(c == kPaper || c == kInk) << x << "," << y;
        }
    EXPECT_EQ(canvas_.at(9, 24), kGround);
    auto [first, last] = inked_columns();
    EXPECT_GE(first, 10);
    EXPECT_LT(last, 30);
}

TEST_F(Text, TurnedTextRunsLeftwardsAndUpwardsFromTheReferencePoint) {
    HFONT turned = CreateFont(-20, 0, 1800, 1800, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ previous = SelectObject(canvas_.dc(), turned);
    SetBkMode(canvas_.dc(), TRANSPARENT);
    TextOut(canvas_.dc(), 100, 30, "Lp", 2);
    auto [first, last] = inked_columns();
    EXPECT_LE(last, 100);
    EXPECT_GT(first, 60);
    std::vector<COLORREF> all = canvas_.pixels();
    for (int y = 31; y < canvas_.height(); ++y)
        for (int x = 0; x < canvas_.width(); ++x) ASSERT_NE(all[size_t(y) * canvas_.width() + x], kInk) << x << "," << y;
    SelectObject(canvas_.dc(), previous);
    DeleteObject(turned);
}

TEST(TextFonts, EnumFontFamiliesReportsTrueTypeFaces) {
    // LPARAM is 32 bits, too narrow for a pointer: the callback counts into statics.
    static int count, truetype, data_seen;
    count = truetype = data_seen = 0;
    HDC dc = CreateCompatibleDC(0);
    EnumFontFamilies(
        dc, nullptr,
        [](const LOGFONT* lf, const TEXTMETRIC* tm, int type, LPARAM data) -> int {
            ++count;
            if (type & TRUETYPE_FONTTYPE) ++truetype;
            data_seen += data == 77;
            return lf->lfFaceName[0] != 0;
        },
        77);
    DeleteDC(dc);
    EXPECT_GT(count, 0);
    EXPECT_GT(truetype, 0);
    EXPECT_EQ(data_seen, count);
}

TEST(TextFonts, ImpossibleFontDrawsNothingAndFails) {
    Canvas c(10, 10);
    HFONT oversized = CreateFont(-30000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    HGDIOBJ old = SelectObject(c.dc(), oversized);
    EXPECT_FALSE(TextOut(c.dc(), 0, 0, "x", 1));
    TEXTMETRIC tm;
    EXPECT_FALSE(GetTextMetrics(c.dc(), &tm));
    SelectObject(c.dc(), old);
    DeleteObject(oversized);
}

}  // namespace
