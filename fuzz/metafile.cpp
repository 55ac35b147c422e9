// Bytes as a metafile: SetMetaFileBits, then PlayMetaFile and EnumMetaFile onto
// a small memory DC. Playback must stop at any bad record without reading past
// the bytes, and leave no GDI object or memory block behind.
#include <cstring>

#include "windows.h"

namespace {

int CALLBACK play_each(HDC dc, HANDLETABLE* table, METARECORD* record, int objects, LPARAM) {
    PlayMetaFileRecord(dc, table, record, UINT(objects));
    return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64 * 1024) return 0;
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, DWORD(size ? size : 1));
    if (!mem) return 0;
    std::memcpy(GlobalLock(mem), data, size);
    GlobalUnlock(mem);
    HMETAFILE mf = SetMetaFileBits(mem);
    if (!mf) {
        GlobalFree(mem);
        return 0;
    }
    static HDC dc = [] {
        HDC memory_dc = CreateCompatibleDC(0);
        SelectObject(memory_dc, CreateBitmap(32, 32, 1, 32, nullptr));
        return memory_dc;
    }();
    // Played as the program plays pictures: the metafile's window onto a small
    // viewport, so that playback time goes into the records, not into pixels.
    int saved = SaveDC(dc);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetViewportExt(dc, 32, 32);
    PlayMetaFile(dc, mf);
    EnumMetaFile(dc, mf, play_each, 0);
    RestoreDC(dc, saved);
    DeleteMetaFile(mf);
    return 0;
}
