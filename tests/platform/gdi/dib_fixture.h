// Packed DIBs built field by field in global memory, for the DIB tests and the
// benchmarks.
#pragma once

#include <cstring>
#include <vector>

#include "byteorder.h"
#include "windows.h"

namespace gdi_test {

struct DibLayout {
    int width = 4;
    int height = 4;  // negative: top-down
    int bits = 8;
    uint32_t compression = BI_RGB;
    uint32_t clr_used = 0;
    uint32_t size_image = 0;
    uint32_t header_size = 40;
    int planes = 1;
};

// A packed DIB (header, colour table, bits) in one moveable global block.
class PackedDib {
  public:
    PackedDib(const DibLayout& layout, const std::vector<uint32_t>& table, const std::vector<uint8_t>& bits,
              size_t cut = 0) {
        size_t info = 40 + table.size() * 4;
        size_t total = info + bits.size() - std::min(cut, bits.size() + table.size() * 4);
        block_ = GlobalAlloc(GMEM_MOVEABLE, DWORD(std::max<size_t>(total, 1)));
        bytes_ = static_cast<uint8_t*>(GlobalLock(block_));
        std::vector<uint8_t> all(info + bits.size(), 0);
        uint8_t* p = all.data();
        byteorder::put_u32(p, layout.header_size);
        byteorder::put_i32(p + 4, layout.width);
        byteorder::put_i32(p + 8, layout.height);
        byteorder::put_u16(p + 12, uint16_t(layout.planes));
        byteorder::put_u16(p + 14, uint16_t(layout.bits));
        byteorder::put_u32(p + 16, layout.compression);
        byteorder::put_u32(p + 20, layout.size_image);
        byteorder::put_u32(p + 32, layout.clr_used);
        for (size_t k = 0; k < table.size(); ++k) {
            p[40 + 4 * k] = uint8_t(table[k]);
            p[40 + 4 * k + 1] = uint8_t(table[k] >> 8);
            p[40 + 4 * k + 2] = uint8_t(table[k] >> 16);
        }
        std::memcpy(p + info, bits.data(), bits.size());
        std::memcpy(bytes_, all.data(), std::min(total, all.size()));
        info_size_ = info;
    }
    ~PackedDib() {
        GlobalUnlock(block_);
        GlobalFree(block_);
    }
    PackedDib(const PackedDib&) = delete;
    PackedDib& operator=(const PackedDib&) = delete;

    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(bytes_); }
    const BITMAPINFOHEADER* header() const { return reinterpret_cast<const BITMAPINFOHEADER*>(bytes_); }
    const void* bits() const { return bytes_ + info_size_; }
    HGLOBAL block() const { return block_; }

  private:
    HGLOBAL block_ = 0;
    uint8_t* bytes_ = nullptr;
    size_t info_size_ = 0;
};

}  // namespace gdi_test
