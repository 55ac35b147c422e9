// Arbitrary RLE8 streams behind a valid 8-bit header: the walkers (sections,
// transparent blits, both flips) must stay inside their blocks and never loop.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "byteorder.h"
#include "imaging/bitmap.h"
#include "memory/mem.h"

namespace {

constexpr size_t kParamBytes = 4;
constexpr int kBackSide = 40;

HGLOBAL dib(int32_t width, int32_t height, uint32_t compression, const uint8_t* bits, size_t bits_size) {
    HGLOBAL h = div_GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, DWORD(DIB_HEADER_AND_TABLE + bits_size), "fuzz");
    if (!h) return 0;
    auto* p = static_cast<uint8_t*>(div_GlobalLock(h));
    InitBitmapInfoHeader(reinterpret_cast<BITMAPINFOHEADER*>(p), DWORD(width), DWORD(height), 8);
    byteorder::put_u32(p + BIH_COMPRESSION, compression);
    byteorder::put_u32(p + BIH_SIZEIMAGE, uint32_t(bits_size));
    if (bits && bits_size) std::memcpy(p + DIB_HEADER_AND_TABLE, bits, bits_size);
    div_GlobalUnlock(h);
    return h;
}

void cut_all(HGLOBAL h, int32_t width, int32_t height) {
    RECT all{0, 0, int16_t(width), int16_t(height)};
    HGLOBAL section = get_dib_section(h, &all);
    if (section) div_GlobalFree(section);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kParamBytes) return 0;
    int32_t width = 1 + data[0] % 64;
    int32_t height = 1 + data[1] % 64;
    int16_t x = int16_t(int8_t(data[2]) % 48);
    int16_t y = int16_t(int8_t(data[3]) % 48);
    HGLOBAL fore = dib(width, height, BI_RLE8, data + kParamBytes, size - kParamBytes);
    HGLOBAL back = dib(kBackSide, kBackSide, BI_RGB, nullptr, width_bytes(kBackSide, 8) * kBackSide);
    if (fore && back) {
        TransparentDIB(back, fore, x, y, data[2]);
        cut_all(fore, width, height);
        flip_horz(fore);
        flip_vert(fore);
        cut_all(fore, width, height);
    }
    if (fore) div_GlobalFree(fore);
    if (back) div_GlobalFree(back);
    return 0;
}
