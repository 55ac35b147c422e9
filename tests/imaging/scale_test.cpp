// Scaling: sizes, nearest neighbour of each kind, and the lose-white reduction that
// keeps thin dark strokes.
#include <gtest/gtest.h>

#include "dib_fixture.h"
#include "imaging/scale.h"

using fixture::Rows;

namespace {

constexpr uint8_t W = 255;  // white in the fixtures' colour table
constexpr uint8_t K = 0;    // black

class ImagingScale : public fixture::TrackedTest {
protected:
    Rows lose_white(const Rows& picture, int16_t width, int16_t height) {
        HGLOBAL src = keep(fixture::rgb8(picture));
        RECT r{0, 0, width, height};
        HGLOBAL out = keep(scale_dib_lose_white(src, &r));
        EXPECT_NE(out, 0);
        return out ? fixture::rows_of(out) : Rows{};
    }
};

// A white picture with black vertical lines at the given columns.
Rows lines_at(int width, int height, std::initializer_list<int> columns) {
    Rows rows(size_t(height), std::vector<uint8_t>(size_t(width), W));
    for (auto& row : rows)
        for (int c : columns) row[size_t(c)] = K;
    return rows;
}

TEST_F(ImagingScale, SizesBelowEightAreRaised) {
    HGLOBAL src = keep(fixture::rgb8(Rows(4, std::vector<uint8_t>(4, 7))));
    RECT r{10, 0, 13, 100};
    for (HGLOBAL out : {keep(scale_dib_lose_white(src, &r)), keep(scale_dib_ptr(fixture::lock(src), &r))}) {
        int16_t w = 0, h = 0;
        rkGetDibWidHeight(out, &w, &h);
        EXPECT_EQ(w, 8);
        EXPECT_EQ(h, 100);
    }
    fixture::unlock(src);
}

TEST_F(ImagingScale, LoseWhiteKeepsOrLosesThinLinesByTheirShare) {
    // Halving: each pixel on the line is half white (kept); a quarter: three quarters
    // white (lost); a two-pixel line at a quarter is half white (kept).
    Rows half = lose_white(lines_at(16, 16, {5}), 8, 8);
    for (const auto& row : half) EXPECT_EQ(row, (std::vector<uint8_t>{W, W, K, W, W, W, W, W}));
    Rows quarter = lose_white(lines_at(32, 32, {5}), 8, 8);
    for (const auto& row : quarter) EXPECT_EQ(row, std::vector<uint8_t>(8, W));
    Rows wide = lose_white(lines_at(32, 32, {5, 6}), 8, 8);
    for (const auto& row : wide) EXPECT_EQ(row, (std::vector<uint8_t>{W, K, W, W, W, W, W, W}));
}

TEST_F(ImagingScale, LoseWhiteOfAWhiteBitmapKeepsItsOwnWhiteIndex) {
    HGLOBAL src = keep(fixture::rgb8(Rows(20, std::vector<uint8_t>(20, 77))));
    uint8_t* p = fixture::lock(src);
    std::memset(p + 40 + 77 * 4, 255, 3);  // index 77 is white too
    fixture::unlock(src);
    RECT r{0, 0, 9, 9};
    HGLOBAL out = keep(scale_dib_lose_white(src, &r));
    EXPECT_EQ(fixture::rows_of(out), Rows(9, std::vector<uint8_t>(9, 77)));
}

TEST_F(ImagingScale, LoseWhiteOf24BitsTakesANonWhiteNeighbourOfTheCell) {
    // 16 x 16: white everywhere but one red pixel right of each sampled pixel (column 1).
    std::vector<uint8_t> rows(16 * 48, 255);
    for (int y = 0; y < 16; ++y) {
        uint8_t* red = rows.data() + y * 48 + 3;
        red[0] = 0, red[1] = 0, red[2] = 255;  // blue, green, red
    }
    HGLOBAL src = keep(fixture::raw(16, 16, 24, rows));
    RECT r{0, 0, 8, 8};
    HGLOBAL out = keep(scale_dib_lose_white(src, &r));
    ASSERT_NE(out, 0);
    uint8_t* bits = FindDIBBits(fixture::lock(out));
    EXPECT_EQ(bits[0], 0);
    EXPECT_EQ(bits[2], 255) << "the white sample took the red neighbour";
    EXPECT_EQ(bits[3], 255) << "the next cell has no red pixel";
    fixture::unlock(out);
}

TEST_F(ImagingScale, NearestNeighbourOfEachKind) {
    HGLOBAL src8 = keep(fixture::rgb8({{1, 2, 3, 4}}));
    RECT r{0, 0, 8, 8};
    HGLOBAL out8 = keep(scale_dib_ptr(fixture::lock(src8), &r));
    fixture::unlock(src8);
    for (const auto& row : fixture::rows_of(out8)) EXPECT_EQ(row, (std::vector<uint8_t>{1, 1, 2, 2, 3, 3, 4, 4}));

    HGLOBAL src24 = keep(fixture::raw(2, 1, 24, {1, 2, 3, 4, 5, 6, 0, 0}));
    HGLOBAL out24 = keep(scale_dib_ptr(fixture::lock(src24), &r));
    fixture::unlock(src24);
    uint8_t* bits = FindDIBBits(fixture::lock(out24));
    EXPECT_EQ(std::vector<uint8_t>(bits, bits + 24),
              (std::vector<uint8_t>{1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 4, 5, 6, 4, 5, 6, 4, 5, 6, 4, 5, 6}));
    fixture::unlock(out24);

    HGLOBAL src4 = keep(fixture::raw(2, 1, 4, {0x5A, 0, 0, 0}));
    HGLOBAL out4 = keep(scale_dib_lose_white(src4, &r));
    bits = FindDIBBits(fixture::lock(out4));
    EXPECT_EQ(std::vector<uint8_t>(bits, bits + 4), (std::vector<uint8_t>{0x55, 0x55, 0xAA, 0xAA}));
    fixture::unlock(out4);

    HGLOBAL src1 = keep(fixture::raw(2, 1, 1, {0x40, 0, 0, 0}));
    HGLOBAL out1 = keep(scale_dib_lose_white(src1, &r));
    bits = FindDIBBits(fixture::lock(out1));
    EXPECT_EQ(bits[0], 0x0F);
    fixture::unlock(out1);
}

TEST_F(ImagingScale, NoSourceNoResult) {
    RECT r{0, 0, 8, 8};
    EXPECT_EQ(scale_dib_lose_white(0, &r), 0);
    EXPECT_EQ(scale_dib_ptr(nullptr, &r), 0);
    HGLOBAL rle = keep(fixture::rle8(2, 2, {2, 1, 0, 0, 2, 1, 0, 1}));
    EXPECT_EQ(scale_dib_lose_white(rle, &r), 0);
}

}  // namespace
