#include "gdi/metafile/packed_dib.h"

#include <cstring>

#include "gdi/dib.h"

namespace metafile {

namespace {

bool compressed(const gdi::dib::Header& h) { return h.compression == BI_RLE8 || h.compression == BI_RLE4; }

// Bytes of bits the drawing call reads: `rows` scan lines, or all of them.
std::optional<size_t> bits_needed(const gdi::dib::Header& h, std::optional<uint32_t> rows) {
    if (compressed(h) || !rows) return h.bits_bytes();
    if (*rows > uint32_t(h.height)) return std::nullopt;
    return h.stride * *rows;
}

}  // namespace

std::optional<PackedDib> PackedDib::read(std::span<const uint8_t> bytes, UINT usage, std::optional<uint32_t> rows) {
    auto header = gdi::dib::parse_header(bytes, usage);
    if (!header) return std::nullopt;
    auto need = bits_needed(*header, rows);
    size_t head = header->info_bytes();
    if (!need || head > bytes.size() || *need > bytes.size() - head) return std::nullopt;

    PackedDib dib;
    dib.size_ = head + *need;
    dib.bits_offset_ = head;
    dib.storage_.assign((dib.size_ + 3) / 4, 0);
    std::memcpy(dib.storage_.data(), bytes.data(), dib.size_);
    return dib;
}

std::optional<DibParts> dib_parts(const BITMAPINFO* info, const void* bits, UINT usage,
                                  std::optional<uint32_t> rows) {
    if (!info || !bits) return std::nullopt;
    std::span<const uint8_t> head = gdi::dib::info_span(info, usage);
    auto header = gdi::dib::parse_header(head, usage);
    if (!header) return std::nullopt;
    auto need = bits_needed(*header, rows);
    if (!need) return std::nullopt;
    return DibParts{head.first(header->info_bytes()), {static_cast<const uint8_t*>(bits), *need}};
}

}  // namespace metafile
