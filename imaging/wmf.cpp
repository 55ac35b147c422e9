// Metafile pictures: conversion of placeable bytes, fitting and playing.
#include "imaging/wmf.h"

#include <algorithm>
#include <cstring>

#include "byteorder.h"
#include "imaging/dibview.h"
#include "memory/mem.h"

int16_t wmf_color = 1;

namespace {

constexpr size_t kMetaHeaderBytes = 18;  // the standard metafile's own header
constexpr size_t kRecordParams = 6;      // rdSize (4) and rdFunction (2) come first
constexpr size_t kPenParams = 10;        // LOGPEN: style, width POINT, colour
constexpr size_t kPenColour = 6;
constexpr size_t kBrushParams = 8;       // LOGBRUSH: style, colour, hatch
constexpr size_t kBrushColour = 2;
constexpr uint32_t kPaletteRelative = 0x02000000;
constexpr uint32_t kRgbMask = 0x00FFFFFF;

struct PlaceableHeader {
    int16_t width;
    int16_t height;
    uint16_t units_per_inch;
};

PlaceableHeader read_placeable(const uint8_t* bytes) {
    PlaceableHeader h;
    const uint8_t* bbox = bytes + PLACEABLE_BBOX;
    h.width = int16_t(byteorder::get_i16(bbox + 4) - byteorder::get_i16(bbox));
    h.height = int16_t(byteorder::get_i16(bbox + 6) - byteorder::get_i16(bbox + 2));
    uint16_t inch = byteorder::get_u16(bytes + PLACEABLE_INCH);
    h.units_per_inch = inch < 2 ? 1 : inch;
    return h;
}

// A tracked copy of the standard metafile behind the placeable header, made a metafile.
HMETAFILE metafile_of_bytes(const uint8_t* bytes, DWORD size, LPCSTR label) {
    uint8_t* copy = nullptr;
    HGLOBAL block = alloc_dib_block(size, label, &copy);
    if (!block) return 0;
    std::memcpy(copy, bytes, size);
    div_GlobalUnlock(block);
    HMETAFILE hmf = SetMetaFileBits(block);
    if (!hmf) free_block_or_report(&block);
    return hmf;
}

// The colour a pen or brush takes while the picture plays.
uint32_t filtered_colour(uint32_t colour) {
    uint32_t rgb = colour & kRgbMask;
    if (wmf_color) return kPaletteRelative | rgb;
    return rgb ? (kPaletteRelative | kRgbMask) : colour;
}

// Plays a pen or brush record with its colour filtered, then restores the record.
void play_with_filtered_colour(HDC hdc, HANDLETABLE* table, METARECORD* record, int objects, size_t params,
                               size_t colour_at) {
    uint8_t* p = reinterpret_cast<uint8_t*>(record) + kRecordParams;
    uint8_t kept[kPenParams];
    std::memcpy(kept, p, params);
    byteorder::put_u32(p + colour_at, filtered_colour(byteorder::get_u32(p + colour_at)));
    PlayMetaFileRecord(hdc, table, record, UINT(objects));
    std::memcpy(p, kept, params);
}

bool record_holds(const METARECORD* record, size_t params) {
    return byteorder::get_u32(reinterpret_cast<const uint8_t*>(record)) * 2 >= kRecordParams + params;
}

// Plays into (x, y, wid, hi) with the extents as given (negative ones mirror).
void play_into(HDC hdc, HMETAFILE hmf, int wid, int hi, int x, int y, int16_t color) {
    if (!hmf) return;
    wmf_color = color;
    int saved = SaveDC(hdc);
    if (!saved) return;
    SetMapMode(hdc, MM_ANISOTROPIC);
    SetWindowOrg(hdc, x, y);
    SetWindowExt(hdc, wid, hi);
    SetViewportOrg(hdc, x, y);
    SetViewportExt(hdc, wid, hi);
    EnumMetaFile(hdc, hmf, EnumMetaFileProc, 0);
    RestoreDC(hdc, saved);
}

}  // namespace

HMETAFILE make_placeable_mf_ppi(HGLOBAL hmf, LONG ppi_x, LONG ppi_y, LRECT* r, LPCSTR label) {
    if (!hmf || !r) return 0;
    DWORD size = GlobalSize(hmf);
    if (size < PLACEABLE_HEADER_SIZE + kMetaHeaderBytes) return 0;
    auto* bytes = static_cast<const uint8_t*>(div_GlobalLock(hmf));
    if (!bytes) return 0;
    PlaceableHeader h = read_placeable(bytes);
    HMETAFILE result = metafile_of_bytes(bytes + PLACEABLE_HEADER_SIZE, size - PLACEABLE_HEADER_SIZE, label);
    div_GlobalUnlock(hmf);
    if (!result) return 0;
    *r = LRECT{0, 0, int32_t(int64_t(h.width) * ppi_x / h.units_per_inch),
               int32_t(int64_t(h.height) * ppi_y / h.units_per_inch)};
    return result;
}

HMETAFILE make_placeable_mf(HGLOBAL hmf, RECT* r) {
    if (!r) return 0;
    LRECT size;
    HMETAFILE result = make_placeable_mf_ppi(hmf, 1000, 1000, &size, "make_placeable_mf");
    if (result) *r = RECT{0, 0, int16_t(size.right), int16_t(size.bottom)};
    return result;
}

BOOL wmf_scale(HDC hdc, RECT* r, int16_t wid, int16_t hi) {
    if (!r) return 0;
    int src_wid = r->right - r->left;
    int src_hi = r->bottom - r->top;
    if (src_wid <= 0 || src_hi <= 0) return 0;
    int dpi_x = GetDeviceCaps(hdc, LOGPIXELSX);
    int dpi_y = GetDeviceCaps(hdc, LOGPIXELSY);
    if (dpi_x > 0 && dpi_y > 0) src_wid = int(src_wid * (double(dpi_x) / double(dpi_y)));
    if (src_wid <= 0) return 0;
    double ratio = std::min(double(wid) / src_wid, double(hi) / src_hi);
    *r = RECT{0, 0, int16_t(src_wid * ratio), int16_t(src_hi * ratio)};
    return 1;
}

BOOL big_wmf_scale(LRECT* r, LONG wid, LONG hi) {
    if (!r) return 0;
    int64_t src_wid = int64_t(r->right) - r->left;
    int64_t src_hi = int64_t(r->bottom) - r->top;
    if (src_wid <= 0 || src_hi <= 0) return 0;
    double yratio = double(hi) / double(src_hi);
    double xratio = std::min(double(wid) / double(src_wid), yratio);
    *r = LRECT{0, 0, int32_t(src_wid * xratio + 0.5), int32_t(src_hi * yratio + 0.5)};
    return 1;
}

void draw_WMF(HDC hdc, HMETAFILE hmf, int16_t wid, int16_t hi, int16_t x, int16_t y, int16_t color, int16_t flip) {
    if (flip) play_into(hdc, hmf, -wid, hi, x + wid, y, color);
    else play_into(hdc, hmf, wid, hi, x, y, color);
}

void draw_WMF_over(HDC hdc, HMETAFILE hmf, int16_t wid, int16_t hi, int16_t x, int16_t y, int16_t color,
                   int16_t flip) {
    if (flip) play_into(hdc, hmf, wid, -hi, x, y + hi, color);
    else play_into(hdc, hmf, -wid, -hi, x + wid, y + hi, color);
}

void draw_WMF_cliped(HDC hdc, HMETAFILE hmf, int16_t wid, int16_t hi, int16_t clip_wid, int16_t clip_hi, int16_t x,
                     int16_t y, int16_t color, int16_t flip) {
    draw_WMF(hdc, hmf, wid, hi, x, y, color, flip);
}

int CALLBACK EnumMetaFileProc(HDC hdc, HANDLETABLE FAR* lpHTable, METARECORD FAR* lpMFR, int nObj, LPARAM lParam) {
    WORD function = byteorder::get_u16(reinterpret_cast<const uint8_t*>(lpMFR) + 4);
    if (function == META_CREATEPENINDIRECT && record_holds(lpMFR, kPenParams))
        play_with_filtered_colour(hdc, lpHTable, lpMFR, nObj, kPenParams, kPenColour);
    else if (function == META_CREATEBRUSHINDIRECT && record_holds(lpMFR, kBrushParams))
        play_with_filtered_colour(hdc, lpHTable, lpMFR, nObj, kBrushParams, kBrushColour);
    else
        PlayMetaFileRecord(hdc, lpHTable, lpMFR, UINT(nObj));
    return 1;
}

void free_character_wmf(HMETAFILE hmf) {
    HGLOBAL block = hmf;
    free_block_or_report(&block);
}

// A metafile made here is its tracked block, so a record's metafile goes like any block.
void freeRKProjectWmf(HGLOBAL* phWmf, BOOL bFree) { free_layer_record(phWmf, bFree); }

void freeRKProjectBigWmf(HGLOBAL* phWmf, BOOL bFree) { free_layer_record(phWmf, bFree); }
