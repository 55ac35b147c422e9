// Maps rendered pixels onto the 256-colour master palette: the nearest colour, no
// dithering; transparent pixels become the transparent colour's index exactly.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "raster.h"

namespace art {

struct Rgb {
    uint8_t red, green, blue;
};
using Palette = std::array<Rgb, 256>;

// Reads the palette text ("index red green blue …" lines).
std::string read_palette(const std::string& path, Palette* palette);

// The palette index nearest to a colour, never one of `excluded` (the reserved colours
// a picture must not use by accident).
uint8_t nearest_index(const Palette& palette, Rgb colour, const std::vector<uint8_t>& excluded);

// Pixels with alpha below half become `transparent_index`; others take their nearest
// colour (un-premultiplied), avoiding the reserved indices.
std::vector<uint8_t> map_to_palette(const Pixels& pixels, const Palette& palette, uint8_t transparent_index,
                                    const std::vector<uint8_t>& reserved);

}  // namespace art
