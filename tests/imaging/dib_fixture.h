// Small hand-made DIBs for the imaging tests: 8-bit bitmaps given row by row from the
// top, stored bottom-up (uncompressed) or as a hand-written RLE8 stream, in tracked
// memory like the program's own bitmaps.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "byteorder.h"
#include "imaging/bitmap.h"
#include "memory/mem.h"

namespace fixture {

using Rows = std::vector<std::vector<uint8_t>>;  // top row first

inline uint8_t* lock(HGLOBAL h) { return static_cast<uint8_t*>(div_GlobalLock(h)); }
inline void unlock(HGLOBAL h) { div_GlobalUnlock(h); }

// Colour i of the fixtures' table: grey level i, except 255 white and 254 red.
inline void write_table(uint8_t* table) {
    for (int i = 0; i < 256; ++i) {
        uint8_t* q = table + i * 4;
        q[0] = q[1] = q[2] = uint8_t(i);
        q[3] = 0;
    }
    table[254 * 4 + 0] = 0;
    table[254 * 4 + 1] = 0;
    table[254 * 4 + 2] = 255;
}

inline void write_header(uint8_t* p, int32_t width, int32_t height, int bits, uint32_t compression,
                         uint32_t image_size, uint32_t used = 0) {
    std::memset(p, 0, 40);
    byteorder::put_u32(p + BIH_SIZE, 40);
    byteorder::put_i32(p + BIH_WIDTH, width);
    byteorder::put_i32(p + BIH_HEIGHT, height);
    byteorder::put_u16(p + BIH_PLANES, 1);
    byteorder::put_u16(p + BIH_BITCOUNT, uint16_t(bits));
    byteorder::put_u32(p + BIH_COMPRESSION, compression);
    byteorder::put_u32(p + BIH_SIZEIMAGE, image_size);
    byteorder::put_u32(p + BIH_CLRUSED, used);
}

inline HGLOBAL alloc(size_t size) { return div_GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, DWORD(size), "fixture"); }

// An uncompressed 8-bit DIB of the rows (all of one width).
inline HGLOBAL rgb8(const Rows& rows) {
    int32_t width = int32_t(rows[0].size());
    int32_t height = int32_t(rows.size());
    DWORD stride = width_bytes(width, 8);
    HGLOBAL h = alloc(DIB_HEADER_AND_TABLE + stride * height);
    uint8_t* p = lock(h);
    write_header(p, width, height, 8, BI_RGB, stride * height);
    write_table(p + 40);
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(p + DIB_HEADER_AND_TABLE + size_t(height - 1 - y) * stride, rows[size_t(y)].data(), size_t(width));
    unlock(h);
    return h;
}

// An 8-bit RLE8 DIB of width x height with the given stream.
inline HGLOBAL rle8(int32_t width, int32_t height, const std::vector<uint8_t>& stream) {
    HGLOBAL h = alloc(DIB_HEADER_AND_TABLE + stream.size());
    uint8_t* p = lock(h);
    write_header(p, width, height, 8, BI_RLE8, uint32_t(stream.size()));
    write_table(p + 40);
    std::memcpy(p + DIB_HEADER_AND_TABLE, stream.data(), stream.size());
    unlock(h);
    return h;
}

// A DIB of any bit count with raw stored rows (bottom row first) and no colour table
// beyond what the bit count implies.
inline HGLOBAL raw(int32_t width, int32_t height, int bits, const std::vector<uint8_t>& bottom_up) {
    size_t table = bits <= 8 ? (size_t(1) << bits) * 4 : 0;
    HGLOBAL h = alloc(40 + table + bottom_up.size());
    uint8_t* p = lock(h);
    write_header(p, width, height, bits, BI_RGB, uint32_t(bottom_up.size()));
    if (bits == 8) write_table(p + 40);
    std::memcpy(p + 40 + table, bottom_up.data(), bottom_up.size());
    unlock(h);
    return h;
}

// The rows of an uncompressed 8-bit DIB, top row first.
inline Rows rows_of(HGLOBAL h) {
    uint8_t* p = lock(h);
    int32_t width = byteorder::get_i32(p + BIH_WIDTH);
    int32_t height = byteorder::get_i32(p + BIH_HEIGHT);
    DWORD stride = width_bytes(width, 8);
    uint8_t* bits = FindDIBBits(p);
    Rows rows;
    for (int32_t y = height - 1; y >= 0; --y) rows.emplace_back(bits + size_t(y) * stride, bits + size_t(y) * stride + width);
    unlock(h);
    return rows;
}

// The pixels of any 8-bit DIB (RGB or RLE8), decoded by cutting the whole bitmap.
inline Rows decoded(HGLOBAL h) {
    uint8_t* p = lock(h);
    RECT all{0, 0, int16_t(byteorder::get_i32(p + BIH_WIDTH)), int16_t(byteorder::get_i32(p + BIH_HEIGHT))};
    unlock(h);
    HGLOBAL section = get_dib_section(h, &all);
    if (!section) return {};
    Rows rows = rows_of(section);
    div_GlobalFree(section);
    return rows;
}

// The stream bytes of an RLE8 DIB.
inline std::vector<uint8_t> stream_of(HGLOBAL h) {
    uint8_t* p = lock(h);
    std::vector<uint8_t> s(p + DIB_HEADER_AND_TABLE, p + GlobalSize(h));
    unlock(h);
    return s;
}

// Releases every tracked block a test left and checks that none leaked.
class TrackedTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(init_div_mem_basher());
        records_before_ = dmm_records_in_use();
    }
    void TearDown() override {
        for (HGLOBAL h : owned_) div_GlobalFree(h);
        EXPECT_EQ(dmm_records_in_use(), records_before_) << "a routine left a tracked block behind";
    }
    HGLOBAL keep(HGLOBAL h) {
        if (h) owned_.push_back(h);
        return h;
    }

private:
    std::vector<HGLOBAL> owned_;
    int records_before_ = 0;
};

}  // namespace fixture
