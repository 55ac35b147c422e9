// Standard 16-bit metafiles in the placeable layout, from a small SVG subset: rect,
// circle, ellipse, polygon, polyline, line and path (M L H V C Q Z, absolute and
// relative; curves flattened), nested <g> with translate/scale/rotate/matrix
// transforms, fill and stroke colours (mapped to the palette) and stroke widths.
// Optionally only what lies inside a window of the drawing is kept, so that one tall
// drawing can be cut into pieces that join without a seam.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "palette_map.h"

namespace artgen {

struct WmfOptions {
    double units_per_svg_unit = 2.0;  // metafile logical units per SVG user unit
    int units_per_inch = 200;         // the placeable header's "inch"
    bool black_and_white = false;     // every stroke black, every fill white (outline art)
    // The warm outline colour (palette index 1) is written as pure black, so that a
    // colouring page's outline mode, which keeps only black, shows every line.
    bool outline_black = true;
    // Drawing units (after the transforms) outside which nothing is written. Fills are
    // cut along its edges; outlines are kept only inside, so a cut gets no outline.
    struct Window {
        double left, top, right, bottom;
    };
    std::optional<Window> clip;
};

// Converts SVG text to a placeable metafile; an empty error on success.
std::string svg_to_wmf(const std::string& svg, const art::Palette& palette, const WmfOptions& options,
                       std::vector<uint8_t>* out);

}  // namespace artgen
