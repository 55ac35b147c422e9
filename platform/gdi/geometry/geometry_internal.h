// Pieces the shape rasterisers share; not for callers.
#pragma once

#include <algorithm>
#include <cmath>

#include "gdi/geometry/geometry.h"

namespace platform::geometry::detail {

// Pixels x_begin .. x_end-1 of one row; empty when x_begin >= x_end.
struct RowRange {
    int begin = 0;
    int end = 0;
    bool empty() const { return begin >= end; }
};

// The pixels whose centres (x + 0.5) lie in [from, to], edges included.
inline RowRange centres_within(double from, double to) {
    constexpr double kTolerance = 1e-9;
    constexpr double kLimit = 1 << 29;  // far outside any device, inside int
    from = std::clamp(std::ceil(from - 0.5 - kTolerance), -kLimit, kLimit);
    to = std::clamp(std::floor(to - 0.5 + kTolerance) + 1, -kLimit, kLimit);
    return {static_cast<int>(from), static_cast<int>(to)};
}

// Coordinates beyond this are pulled in: nothing draws there, and the exact integer
// arithmetic of the rasterisers stays within 64 bits.
inline constexpr int kCoordinateLimit = 1 << 28;
inline int clamp_coordinate(int v) { return std::clamp(v, -kCoordinateLimit, kCoordinateLimit); }
inline Point clamp_point(Point p) { return {clamp_coordinate(p.x), clamp_coordinate(p.y)}; }

inline RowRange intersect(RowRange a, RowRange b) { return {std::max(a.begin, b.begin), std::min(a.end, b.end)}; }

// Appends pixels [begin, end) of row y, clipped.
inline void push_span(Spans& out, int y, int begin, int end, const Rect& clip) {
    if (y < clip.top || y >= clip.bottom) return;
    begin = std::max(begin, clip.left);
    end = std::min(end, clip.right);
    if (begin < end) out.push_back({y, begin, end});
}

// Appends row range `outer` less `inner` (inner lies within outer or is empty).
inline void push_ring_row(Spans& out, int y, RowRange outer, RowRange inner, const Rect& clip) {
    if (outer.empty()) return;
    if (inner.empty()) {
        push_span(out, y, outer.begin, outer.end, clip);
        return;
    }
    push_span(out, y, outer.begin, inner.begin, clip);
    push_span(out, y, inner.end, outer.end, clip);
}

// A box with elliptic corners in continuous coordinates (pixel (x, y) covers the
// square x..x+1, y..y+1): rectangles have no corner radius, ellipses half the box.
struct RoundedBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    double rx = 0;
    double ry = 0;

    RowRange row(int y) const;
    // Grown by `before` on the left and top and `after` on the right and bottom
    // (negative values shrink), corners following.
    RoundedBox grown(double before, double after) const;
    int first_row() const { return static_cast<int>(std::floor(std::max(top, -double(kCoordinateLimit)))); }
    int last_row() const { return static_cast<int>(std::ceil(std::min(bottom, double(kCoordinateLimit)))); }
};

// Box of a GDI figure, normalised so that left <= right and top <= bottom, and its
// coordinates pulled within kCoordinateLimit.
Rect normalized(const Rect& box);

// The figure a pen of `pen_width` draws around: outer edge, and the interior the
// brush fills. Without a pen the figure is one pixel smaller and all interior.
struct PenFigure {
    RoundedBox outer;
    RoundedBox inner;
    bool has_pen = false;
};
PenFigure pen_figure(const Rect& box, double corner_w, double corner_h, bool elliptic, int pen_width);

// Row ranges of the outline's outer edge and of the brush interior, for the rows of
// the figure that the clip keeps.
struct FigureRows {
    int first = 0;
    std::vector<RowRange> outer;
    std::vector<RowRange> inner;
};
FigureRows figure_rows(const PenFigure& figure, const Rect& clip);

// A wide pen along one segment (centre-line end points in continuous coordinates):
// the row range of its round-capped outline.
RowRange capsule_row(double ax, double ay, double bx, double by, double radius, int y);

}  // namespace platform::geometry::detail
