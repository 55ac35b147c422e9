// Drawing core: a full-screen SRCCOPY, an 8-bit screen-sized StretchDIBits and
// 10,000 glyphs of text.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "byteorder.h"
#include "windows.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 460;

struct MemoryCanvas {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    ~MemoryCanvas() {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
};

void BM_BitBltSrcCopy640x460(benchmark::State& state) {
    MemoryCanvas source, target;
    PatBlt(source.dc, 0, 0, kWidth, kHeight, WHITENESS);
    for (auto _ : state) BitBlt(target.dc, 0, 0, kWidth, kHeight, source.dc, 0, 0, SRCCOPY);
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_BitBltSrcCopy640x460);

// A packed 8-bit 640 x 460 DIB with a 256-colour table, in one global block.
HGLOBAL make_8bit_dib() {
    size_t info = 40 + 256 * 4, stride = kWidth, total = info + stride * kHeight;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, DWORD(total));
    auto* p = static_cast<uint8_t*>(GlobalLock(block));
    byteorder::put_u32(p, 40);
    byteorder::put_i32(p + 4, kWidth);
    byteorder::put_i32(p + 8, kHeight);
    byteorder::put_u16(p + 12, 1);
    byteorder::put_u16(p + 14, 8);
    for (int k = 0; k < 256; ++k) {
        p[40 + 4 * k] = uint8_t(k);
        p[40 + 4 * k + 1] = uint8_t(255 - k);
        p[40 + 4 * k + 2] = uint8_t(k * 3);
    }
    for (size_t i = 0; i < stride * kHeight; ++i) p[info + i] = uint8_t(i * 7);
    GlobalUnlock(block);
    return block;
}

void BM_StretchDIBits8bit640x460(benchmark::State& state) {
    MemoryCanvas target;
    HGLOBAL dib = make_8bit_dib();
    auto* p = static_cast<uint8_t*>(GlobalLock(dib));
    auto* info = reinterpret_cast<const BITMAPINFO*>(p);
    for (auto _ : state)
        StretchDIBits(target.dc, 0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, p + 40 + 256 * 4, info, DIB_RGB_COLORS,
                      SRCCOPY);
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
    GlobalUnlock(dib);
    GlobalFree(dib);
}
BENCHMARK(BM_StretchDIBits8bit640x460);

// 10,000 glyphs: 100 lines of 100 characters in a 12-point face, transparent.
void BM_TextOut10000Glyphs(benchmark::State& state) {
    MemoryCanvas target;
    HFONT font = CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ old = SelectObject(target.dc, font);
    SetBkMode(target.dc, TRANSPARENT);
    const char* line =
        "The quick brown fox jumps over the lazy dog, 0123456789 times; PACK MY BOX WITH FIVE DOZEN jugs!!!!!";
    int length = int(std::strlen(line));
    for (auto _ : state)
        for (int row = 0; row < 100; ++row) TextOut(target.dc, 0, (row * 4) % kHeight, line, length);
    state.SetItemsProcessed(state.iterations() * 100 * length);
    SelectObject(target.dc, old);
    DeleteObject(font);
}
BENCHMARK(BM_TextOut10000Glyphs);

}  // namespace
