// File checks for the resource compiler and the album builder.
#include "file_checks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <span>

#include "byteorder.h"

namespace file_checks {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr size_t kPlaceableHeaderSize = 22;

uint32_t row_bytes(int32_t width, uint16_t bits) { return ((uint32_t(width) * bits + 31) / 32) * 4; }

}  // namespace

PackedDib packed_dib(const script::Location& where, const std::vector<uint8_t>& file, uint16_t want_bits) {
    std::span<const uint8_t> bytes(file);
    bool has_file_header = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
    size_t info = has_file_header ? kFileHeaderSize : 0;
    auto header_size = byteorder::read_u32le(bytes, info);
    if (!header_size || *header_size != kInfoHeaderSize || !byteorder::fits(bytes, info, kInfoHeaderSize))
        script::fail(where, "not a bitmap with a 40-byte header");
    const uint8_t* h = bytes.data() + info;
    PackedDib dib;
    dib.width = byteorder::get_i32(h + 4);
    dib.height = byteorder::get_i32(h + 8);
    dib.bits = byteorder::get_u16(h + 14);
    uint32_t compression = byteorder::get_u32(h + 16);
    uint32_t used = byteorder::get_u32(h + 32);
    if (compression != 0) script::fail(where, "compressed bitmaps are not accepted");
    if (want_bits && dib.bits != want_bits) script::fail(where, "the bitmap must have " + std::to_string(want_bits) + " bits per pixel");
    if (dib.bits != 1 && dib.bits != 4 && dib.bits != 8 && dib.bits != 24)
        script::fail(where, "unsupported bit depth " + std::to_string(dib.bits));
    if (dib.width <= 0 || dib.width > 32767 || dib.height == 0 || dib.height > 32767 || dib.height < -32767)
        script::fail(where, "impossible bitmap size");
    dib.colours = dib.bits <= 8 ? (used ? used : (1u << dib.bits)) : used;
    if (dib.bits <= 8 && dib.colours > (1u << dib.bits)) script::fail(where, "colour table too long");
    size_t table = info + kInfoHeaderSize;
    size_t table_size = size_t(dib.colours) * 4;
    size_t image_size = size_t(row_bytes(dib.width, dib.bits)) * size_t(std::abs(dib.height));
    size_t bits_at = has_file_header ? byteorder::get_u32(bytes.data() + 10) : table + table_size;
    if (bits_at < table + table_size || !byteorder::fits(bytes, table, table_size) ||
        !byteorder::fits(bytes, bits_at, image_size))
        script::fail(where, "the bitmap's colour table or bits run past the file");
    dib.bytes.assign(bytes.begin() + info, bytes.begin() + table + table_size);
    byteorder::put_u32(dib.bytes.data() + 20, uint32_t(image_size));
    dib.bytes.insert(dib.bytes.end(), bytes.begin() + bits_at, bytes.begin() + bits_at + image_size);
    return dib;
}

std::vector<uint8_t> bitmap_file(const PackedDib& dib) {
    std::vector<uint8_t> file(kFileHeaderSize + dib.bytes.size(), 0);
    file[0] = 'B';
    file[1] = 'M';
    byteorder::put_u32(file.data() + 2, uint32_t(file.size()));
    byteorder::put_u32(file.data() + 10, uint32_t(kFileHeaderSize + kInfoHeaderSize + dib.colours * 4));
    std::copy(dib.bytes.begin(), dib.bytes.end(), file.begin() + kFileHeaderSize);
    return file;
}

void check_metafile(const script::Location& where, const std::vector<uint8_t>& file) {
    std::span<const uint8_t> bytes(file);
    size_t header = 0;
    if (byteorder::read_u32le(bytes, 0) == kPlaceableKey) header = kPlaceableHeaderSize;
    auto type = byteorder::read_u16le(bytes, header);
    auto header_words = byteorder::read_u16le(bytes, header + 2);
    if (!type || (*type != 1 && *type != 2) || header_words != 9 || !byteorder::fits(bytes, header, 18))
        script::fail(where, "not a metafile");
}

void check_wave(const script::Location& where, const std::vector<uint8_t>& file) {
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0)
        script::fail(where, "not a RIFF WAVE file");
}

}  // namespace file_checks
