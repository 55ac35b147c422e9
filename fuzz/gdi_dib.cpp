// Arbitrary bytes as a packed DIB in global memory, fed to every DIB entry point
// on a small memory DC: impossible headers fail, nothing reads past the block.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "byteorder.h"
#include "windows.h"

namespace {

constexpr int kCanvas = 16;
// Images that decode to more pixels than this are skipped so that runs stay fast.
constexpr int64_t kMaxFuzzPixels = int64_t(1) << 20;

struct Fixture {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(kCanvas, kCanvas, 1, 32, nullptr);
    HBITMAP mono = CreateBitmap(kCanvas, kCanvas, 1, 1, nullptr);
    Fixture() { SelectObject(dc, bitmap); }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// Where the bits start as the header declares it (clamped into the block).
size_t bits_offset(const uint8_t* data, size_t size, UINT usage) {
    uint32_t header = byteorder::get_u32(data);
    unsigned bits = byteorder::get_u16(data + 14);
    uint32_t used = byteorder::get_u32(data + 32);
    uint64_t colours = used ? used : (bits <= 8 ? (1u << bits) : 0);
    uint64_t offset = uint64_t(header) + colours * (usage == DIB_PAL_COLORS ? 2 : 4);
    return size_t(offset < size ? offset : size);
}

bool small_enough(const uint8_t* data) {
    int64_t w = byteorder::get_i32(data + 4), h = byteorder::get_i32(data + 8);
    if (h < 0) h = -h;
    return w * h <= kMaxFuzzPixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 41) return 0;
    UINT usage = (data[0] & 1) ? DIB_PAL_COLORS : DIB_RGB_COLORS;
    ++data;
    --size;
    if (!small_enough(data)) return 0;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, DWORD(size));
    if (!block) return 0;
    auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
    std::memcpy(bytes, data, size);
    auto* info = reinterpret_cast<const BITMAPINFO*>(bytes);
    const void* bits = bytes + bits_offset(bytes, size, usage);
    Fixture& f = fixture();
    if (HBITMAP made = CreateDIBitmap(f.dc, &info->bmiHeader, CBM_INIT, bits, info, usage)) DeleteObject(made);
    StretchDIBits(f.dc, 0, 0, kCanvas, kCanvas, 0, 0, 7, 9, bits, info, usage, SRCCOPY);
    StretchDIBits(f.dc, kCanvas, 0, -kCanvas, kCanvas, 1, 1, 40, 3, bits, info, usage, SRCINVERT);
    SetDIBitsToDevice(f.dc, 2, 2, 12, 12, 0, 0, 0, 8, bits, info, usage);
    SetDIBits(f.dc, f.mono, 0, 4, bits, info, usage);
    GlobalUnlock(block);
    GlobalFree(block);
    return 0;
}
