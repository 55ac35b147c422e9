// Mapping modes, window and viewport origins and extents, LPtoDP / DPtoLP.
#include "gdi/core/dc.h"
#include "gdi/core/objects.h"
#include "gdi/metafile/metafile_dc.h"

using namespace gdi;

namespace {

DWORD pack(Point p) { return DWORD(MAKELONG(int16_t(p.x), int16_t(p.y))); }

bool extents_settable(const Dc& dc) { return dc.state.map_mode == MM_ISOTROPIC || dc.state.map_mode == MM_ANISOTROPIC; }

// Units per inch of the fixed metric and English modes.
int units_per_inch(int mode) {
    switch (mode) {
        case MM_LOMETRIC:
            return 254;
        case MM_HIMETRIC:
            return 2540;
        case MM_LOENGLISH:
            return 100;
        case MM_HIENGLISH:
            return 1000;
        case MM_TWIPS:
            return 1440;
        default:
            return 0;
    }
}

void set_fixed_extents(Dc& dc, int mode) {
    int units = units_per_inch(mode);
    if (mode == MM_TEXT) {
        dc.state.window_ext = {1, 1};
        dc.state.viewport_ext = {1, 1};
    } else if (units) {
        dc.state.window_ext = {units, units};
        dc.state.viewport_ext = {dc.dpi, -dc.dpi};
    }
}

enum class Field { WindowOrg, WindowExt, ViewportOrg, ViewportExt };

Point& field_of(Dc& dc, Field f) {
    switch (f) {
        case Field::WindowOrg:
            return dc.state.window_org;
        case Field::WindowExt:
            return dc.state.window_ext;
        case Field::ViewportOrg:
            return dc.state.viewport_org;
        default:
            return dc.state.viewport_ext;
    }
}

bool is_extent(Field f) { return f == Field::WindowExt || f == Field::ViewportExt; }

// Sets one origin or extent; the previous value goes to *previous. Extents change
// only in the two scalable modes and never to zero.
bool set_point(HDC hdc, Field f, int x, int y, Point* previous) {
    Dc* dc = find_dc(hdc);
    if (!dc) return false;
    Point& slot = field_of(*dc, f);
    if (previous) *previous = slot;
    if (is_extent(f)) {
        if (x == 0 || y == 0) return false;
        if (!extents_settable(*dc)) return true;
    }
    slot = {x, y};
    if (is_extent(f)) fix_isotropic(*dc);
    return true;
}

DWORD set_point_packed(HDC hdc, Field f, int x, int y) {
    Point previous;
    return set_point(hdc, f, x, y, &previous) ? pack(previous) : 0;
}

bool get_point(HDC hdc, Field f, Point* out) {
    Dc* dc = find_dc(hdc);
    if (!dc) return false;
    *out = field_of(*dc, f);
    return true;
}

DWORD get_point_packed(HDC hdc, Field f) {
    Point p;
    return get_point(hdc, f, &p) ? pack(p) : 0;
}

bool offset_point(HDC hdc, Field f, int dx, int dy, Point* previous) {
    Dc* dc = find_dc(hdc);
    if (!dc) return false;
    Point p = field_of(*dc, f);
    return set_point(hdc, f, p.x + dx, p.y + dy, previous);
}

bool scale_extent(HDC hdc, Field f, int xnum, int xdenom, int ynum, int ydenom, Point* previous) {
    Dc* dc = find_dc(hdc);
    if (!dc || xdenom == 0 || ydenom == 0) return false;
    Point p = field_of(*dc, f);
    return set_point(hdc, f, int(int64_t(p.x) * xnum / xdenom), int(int64_t(p.y) * ynum / ydenom), previous);
}

void to_point16(Point p, POINT* out) {
    if (out) *out = POINT{int16_t(p.x), int16_t(p.y)};
}
void to_size16(Point p, SIZE* out) {
    if (out) *out = SIZE{int16_t(p.x), int16_t(p.y)};
}

// The answer of the Ex forms: on success the previous (or current) value goes out in
// the caller's 16-bit structure. `p` is taken by reference, so it is read only after
// the call in the first argument has filled it.
BOOL answer(bool ok, const Point& p, POINT* out) {
    if (ok) to_point16(p, out);
    return ok;
}
BOOL answer(bool ok, const Point& p, SIZE* out) {
    if (ok) to_size16(p, out);
    return ok;
}

}  // namespace

int SetMapMode(HDC hdc, int mode) {
    if (is_metafile_dc(hdc)) return mfdc::SetMapMode(hdc, mode);
    Dc* dc = find_dc(hdc);
    if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
    int previous = dc->state.map_mode;
    dc->state.map_mode = mode;
    set_fixed_extents(*dc, mode);
    fix_isotropic(*dc);
    return previous;
}

int GetMapMode(HDC hdc) {
    Dc* dc = find_dc(hdc);
    return dc ? dc->state.map_mode : 0;
}

DWORD SetWindowOrg(HDC hdc, int x, int y) {
    if (is_metafile_dc(hdc)) return mfdc::SetWindowOrg(hdc, x, y);
    return set_point_packed(hdc, Field::WindowOrg, x, y);
}
DWORD SetWindowExt(HDC hdc, int x, int y) {
    if (is_metafile_dc(hdc)) return mfdc::SetWindowExt(hdc, x, y);
    return set_point_packed(hdc, Field::WindowExt, x, y);
}
DWORD SetViewportOrg(HDC hdc, int x, int y) {
    if (is_metafile_dc(hdc)) return mfdc::SetViewportOrg(hdc, x, y);
    return set_point_packed(hdc, Field::ViewportOrg, x, y);
}
DWORD SetViewportExt(HDC hdc, int x, int y) {
    if (is_metafile_dc(hdc)) return mfdc::SetViewportExt(hdc, x, y);
    return set_point_packed(hdc, Field::ViewportExt, x, y);
}
DWORD GetWindowOrg(HDC hdc) { return get_point_packed(hdc, Field::WindowOrg); }
DWORD GetWindowExt(HDC hdc) { return get_point_packed(hdc, Field::WindowExt); }
DWORD GetViewportOrg(HDC hdc) { return get_point_packed(hdc, Field::ViewportOrg); }
DWORD GetViewportExt(HDC hdc) { return get_point_packed(hdc, Field::ViewportExt); }

DWORD OffsetWindowOrg(HDC hdc, int dx, int dy) {
    if (is_metafile_dc(hdc)) return mfdc::OffsetWindowOrg(hdc, dx, dy);
    Point previous;
    return offset_point(hdc, Field::WindowOrg, dx, dy, &previous) ? pack(previous) : 0;
}
DWORD OffsetViewportOrg(HDC hdc, int dx, int dy) {
    if (is_metafile_dc(hdc)) return mfdc::OffsetViewportOrg(hdc, dx, dy);
    Point previous;
    return offset_point(hdc, Field::ViewportOrg, dx, dy, &previous) ? pack(previous) : 0;
}
DWORD ScaleWindowExt(HDC hdc, int xnum, int xdenom, int ynum, int ydenom) {
    if (is_metafile_dc(hdc)) return mfdc::ScaleWindowExt(hdc, xnum, xdenom, ynum, ydenom);
    Point previous;
    return scale_extent(hdc, Field::WindowExt, xnum, xdenom, ynum, ydenom, &previous) ? pack(previous) : 0;
}
DWORD ScaleViewportExt(HDC hdc, int xnum, int xdenom, int ynum, int ydenom) {
    if (is_metafile_dc(hdc)) return mfdc::ScaleViewportExt(hdc, xnum, xdenom, ynum, ydenom);
    Point previous;
    return scale_extent(hdc, Field::ViewportExt, xnum, xdenom, ynum, ydenom, &previous) ? pack(previous) : 0;
}

BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* previous) {
    if (is_metafile_dc(hdc)) return mfdc::SetWindowOrg(hdc, x, y), TRUE;
    Point p;
    return answer(set_point(hdc, Field::WindowOrg, x, y, &p), p, previous);
}
BOOL SetWindowExtEx(HDC hdc, int x, int y, SIZE* previous) {
    if (is_metafile_dc(hdc)) return mfdc::SetWindowExt(hdc, x, y), TRUE;
    Point p;
    return answer(set_point(hdc, Field::WindowExt, x, y, &p), p, previous);
}
BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* previous) {
    if (is_metafile_dc(hdc)) return mfdc::SetViewportOrg(hdc, x, y), TRUE;
    Point p;
    return answer(set_point(hdc, Field::ViewportOrg, x, y, &p), p, previous);
}
BOOL SetViewportExtEx(HDC hdc, int x, int y, SIZE* previous) {
    if (is_metafile_dc(hdc)) return mfdc::SetViewportExt(hdc, x, y), TRUE;
    Point p;
    return answer(set_point(hdc, Field::ViewportExt, x, y, &p), p, previous);
}
BOOL GetWindowOrgEx(HDC hdc, POINT* origin) {
    Point p;
    return answer(get_point(hdc, Field::WindowOrg, &p), p, origin);
}
BOOL GetWindowExtEx(HDC hdc, SIZE* extent) {
    Point p;
    return answer(get_point(hdc, Field::WindowExt, &p), p, extent);
}
BOOL GetViewportOrgEx(HDC hdc, POINT* origin) {
    Point p;
    return answer(get_point(hdc, Field::ViewportOrg, &p), p, origin);
}
BOOL GetViewportExtEx(HDC hdc, SIZE* extent) {
    Point p;
    return answer(get_point(hdc, Field::ViewportExt, &p), p, extent);
}
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, POINT* previous) {
    if (is_metafile_dc(hdc)) return mfdc::OffsetWindowOrg(hdc, dx, dy), TRUE;
    Point p;
    return answer(offset_point(hdc, Field::WindowOrg, dx, dy, &p), p, previous);
}
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* previous) {
    if (is_metafile_dc(hdc)) return mfdc::OffsetViewportOrg(hdc, dx, dy), TRUE;
    Point p;
    return answer(offset_point(hdc, Field::ViewportOrg, dx, dy, &p), p, previous);
}
BOOL ScaleWindowExtEx(HDC hdc, int xnum, int xdenom, int ynum, int ydenom, SIZE* previous) {
    if (is_metafile_dc(hdc)) return mfdc::ScaleWindowExt(hdc, xnum, xdenom, ynum, ydenom), TRUE;
    Point p;
    return answer(scale_extent(hdc, Field::WindowExt, xnum, xdenom, ynum, ydenom, &p), p, previous);
}
BOOL ScaleViewportExtEx(HDC hdc, int xnum, int xdenom, int ynum, int ydenom, SIZE* previous) {
    if (is_metafile_dc(hdc)) return mfdc::ScaleViewportExt(hdc, xnum, xdenom, ynum, ydenom), TRUE;
    Point p;
    return answer(scale_extent(hdc, Field::ViewportExt, xnum, xdenom, ynum, ydenom, &p), p, previous);
}

BOOL LPtoDP(HDC hdc, POINT* points, int count) {
    Dc* dc = find_dc(hdc);
    if (!dc || (!points && count > 0)) return FALSE;
    for (int i = 0; i < count; ++i) to_point16(to_device(*dc, points[i].x, points[i].y), &points[i]);
    return TRUE;
}

BOOL DPtoLP(HDC hdc, POINT* points, int count) {
    Dc* dc = find_dc(hdc);
    if (!dc || (!points && count > 0)) return FALSE;
    for (int i = 0; i < count; ++i) to_point16(to_logical(*dc, points[i].x, points[i].y), &points[i]);
    return TRUE;
}

DWORD GetDCOrg(HDC hdc) {
    Dc* dc = find_dc(hdc);
    return dc ? pack(dc->origin) : 0;
}

int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -32768;
    int64_t q = rounded_quotient(int64_t(number) * numerator, denominator);
    return (q < -32768 || q > 32767) ? -32768 : int(q);
}
