// Shapes reaching far beyond a small device: a metafile whose window maps its
// picture to device coordinates near +-500,000 must play in time proportional to
// the pixels it can touch.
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

// Plays `bytes` as the metafile fuzz target does: the picture's window onto a
// 32 x 32 viewport of a small memory DC.
void play_on_small_dc(const std::vector<uint8_t>& bytes) {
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
    SetViewportExt(dc, 32, 32);
    PlayMetaFile(dc, mf);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    DeleteMetaFile(mf);
}

}  // namespace

TEST(GeometryHugeShapes, MetafileMappedFarBeyondTheDevicePlays) {
    std::vector<uint8_t> bytes = read_fixture("huge_polygon.wmf");
    ASSERT_FALSE(bytes.empty());
    play_on_small_dc(bytes);
}
