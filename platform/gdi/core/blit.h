// The one block-transfer engine behind BitBlt, StretchBlt, PatBlt and the DIB calls:
// destination and source boxes in surface pixels, mirroring, stretching with the
// stretch modes, the monochrome <-> colour rules and any ternary raster operation.
#pragma once

#include "gdi/core/dc.h"
#include "gdi/core/raster.h"

namespace gdi {

// How source pixels become destination pixels before the raster operation.
enum class SourceConversion {
    Direct,        // same kind of surface
    MonoToColour,  // black -> foreground (the destination's text colour), white -> background
    ColourToMono,  // the source's background colour -> white, everything else -> black
    NearestMono,   // a colour image (a DIB) onto a monochrome surface
};

struct BlitSource {
    const Surface* surface = nullptr;  // null: the operation has no source
    Rect rect;                         // normalised, in source pixels
    bool mirror_x = false;
    bool mirror_y = false;
    SourceConversion conversion = SourceConversion::Direct;
    uint32_t foreground = kBlack;
    uint32_t background = kWhite;
};

// The conversion between two surfaces: `source_bk` is the source DC's background
// colour as a pixel, `dest` the destination DC (its text and background colours).
BlitSource make_source(const Dc& dest, const Surface& source, uint32_t source_bk);

// Transfers onto `dest` inside its clip. `box` is normalised, in surface pixels.
void blit(Dc& dest, const Rect& box, const BlitSource& source, Rop3 rop);

}  // namespace gdi
