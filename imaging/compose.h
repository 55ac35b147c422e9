// Composing one 8-bit bitmap onto another: the single home of the copy that cutting
// sections, CombineDibs and the transparent blits all are.
#pragma once

#include <cstdint>

#include "imaging/dibview.h"

// Marks a composition that copies every pixel.
constexpr int kNoTransparency = -1;

// Copies the 8-bit picture `src` (uncompressed or RLE8) onto the uncompressed 8-bit
// `dest` with its top-left corner at (x, y) from dest's top-left, clipped to dest,
// leaving out pixels of index `transparent` (unless kNoTransparency). An RLE8 stream
// is decoded only as far as the rows that land on dest.
void compose_onto(const DibView& dest, const DibView& src, int32_t x, int32_t y, int transparent);
