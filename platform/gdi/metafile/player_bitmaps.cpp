// DIB records: StretchDIB, DIBStretchBlt, DIBBitBlt and SetDIBitsToDevice. Blit
// records without a bitmap are raster operations on the destination alone.
#include "gdi/metafile/packed_dib.h"
#include "gdi/metafile/player_records.h"

namespace metafile {

namespace {

// Word counts of the blit records that carry no bitmap (a reserved word follows
// the raster operation).
constexpr size_t kStretchBltNoBitmapWords = 11;
constexpr size_t kBitBltNoBitmapWords = 9;

bool pat_blt(const PlayTarget& t, uint32_t rop, const std::optional<std::array<int, 4>>& area) {
    if (!area) return false;
    auto [x, y, w, h] = *area;
    PatBlt(t.dc, x, y, w, h, rop);
    return true;
}

bool stretch(const PlayTarget& t, const Params& p, size_t coords, size_t dib_word, UINT usage, uint32_t rop) {
    auto c = call_args<8>(Params(p.bytes_from(coords)));
    if (!c) return false;
    auto dib = PackedDib::read(p.bytes_from(dib_word), usage);
    if (!dib) return false;
    auto [x, y, w, h, src_x, src_y, src_w, src_h] = *c;
    StretchDIBits(t.dc, x, y, w, h, src_x, src_y, src_w, src_h, dib->bits(), dib->info(), usage, rop);
    return true;
}

}  // namespace

bool play_stretch_dib(const PlayTarget& t, const Params& p) {
    auto rop = p.u32(0);
    auto usage = p.u16(2);
    if (!rop || !usage) return false;
    return stretch(t, p, 3, 11, *usage, *rop);
}

bool play_dib_stretch_blt(const PlayTarget& t, const Params& p) {
    auto rop = p.u32(0);
    if (!rop) return false;
    if (p.words() == kStretchBltNoBitmapWords) return pat_blt(t, *rop, call_args<4>(Params(p.bytes_from(7))));
    return stretch(t, p, 2, 10, DIB_RGB_COLORS, *rop);
}

bool play_dib_bit_blt(const PlayTarget& t, const Params& p) {
    auto rop = p.u32(0);
    if (!rop) return false;
    if (p.words() == kBitBltNoBitmapWords) return pat_blt(t, *rop, call_args<4>(Params(p.bytes_from(5))));
    auto c = call_args<6>(Params(p.bytes_from(2)));
    if (!c) return false;
    auto dib = PackedDib::read(p.bytes_from(8), DIB_RGB_COLORS);
    if (!dib) return false;
    auto [x, y, w, h, src_x, src_y] = *c;
    StretchDIBits(t.dc, x, y, w, h, src_x, src_y, w, h, dib->bits(), dib->info(), DIB_RGB_COLORS, *rop);
    return true;
}

bool play_set_dib_to_device(const PlayTarget& t, const Params& p) {
    auto usage = p.u16(0), scans = p.u16(1), start = p.u16(2);
    auto c = call_args<6>(Params(p.bytes_from(3)));
    if (!usage || !scans || !start || !c) return false;
    auto dib = PackedDib::read(p.bytes_from(9), *usage, *scans);
    if (!dib) return false;
    auto [x, y, w, h, src_x, src_y] = *c;
    SetDIBitsToDevice(t.dc, x, y, w, h, src_x, src_y, *start, *scans, dib->bits(), dib->info(), *usage);
    return true;
}

}  // namespace metafile
