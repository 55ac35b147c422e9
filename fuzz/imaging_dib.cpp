// Arbitrary bytes as a packed DIB block: cutting sections, copying, composing and
// scaling must refuse impossible headers and stay inside the block.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "byteorder.h"
#include "imaging/bitmap.h"
#include "imaging/scale.h"
#include "memory/mem.h"

namespace {

constexpr size_t kRectBytes = 8;
constexpr int16_t kSideMask = 0xFF;  // sections and scaled sizes up to 255: fast runs

HGLOBAL block_of(const uint8_t* data, size_t size) {
    HGLOBAL h = div_GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, DWORD(size), "fuzz");
    if (h) {
        std::memcpy(div_GlobalLock(h), data, size);
        div_GlobalUnlock(h);
    }
    return h;
}

void release(HGLOBAL h) {
    if (h) div_GlobalFree(h);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kRectBytes + 1) return 0;
    RECT r{int16_t(byteorder::get_i16(data) % 64), int16_t(byteorder::get_i16(data + 2) % 64),
           int16_t(byteorder::get_i16(data + 4) & kSideMask), int16_t(byteorder::get_i16(data + 6) & kSideMask)};
    HGLOBAL dib = block_of(data + kRectBytes, size - kRectBytes);
    if (!dib) return 0;
    RECT cut = r;
    release(get_dib_section(dib, &cut));
    release(scale_dib_lose_white(dib, &r));
    void* p = div_GlobalLock(dib);
    release(scale_dib_ptr(p, &r));
    release(dib_perm(p));
    int16_t w = 0, h = 0;
    rkGetDibWidHeight(dib, &w, &h);
    CombineDibs(p, p, r.left, r.top);
    div_GlobalUnlock(dib);
    release(dib);
    return 0;
}
