// Wide pens: every pixel whose centre lies within width/2 of the pen's path, the path
// made of round-capped segments (so ends and joins come out round).
#include <cmath>

#include "gdi/geometry/geometry_internal.h"

namespace platform::geometry {
namespace detail {
namespace {

// x range where lo <= slope * x + offset <= hi.
bool solve_band(double slope, double offset, double lo, double hi, double& from, double& to) {
    if (slope == 0) return offset >= lo && offset <= hi;
    double a = (lo - offset) / slope;
    double b = (hi - offset) / slope;
    from = std::max(from, std::min(a, b));
    to = std::min(to, std::max(a, b));
    return from <= to;
}

// x range of the disc of `radius` around (cx, cy) on the line y = row_y.
bool disc_range(double cx, double cy, double radius, double row_y, double& from, double& to) {
    double dy = row_y - cy;
    double squared = radius * radius - dy * dy;
    if (squared < 0) return false;
    double half = std::sqrt(squared);
    from = cx - half;
    to = cx + half;
    return true;
}

}  // namespace

RowRange capsule_row(double ax, double ay, double bx, double by, double radius, int y) {
    double row_y = y + 0.5;
    double from = HUGE_VAL;
    double to = -HUGE_VAL;
    auto unite = [&](double f, double t) {
        from = std::min(from, f);
        to = std::max(to, t);
    };
    double f = 0;
    double t = 0;
    if (disc_range(ax, ay, radius, row_y, f, t)) unite(f, t);
    if (disc_range(bx, by, radius, row_y, f, t)) unite(f, t);
    double dx = bx - ax;
    double dy = by - ay;
    double length = std::hypot(dx, dy);
    if (length > 0) {
        // Along the segment: 0 <= ((x-ax)dx + (row_y-ay)dy) / length^2 <= 1;
        // across it: |((x-ax)dy - (row_y-ay)dx) / length| <= radius.
        double band_from = -HUGE_VAL;
        double band_to = HUGE_VAL;
        double along_offset = (-ax * dx + (row_y - ay) * dy) / (length * length);
        double across_offset = (-ax * dy - (row_y - ay) * dx) / length;
        if (solve_band(dx / (length * length), along_offset, 0, 1, band_from, band_to) &&
            solve_band(dy / length, across_offset, -radius, radius, band_from, band_to)) {
            unite(band_from, band_to);
        }
    }
    if (from > to) return {};
    return centres_within(from, to);
}

}  // namespace detail

Spans wide_polyline(std::span<const Point> points, int width, bool closed, const Rect& clip) {
    Spans out;
    if (points.empty() || width <= 0) return out;
    double radius = width / 2.0;  // below 2^30: with the points pulled in, every bound below fits an int
    // Odd widths centre the pen on the pixel, even widths on its top-left corner, so
    // that a horizontal stroke covers exactly `width` rows.
    double centre = (width % 2 == 1) ? 0.5 : 0.0;
    auto stroke = [&](Point a, Point b) {
        a = detail::clamp_point(a);
        b = detail::clamp_point(b);
        double ax = a.x + centre, ay = a.y + centre, bx = b.x + centre, by = b.y + centre;
        // The pixels the pen can reach along this segment, with a pixel to spare: a
        // segment that cannot reach the clip is skipped, and only the clip's rows of
        // the others are scanned.
        auto reach = [radius](double from, double to) {
            return detail::RowRange{static_cast<int>(std::floor(std::min(from, to) - radius)) - 1,
                                    static_cast<int>(std::ceil(std::max(from, to) + radius)) + 2};
        };
        detail::RowRange columns = detail::intersect(reach(ax, bx), {clip.left, clip.right});
        detail::RowRange rows = detail::intersect(reach(ay, by), {clip.top, clip.bottom});
        if (columns.empty()) return;
        for (int y = rows.begin; y < rows.end; ++y) {
            detail::RowRange row = detail::capsule_row(ax, ay, bx, by, radius, y);
            if (!row.empty()) detail::push_span(out, y, row.begin, row.end, clip);
        }
    };
    if (points.size() == 1) stroke(points[0], points[0]);
    for (size_t i = 1; i < points.size(); ++i) stroke(points[i - 1], points[i]);
    if (closed && points.size() > 2) stroke(points.back(), points.front());
    normalize_spans(out);
    return out;
}

}  // namespace platform::geometry
