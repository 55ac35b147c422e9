// DIBs: round trips for every bit depth and orientation, RLE decoding, palette
// colour tables and the rejection of impossible headers.
#include <gtest/gtest.h>

#include "dib_fixture.h"
#include "gdi/dib.h"
#include "gdi_fixture.h"

using gdi_test::Canvas;
using gdi_test::DibLayout;
using gdi_test::PackedDib;

namespace {

// COLORREF of a 0x00RRGGBB table entry.
COLORREF ref(uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

std::vector<uint32_t> table_for(int bits) {
    if (bits == 1) return {0x000000, 0xFFFFFF};
    if (bits == 4)
        return {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    std::vector<uint32_t> t;
    if (bits == 8)
        for (uint32_t k = 0; k < 256; ++k) t.push_back((k << 16) | ((255 - k) << 8) | (k / 2));
    return t;
}

// The pixel at image row `row` (0 = first stored row) and column x.
uint32_t expected_colour(int bits, const std::vector<uint32_t>& table, int x, int row) {
    unsigned index = unsigned(x * 3 + row * 5);
    if (bits == 24) return ((index * 40) & 0xFF) << 16 | ((index * 7) & 0xFF) << 8 | ((index * 13) & 0xFF);
    return table[index % table.size()];
}

std::vector<uint8_t> make_bits(int bits, int width, int height, const std::vector<uint32_t>& table) {
    size_t stride = ((size_t(width) * bits + 31) / 32) * 4;
    std::vector<uint8_t> out(stride * size_t(height), 0);
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            uint8_t* r = out.data() + size_t(row) * stride;
            unsigned index = unsigned(x * 3 + row * 5) % std::max<size_t>(table.size(), 1);
            if (bits == 24) {
                uint32_t c = expected_colour(24, table, x, row);
                r[3 * x] = uint8_t(c);
                r[3 * x + 1] = uint8_t(c >> 8);
                r[3 * x + 2] = uint8_t(c >> 16);
            } else if (bits == 8) {
                r[x] = uint8_t(index);
            } else if (bits == 4) {
                r[x / 2] |= uint8_t(index << ((x & 1) ? 0 : 4));
            } else {
                r[x / 8] |= uint8_t(index << (7 - (x & 7)));
            }
        }
    return out;
}

HPALETTE palette_of(const std::vector<uint32_t>& table) {
    std::vector<uint8_t> storage(4 + 4 * table.size());
    auto* lp = reinterpret_cast<LOGPALETTE*>(storage.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = WORD(table.size());
    for (size_t k = 0; k < table.size(); ++k)
        lp->palPalEntry[k] = {BYTE(table[k] >> 16), BYTE(table[k] >> 8), BYTE(table[k]), 0};
    return CreatePalette(lp);
}

class DibRoundTrip : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(DibRoundTrip, DrawsEveryPixelAndReadsBackTheSameBits) {
    auto [bits, top_down] = GetParam();
    const int width = 5, height = 3;
    auto table = table_for(bits);
    auto data = make_bits(bits, width, height, table);
    DibLayout layout{width, top_down ? -height : height, bits};
    PackedDib dib(layout, table, data);
    Canvas c(width, height);
    HPALETTE pal = table.size() == 256 ? palette_of(table) : 0;
    if (pal) SelectPalette(c.dc(), pal, FALSE);
    ASSERT_EQ(StretchDIBits(c.dc(), 0, 0, width, height, 0, 0, width, height, dib.bits(), dib.info(), DIB_RGB_COLORS,
                            SRCCOPY),
              height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int row = top_down ? y : height - 1 - y;
            ASSERT_EQ(c.at(x, y), ref(expected_colour(bits, table, x, row))) << x << "," << y;
        }
    // Through a bitmap and back to DIB bits.
    HBITMAP bitmap = CreateDIBitmap(c.dc(), dib.header(), CBM_INIT, dib.bits(), dib.info(), DIB_RGB_COLORS);
    ASSERT_NE(bitmap, 0);
    std::vector<uint8_t> info(40 + 256 * 4, 0);
    std::memcpy(info.data(), dib.header(), 40);
    std::vector<uint8_t> out(data.size(), 0xEE);
    ASSERT_EQ(
        GetDIBits(c.dc(), bitmap, 0, height, out.data(), reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS),
        height);
    EXPECT_EQ(out, data);
    DeleteObject(bitmap);
    if (pal) {
        SelectPalette(c.dc(), static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
        DeleteObject(pal);
    }
}

INSTANTIATE_TEST_SUITE_P(AllDepths, DibRoundTrip,
                         ::testing::Combine(::testing::Values(1, 4, 8, 24), ::testing::Bool()));

TEST(Dib, SetDIBitsToDeviceCountsSourceRowsFromTheBottom) {
    auto table = table_for(8);
    auto data = make_bits(8, 4, 4, table);
    PackedDib dib(DibLayout{4, 4, 8}, table, data);
    Canvas c(2, 2);
    // Source box x 1..2, rows 1..2 from the bottom: the image's middle.
    ASSERT_EQ(SetDIBitsToDevice(c.dc(), 0, 0, 2, 2, 1, 1, 0, 4, dib.bits(), dib.info(), DIB_RGB_COLORS), 4);
    EXPECT_EQ(c.at(0, 0), ref(expected_colour(8, table, 1, 2)));
    EXPECT_EQ(c.at(1, 1), ref(expected_colour(8, table, 2, 1)));
}

TEST(Dib, Rle8RunsLiteralsDeltasAndEndMarks) {
    std::vector<uint32_t> table{0x000000, 0x110000, 0x220000, 0x330000, 0x440000, 0x550000};
    std::vector<uint8_t> rle{3, 1, 0, 0,              // bottom row: three of index 1, end of line
                             0, 3, 2, 3, 4, 0, 0, 0,  // literal 2 3 4 (padded), end of line
                             0, 2, 1, 0, 1, 5,        // delta one right, one of index 5
                             0, 1};                   // end of bitmap
    DibLayout layout{4, 3, 8, BI_RLE8, 6, uint32_t(rle.size())};
    PackedDib dib(layout, table, rle);
    Canvas c(4, 3, false, RGB(9, 9, 9));
    ASSERT_EQ(StretchDIBits(c.dc(), 0, 0, 4, 3, 0, 0, 4, 3, dib.bits(), dib.info(), DIB_RGB_COLORS, SRCCOPY), 3);
    EXPECT_EQ(c.at(1, 0), ref(0x550000));
    EXPECT_EQ(c.at(0, 1), ref(0x220000));
    EXPECT_EQ(c.at(2, 1), ref(0x440000));
    EXPECT_EQ(c.at(0, 2), ref(0x110000));
    EXPECT_EQ(c.at(2, 2), ref(0x110000));
}

TEST(Dib, Rle4SplitsBytesIntoTwoIndices) {
    std::vector<uint32_t> table{0x000000, 0x0000AA, 0x00BB00};
    std::vector<uint8_t> rle{4, 0x12, 0, 1};  // 1 2 1 2, end of bitmap
    PackedDib dib(DibLayout{4, 1, 4, BI_RLE4, 3, uint32_t(rle.size())}, table, rle);
    Canvas c(4, 1);
    ASSERT_EQ(StretchDIBits(c.dc(), 0, 0, 4, 1, 0, 0, 4, 1, dib.bits(), dib.info(), DIB_RGB_COLORS, SRCCOPY), 1);
    EXPECT_EQ(c.at(0, 0), ref(0x0000AA));
    EXPECT_EQ(c.at(1, 0), ref(0x00BB00));
    EXPECT_EQ(c.at(3, 0), ref(0x00BB00));
}

TEST(Dib, PaletteColourTablesIndexTheSelectedPalette) {
    Canvas c(2, 1);
    HPALETTE pal = palette_of({0x0A0A0A, 0xC80000, 0x0000FA});
    SelectPalette(c.dc(), pal, FALSE);
    // Two WORD indices (2, 0) stand where the RGBQUADs would be.
    std::vector<uint8_t> block(40 + 4 + 4, 0);
    byteorder::put_u32(block.data(), 40);
    byteorder::put_i32(block.data() + 4, 2);
    byteorder::put_i32(block.data() + 8, 1);
    byteorder::put_u16(block.data() + 12, 1);
    byteorder::put_u16(block.data() + 14, 8);
    byteorder::put_u32(block.data() + 32, 2);
    byteorder::put_u16(block.data() + 40, 2);
    byteorder::put_u16(block.data() + 42, 0);
    block[44] = 0;
    block[45] = 1;
    auto* info = reinterpret_cast<const BITMAPINFO*>(block.data());
    ASSERT_EQ(SetDIBitsToDevice(c.dc(), 0, 0, 2, 1, 0, 0, 0, 1, block.data() + 44, info, DIB_PAL_COLORS), 1);
    EXPECT_EQ(c.at(0, 0), RGB(0, 0, 0xFA));
    EXPECT_EQ(c.at(1, 0), RGB(0x0A, 0x0A, 0x0A));
    SelectPalette(c.dc(), static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(pal);
}

TEST(Dib, ImpossibleHeadersAreRefusedByEveryEntryPoint) {
    struct Case {
        const char* name;
        DibLayout layout;
        size_t cut;  // bytes missing at the end of the block
        std::vector<uint8_t> bits;
    };
    std::vector<uint8_t> plain(16, 0);
    const Case cases[] = {
        {"core-size header", {4, 4, 8, BI_RGB, 0, 0, 12}, 0, plain},
        {"huge header size", {4, 4, 8, BI_RGB, 0, 0, 5000}, 0, plain},
        {"zero width", {0, 4, 8}, 0, plain},
        {"negative width", {-4, 4, 8}, 0, plain},
        {"zero height", {4, 0, 8}, 0, plain},
        {"width past the limit", {40000, 1, 8}, 0, plain},
        {"too many pixels", {30000, 30000, 8}, 0, plain},
        {"three planes", {4, 4, 8, BI_RGB, 0, 0, 40, 3}, 0, plain},
        {"seven bits", {4, 4, 7}, 0, plain},
        {"unknown compression", {4, 4, 8, 7}, 0, plain},
        {"RLE8 on 24 bits", {4, 4, 24, BI_RLE8, 0, 16}, 0, plain},
        {"top-down RLE", {4, -4, 8, BI_RLE8, 0, 16}, 0, plain},
        {"RLE without image size", {4, 4, 8, BI_RLE8, 0, 0}, 0, plain},
        {"more colours than the depth has", {4, 4, 8, BI_RGB, 300}, 0, plain},
        {"colour table past the block", {4, 4, 8}, 16 + 900, plain},
        {"bits past the block", {4, 4, 8}, 8, plain},
        {"RLE stream without an end", {4, 4, 8, BI_RLE8, 0, 4}, 0, {3, 1, 3, 1}},
        {"RLE literal past the stream", {4, 4, 8, BI_RLE8, 0, 4}, 0, {0, 8, 1, 2}},
    };
    Canvas c(4, 4);
    auto table = table_for(8);
    for (const Case& k : cases) {
        PackedDib dib(k.layout, table, k.bits, k.cut);
        EXPECT_EQ(StretchDIBits(c.dc(), 0, 0, 4, 4, 0, 0, 4, 4, dib.bits(), dib.info(), DIB_RGB_COLORS, SRCCOPY), 0)
            << k.name;
        EXPECT_EQ(SetDIBitsToDevice(c.dc(), 0, 0, 4, 4, 0, 0, 0, 4, dib.bits(), dib.info(), DIB_RGB_COLORS), 0)
            << k.name;
        EXPECT_EQ(CreateDIBitmap(c.dc(), dib.header(), CBM_INIT, dib.bits(), dib.info(), DIB_RGB_COLORS), 0) << k.name;
    }
}

TEST(Dib, GetDIBitsWithoutBitsFillsInTheHeader) {
    Canvas c(10, 3);
    std::vector<uint8_t> info(40 + 256 * 4, 0);
    byteorder::put_u32(info.data(), 40);
    byteorder::put_u16(info.data() + 14, 24);
    ASSERT_NE(GetDIBits(c.dc(), c.bitmap(), 0, 3, nullptr, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS),
              0);
    EXPECT_EQ(byteorder::get_i32(info.data() + 4), 10);
    EXPECT_EQ(byteorder::get_i32(info.data() + 8), 3);
    EXPECT_EQ(byteorder::get_u32(info.data() + 20), 32u * 3);
}

}  // namespace
