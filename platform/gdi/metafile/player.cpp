// Record dispatch: the low byte of a function number is unique among the records,
// so one 256-entry table finds the player; the full number is checked too.
#include <tuple>

#include "gdi/metafile/player_records.h"

namespace metafile {

namespace {

template <auto Call, size_t N>
bool play_args(const PlayTarget& t, const Params& p) {
    auto args = call_args<N>(p);
    if (!args) return false;
    std::apply([&](auto... v) { Call(t.dc, v...); }, *args);
    return true;
}

template <auto Call>
bool play_colour(const PlayTarget& t, const Params& p) {
    auto colour = p.u32(0);
    if (!colour) return false;
    Call(t.dc, *colour);
    return true;
}

bool play_set_pixel(const PlayTarget& t, const Params& p) {
    auto colour = p.u32(0);
    auto y = p.i16(2), x = p.i16(3);
    if (!colour || !x || !y) return false;
    SetPixel(t.dc, *x, *y, *colour);
    return true;
}

bool play_pat_blt(const PlayTarget& t, const Params& p) {
    auto rop = p.u32(0);
    auto args = call_args<4>(Params(p.bytes_from(2)));
    if (!rop || !args) return false;
    auto [x, y, w, h] = *args;
    PatBlt(t.dc, x, y, w, h, *rop);
    return true;
}

bool play_flood_fill(const PlayTarget& t, const Params& p) {
    auto colour = p.u32(0);
    auto y = p.i16(2), x = p.i16(3);
    if (!colour || !x || !y) return false;
    FloodFill(t.dc, *x, *y, *colour);
    return true;
}

bool play_ext_flood_fill(const PlayTarget& t, const Params& p) {
    auto mode = p.u16(0);
    if (!mode) return false;
    constexpr uint16_t kFillToBorder = 0;
    if (*mode != kFillToBorder) return true;  // surface fills are not drawn
    return play_flood_fill(t, Params(p.bytes_from(1)));
}

bool play_nothing(const PlayTarget&, const Params&) { return true; }

struct Entry {
    uint16_t function;
    RecordPlayer play;
};

// Mapping-mode and state calls whose arguments are plain 16-bit numbers.
inline int set_text_align(HDC dc, int align) { return int(SetTextAlign(dc, UINT(align))); }

constexpr Entry kPlayers[] = {
    {META_SETWINDOWORG, play_args<SetWindowOrg, 2>},
    {META_SETWINDOWEXT, play_args<SetWindowExt, 2>},
    {META_SETVIEWPORTORG, play_args<SetViewportOrg, 2>},
    {META_SETVIEWPORTEXT, play_args<SetViewportExt, 2>},
    {META_OFFSETWINDOWORG, play_args<OffsetWindowOrg, 2>},
    {META_OFFSETVIEWPORTORG, play_args<OffsetViewportOrg, 2>},
    {META_SCALEWINDOWEXT, play_args<ScaleWindowExt, 4>},
    {META_SCALEVIEWPORTEXT, play_args<ScaleViewportExt, 4>},
    {META_SETMAPMODE, play_args<SetMapMode, 1>},
    {META_SETBKMODE, play_args<SetBkMode, 1>},
    {META_SETROP2, play_args<SetROP2, 1>},
    {META_SETPOLYFILLMODE, play_args<SetPolyFillMode, 1>},
    {META_SETSTRETCHBLTMODE, play_args<SetStretchBltMode, 1>},
    {META_SETTEXTALIGN, play_args<set_text_align, 1>},
    {META_SETTEXTCHAREXTRA, play_args<SetTextCharacterExtra, 1>},
    {META_SETTEXTJUSTIFICATION, play_args<SetTextJustification, 2>},
    {META_SETBKCOLOR, play_colour<SetBkColor>},
    {META_SETTEXTCOLOR, play_colour<SetTextColor>},
    {META_SAVEDC, play_args<SaveDC, 0>},
    {META_RESTOREDC, play_args<RestoreDC, 1>},
    {META_INTERSECTCLIPRECT, play_args<IntersectClipRect, 4>},
    {META_EXCLUDECLIPRECT, play_args<ExcludeClipRect, 4>},
    {META_OFFSETCLIPRGN, play_args<OffsetClipRgn, 2>},
    {META_MOVETO, play_args<MoveTo, 2>},
    {META_LINETO, play_args<LineTo, 2>},
    {META_RECTANGLE, play_args<Rectangle, 4>},
    {META_ELLIPSE, play_args<Ellipse, 4>},
    {META_ROUNDRECT, play_args<RoundRect, 6>},
    {META_ARC, play_args<Arc, 8>},
    {META_CHORD, play_args<Chord, 8>},
    {META_PIE, play_args<Pie, 8>},
    {META_SETPIXEL, play_set_pixel},
    {META_PATBLT, play_pat_blt},
    {META_FLOODFILL, play_flood_fill},
    {META_EXTFLOODFILL, play_ext_flood_fill},
    {META_POLYGON, play_polygon},
    {META_POLYLINE, play_polyline},
    {META_POLYPOLYGON, play_poly_polygon},
    {META_TEXTOUT, play_text_out},
    {META_EXTTEXTOUT, play_ext_text_out},
    {META_REALIZEPALETTE, play_args<RealizePalette, 0>},
    {META_SELECTPALETTE, play_select_palette},
    {META_SETPALENTRIES, play_set_palette_entries},
    {META_ANIMATEPALETTE, play_animate_palette},
    {META_RESIZEPALETTE, play_resize_palette},
    {META_CREATEPENINDIRECT, play_create_pen},
    {META_CREATEBRUSHINDIRECT, play_create_brush},
    {META_DIBCREATEPATTERNBRUSH, play_create_dib_pattern_brush},
    {META_CREATEFONTINDIRECT, play_create_font},
    {META_CREATEPALETTE, play_create_palette},
    {META_CREATEREGION, play_create_region},
    {META_CREATEBRUSH, play_create_unsupported},
    {META_CREATEPATTERNBRUSH, play_create_unsupported},
    {META_CREATEBITMAP, play_create_unsupported},
    {META_CREATEBITMAPINDIRECT, play_create_unsupported},
    {META_SELECTOBJECT, play_select_object},
    {META_SELECTCLIPREGION, play_select_clip_region},
    {META_DELETEOBJECT, play_delete_object},
    {META_FILLREGION, play_fill_region},
    {META_FRAMEREGION, play_frame_region},
    {META_INVERTREGION, play_invert_region},
    {META_PAINTREGION, play_paint_region},
    {META_STRETCHDIB, play_stretch_dib},
    {META_DIBSTRETCHBLT, play_dib_stretch_blt},
    {META_DIBBITBLT, play_dib_bit_blt},
    {META_SETDIBTODEV, play_set_dib_to_device},
    {META_ESCAPE, play_nothing},
    {META_SETRELABS, play_nothing},
    {META_SETMAPPERFLAGS, play_nothing},
};

struct Dispatch {
    std::array<Entry, 256> by_low_byte{};
};

constexpr Dispatch make_dispatch() {
    Dispatch d;
    for (const Entry& e : kPlayers) d.by_low_byte[e.function & 0xFF] = e;
    return d;
}

constexpr Dispatch kDispatch = make_dispatch();

}  // namespace

bool play_record(const PlayTarget& target, uint16_t function, const Params& params) {
    const Entry& e = kDispatch.by_low_byte[function & 0xFF];
    if (!e.play || e.function != function) return true;
    return e.play(target, params);
}

std::optional<HGDIOBJ> table_object(const PlayTarget& t, std::optional<uint16_t> index) {
    if (!index || *index >= t.objects || !t.table) return std::nullopt;
    return t.slots()[*index];
}

}  // namespace metafile
