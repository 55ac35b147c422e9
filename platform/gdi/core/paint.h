// Painting onto a DC's surface: brushes made ready for one DC, spans and pixel runs
// applied with the DC's binary raster operation inside its clip. All coordinates here
// are surface pixels.
#pragma once

#include <vector>

#include "gdi/core/dc.h"
#include "gdi/core/raster.h"
#include "gdi/geometry/geometry.h"

namespace gdi {

// A brush resolved against one DC: solid colour or a tile anchored at the brush
// origin; `ink` marks the tile pixels a transparent hatch paints.
struct BrushPaint {
    bool null = true;
    bool solid = true;
    uint32_t colour = 0;
    int width = 0;
    int height = 0;
    int org_x = 0;
    int org_y = 0;
    std::vector<uint32_t> tile;
    std::vector<uint8_t> ink;  // empty: every pixel paints

    uint32_t at(int x, int y) const {
        if (solid) return colour;
        int tx = ((x - org_x) % width + width) % width, ty = ((y - org_y) % height + height) % height;
        return tile[size_t(ty) * width + tx];
    }
    bool inks(int x, int y) const {
        if (ink.empty()) return true;
        int tx = ((x - org_x) % width + width) % width, ty = ((y - org_y) % height + height) % height;
        return ink[size_t(ty) * width + tx] != 0;
    }
};

BrushPaint realize_brush(Dc& dc, HBRUSH brush);
// The bounding box of the DC's clip, for limiting shape geometry to what can show.
platform::geometry::Rect clip_bounds(Dc& dc);
BrushPaint solid_paint(uint32_t colour);

// The pattern values of row y, columns [x0, x1), into `out`.
void pattern_row(const BrushPaint& brush, int y, int x0, int x1, std::vector<uint32_t>& out);

// Paints spans with a brush and a binary raster operation, clipped.
void paint_spans(Dc& dc, const platform::geometry::Spans& spans, const BrushPaint& brush, int rop2);
void paint_rect(Dc& dc, const Rect& box, const BrushPaint& brush, int rop2);
// Paints the pixels of a thin line: drawn ones in `colour`, gaps in `gap_colour`
// when `paint_gaps`.
void paint_line_pixels(Dc& dc, const std::vector<platform::geometry::LinePixel>& pixels, uint32_t colour,
                       bool paint_gaps, uint32_t gap_colour, int rop2);

}  // namespace gdi
