// DIB scaling: nearest neighbour, and the lose-white reduction for rendered text.
#include "imaging/scale.h"

#include <algorithm>
#include <cstring>

#include "byteorder.h"
#include "imaging/dibview.h"
#include "memory/mem.h"

using byteorder::get_u32;
using byteorder::put_i32;
using byteorder::put_u32;

namespace {

constexpr uint8_t kByteMask[8] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};

struct Size2 {
    int32_t width;
    int32_t height;
};

Size2 destination_size(LPCRECT r) {
    return {std::max<int32_t>(r->right - r->left, SCALE_MIN_SIZE), std::max<int32_t>(r->bottom - r->top, SCALE_MIN_SIZE)};
}

// A new DIB of the source's header and colour table at the destination size, locked.
HGLOBAL make_destination(const DibView& src, Size2 size, LPCSTR label, DibView* dest) {
    uint8_t header[DIB_INFO_HEADER_SIZE];
    std::memcpy(header, src.base, DIB_INFO_HEADER_SIZE);
    put_i32(header + BIH_WIDTH, size.width);
    put_i32(header + BIH_HEIGHT, size.height);
    if (get_u32(header + BIH_CLRUSED) == 0 && get_u32(header + BIH_CLRIMPORTANT) != 0)
        put_u32(header + BIH_CLRUSED, get_u32(header + BIH_CLRIMPORTANT));
    DWORD table = PaletteSize(header);
    DWORD rows = width_bytes(size.width, src.bits) * DWORD(size.height);
    put_u32(header + BIH_SIZEIMAGE, rows);
    uint8_t* bytes = nullptr;
    HGLOBAL block = alloc_dib_block(DIB_INFO_HEADER_SIZE + table + rows, label, &bytes);
    if (!block) return 0;
    std::memcpy(bytes, header, DIB_INFO_HEADER_SIZE);
    std::memcpy(bytes + DIB_INFO_HEADER_SIZE, src.base + src.table_offset, std::min<size_t>(table, src.table_bytes));
    auto view = dib_view(bytes, DIB_INFO_HEADER_SIZE + table + rows);
    if (!view) {
        div_GlobalUnlock(block);
        div_GlobalFree(block);
        return 0;
    }
    *dest = *view;
    return block;
}

// Entry x: the source column sampled by destination column x.
void fill_column_map(uint16_t* map, int32_t dest_width, int32_t src_width) {
    for (int32_t x = 0; x < dest_width; ++x) map[x] = uint16_t(int64_t(x) * src_width / dest_width);
}

int32_t sampled_row(int32_t y, const DibView& src, const DibView& dest) {
    return int32_t(int64_t(y) * src.height / dest.height);
}

const uint8_t kBlack[3] = {0, 0, 0};

const uint8_t* pixel_24(const DibView& v, int32_t row, int32_t col) {
    return col < v.width ? v.row(row) + size_t(col) * 3 : kBlack;
}

bool is_white_24(const uint8_t* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }

void nearest_8(const DibView& src, const DibView& dest, const uint16_t* map) {
    for (int32_t y = 0; y < dest.height; ++y) {
        const uint8_t* in = src.row(sampled_row(y, src, dest));
        uint8_t* out = dest.row(y);
        for (int32_t x = 0; x < dest.width; ++x) out[x] = in[map[x]];
    }
}

void nearest_24(const DibView& src, const DibView& dest, const uint16_t* map) {
    for (int32_t y = 0; y < dest.height; ++y) {
        int32_t sy = sampled_row(y, src, dest);
        uint8_t* out = dest.row(y);
        for (int32_t x = 0; x < dest.width; ++x) std::memcpy(out + 3 * x, pixel_24(src, sy, map[x]), 3);
    }
}

void nearest_4(const DibView& src, const DibView& dest, const uint16_t* map) {
    for (int32_t y = 0; y < dest.height; ++y) {
        int32_t sy = sampled_row(y, src, dest);
        for (int32_t x = 0; x < dest.width; ++x)
            set_pixel_4(dest.pixels(), x, y, DWORD(dest.stride), get_pixel_4(src.pixels(), map[x], sy, DWORD(src.stride)));
    }
}

void nearest_1(const DibView& src, const DibView& dest, const uint16_t* map) {
    for (int32_t y = 0; y < dest.height; ++y) {
        const uint8_t* in = src.row(sampled_row(y, src, dest));
        uint8_t* out = dest.row(y);
        for (int32_t x = 0; x < dest.width; ++x)
            if (get_onebit_pixel(in, map[x])) set_onebit_pixel(out, x);
    }
}

// 24-bit lose-white: a white sample takes the first non-white pixel of its cell.
void lose_white_24(const DibView& src, const DibView& dest, const uint16_t* map) {
    int32_t gap_x = src.width / dest.width;
    int32_t gap_y = src.height / dest.height;
    for (int32_t y = 0; y < dest.height; ++y) {
        int32_t sy = sampled_row(y, src, dest);
        uint8_t* out = dest.row(y);
        for (int32_t x = 0; x < dest.width; ++x) {
            uint8_t* pixel = out + 3 * x;
            std::memcpy(pixel, pixel_24(src, sy, map[x]), 3);
            for (int32_t i = 0; i < gap_y && is_white_24(pixel) && sy + i < src.height; ++i)
                for (int32_t j = i == 0 ? 1 : 0; j < gap_x && is_white_24(pixel); ++j)
                    std::memcpy(pixel, pixel_24(src, sy + i, map[x] + j), 3);
        }
    }
}

// Where one source column or row falls in the destination, and with what weights.
struct Span {
    int32_t begin;
    int32_t end;
    double w1;
    double w2;
};

void fill_spans(Span* spans, int32_t src_count, int32_t dest_count) {
    double ratio = double(dest_count) / double(src_count);
    for (int32_t s = 0; s < src_count; ++s) {
        double d_begin = s * ratio;
        double d_end = (s + 1) * ratio;
        Span& span = spans[s];
        span.begin = std::min<int32_t>(int32_t(d_begin), dest_count - 1);
        span.end = int32_t(d_end);
        if (span.end >= dest_count) span.end = span.begin;
        if (span.begin == span.end) {
            span.w1 = ratio;
            span.w2 = 0;
        } else {
            span.w1 = span.end - d_begin;
            span.w2 = d_end - span.end;
        }
    }
}

void white_indices(const DibView& src, bool* white) {
    size_t entries = src.table_bytes / 4;
    for (size_t i = 0; i < 256; ++i) {
        const uint8_t* quad = src.base + src.table_offset + i * 4;
        white[i] = i < entries && quad[0] == 255 && quad[1] == 255 && quad[2] == 255;
    }
}

void add_white(PIXBUCK& b, double weight, uint8_t value) {
    b.percent += weight;
    b.dex = value;
}

// Shares one source row among the destination buckets. A source pixel lying inside
// one destination column or row touches its bucket once: the other updates would
// add exactly 0 and store the same value in the same bucket.
void spread_row(PIXBUCK* top, PIXBUCK* bottom, const Span& ry, const Span* cols, const uint8_t* in, int32_t width,
                const bool* white) {
    bool one_row = ry.begin == ry.end;
    for (int32_t sx = 0; sx < width; ++sx) {
        const Span& rx = cols[size_t(sx)];
        bool one_col = rx.begin == rx.end;
        uint8_t value = in[sx];
        if (white[value]) {
            add_white(top[rx.begin], ry.w1 * rx.w1, value);
            if (!one_col) add_white(top[rx.end], ry.w1 * rx.w2, value);
            if (one_row) continue;
            add_white(bottom[rx.begin], ry.w2 * rx.w1, value);
            if (!one_col) add_white(bottom[rx.end], ry.w2 * rx.w2, value);
        } else {
            top[rx.begin].otherDex = top[rx.end].otherDex = value;
            bottom[rx.begin].otherDex = bottom[rx.end].otherDex = value;
        }
    }
}

// 8-bit lose-white: every source pixel shares its area among up to four destination
// pixels; a destination pixel is white only when more than the threshold of it is.
bool lose_white_8(const DibView& src, const DibView& dest) {
    TrackedBuffer buckets_block(dest.stride * size_t(dest.height) * sizeof(PIXBUCK), "scale_dib_lose_white");
    PIXBUCK* buckets = buckets_block.as<PIXBUCK>();
    TrackedBuffer cols_block(size_t(src.width) * sizeof(Span), "scale_dib_lose_white");
    Span* cols = cols_block.as<Span>();
    TrackedBuffer rows_block(size_t(src.height) * sizeof(Span), "scale_dib_lose_white");
    Span* rows = rows_block.as<Span>();
    if (!buckets || !cols || !rows) return false;
    fill_spans(cols, src.width, dest.width);
    fill_spans(rows, src.height, dest.height);
    bool white[256];
    white_indices(src, white);
    size_t stride = dest.stride;
    for (int32_t sy = 0; sy < src.height; ++sy) {
        const Span& ry = rows[size_t(sy)];
        spread_row(buckets + size_t(ry.begin) * stride, buckets + size_t(ry.end) * stride, ry, cols, src.row(sy),
                   src.width, white);
    }
    for (int32_t y = 0; y < dest.height; ++y) {
        const PIXBUCK* b = buckets + size_t(y) * stride;
        uint8_t* out = dest.row(y);
        for (int32_t x = 0; x < dest.width; ++x) out[x] = b[x].percent > LOSE_WHITE_THRESHOLD ? b[x].dex : b[x].otherDex;
    }
    return true;
}

using Scaler = bool (*)(const DibView& src, const DibView& dest, const uint16_t* map);

// The steps both scalers share: a new destination of the requested size with the
// source's header and colour table, the column map, then the scaler's pixel path.
// The source must be uncompressed rows of 1, 4, 8 or 24 bits.
HGLOBAL scale_into_new_dib(const DibView& src, LPCRECT r, LPCSTR label, Scaler scale) {
    if (!r || src.is_rle8()) return 0;
    if (src.bits != 1 && src.bits != 4 && src.bits != 8 && src.bits != 24) return 0;
    DibView dest;
    HGLOBAL block = make_destination(src, destination_size(r), label, &dest);
    if (!block) return 0;
    bool done = false;
    {
        TrackedBuffer map_block(size_t(dest.width) * sizeof(uint16_t), label);
        uint16_t* map = map_block.as<uint16_t>();
        if (map) {
            fill_column_map(map, dest.width, src.width);
            done = scale(src, dest, map);
        }
    }
    div_GlobalUnlock(block);
    if (!done) free_block_or_report(&block);
    return block;
}

}  // namespace

uint8_t get_pixel_4(const BYTE* buf, LONG x, LONG y, DWORD row_bytes) {
    uint8_t byte = buf[size_t(y) * row_bytes + size_t(x) / 2];
    return (x & 1) ? byte & 0x0F : byte >> 4;
}

void set_pixel_4(BYTE* buf, LONG x, LONG y, DWORD row_bytes, uint8_t value) {
    buf[size_t(y) * row_bytes + size_t(x) / 2] |= (x & 1) ? (value & 0x0F) : uint8_t(value << 4);
}

uint8_t get_onebit_pixel(const BYTE* row, LONG x) { return (row[x / 8] & kByteMask[x % 8]) ? 1 : 0; }

void set_onebit_pixel(BYTE* row, LONG x) { row[x / 8] |= kByteMask[x % 8]; }

HGLOBAL scale_dib_ptr(const void* lpDib, LPCRECT r) {
    auto src = dib_view_of_pointer(lpDib);
    if (!src || (src->bits != 8 && src->bits != 24)) return 0;
    return scale_into_new_dib(*src, r, "scale_dib_ptr", [](const DibView& s, const DibView& d, const uint16_t* map) {
        if (s.bits == 8)
            nearest_8(s, d, map);
        else
            nearest_24(s, d, map);
        return true;
    });
}

HGLOBAL scale_dib_lose_white(HGLOBAL hDib, LPCRECT r) {
    LockedDib dib(hDib);
    auto src = dib.view();
    if (!src) return 0;
    return scale_into_new_dib(*src, r, "scale_dib_lose_white", [](const DibView& s, const DibView& d, const uint16_t* map) {
        switch (s.bits) {
        case 24:
            lose_white_24(s, d, map);
            return true;
        case 8:
            return lose_white_8(s, d);
        case 4:
            nearest_4(s, d, map);
            return true;
        default:
            nearest_1(s, d, map);
            return true;
        }
    });
}
