// Placeable metafiles for the imaging tests: a picture recorded with the platform's
// metafile recorder, given the 22-byte placeable header the program's artwork carries.
#pragma once

#include <cstring>
#include <vector>

#include "byteorder.h"
#include "imaging/wmf.h"
#include "memory/mem.h"

namespace wmf_fixture {

// Placeable bytes: header with the bounding box (0, 0, width, height) and `inch`
// units per inch, then the standard metafile bytes.
inline std::vector<uint8_t> placeable(const std::vector<uint8_t>& metafile, int16_t width, int16_t height,
                                      uint16_t inch) {
    std::vector<uint8_t> bytes(PLACEABLE_HEADER_SIZE + metafile.size());
    uint8_t* h = bytes.data();
    byteorder::put_u32(h + PLACEABLE_KEY, 0x9AC6CDD7u);
    byteorder::put_i16(h + PLACEABLE_BBOX + 4, width);
    byteorder::put_i16(h + PLACEABLE_BBOX + 6, height);
    byteorder::put_u16(h + PLACEABLE_INCH, inch);
    std::memcpy(h + PLACEABLE_HEADER_SIZE, metafile.data(), metafile.size());
    return bytes;
}

// The bytes of a closed memory metafile; the metafile is deleted.
inline std::vector<uint8_t> bytes_of(HMETAFILE hmf) {
    HGLOBAL bits = GetMetaFileBits(hmf);
    auto* p = static_cast<const uint8_t*>(GlobalLock(bits));
    std::vector<uint8_t> bytes(p, p + GlobalSize(bits));
    GlobalUnlock(bits);
    GlobalFree(bits);
    return bytes;
}

// A 100 x 100 picture: white background, a red square with a black outline in the
// top-left quarter, and a blue square in the bottom-right quarter.
inline std::vector<uint8_t> quarters_metafile() {
    HDC mf = CreateMetaFile(nullptr);
    SetMapMode(mf, MM_ANISOTROPIC);
    SetWindowOrg(mf, 0, 0);
    SetWindowExt(mf, 100, 100);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(mf, pen);
    SelectObject(mf, red);
    Rectangle(mf, 0, 0, 50, 50);
    SelectObject(mf, blue);
    Rectangle(mf, 50, 50, 100, 100);
    std::vector<uint8_t> bytes = bytes_of(CloseMetaFile(mf));
    DeleteObject(pen);
    DeleteObject(red);
    DeleteObject(blue);
    return bytes;
}

// The placeable bytes in a tracked block, as the picture loaders hand them over.
inline HGLOBAL block_of(const std::vector<uint8_t>& bytes) {
    HGLOBAL h = div_GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, DWORD(bytes.size()), "wmf_fixture");
    std::memcpy(div_GlobalLock(h), bytes.data(), bytes.size());
    div_GlobalUnlock(h);
    return h;
}

}  // namespace wmf_fixture
