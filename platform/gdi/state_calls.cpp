// Colours, modes and the other scalar DC settings.
#include "gdi/core/dc.h"
#include "gdi/core/objects.h"
#include "gdi/metafile/metafile_dc.h"

using namespace gdi;

namespace {

// Replaces one field of the DC state and returns the old value (`fallback` for
// an unknown DC).
template <class T, class V>
T exchange_field(HDC hdc, T DcState::*field, V value, T fallback) {
    Dc* dc = find_dc(hdc);
    if (!dc) return fallback;
    T previous = dc->state.*field;
    dc->state.*field = T(value);
    return previous;
}

template <class T>
T read_field(HDC hdc, T DcState::*field, T fallback) {
    Dc* dc = find_dc(hdc);
    return dc ? dc->state.*field : fallback;
}

bool in_range(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
    if (is_metafile_dc(hdc)) return mfdc::SetTextColor(hdc, colour);
    return exchange_field(hdc, &DcState::text_colour, colour, CLR_INVALID);
}
COLORREF GetTextColor(HDC hdc) { return read_field(hdc, &DcState::text_colour, COLORREF(0)); }

COLORREF SetBkColor(HDC hdc, COLORREF colour) {
    if (is_metafile_dc(hdc)) return mfdc::SetBkColor(hdc, colour);
    return exchange_field(hdc, &DcState::bk_colour, colour, CLR_INVALID);
}
COLORREF GetBkColor(HDC hdc) { return read_field(hdc, &DcState::bk_colour, COLORREF(0)); }

int SetBkMode(HDC hdc, int mode) {
    if (is_metafile_dc(hdc)) return mfdc::SetBkMode(hdc, mode);
    if (mode != OPAQUE && mode != TRANSPARENT) return 0;
    return exchange_field(hdc, &DcState::bk_mode, mode, 0);
}
int GetBkMode(HDC hdc) { return read_field(hdc, &DcState::bk_mode, 0); }

int SetROP2(HDC hdc, int rop2) {
    if (is_metafile_dc(hdc)) return mfdc::SetROP2(hdc, rop2);
    if (!in_range(rop2, R2_BLACK, R2_WHITE)) return 0;
    return exchange_field(hdc, &DcState::rop2, rop2, 0);
}
int GetROP2(HDC hdc) { return read_field(hdc, &DcState::rop2, 0); }

int SetPolyFillMode(HDC hdc, int mode) {
    if (is_metafile_dc(hdc)) return mfdc::SetPolyFillMode(hdc, mode);
    if (mode != ALTERNATE && mode != WINDING) return 0;
    return exchange_field(hdc, &DcState::fill_mode, mode, 0);
}
int GetPolyFillMode(HDC hdc) { return read_field(hdc, &DcState::fill_mode, 0); }

int SetStretchBltMode(HDC hdc, int mode) {
    if (is_metafile_dc(hdc)) return mfdc::SetStretchBltMode(hdc, mode);
    if (!in_range(mode, BLACKONWHITE, COLORONCOLOR)) return 0;
    return exchange_field(hdc, &DcState::stretch_mode, mode, 0);
}
int GetStretchBltMode(HDC hdc) { return read_field(hdc, &DcState::stretch_mode, 0); }

UINT SetTextAlign(HDC hdc, UINT align) {
    if (is_metafile_dc(hdc)) return mfdc::SetTextAlign(hdc, align);
    return exchange_field(hdc, &DcState::text_align, align, UINT(GDI_ERROR));
}
UINT GetTextAlign(HDC hdc) { return read_field(hdc, &DcState::text_align, UINT(0)); }

int SetTextCharacterExtra(HDC hdc, int extra) { return exchange_field(hdc, &DcState::char_extra, extra, 0x8000); }
int GetTextCharacterExtra(HDC hdc) { return read_field(hdc, &DcState::char_extra, 0x8000); }

int SetTextJustification(HDC hdc, int break_extra, int break_count) { return find_dc(hdc) ? 1 : 0; }

COLORREF GetNearestColor(HDC hdc, COLORREF colour) {
    Dc* dc = find_dc(hdc);
    if (!dc) return CLR_INVALID;
    return pixel_to_colorref(resolve_colour(*dc, colour));
}

DWORD SetBrushOrg(HDC hdc, int x, int y) {
    Dc* dc = find_dc(hdc);
    if (!dc) return 0;
    Point previous = dc->state.brush_org;
    dc->state.brush_org = {x, y};
    return DWORD(MAKELONG(previous.x, previous.y));
}

DWORD GetBrushOrg(HDC hdc) {
    Dc* dc = find_dc(hdc);
    return dc ? DWORD(MAKELONG(dc->state.brush_org.x, dc->state.brush_org.y)) : 0;
}
