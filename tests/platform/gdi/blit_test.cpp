// Block transfers (colour <-> monochrome rules, stretching, mirroring, patterns)
// and the pixel rules of the filled shapes.
#include <gtest/gtest.h>

#include <cstring>

#include "gdi_fixture.h"

using gdi_test::Canvas;
using gdi_test::kBlack;
using gdi_test::kWhite;
using gdi_test::rows;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// A 4 x 2 monochrome source: "#..#" over ".##.".
void draw_mono_source(Canvas& mono) {
    const char* pattern[] = {"#..#", ".##."};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) SetPixel(mono.dc(), x, y, pattern[y][x] == '#' ? kBlack : kWhite);
}

TEST(Blit, MonochromeSourceTakesTheDestinationTextAndBackgroundColours) {
    Canvas mono(4, 2, true);
    draw_mono_source(mono);
    Canvas colour(4, 2);
    SetTextColor(colour.dc(), kRed);
    SetBkColor(colour.dc(), kBlue);
    BitBlt(colour.dc(), 0, 0, 4, 2, mono.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(colour.grid({{kRed, 'r'}, {kBlue, 'b'}}), rows({"rbbr", "brrb"}));
}

TEST(Blit, ColourSourceBecomesWhiteWhereItMatchesItsBackgroundColour) {
    Canvas colour(3, 1);
    SetPixel(colour.dc(), 0, 0, kGreen);
    SetPixel(colour.dc(), 1, 0, kRed);
    SetPixel(colour.dc(), 2, 0, kWhite);
    SetBkColor(colour.dc(), kGreen);
    Canvas mono(3, 1, true, kBlack);
    BitBlt(mono.dc(), 0, 0, 3, 1, colour.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(mono.bw(), ".##");
}

TEST(Blit, MonochromeSurfacesHoldOnlyBlackAndWhite) {
    Canvas mono(2, 1, true);
    SetPixel(mono.dc(), 0, 0, RGB(200, 200, 200));
    SetPixel(mono.dc(), 1, 0, RGB(40, 40, 90));
    EXPECT_EQ(mono.bw(), ".#");
}

TEST(Blit, StretchDoublesAndNegativeWidthMirrors) {
    Canvas mono(4, 2, true);
    draw_mono_source(mono);
    Canvas big(8, 2, true);
    StretchBlt(big.dc(), 0, 0, 8, 2, mono.dc(), 0, 0, 4, 2, SRCCOPY);
    EXPECT_EQ(big.bw(), rows({"##....##", "..####.."}));
    Canvas mirrored(4, 2, true);
    SetPixel(mono.dc(), 0, 0, kWhite);  // "...#" / ".##."
    StretchBlt(mirrored.dc(), 4, 0, -4, 2, mono.dc(), 0, 0, 4, 2, SRCCOPY);
    EXPECT_EQ(mirrored.bw(), rows({"#...", ".##."}));
}

TEST(Blit, ShrinkingCombinesPixelsByTheStretchMode) {
    struct Case {
        int mode;
        const char* expected;
    };
    for (const Case& c : {Case{BLACKONWHITE, "##"}, Case{WHITEONBLACK, ".."}}) {
        Canvas src(4, 1, true);
        SetPixel(src.dc(), 0, 0, kBlack);  // "#..#": each half holds one black pixel
        SetPixel(src.dc(), 3, 0, kBlack);
        Canvas dst(2, 1, true, kWhite);
        SetStretchBltMode(dst.dc(), c.mode);
        StretchBlt(dst.dc(), 0, 0, 2, 1, src.dc(), 0, 0, 4, 1, SRCCOPY);
        EXPECT_EQ(dst.bw(), c.expected) << c.mode;
    }
}

TEST(Blit, PatBltUsesTheBrushAndInvertsTwiceBackToStart) {
    Canvas c(4, 4, false, RGB(10, 20, 30));
    HBRUSH brush = CreateSolidBrush(RGB(0xFF, 0x0F, 0xF0));
    HGDIOBJ old = SelectObject(c.dc(), brush);
    PatBlt(c.dc(), 1, 1, 2, 2, PATINVERT);
    EXPECT_EQ(c.at(1, 1), RGB(10 ^ 0xFF, 20 ^ 0x0F, 30 ^ 0xF0));
    EXPECT_EQ(c.at(3, 3), RGB(10, 20, 30));
    PatBlt(c.dc(), 1, 1, 2, 2, PATINVERT);
    EXPECT_EQ(c.at(1, 1), RGB(10, 20, 30));
    PatBlt(c.dc(), 0, 0, 1, 1, DSTINVERT);
    EXPECT_EQ(c.at(0, 0), RGB(245, 235, 225));
    SelectObject(c.dc(), old);
    DeleteObject(brush);
}

TEST(Blit, HatchBrushIsTransparentBetweenItsLinesInTransparentMode) {
    Canvas c(8, 8, false, kGreen);
    HBRUSH hatch = CreateHatchBrush(HS_HORIZONTAL, kRed);
    HGDIOBJ old = SelectObject(c.dc(), hatch);
    SelectObject(c.dc(), GetStockObject(NULL_PEN));
    SetBkMode(c.dc(), TRANSPARENT);
    Rectangle(c.dc(), 0, 0, 9, 9);
    int red = 0, green = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            red += c.at(x, y) == kRed;
            green += c.at(x, y) == kGreen;
        }
    EXPECT_EQ(red, 8);
    EXPECT_EQ(green, 56);
    SelectObject(c.dc(), old);
    DeleteObject(hatch);
}

TEST(Shapes, FilledShapesLeaveOutTheirRightAndBottomEdges) {
    Canvas c(6, 5);
    RECT r{1, 1, 4, 3};
    FillRect(c.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(c.bw(), rows({"......", ".###..", ".###..", "......", "......"}));
}

TEST(Shapes, RectangleFramesWithThePenAndFillsWithTheBrush) {
    Canvas c(6, 5);
    HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
    HGDIOBJ old = SelectObject(c.dc(), grey);
    Rectangle(c.dc(), 0, 0, 5, 4);
    EXPECT_EQ(c.grid({{kBlack, '#'}, {kWhite, '.'}, {RGB(128, 128, 128), 'g'}}),
              rows({"#####.", "#ggg#.", "#ggg#.", "#####.", "......"}));
    SelectObject(c.dc(), old);
    DeleteObject(grey);
}

TEST(Shapes, ShapesStayInsideTheirBox) {
    Canvas c(12, 12);
    SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
    Ellipse(c.dc(), 2, 3, 9, 10);
    RoundRect(c.dc(), 2, 3, 9, 10, 4, 4);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            if (x < 2 || x >= 9 || y < 3 || y >= 10) {
                EXPECT_EQ(c.at(x, y), kWhite) << x << "," << y;
            }
    EXPECT_EQ(c.at(5, 6), kBlack);
}

TEST(Shapes, PolygonFillsWithTheTopLeftRule) {
    Canvas c(5, 5);
    SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
    SelectObject(c.dc(), GetStockObject(NULL_PEN));
    POINT square[] = {{1, 1}, {4, 1}, {4, 4}, {1, 4}};
    Polygon(c.dc(), square, 4);
    EXPECT_EQ(c.bw(), rows({".....", ".###.", ".###.", ".###.", "....."}));
}

TEST(Shapes, DashedPenLeavesGapsInTransparentMode) {
    Canvas c(20, 1);
    HPEN dot = CreatePen(PS_DOT, 1, kBlack);
    HGDIOBJ old = SelectObject(c.dc(), dot);
    SetBkMode(c.dc(), TRANSPARENT);
    MoveTo(c.dc(), 0, 0);
    LineTo(c.dc(), 20, 0);
    std::string line = c.bw();
    EXPECT_NE(line.find('#'), std::string::npos);
    EXPECT_NE(line.find('.'), std::string::npos);
    SelectObject(c.dc(), old);
    DeleteObject(dot);
}

}  // namespace

namespace {

TEST(Shapes, AbsurdCoordinatesCostOnlyTheVisiblePart) {
    Canvas c(8, 8);
    Canvas src(2, 2, false, kRed);
    SetMapMode(c.dc(), MM_ANISOTROPIC);
    SetWindowExt(c.dc(), 1, 1);
    SetViewportExt(c.dc(), 30000, 30000);
    SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
    Ellipse(c.dc(), -30000, -30000, 30000, 30000);
    MoveTo(c.dc(), -32000, 0);
    LineTo(c.dc(), 32000, 1);
    StretchBlt(c.dc(), -30000, -30000, 32000, 32000, src.dc(), 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(c.at(4, 4), kRed);
}

}  // namespace

namespace {

TEST(Bitmaps, BitsInOtherDepthsAreReadInTheirOwnRowLayout) {
    const uint8_t indices[] = {0, 13};        // default palette: black, red
    const uint8_t bgr[] = {255, 0, 0, 0, 255, 0};  // blue, green (a WORD-aligned row of 6 bytes)
    HBITMAP eight = CreateBitmap(2, 1, 1, 8, indices);
    HBITMAP twenty_four = CreateBitmap(2, 1, 1, 24, bgr);
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(dc, eight);
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(255, 0, 0));
    SelectObject(dc, twenty_four);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 255, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(eight);
    DeleteObject(twenty_four);
    EXPECT_EQ(CreateBitmap(2, 1, 1, 7, indices), 0);
}

TEST(Bitmaps, MonochromeBitsRoundTripInWordAlignedRows) {
    const uint8_t bits[] = {0xA0, 0x00, 0x50, 0x00};  // two rows of 4 pixels, each padded to a WORD; 1 = white
    HBITMAP mono = CreateBitmap(4, 2, 1, 1, bits);
    uint8_t back[4] = {};
    EXPECT_EQ(GetBitmapBits(mono, sizeof back, back), 4);
    EXPECT_EQ(back[0], 0xA0);
    EXPECT_EQ(back[2], 0x50);
    DeleteObject(mono);
}

}  // namespace

namespace {

TEST(Brushes, MonochromePatternTakesTheTextAndBackgroundColours) {
    const uint8_t checker[] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, checker);
    HBRUSH brush = CreatePatternBrush(pattern);
    Canvas c(4, 2);
    SetTextColor(c.dc(), kRed);  // black pattern bits
    SetBkColor(c.dc(), kBlue);   // white pattern bits
    RECT r{0, 0, 4, 2};
    FillRect(c.dc(), &r, brush);
    EXPECT_EQ(c.grid({{kRed, 'r'}, {kBlue, 'b'}}), rows({"brbr", "rbrb"}));
    DeleteObject(brush);
    DeleteObject(pattern);
}

TEST(Brushes, DibPatternBrushTilesFromTheBrushOrigin) {
    // A 2 x 2 24-bit DIB: red green over blue white (bottom-up rows).
    HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 40 + 16);
    auto* p = static_cast<uint8_t*>(GlobalLock(dib));
    const uint8_t header[] = {40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0};
    std::memcpy(p, header, sizeof header);
    const uint8_t bits[] = {255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0};
    std::memcpy(p + 40, bits, sizeof bits);
    GlobalUnlock(dib);
    HBRUSH brush = CreateDIBPatternBrush(dib, DIB_RGB_COLORS);
    GlobalFree(dib);  // the brush keeps its own copy
    LOGBRUSH lb{};
    GetObject(brush, sizeof lb, &lb);
    EXPECT_EQ(lb.lbStyle, BS_DIBPATTERN);
    Canvas c(4, 2);
    RECT r{0, 0, 4, 2};
    FillRect(c.dc(), &r, brush);
    EXPECT_EQ(c.grid({{kRed, 'r'}, {kGreen, 'g'}, {kBlue, 'b'}, {kWhite, 'w'}}), rows({"rgrg", "bwbw"}));
    DeleteObject(brush);
}

TEST(Shapes, FrameRectAndInvertRect) {
    Canvas c(5, 4);
    RECT frame{0, 0, 5, 4}, inner{1, 1, 3, 2};
    FrameRect(c.dc(), &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InvertRect(c.dc(), &inner);
    EXPECT_EQ(c.bw(), rows({"#####", "###.#", "#...#", "#####"}));
}

}  // namespace
