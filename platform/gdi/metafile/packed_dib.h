// Packed DIBs inside metafile records (header, colour table, bits in one run of
// bytes): checked by the DIB header check against the bytes the record really
// holds before any GDI call sees them, and copied to aligned storage.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "gdi/gdi.h"

namespace metafile {

class PackedDib {
  public:
    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(storage_.data()); }
    const void* bits() const { return reinterpret_cast<const uint8_t*>(storage_.data()) + bits_offset_; }
    // The whole packed DIB as it was read.
    std::span<const uint8_t> bytes() const { return {reinterpret_cast<const uint8_t*>(storage_.data()), size_}; }

    // `rows` is the number of scan lines the bits must hold (all of them when
    // unset); compressed bits must fit in the bytes by their biSizeImage.
    static std::optional<PackedDib> read(std::span<const uint8_t> bytes, UINT usage,
                                         std::optional<uint32_t> rows = std::nullopt);

  private:
    std::vector<uint32_t> storage_;
    size_t bits_offset_ = 0;
    size_t size_ = 0;
};

// The header and colour table, then the bits, of a DIB a program hands to a
// drawing call; `rows` as above. Empty when the header is impossible.
struct DibParts {
    std::span<const uint8_t> info;
    std::span<const uint8_t> bits;
};
std::optional<DibParts> dib_parts(const BITMAPINFO* info, const void* bits, UINT usage,
                                  std::optional<uint32_t> rows = std::nullopt);

}  // namespace metafile
