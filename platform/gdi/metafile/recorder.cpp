// The drawing calls on a metafile DC: each appends its record. Calls that answer
// with a previous value answer with a harmless one, as a metafile DC has no
// state to report.
#include <vector>

#include "gdi/metafile/metafile_dc.h"
#include "gdi/metafile/recording.h"

namespace mfdc {

using metafile::find_recording;

namespace {

constexpr DWORD kDone = 1;

template <class... Args>
DWORD record_args(HDC hdc, uint16_t function, Args... values) {
    metafile::Recording* r = find_recording(hdc);
    if (!r) return 0;
    r->record(function).args(values...);
    return kDone;
}

DWORD record_none(HDC hdc, uint16_t function) {
    metafile::Recording* r = find_recording(hdc);
    if (!r) return 0;
    r->record(function);
    return kDone;
}

DWORD record_colour(HDC hdc, uint16_t function, COLORREF colour) {
    metafile::Recording* r = find_recording(hdc);
    if (!r) return 0;
    r->record(function).dword(colour);
    return kDone;
}

template <class Point>
BOOL record_points(HDC hdc, uint16_t function, const Point* points, int count) {
    metafile::Recording* r = find_recording(hdc);
    if (!r || !points || count < 0) return FALSE;
    auto b = r->record(function);
    b.word(count);
    for (int i = 0; i < count; ++i) b.word(points[i].x).word(points[i].y);
    return TRUE;
}

std::span<const uint8_t> text_bytes(LPCSTR text, size_t count) {
    return {reinterpret_cast<const uint8_t*>(text), text ? count : 0};
}

}  // namespace

DWORD SetWindowOrg(HDC hdc, int x, int y) { return record_args(hdc, META_SETWINDOWORG, x, y); }
DWORD SetWindowExt(HDC hdc, int x, int y) { return record_args(hdc, META_SETWINDOWEXT, x, y); }
DWORD SetViewportOrg(HDC hdc, int x, int y) { return record_args(hdc, META_SETVIEWPORTORG, x, y); }
DWORD SetViewportExt(HDC hdc, int x, int y) { return record_args(hdc, META_SETVIEWPORTEXT, x, y); }
DWORD OffsetWindowOrg(HDC hdc, int x, int y) { return record_args(hdc, META_OFFSETWINDOWORG, x, y); }
DWORD OffsetViewportOrg(HDC hdc, int x, int y) { return record_args(hdc, META_OFFSETVIEWPORTORG, x, y); }
DWORD ScaleWindowExt(HDC hdc, int xnum, int xdenom, int ynum, int ydenom) {
    return record_args(hdc, META_SCALEWINDOWEXT, xnum, xdenom, ynum, ydenom);
}
DWORD ScaleViewportExt(HDC hdc, int xnum, int xdenom, int ynum, int ydenom) {
    return record_args(hdc, META_SCALEVIEWPORTEXT, xnum, xdenom, ynum, ydenom);
}
int SetMapMode(HDC hdc, int mode) { return int(record_args(hdc, META_SETMAPMODE, mode)); }

COLORREF SetBkColor(HDC hdc, COLORREF color) { return record_colour(hdc, META_SETBKCOLOR, color); }
int SetBkMode(HDC hdc, int mode) { return int(record_args(hdc, META_SETBKMODE, mode)); }
COLORREF SetTextColor(HDC hdc, COLORREF color) { return record_colour(hdc, META_SETTEXTCOLOR, color); }
UINT SetTextAlign(HDC hdc, UINT align) { return UINT(record_args(hdc, META_SETTEXTALIGN, align)); }
int SetROP2(HDC hdc, int rop2) { return int(record_args(hdc, META_SETROP2, rop2)); }
int SetPolyFillMode(HDC hdc, int mode) { return int(record_args(hdc, META_SETPOLYFILLMODE, mode)); }
int SetStretchBltMode(HDC hdc, int mode) { return int(record_args(hdc, META_SETSTRETCHBLTMODE, mode)); }

DWORD MoveTo(HDC hdc, int x, int y) { return record_args(hdc, META_MOVETO, x, y); }
BOOL LineTo(HDC hdc, int x, int y) { return BOOL(record_args(hdc, META_LINETO, x, y)); }
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    return BOOL(record_args(hdc, META_RECTANGLE, left, top, right, bottom));
}
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int ellipse_w, int ellipse_h) {
    return BOOL(record_args(hdc, META_ROUNDRECT, left, top, right, bottom, ellipse_w, ellipse_h));
}
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    return BOOL(record_args(hdc, META_ELLIPSE, left, top, right, bottom));
}
BOOL Arc(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    return BOOL(record_args(hdc, META_ARC, left, top, right, bottom, x1, y1, x2, y2));
}
BOOL Chord(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    return BOOL(record_args(hdc, META_CHORD, left, top, right, bottom, x1, y1, x2, y2));
}
BOOL Pie(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    return BOOL(record_args(hdc, META_PIE, left, top, right, bottom, x1, y1, x2, y2));
}
BOOL Polygon(HDC hdc, const POINT* points, int count) { return record_points(hdc, META_POLYGON, points, count); }
BOOL Polyline(HDC hdc, const POINT* points, int count) { return record_points(hdc, META_POLYLINE, points, count); }

BOOL PolyPolygon(HDC hdc, const POINT* points, const int* counts, int polygons) {
    metafile::Recording* r = find_recording(hdc);
    if (!r || !points || !counts || polygons < 0) return FALSE;
    int total = 0;
    for (int i = 0; i < polygons; ++i) {
        if (counts[i] < 0) return FALSE;
        total += counts[i];
    }
    auto b = r->record(META_POLYPOLYGON);
    b.word(polygons);
    for (int i = 0; i < polygons; ++i) b.word(counts[i]);
    for (int i = 0; i < total; ++i) b.word(points[i].x).word(points[i].y);
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    metafile::Recording* r = find_recording(hdc);
    if (!r) return CLR_INVALID;
    r->record(META_SETPIXEL).dword(color).args(x, y);
    return color;
}

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
    metafile::Recording* r = find_recording(hdc);
    if (!r) return FALSE;
    r->record(META_PATBLT).dword(rop).args(x, y, w, h);
    return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
    metafile::Recording* r = find_recording(hdc);
    if (!r || count < 0 || (count > 0 && !text)) return FALSE;
    r->record(META_TEXTOUT).word(count).bytes(text_bytes(text, size_t(count))).args(x, y);
    return TRUE;
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const int* dx) {
    metafile::Recording* r = find_recording(hdc);
    if (!r || (count > 0 && !text)) return FALSE;
    if (!rect) options &= ~UINT(ETO_OPAQUE | ETO_CLIPPED);
    auto b = r->record(META_EXTTEXTOUT);
    b.word(y).word(x).word(int(count)).word(int(options));
    if (options & (ETO_OPAQUE | ETO_CLIPPED)) b.word(rect->left).word(rect->top).word(rect->right).word(rect->bottom);
    b.bytes(text_bytes(text, count));
    if (dx)
        for (UINT i = 0; i < count; ++i) b.word(dx[i]);
    return TRUE;
}

int SaveDC(HDC hdc) { return int(record_none(hdc, META_SAVEDC)); }
BOOL RestoreDC(HDC hdc, int saved) { return BOOL(record_args(hdc, META_RESTOREDC, saved)); }
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    return record_args(hdc, META_INTERSECTCLIPRECT, left, top, right, bottom) ? SIMPLEREGION : ERROR;
}
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    return record_args(hdc, META_EXCLUDECLIPRECT, left, top, right, bottom) ? SIMPLEREGION : ERROR;
}
int OffsetClipRgn(HDC hdc, int x, int y) { return record_args(hdc, META_OFFSETCLIPRGN, x, y) ? SIMPLEREGION : ERROR; }

UINT RealizePalette(HDC hdc) { return record_none(hdc, META_REALIZEPALETTE) ? 0 : UINT(0xFFFF); }

}  // namespace mfdc
