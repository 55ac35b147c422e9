// Shapes reaching far beyond a small device: a metafile whose window maps its
// picture to device coordinates in the hundreds of thousands must play in time
// proportional to the pixels it can touch (walked whole, its polygons, lines and
// wide pens took seconds a record).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "windows.h"

namespace {

std::vector<uint8_t> read_fixture(const std::string& name) {
    const char* source = std::getenv("VELK_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : ".") + "/tests/platform/gdi/geometry/data/" + name,
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

int CALLBACK play_each(HDC dc, HANDLETABLE* table, METARECORD* record, int objects, LPARAM) {
    PlayMetaFileRecord(dc, table, record, UINT(objects));
    return 1;
}

// Plays `bytes` as the metafile fuzz target does, whole and record by record: the
// picture's window onto a square viewport `extent` wide, on a 32 x 32 memory DC.
void play_on_small_dc(const std::vector<uint8_t>& bytes, int extent) {
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, DWORD(bytes.size()));
    ASSERT_NE(mem, 0);
    std::memcpy(GlobalLock(mem), bytes.data(), bytes.size());
    GlobalUnlock(mem);
    HMETAFILE mf = SetMetaFileBits(mem);
    ASSERT_NE(mf, 0);
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(32, 32, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetViewportExt(dc, extent, extent);
    EXPECT_TRUE(PlayMetaFile(dc, mf));
    EnumMetaFile(dc, mf, play_each, 0);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    DeleteMetaFile(mf);
}

}  // namespace

TEST(GeometryPlayback, MetafileMappedFarBeyondTheDevicePlaysPromptly) {
    std::vector<uint8_t> bytes = read_fixture("huge_polygon.wmf");
    ASSERT_FALSE(bytes.empty());
    // As the fuzz target maps it (shapes some 150,000 pixels across), and a thousand
    // times larger, where walking the shapes whole would take hours.
    for (int extent : {32, 32000}) play_on_small_dc(bytes, extent);
}
