// The record players, grouped by what they touch; player.cpp dispatches to them.
#pragma once

#include <array>

#include "gdi/metafile/player.h"

namespace metafile {

// Records store a call's 16-bit arguments last to first: the first N words of
// `p`, put back in call order.
template <size_t N>
std::optional<std::array<int, N>> call_args(const Params& p) {
    if (!p.has(N)) return std::nullopt;
    std::array<int, N> args{};
    for (size_t i = 0; i < N; ++i) args[i] = *p.i16(N - 1 - i);
    return args;
}

using RecordPlayer = bool (*)(const PlayTarget&, const Params&);

// Objects and the handle table (player_objects.cpp).
bool play_create_pen(const PlayTarget& t, const Params& p);
bool play_create_brush(const PlayTarget& t, const Params& p);
bool play_create_dib_pattern_brush(const PlayTarget& t, const Params& p);
bool play_create_font(const PlayTarget& t, const Params& p);
bool play_create_palette(const PlayTarget& t, const Params& p);
bool play_create_region(const PlayTarget& t, const Params& p);
bool play_create_unsupported(const PlayTarget& t, const Params& p);
bool play_select_object(const PlayTarget& t, const Params& p);
bool play_select_clip_region(const PlayTarget& t, const Params& p);
bool play_select_palette(const PlayTarget& t, const Params& p);
bool play_delete_object(const PlayTarget& t, const Params& p);
bool play_set_palette_entries(const PlayTarget& t, const Params& p);
bool play_animate_palette(const PlayTarget& t, const Params& p);
bool play_resize_palette(const PlayTarget& t, const Params& p);
bool play_fill_region(const PlayTarget& t, const Params& p);
bool play_frame_region(const PlayTarget& t, const Params& p);
bool play_invert_region(const PlayTarget& t, const Params& p);
bool play_paint_region(const PlayTarget& t, const Params& p);

// Bitmaps (player_bitmaps.cpp).
bool play_stretch_dib(const PlayTarget& t, const Params& p);
bool play_dib_stretch_blt(const PlayTarget& t, const Params& p);
bool play_dib_bit_blt(const PlayTarget& t, const Params& p);
bool play_set_dib_to_device(const PlayTarget& t, const Params& p);

// Text and point lists (player_shapes.cpp).
bool play_text_out(const PlayTarget& t, const Params& p);
bool play_ext_text_out(const PlayTarget& t, const Params& p);
bool play_polygon(const PlayTarget& t, const Params& p);
bool play_polyline(const PlayTarget& t, const Params& p);
bool play_poly_polygon(const PlayTarget& t, const Params& p);

// The object a handle-table index names; nullopt when the index is out of range.
std::optional<HGDIOBJ> table_object(const PlayTarget& t, std::optional<uint16_t> index);

}  // namespace metafile
