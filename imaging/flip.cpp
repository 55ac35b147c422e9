// Mirroring DIBs in place: rows reversed (flip_horz) or the row order reversed
// (flip_vert), for 1, 4, 8 and 24-bit rows and RLE8 streams (kept as RLE8).
#include <algorithm>
#include <cstring>

#include "imaging/bitmap.h"
#include "imaging/dibview.h"
#include "imaging/rle8.h"
#include "imaging/scale.h"
#include "memory/mem.h"

namespace {

// The lines of an RLE8 stream, measured before anything is changed.
struct RleLines {
    uint32_t* ends = nullptr;  // ends[k]: offset just past line k's closing code
    int count = 0;
    size_t longest = 0;
};

// Measures up to `height` lines; FALSE for a stream the flips cannot follow.
bool measure_lines(const DibView& v, TrackedBuffer& table, RleLines* lines) {
    lines->ends = table.as<uint32_t>();
    if (!lines->ends) return false;
    lines->count = rle8_line_ends(v.stream(), v.height, lines->ends, &lines->longest);
    return lines->count > 0;
}

DWORD line_table_bytes(const DibView& v) { return DWORD(v.height + 1) * sizeof(uint32_t); }

// Bytes of row buffer every row flip of this bitmap fits in.
DWORD row_buffer_bytes(const DibView& v, size_t longest_line) {
    size_t bytes = std::max<size_t>({size_t(v.width) * 4, v.stride + 1, size_t(v.width) + 2, longest_line});
    return DWORD(bytes);
}

void flip_row(const DibView& v, uint8_t* row, uint8_t* buf) {
    switch (v.bits) {
    case 1:
        flip_1(row, buf, v.width, DWORD(v.stride));
        break;
    case 4:
        flip_4(row, buf, v.width);
        break;
    case 8:
        flip_8(row, buf, v.width);
        break;
    case 24:
        flip_24(row, buf, v.width);
        break;
    default:
        break;  // 16 and 32-bit rows are not artwork of the program
    }
}

void flip_horz_rle(const DibView& v) {
    TrackedBuffer table(line_table_bytes(v), "flip_horz");
    RleLines lines;
    if (!measure_lines(v, table, &lines)) return;
    TrackedBuffer buffer(row_buffer_bytes(v, lines.longest), "flip_horz");
    if (!buffer.bytes()) return;
    size_t start = 0;
    for (int k = 0; k < lines.count; ++k) {
        flip_8_rle(v.pixels() + start, buffer.bytes(), v.width, DWORD(v.pixel_bytes() - start));
        start = lines.ends[k];
    }
}

void flip_vert_rle(const DibView& v) {
    TrackedBuffer table(line_table_bytes(v), "flip_vert");
    RleLines lines;
    if (!measure_lines(v, table, &lines) || lines.count < v.height) return;
    size_t total = lines.ends[v.height - 1];
    TrackedBuffer copy(DWORD(total), "flip_vert");
    if (!copy.bytes()) return;
    size_t out = 0;
    for (int k = v.height - 1; k >= 0; --k) {
        size_t begin = k == 0 ? 0 : lines.ends[k - 1];
        size_t length = lines.ends[k] - begin;
        std::memcpy(copy.bytes() + out, v.pixels() + begin, length);
        out += length;
        // The former top line now closes the first line, the former bottom one the stream.
        copy.bytes()[out - 1] = k == 0 ? 1 : 0;
    }
    std::memcpy(v.pixels(), copy.bytes(), total);
}

}  // namespace

void flip_24(BYTE* row, BYTE* buf, LONG width) {
    for (LONG i = 0; i < width; ++i) std::memcpy(buf + 3 * i, row + 3 * (width - 1 - i), 3);
    std::memcpy(row, buf, size_t(width) * 3);
}

void flip_8(BYTE* row, BYTE* buf, LONG width) {
    std::reverse_copy(row, row + width, buf);
    std::memcpy(row, buf, size_t(width));
}

void flip_4(BYTE* row, BYTE* buf, LONG width) {
    for (LONG j = 0; j < width; ++j) buf[j] = get_pixel_4(row, width - 1 - j, 0, 0);
    buf[width] = 0;  // the padding nibble of an odd width
    for (LONG j = 0; j < width; j += 2) row[j / 2] = BYTE((buf[j] << 4) | buf[j + 1]);
}

void flip_1(BYTE* row, BYTE* buf, LONG width, DWORD row_bytes) {
    std::memset(buf, 0, row_bytes + 1);
    for (LONG j = 0; j < width; ++j)
        if (get_onebit_pixel(row, width - 1 - j)) set_onebit_pixel(buf, j);
    std::memcpy(row, buf, row_bytes);
}

DWORD flip_8_rle(BYTE* line, BYTE* buf, LONG width, DWORD avail) {
    std::span<const uint8_t> stream(line, avail);
    size_t length = 0;
    RleCode code;
    for (code = rle8_read(stream, 0); code.op == RleOp::Run || code.op == RleOp::Literal;
         code = rle8_read(stream, length))
        length += code.length;
    if (code.op != RleOp::EndOfLine && code.op != RleOp::EndOfBitmap) return 0;
    size_t total = length + code.length;
    // The closing code goes last; every run is written just before what came so far.
    std::memcpy(buf + length, line + length, code.length);
    size_t write = length;
    for (size_t read = 0; read < length; read += code.length) {
        code = rle8_read(stream, read);
        write -= code.length;
        std::memcpy(buf + write, line + read, code.length);
        if (code.op == RleOp::Literal) std::reverse(buf + write + 2, buf + write + 2 + code.count);
    }
    std::memcpy(line, buf, total);
    return DWORD(total);
}

void flip_line(BYTE* bits, BYTE* buf, LONG start, LONG end, DWORD scan_width) {
    BYTE* a = bits + size_t(start) * scan_width;
    BYTE* b = bits + size_t(end) * scan_width;
    std::memcpy(buf, a, scan_width);
    std::memcpy(a, b, scan_width);
    std::memcpy(b, buf, scan_width);
}

void flip_horz(HGLOBAL hDib) {
    LockedDib dib(hDib);
    auto v = dib.view();
    if (!v) return;
    if (v->is_rle8()) {
        flip_horz_rle(*v);
        return;
    }
    TrackedBuffer buffer(row_buffer_bytes(*v, 0), "flip_horz");
    if (!buffer.bytes()) return;
    for (int32_t y = 0; y < v->height; ++y) flip_row(*v, v->row(y), buffer.bytes());
}

void flip_vert(HGLOBAL hDib) {
    LockedDib dib(hDib);
    auto v = dib.view();
    if (!v) return;
    if (v->is_rle8()) {
        flip_vert_rle(*v);
        return;
    }
    TrackedBuffer buffer(DWORD(v->stride), "flip_vert");
    if (!buffer.bytes()) return;
    for (int32_t i = 0; i < v->height / 2; ++i)
        flip_line(v->pixels(), buffer.bytes(), i, v->height - 1 - i, DWORD(v->stride));
}
