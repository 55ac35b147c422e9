// Recording drawing calls into a memory metafile: the records and their
// parameters, the handle table, and the header CloseMetaFile writes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/metafile/canvas.h"
#include "platform/gdi/metafile/wmf_builder.h"

namespace {

struct Seen {
    uint16_t function;
    std::vector<int> words;  // parameters as signed 16-bit values
};

// LPARAM is 32 bits wide, too narrow for a pointer: the callback fills this.
std::vector<Seen>* g_seen = nullptr;

int CALLBACK collect(HDC, HANDLETABLE*, METARECORD* record, int, LPARAM) {
    std::vector<Seen>* out = g_seen;
    Seen s{record->rdFunction, {}};
    for (DWORD i = 0; i + 3 < record->rdSize; ++i) s.words.push_back(int16_t((&record->rdParm[0])[i]));
    out->push_back(s);
    return 1;
}

std::vector<Seen> records_of(HMETAFILE mf) {
    Canvas canvas(4, 4);
    std::vector<Seen> seen;
    g_seen = &seen;
    EXPECT_TRUE(EnumMetaFile(canvas.dc(), mf, collect, 0));
    g_seen = nullptr;
    return seen;
}

std::vector<Seen> record(const std::function<void(HDC)>& draw) {
    HDC dc = CreateMetaFile(nullptr);
    EXPECT_NE(dc, 0);
    draw(dc);
    HMETAFILE mf = CloseMetaFile(dc);
    EXPECT_NE(mf, 0);
    std::vector<Seen> seen = records_of(mf);
    DeleteMetaFile(mf);
    return seen;
}

struct CallCase {
    const char* name;
    std::function<void(HDC)> draw;
    uint16_t function;
    std::vector<int> words;
};

class RecordedCall : public ::testing::TestWithParam<CallCase> {};

TEST_P(RecordedCall, StoresArgumentsLastToFirst) {
    const CallCase& c = GetParam();
    std::vector<Seen> seen = record(c.draw);
    ASSERT_EQ(seen.size(), 1u) << c.name;
    EXPECT_EQ(seen[0].function, c.function) << c.name;
    EXPECT_EQ(seen[0].words, c.words) << c.name;
}

const POINT kTriangle[] = {{1, 2}, {30, 4}, {5, -6}};
const int kDx[] = {7, 8, 9};
const RECT kBox = {1, 2, 40, 20};

INSTANTIATE_TEST_SUITE_P(
    MetafileCalls, RecordedCall,
    ::testing::Values(
        CallCase{"window org", [](HDC d) { SetWindowOrg(d, 10, -20); }, META_SETWINDOWORG, {-20, 10}},
        CallCase{"viewport ext", [](HDC d) { SetViewportExt(d, 300, 200); }, META_SETVIEWPORTEXT, {200, 300}},
        CallCase{"scale window", [](HDC d) { ScaleWindowExt(d, 1, 2, 3, 4); }, META_SCALEWINDOWEXT, {4, 3, 2, 1}},
        CallCase{"map mode", [](HDC d) { SetMapMode(d, MM_ANISOTROPIC); }, META_SETMAPMODE, {MM_ANISOTROPIC}},
        CallCase{"bk colour", [](HDC d) { SetBkColor(d, RGB(1, 2, 3)); }, META_SETBKCOLOR, {0x0201, 3}},
        CallCase{"rectangle", [](HDC d) { Rectangle(d, 1, 2, 3, 4); }, META_RECTANGLE, {4, 3, 2, 1}},
        CallCase{"round rect", [](HDC d) { RoundRect(d, 1, 2, 3, 4, 5, 6); }, META_ROUNDRECT, {6, 5, 4, 3, 2, 1}},
        CallCase{"pie", [](HDC d) { Pie(d, 1, 2, 3, 4, 5, 6, 7, 8); }, META_PIE, {8, 7, 6, 5, 4, 3, 2, 1}},
        CallCase{"polygon", [](HDC d) { Polygon(d, kTriangle, 3); }, META_POLYGON, {3, 1, 2, 30, 4, 5, -6}},
        CallCase{"pixel", [](HDC d) { SetPixel(d, 5, 6, RGB(255, 0, 0)); }, META_SETPIXEL, {0x00FF, 0, 6, 5}},
        CallCase{"pat blt", [](HDC d) { PatBlt(d, 1, 2, 3, 4, PATCOPY); }, META_PATBLT, {0x0021, 0x00F0, 4, 3, 2, 1}},
        // An odd-length string is padded to a whole word.
        CallCase{"text out", [](HDC d) { TextOut(d, 10, 20, "abc", 3); }, META_TEXTOUT,
                 {3, 'a' | ('b' << 8), 'c', 20, 10}},
        CallCase{"ext text out, rect and dx",
                 [](HDC d) { ExtTextOut(d, 10, 20, ETO_OPAQUE, &kBox, "abc", 3, kDx); }, META_EXTTEXTOUT,
                 {20, 10, 3, ETO_OPAQUE, 1, 2, 40, 20, 'a' | ('b' << 8), 'c', 7, 8, 9}},
        CallCase{"ext text out, plain", [](HDC d) { ExtTextOut(d, 10, 20, 0, nullptr, "ab", 2, nullptr); },
                 META_EXTTEXTOUT, {20, 10, 2, 0, 'a' | ('b' << 8)}},
        CallCase{"restore dc", [](HDC d) { RestoreDC(d, -1); }, META_RESTOREDC, {-1}},
        CallCase{"exclude clip", [](HDC d) { ExcludeClipRect(d, 1, 2, 3, 4); }, META_EXCLUDECLIPRECT,
                 {4, 3, 2, 1}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(MetafileRecorder, CloseWritesHeaderWithSizeObjectsAndLargestRecord) {
    HDC dc = CreateMetaFile(nullptr);
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 255));
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    SelectObject(dc, pen);
    SelectObject(dc, brush);
    Polyline(dc, kTriangle, 3);
    HMETAFILE mf = CloseMetaFile(dc);
    ASSERT_NE(mf, 0);
    std::vector<uint8_t> bytes = metafile_bytes(mf);

    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(byteorder::get_u16(&bytes[0]), 1);       // in memory
    EXPECT_EQ(byteorder::get_u16(&bytes[2]), 9);       // header words
    EXPECT_EQ(byteorder::get_u16(&bytes[4]), 0x0300);  // version
    EXPECT_EQ(byteorder::get_u32(&bytes[6]) * 2, bytes.size());
    EXPECT_EQ(byteorder::get_u16(&bytes[10]), 2);      // pen and brush
    EXPECT_EQ(byteorder::get_u32(&bytes[12]), 3u + 1 + 2 * 3);  // the polyline
    // The last record is the end record.
    EXPECT_EQ(byteorder::get_u32(&bytes[bytes.size() - 6]), 3u);
    EXPECT_EQ(byteorder::get_u16(&bytes[bytes.size() - 2]), 0);

    DeleteMetaFile(mf);
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST(MetafileRecorder, ObjectIsCreatedOnceAndDeletedThroughItsSlot) {
    HPEN red = CreatePen(PS_DASH, 1, RGB(255, 0, 0));
    HPEN blue = CreatePen(PS_SOLID, 2, RGB(0, 0, 255));
    std::vector<Seen> seen = record([&](HDC d) {
        SelectObject(d, red);
        SelectObject(d, blue);
        SelectObject(d, red);  // known: only selected again
        DeleteObject(red);     // frees slot 0 ...
        HPEN green = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
        SelectObject(d, green);  // ... which the next object takes
        DeleteObject(green);
    });
    std::vector<std::pair<uint16_t, int>> got;
    for (const Seen& s : seen) got.push_back({s.function, s.words.empty() ? -1 : s.words[0]});
    std::vector<std::pair<uint16_t, int>> want = {
        {META_CREATEPENINDIRECT, PS_DASH}, {META_SELECTOBJECT, 0}, {META_CREATEPENINDIRECT, PS_SOLID},
        {META_SELECTOBJECT, 1},            {META_SELECTOBJECT, 0}, {META_DELETEOBJECT, 0},
        {META_CREATEPENINDIRECT, PS_SOLID}, {META_SELECTOBJECT, 0}, {META_DELETEOBJECT, 0}};
    EXPECT_EQ(got, want);
    ASSERT_GE(seen.size(), 1u);
    EXPECT_EQ(seen[0].words, (std::vector<int>{PS_DASH, 1, 0, 0x00FF, 0}));
    DeleteObject(blue);
}

TEST(MetafileRecorder, SelectObjectAnswersThePreviousObjectOfItsKind) {
    HDC dc = CreateMetaFile(nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), brush);
    DeleteMetaFile(CloseMetaFile(dc));
    DeleteObject(brush);
}

TEST(MetafileRecorder, MetafileDcHandlesAreInTheirOwnRange) {
    HDC a = CreateMetaFile(nullptr);
    HDC b = CreateMetaFile(nullptr);
    EXPECT_TRUE(a >= 0xF000 && a <= 0xFEFF);
    EXPECT_NE(a, b);
    DeleteMetaFile(CloseMetaFile(a));
    DeleteMetaFile(CloseMetaFile(b));
    EXPECT_EQ(CloseMetaFile(a), 0);  // already closed
}

TEST(MetafileRecorder, BlitFromMemoryDcBecomesDibRecordThatPlaysBack) {
    Canvas source(4, 4);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT bottom_right = {2, 2, 4, 4};
    FillRect(source.dc(), &bottom_right, red);

    HDC dc = CreateMetaFile(nullptr);
    BitBlt(dc, 10, 10, 4, 4, source.dc(), 0, 0, SRCCOPY);
    StretchBlt(dc, 0, 0, 8, 8, source.dc(), 0, 0, 4, 4, SRCCOPY);
    HMETAFILE mf = CloseMetaFile(dc);
    std::vector<Seen> seen = records_of(mf);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].function, META_DIBBITBLT);
    EXPECT_EQ(seen[1].function, META_DIBSTRETCHBLT);

    Canvas target(20, 20);
    EXPECT_TRUE(PlayMetaFile(target.dc(), mf));
    EXPECT_EQ(target.at(13, 11), RGB(255, 255, 255));
    EXPECT_EQ(target.at(11, 13), RGB(255, 255, 255));
    EXPECT_EQ(target.at(13, 13), RGB(255, 0, 0));
    EXPECT_EQ(target.at(6, 2), RGB(255, 255, 255));
    EXPECT_EQ(target.at(6, 6), RGB(255, 0, 0));
    DeleteMetaFile(mf);
    DeleteObject(red);
}

// A DIB pattern brush, a palette and a clip region of two boxes, recorded and
// played back: the pattern lands only inside the region.
TEST(MetafileRecorder, PatternBrushPaletteAndClipRegionPlayBack) {
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
        uint32_t rows[2];
    } dib = {{40, 2, 2, 1, 1, BI_RGB, 0, 0, 0, 2, 0},
             {{0, 0, 255, 0}, {255, 0, 0, 0}},  // red, blue
             {0x40, 0x80}};                     // bottom row 0 1, top row 1 0
    HGLOBAL packed = GlobalAlloc(GMEM_MOVEABLE, sizeof(dib));
    std::memcpy(GlobalLock(packed), &dib, sizeof(dib));
    GlobalUnlock(packed);
    HBRUSH pattern = CreateDIBPatternBrush(packed, DIB_RGB_COLORS);
    GlobalFree(packed);
    struct {
        WORD version, count;
        PALETTEENTRY entries[2];
    } logpal = {0x300, 2, {{10, 20, 30, 0}, {40, 50, 60, 0}}};
    HPALETTE palette = CreatePalette(reinterpret_cast<LOGPALETTE*>(&logpal));
    HRGN region = CreateRectRgn(0, 0, 4, 4);
    HRGN second = CreateRectRgn(6, 6, 10, 10);
    CombineRgn(region, region, second, RGN_OR);

    HDC dc = CreateMetaFile(nullptr);
    SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
    SelectClipRgn(dc, region);
    SelectObject(dc, pattern);
    PatBlt(dc, 0, 0, 10, 10, PATCOPY);
    HMETAFILE mf = CloseMetaFile(dc);
    std::vector<uint16_t> functions;
    for (const Seen& seen : records_of(mf)) functions.push_back(seen.function);
    EXPECT_EQ(functions, (std::vector<uint16_t>{META_CREATEPALETTE, META_SELECTPALETTE, META_REALIZEPALETTE,
                                                 META_CREATEREGION, META_SELECTCLIPREGION, META_DELETEOBJECT,
                                                 META_DIBCREATEPATTERNBRUSH, META_SELECTOBJECT, META_PATBLT}));

    Canvas canvas(10, 10);
    EXPECT_TRUE(PlayMetaFile(canvas.dc(), mf));
    std::vector<COLORREF> tile = {canvas.at(0, 0), canvas.at(1, 0), canvas.at(0, 1), canvas.at(1, 1)};
    EXPECT_EQ(tile, (std::vector<COLORREF>{RGB(0, 0, 255), RGB(255, 0, 0), RGB(255, 0, 0), RGB(0, 0, 255)}));
    EXPECT_NE(canvas.at(8, 8), RGB(255, 255, 255));
    EXPECT_EQ(canvas.at(5, 5), RGB(255, 255, 255));
    EXPECT_EQ(canvas.at(8, 2), RGB(255, 255, 255));
    DeleteMetaFile(mf);
    DeleteObject(pattern);
    DeleteObject(palette);
    DeleteObject(region);
    DeleteObject(second);
}

// The rectangle calls record as pattern blits with their brush and play back in place;
// the brush selected before is selected again.
TEST(MetafileRecorder, RectangleFillsFramesAndInversionsPlayBack) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    HDC dc = CreateMetaFile(nullptr);
    SelectObject(dc, blue);
    RECT fill = {1, 1, 4, 4}, frame = {5, 1, 9, 5}, invert = {1, 6, 3, 8};
    EXPECT_EQ(FillRect(dc, &fill, red), 1);
    EXPECT_EQ(FrameRect(dc, &frame, red), 1);
    InvertRect(dc, &invert);
    EXPECT_EQ(SelectObject(dc, red), blue) << "the brush selected before is back";
    HMETAFILE mf = CloseMetaFile(dc);

    Canvas canvas(10, 10);
    EXPECT_TRUE(PlayMetaFile(canvas.dc(), mf));
    EXPECT_EQ(canvas.at(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(canvas.at(3, 3), RGB(255, 0, 0));
    EXPECT_EQ(canvas.at(4, 4), RGB(255, 255, 255)) << "right and bottom edges are left out";
    EXPECT_EQ(canvas.at(5, 3), RGB(255, 0, 0));
    EXPECT_EQ(canvas.at(8, 4), RGB(255, 0, 0));
    EXPECT_EQ(canvas.at(6, 3), RGB(255, 255, 255)) << "a frame leaves its inside alone";
    EXPECT_EQ(canvas.at(1, 6), RGB(0, 0, 0)) << "white inverted";
    DeleteMetaFile(mf);
    DeleteObject(red);
    DeleteObject(blue);
}

TEST(MetafileRecorder, DiskMetafileIsWrittenAtClose) {
    std::string path = std::string(::testing::TempDir()) + "velk_recorded.wmf";
    HDC dc = CreateMetaFile(path.c_str());
    Ellipse(dc, 0, 0, 10, 10);
    HMETAFILE mf = CloseMetaFile(dc);
    ASSERT_NE(mf, 0);
    HMETAFILE from_disk = GetMetaFile(path.c_str());
    ASSERT_NE(from_disk, 0);
    EXPECT_EQ(metafile_bytes(from_disk), metafile_bytes(mf));
    EXPECT_EQ(byteorder::get_u16(metafile_bytes(mf).data()), 2);  // disk type
    DeleteMetaFile(mf);
    DeleteMetaFile(from_disk);
}

}  // namespace
