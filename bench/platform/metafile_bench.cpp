// A 2,000-record metafile played onto a 300-dpi letter page (2550 x 3300), the
// size a printed picture reaches. The metafile is written by our recorder and
// also saved (with a placeable header) as velk_bench_2000.wmf in the temporary
// folder, so that libwmf's wmf2gd can be timed on the same file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gdi/device.h"
#include "windows.h"

namespace {

constexpr int kPageWidth = 2550;
constexpr int kPageHeight = 3300;
constexpr int kExtent = 1000;  // the picture's window: 1000 x 1294 units

// 2,000 records: five state records, 166 rounds of 12 (a pen and a brush made
// and selected, four shapes, the stock objects selected again, both deleted), the
// stock objects' two creations and the end record.
HMETAFILE make_bench_metafile() {
    HDC dc = CreateMetaFile(nullptr);
    SetWindowOrg(dc, 0, 0);
    SetWindowExt(dc, kExtent, kExtent * kPageHeight / kPageWidth);
    SetBkMode(dc, TRANSPARENT);
    SetPolyFillMode(dc, WINDING);
    SetTextColor(dc, RGB(0, 0, 0));
    for (int i = 0; i < 166; ++i) {
        int x = (i * 97) % 900, y = (i * 61) % 1200;
        HPEN pen = CreatePen(PS_SOLID, 1 + i % 4, RGB(i * 7 % 256, i * 13 % 256, i * 29 % 256));
        HBRUSH brush = CreateSolidBrush(RGB(i * 31 % 256, i * 17 % 256, i * 5 % 256));
        SelectObject(dc, pen);
        SelectObject(dc, brush);
        Rectangle(dc, x, y, x + 80, y + 60);
        Ellipse(dc, x + 20, y + 10, x + 100, y + 90);
        const POINT tri[] = {{int16_t(x), int16_t(y + 90)},
                             {int16_t(x + 50), int16_t(y)},
                             {int16_t(x + 100), int16_t(y + 90)}};
        Polygon(dc, tri, 3);
        RoundRect(dc, x + 5, y + 5, x + 60, y + 40, 12, 12);
        SelectObject(dc, GetStockObject(BLACK_PEN));
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
        DeleteObject(pen);
        DeleteObject(brush);
    }
    return CloseMetaFile(dc);
}

void save_for_peer(HMETAFILE mf) {
    std::vector<uint8_t> head(22, 0);
    const uint16_t words[] = {0xCDD7, 0x9AC6, 0, 0, 0, uint16_t(kExtent), uint16_t(kExtent * kPageHeight / kPageWidth),
                              uint16_t(kExtent * 300 / kPageWidth), 0, 0};
    uint16_t sum = 0;
    for (int i = 0; i < 10; ++i) {
        head[2 * i] = uint8_t(words[i]);
        head[2 * i + 1] = uint8_t(words[i] >> 8);
        sum ^= words[i];
    }
    head[20] = uint8_t(sum);
    head[21] = uint8_t(sum >> 8);
    std::string path = (std::filesystem::temp_directory_path() / "velk_bench_2000.wmf").string();
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(head.data(), 1, head.size(), file);
        const void* bits = GlobalLock(GetMetaFileBits(mf));
        std::fwrite(bits, 1, GlobalSize(GetMetaFileBits(mf)), file);
        GlobalUnlock(GetMetaFileBits(mf));
        std::fclose(file);
    }
}

int g_records = 0;

int count_records(HMETAFILE mf) {
    HDC dc = CreateCompatibleDC(0);
    g_records = 0;
    EnumMetaFile(dc, mf, [](HDC, HANDLETABLE*, METARECORD*, int, LPARAM) { return ++g_records, 1; }, 0);
    DeleteDC(dc);
    return g_records + 1;  // and the end record
}

void BM_PlayMetafile2000RecordsOnLetterPage300Dpi(benchmark::State& state) {
    HMETAFILE mf = make_bench_metafile();
    save_for_peer(mf);
    HDC page = device_create_page_dc(kPageWidth, kPageHeight, 300);
    for (auto _ : state) {
        SaveDC(page);
        SetMapMode(page, MM_ANISOTROPIC);
        SetWindowExt(page, kExtent, kExtent * kPageHeight / kPageWidth);
        SetViewportExt(page, kPageWidth, kPageHeight);
        benchmark::DoNotOptimize(PlayMetaFile(page, mf));
        RestoreDC(page, -1);
    }
    state.counters["records"] = count_records(mf);
    DeleteDC(page);
    DeleteMetaFile(mf);
}
BENCHMARK(BM_PlayMetafile2000RecordsOnLetterPage300Dpi)->Unit(benchmark::kMillisecond);

}  // namespace
