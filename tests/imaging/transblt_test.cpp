// Transparent blits: exact transparency in both encodings, the RLE8 codes, and
// clipping of foregrounds placed partly outside the background.
#include <gtest/gtest.h>

#include "dib_fixture.h"
#include "imaging/bitmap.h"

using fixture::Rows;

namespace {

constexpr uint8_t T = 200;  // the transparent index of these tests

Rows filled(int width, int height, uint8_t value) { return Rows(size_t(height), std::vector<uint8_t>(size_t(width), value)); }

class ImagingTransparent : public fixture::TrackedTest {
protected:
    // The background rows after compositing `fore` at (x, y) onto a filled background.
    Rows blt(HGLOBAL fore, int width, int height, int16_t x, int16_t y, uint8_t fill = 0) {
        HGLOBAL back = keep(fixture::rgb8(filled(width, height, fill)));
        TransparentDIB(back, fore, x, y, T);
        return fixture::rows_of(back);
    }
};

// A 4x4 foreground with transparent pixels, top row first, and its RLE8 encoding
// (bottom row first) using runs, odd and even absolute runs and a transparent run.
const Rows kSprite = {
    {T, 1, 2, T},
    {3, T, T, 4},
    {5, 5, 5, 5},
    {T, T, 6, 7},
};
const std::vector<uint8_t> kSpriteRle = {
    2, T, 1, 6, 1, 7, 0, 0,        // a transparent run still advances
    4, 5, 0, 0,                    //
    0, 4, 3, T, T, 4, 0, 0,        // even absolute run, transparent pixels inside
    0, 3, T, 1, 2, 0, 1, T, 0, 1,  // odd absolute run: its pad byte is not a command
};

TEST_F(ImagingTransparent, LeavesOutExactlyTheTransparentIndexInBothEncodings) {
    const Rows expected = {
        {9, 1, 2, 9},
        {3, 9, 9, 4},
        {5, 5, 5, 5},
        {9, 9, 6, 7},
    };
    EXPECT_EQ(blt(keep(fixture::rgb8(kSprite)), 4, 4, 0, 0, 9), expected);
    EXPECT_EQ(blt(keep(fixture::rle8(4, 4, kSpriteRle)), 4, 4, 0, 0, 9), expected);
}

TEST_F(ImagingTransparent, AnAllTransparentForegroundChangesNothing) {
    HGLOBAL rgb = keep(fixture::rgb8(filled(3, 3, T)));
    HGLOBAL rle = keep(fixture::rle8(3, 3, {3, T, 0, 0, 0, 3, T, T, T, 0, 0, 0, 3, T, 0, 1}));
    HGLOBAL back = keep(fixture::rgb8({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}}));
    std::vector<uint8_t> before(fixture::lock(back), fixture::lock(back) + GlobalSize(back));
    fixture::unlock(back);
    fixture::unlock(back);
    TransparentDIB(back, rgb, 1, 0, T);
    TransparentDIB(back, rle, 2, 0, T);
    std::vector<uint8_t> after(fixture::lock(back), fixture::lock(back) + GlobalSize(back));
    fixture::unlock(back);
    fixture::unlock(back);
    EXPECT_EQ(after, before);
}

TEST_F(ImagingTransparent, RleDeltaMovesRightAndUpAndTheNextLineStartsAtXDest) {
    // 1 at (0, row 0); delta (2, 1) -> column 3 of row 1: 2; end of line -> row 2: 3.
    HGLOBAL fore = keep(fixture::rle8(4, 3, {1, 1, 0, 2, 2, 1, 1, 2, 0, 0, 1, 3, 0, 1}));
    EXPECT_EQ(blt(fore, 6, 3, 1, 0), (Rows{{0, 3, 0, 0, 0, 0}, {0, 0, 0, 0, 2, 0}, {0, 1, 0, 0, 0, 0}}));
}

TEST_F(ImagingTransparent, AForegroundBelowTheBottomEdgeDrawsOnlyItsTopRows) {
    // A 10-row foreground whose top row holds index 1 and row i (from the top) i + 1.
    Rows sprite;
    for (int i = 0; i < 10; ++i) sprite.push_back({uint8_t(i + 1), uint8_t(i + 1)});
    for (HGLOBAL fore : {keep(fixture::rgb8(sprite)), keep(fixture::rle8(2, 10, {
                             2, 10, 0, 0, 2, 9, 0, 0, 2, 8, 0, 0, 2, 7, 0, 0, 2, 6, 0, 0,
                             2, 5, 0, 0, 2, 4, 0, 0, 2, 3, 0, 0, 2, 2, 0, 0, 2, 1, 0, 1}))}) {
        Rows rows = blt(fore, 2, 100, 0, 95);
        for (int y = 0; y < 95; ++y) ASSERT_EQ(rows[size_t(y)], (std::vector<uint8_t>{0, 0})) << y;
        for (int y = 95; y < 100; ++y) EXPECT_EQ(rows[size_t(y)][0], y - 95 + 1) << y;
    }
}

TEST_F(ImagingTransparent, AForegroundPartlyOutsideIsClippedOnEverySide) {
    const Rows sprite = {{1, 2}, {3, 4}};
    const std::vector<uint8_t> rle = {1, 3, 1, 4, 0, 0, 1, 1, 1, 2, 0, 1};
    // A background 4 pixels wide has no row padding, so a write past a row's edge
    // would show in the neighbouring row.
    const struct {
        int16_t x, y;
        Rows expected;
    } cases[] = {
        {3, 0, {{0, 0, 0, 1}, {0, 0, 0, 3}, {0, 0, 0, 0}}},   // past the right edge
        {-1, 1, {{0, 0, 0, 0}, {2, 0, 0, 0}, {4, 0, 0, 0}}},  // past the left edge
        {1, -1, {{0, 3, 4, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},  // past the top edge
        {3, 2, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}}},   // past the bottom right corner
        {5, 5, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},   // wholly outside
    };
    for (const auto& c : cases) {
        EXPECT_EQ(blt(keep(fixture::rgb8(sprite)), 4, 3, c.x, c.y), c.expected) << c.x << "," << c.y;
        EXPECT_EQ(blt(keep(fixture::rle8(2, 2, rle)), 4, 3, c.x, c.y), c.expected) << "RLE8 " << c.x << "," << c.y;
    }
}

TEST_F(ImagingTransparent, OverrunningStreamsStayInsideTheBackground) {
    const std::vector<std::vector<uint8_t>> streams = {
        {255, 1, 255, 1, 0, 0, 255, 2},           // runs far past the row, then rows past the top
        {0, 2, 255, 255, 9, 9},                   // a delta far up and right
        {0, 200, 1, 2, 3},                        // an absolute run longer than the stream
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4},     // more lines than the foreground has
        {0},                                      // a lone byte
    };
    for (const auto& s : streams) {
        Rows rows = blt(keep(fixture::rle8(2, 2, s)), 4, 4, 1, 1);
        for (size_t y = 0; y < 4; ++y)
            for (size_t x = 0; x < 4; ++x) {
                bool outside = y < 1 || y > 2 || x < 1 || x > 2;
                if (outside) {
                    EXPECT_EQ(rows[y][x], 0) << "outside the placement at " << x << "," << y;
                }
            }
    }
}

TEST_F(ImagingTransparent, OtherEncodingsAndImpossibleHeadersLeaveTheBackgroundUnchanged) {
    HGLOBAL rle_back = keep(fixture::rle8(2, 2, {2, 1, 0, 0, 2, 1, 0, 1}));
    std::vector<uint8_t> before = fixture::stream_of(rle_back);
    TransparentDIB(rle_back, keep(fixture::rgb8({{5, 5}, {5, 5}})), 0, 0, T);
    EXPECT_EQ(fixture::stream_of(rle_back), before) << "a compressed background";

    HGLOBAL bad = keep(fixture::rgb8({{5, 5}, {5, 5}}));
    byteorder::put_i32(fixture::lock(bad) + BIH_HEIGHT, 5000);
    fixture::unlock(bad);
    EXPECT_EQ(blt(bad, 2, 2, 0, 0), filled(2, 2, 0)) << "a foreground whose rows run past its block";
    TransparentDIB(0, bad, 0, 0, T);
}

}  // namespace
