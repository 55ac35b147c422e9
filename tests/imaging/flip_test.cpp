// Mirroring: the row reversals of every bit count, RLE8 lines and streams kept as
// RLE8, and streams the flips cannot follow left unchanged.
#include <gtest/gtest.h>

#include "dib_fixture.h"
#include "imaging/bitmap.h"

using fixture::Rows;

namespace {

class ImagingFlip : public fixture::TrackedTest {};

using Bytes = std::vector<uint8_t>;

TEST_F(ImagingFlip, RowReversalOfEachBitCount) {
    Bytes buf(64);
    Bytes row8 = {1, 2, 3, 4};
    flip_8(row8.data(), buf.data(), 4);
    EXPECT_EQ(row8, (Bytes{4, 3, 2, 1}));

    Bytes row24 = {1, 2, 3, 4, 5, 6};
    flip_24(row24.data(), buf.data(), 2);
    EXPECT_EQ(row24, (Bytes{4, 5, 6, 1, 2, 3}));

    Bytes row4 = {0x12, 0x34};
    flip_4(row4.data(), buf.data(), 4);
    EXPECT_EQ(row4, (Bytes{0x43, 0x21}));
    Bytes odd4 = {0x12, 0x30};
    flip_4(odd4.data(), buf.data(), 3);
    EXPECT_EQ(odd4, (Bytes{0x32, 0x10}));

    Bytes row1 = {0x80, 0x3F, 0xFF, 0xFF};  // width 10: only the first pixel set; padding bits set
    flip_1(row1.data(), buf.data(), 10, 4);
    EXPECT_EQ(row1, (Bytes{0x00, 0x40, 0x00, 0x00}));
}

TEST_F(ImagingFlip, RleLineRunsInReverseOrderWithLiteralsReversed) {
    Bytes line = {3, 5, 0, 3, 7, 8, 9, 0, 0, 0, 0xEE};
    Bytes buf(64);
    EXPECT_EQ(flip_8_rle(line.data(), buf.data(), 6, DWORD(line.size())), 10u);
    EXPECT_EQ(line, (Bytes{0, 3, 9, 8, 7, 0, 3, 5, 0, 0, 0xEE}));
    Bytes delta = {1, 5, 0, 2, 1, 0, 0, 0};
    Bytes before = delta;
    EXPECT_EQ(flip_8_rle(delta.data(), buf.data(), 6, DWORD(delta.size())), 0u);
    EXPECT_EQ(delta, before);
    Bytes cut = {1, 5, 0, 7, 1, 2};
    EXPECT_EQ(flip_8_rle(cut.data(), buf.data(), 6, DWORD(cut.size())), 0u);
}

TEST_F(ImagingFlip, RleVerticalFlipReordersLinesAndMovesTheEndOfBitmap) {
    HGLOBAL dib = keep(fixture::rle8(2, 3, {2, 1, 0, 0, 1, 2, 1, 3, 0, 0, 2, 4, 0, 1}));  // lines A, B, C
    flip_vert(dib);
    EXPECT_EQ(fixture::stream_of(dib), (Bytes{2, 4, 0, 0, 1, 2, 1, 3, 0, 0, 2, 1, 0, 1}));
}

// A 4x3 picture in both encodings (RLE8: runs, literals, a pad byte).
const Rows kPicture = {
    {1, 2, 3, 4},
    {5, 5, 6, 7},
    {8, 8, 8, 9},
};
const Bytes kPictureRle = {3, 8, 1, 9, 0, 0, 2, 5, 1, 6, 1, 7, 0, 0, 0, 4, 1, 2, 3, 4, 0, 1};

Rows mirrored(Rows rows) {
    for (auto& r : rows) std::reverse(r.begin(), r.end());
    return rows;
}
Rows upside_down(Rows rows) {
    std::reverse(rows.begin(), rows.end());
    return rows;
}

TEST_F(ImagingFlip, BothDirectionsInBothEncodings) {
    const struct {
        const char* name;
        void (*flip)(HGLOBAL);
        Rows expected;
    } cases[] = {
        {"horizontal", flip_horz, mirrored(kPicture)},
        {"vertical", flip_vert, upside_down(kPicture)},
    };
    for (const auto& c : cases) {
        for (bool rle : {false, true}) {
            HGLOBAL dib = keep(rle ? fixture::rle8(4, 3, kPictureRle) : fixture::rgb8(kPicture));
            c.flip(dib);
            EXPECT_EQ(fixture::decoded(dib), c.expected) << c.name << (rle ? " RLE8" : "");
            c.flip(dib);
            EXPECT_EQ(fixture::decoded(dib), kPicture) << c.name << " twice" << (rle ? " RLE8" : "");
        }
    }
    for (bool rle : {false, true}) {
        HGLOBAL dib = keep(rle ? fixture::rle8(4, 3, kPictureRle) : fixture::rgb8(kPicture));
        flip_horz(dib);
        flip_vert(dib);
        EXPECT_EQ(fixture::decoded(dib), upside_down(mirrored(kPicture))) << "turned by 180" << (rle ? " RLE8" : "");
    }
}

TEST_F(ImagingFlip, OtherBitCountsFlipWholeBitmaps) {
    // 1-bit 10 x 2: bottom row pixel 0, top row pixel 9; 24-bit 2 x 1.
    HGLOBAL one = keep(fixture::raw(10, 2, 1, {0x80, 0, 0, 0, 0x00, 0x40, 0, 0}));
    flip_horz(one);
    uint8_t* p = fixture::lock(one);
    EXPECT_EQ(Bytes(FindDIBBits(p), FindDIBBits(p) + 8), (Bytes{0x00, 0x40, 0, 0, 0x80, 0, 0, 0}));
    fixture::unlock(one);
    flip_vert(one);
    p = fixture::lock(one);
    EXPECT_EQ(Bytes(FindDIBBits(p), FindDIBBits(p) + 8), (Bytes{0x80, 0, 0, 0, 0x00, 0x40, 0, 0}));
    fixture::unlock(one);

    HGLOBAL rgb = keep(fixture::raw(2, 1, 24, {1, 2, 3, 4, 5, 6, 0, 0}));
    flip_horz(rgb);
    p = fixture::lock(rgb);
    EXPECT_EQ(Bytes(FindDIBBits(p), FindDIBBits(p) + 8), (Bytes{4, 5, 6, 1, 2, 3, 0, 0}));
    fixture::unlock(rgb);
}

TEST_F(ImagingFlip, StreamsTheFlipsCannotFollowStayUnchanged) {
    const Bytes streams[] = {
        {2, 1, 0, 2, 1, 0, 1, 1, 0, 0, 2, 2, 0, 1},  // a delta code
        {2, 1, 0, 0, 0, 9, 1, 2},                    // an absolute run past the stream
        {2, 1, 0, 0, 2, 2},                          // no closing code
        {2, 1, 0, 1},                                // fewer lines than rows (vertical flip)
    };
    for (const auto& s : streams) {
        for (void (*flip)(HGLOBAL) : {flip_vert, flip_horz}) {
            HGLOBAL dib = keep(fixture::rle8(2, 2, s));
            flip(dib);
            EXPECT_EQ(fixture::stream_of(dib), s);
        }
    }
    HGLOBAL bad = keep(fixture::rgb8(kPicture));
    byteorder::put_u16(fixture::lock(bad) + BIH_BITCOUNT, 3);
    fixture::unlock(bad);
    flip_horz(bad);
    flip_vert(bad);
    flip_horz(0);
    flip_vert(0);
}

}  // namespace
