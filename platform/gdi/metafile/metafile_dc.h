// Metafile recording DCs.
//
// CreateMetaFile hands out DC handles in the range 0xF000-0xFEFF; the GDI core
// never uses those for its own DCs. Every drawing call the recorder supports
// starts in the GDI core with
//     if (is_metafile_dc(hdc)) return mfdc::Call(...);
// and the functions below append the matching metafile record instead of
// drawing. Each has the signature of the GDI call it records.
#pragma once

#include "wintypes.h"

struct tagBITMAPINFO;

inline constexpr HDC kMetafileDcFirst = 0xF000;
inline constexpr HDC kMetafileDcLast = 0xFEFF;

inline bool is_metafile_dc(HDC hdc) { return hdc >= kMetafileDcFirst && hdc <= kMetafileDcLast; }

namespace mfdc {

// Mapping.
DWORD SetWindowOrg(HDC hdc, int x, int y);
DWORD SetWindowExt(HDC hdc, int x, int y);
DWORD SetViewportOrg(HDC hdc, int x, int y);
DWORD SetViewportExt(HDC hdc, int x, int y);
DWORD OffsetWindowOrg(HDC hdc, int x, int y);
DWORD OffsetViewportOrg(HDC hdc, int x, int y);
DWORD ScaleWindowExt(HDC hdc, int xnum, int xdenom, int ynum, int ydenom);
DWORD ScaleViewportExt(HDC hdc, int xnum, int xdenom, int ynum, int ydenom);
int SetMapMode(HDC hdc, int mode);

// Colours and modes.
COLORREF SetBkColor(HDC hdc, COLORREF color);
int SetBkMode(HDC hdc, int mode);
COLORREF SetTextColor(HDC hdc, COLORREF color);
UINT SetTextAlign(HDC hdc, UINT align);
int SetROP2(HDC hdc, int rop2);
int SetPolyFillMode(HDC hdc, int mode);
int SetStretchBltMode(HDC hdc, int mode);

// Shapes.
DWORD MoveTo(HDC hdc, int x, int y);
BOOL LineTo(HDC hdc, int x, int y);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int ellipse_w, int ellipse_h);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
BOOL Arc(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
BOOL Chord(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
BOOL Pie(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
BOOL Polygon(HDC hdc, const POINT* points, int count);
BOOL Polyline(HDC hdc, const POINT* points, int count);
BOOL PolyPolygon(HDC hdc, const POINT* points, const int* counts, int polygons);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop);

// Text.
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count);
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                const int* dx);

// Objects. SelectObject records the object's creation (read from the object
// itself) the first time this metafile sees it as it is now, then the selection.
// The GDI core calls mfdc::DeleteObject from its own DeleteObject just before it
// deletes an object: each open metafile that recorded the object appends a
// DeleteObject record and frees the slot. It returns TRUE when some metafile
// knew the object; the core deletes the real object either way.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj);
BOOL DeleteObject(HGDIOBJ obj);
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL background);
UINT RealizePalette(HDC hdc);

// State and clipping.
int SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, int saved);
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC hdc, int x, int y);
int SelectClipRgn(HDC hdc, HRGN region);

// Bitmaps: DIBs are stored as given; blits from a memory DC are stored as
// DIBStretchBlt / DIBBitBlt with the source read out by GetDIBits.
int StretchDIBits(HDC hdc, int x, int y, int w, int h, int src_x, int src_y, int src_w, int src_h,
                  const void* bits, const tagBITMAPINFO* info, UINT usage, DWORD rop);
int SetDIBitsToDevice(HDC hdc, int x, int y, int w, int h, int src_x, int src_y, UINT start_scan,
                      UINT scan_lines, const void* bits, const tagBITMAPINFO* info, UINT usage);
BOOL StretchBlt(HDC hdc, int x, int y, int w, int h, HDC src, int src_x, int src_y, int src_w,
                int src_h, DWORD rop);
BOOL BitBlt(HDC hdc, int x, int y, int w, int h, HDC src, int src_x, int src_y, DWORD rop);

}  // namespace mfdc
