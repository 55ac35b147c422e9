// Arc, Chord and Pie: the ellipse model of Ellipse cut by the radials through the start
// and end points, counter-clockwise from start to end as the screen shows it.
#include "gdi/geometry/geometry_internal.h"

namespace platform::geometry {
namespace {

struct Vec {
    double x = 0;
    double y = 0;  // upwards, so that counter-clockwise is the positive turn
};

double cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }

// The pixels { v : cross(direction, v - origin) >= 0 }: along a row this holds on a
// prefix or a suffix of the pixels, since the cross product is linear in x.
struct HalfPlane {
    Vec origin;
    Vec direction;
    bool holds(Vec v) const { return cross(direction, {v.x - origin.x, v.y - origin.y}) >= 0; }
};

// What an arc figure keeps of its ellipse: everything, one half-plane (a chord), or two
// half-planes through the centre (a pie's sweep) joined by "and" up to half a turn and
// by "or" beyond.
struct Cut {
    int planes = 0;
    HalfPlane plane[2];
    bool either = false;

    // The counter-clockwise sweep from the radial `start` to the radial `end`.
    static Cut sweep(Vec start, Vec end) {
        start = nonzero(start);
        end = nonzero(end);
        Cut cut;
        double turn = cross(start, end);
        if (turn == 0 && dot(start, end) > 0) return cut;  // the same radial: all of it
        cut.planes = 2;
        cut.plane[0] = {{0, 0}, start};             // at or after the start radial
        cut.plane[1] = {{0, 0}, {-end.x, -end.y}};  // at or before the end radial
        cut.either = turn < 0;
        return cut;
    }
    bool keeps_all() const { return planes == 0; }
    static Vec nonzero(Vec v) { return (v.x == 0 && v.y == 0) ? Vec{1, 0} : v; }
};

// Geometry of one arc figure: the ellipse's centre and the pixel-centre path radii.
struct ArcFrame {
    detail::PenFigure figure;
    double cx = 0;
    double cy = 0;
    double rx = 0;
    double ry = 0;

    Vec towards(Point p) const { return {p.x + 0.5 - cx, cy - (p.y + 0.5)}; }
    Vec of_pixel(int x, int y) const { return {x + 0.5 - cx, cy - (y + 0.5)}; }
    // The pixel where the radial towards `p` meets the outline path.
    Point on_path(Point p) const {
        Vec v = towards(p);
        if (v.x == 0 && v.y == 0) v = {1, 0};
        double scale = 1.0 / std::sqrt((v.x * v.x) / (rx * rx) + (v.y * v.y) / (ry * ry));
        return {static_cast<int>(std::floor(cx + v.x * scale)), static_cast<int>(std::floor(cy - v.y * scale))};
    }
    Point centre_pixel() const { return {static_cast<int>(std::floor(cx)), static_cast<int>(std::floor(cy))}; }
};

ArcFrame arc_frame(const Rect& box, int pen_width) {
    ArcFrame frame;
    frame.figure = detail::pen_figure(box, 0, 0, true, pen_width);
    Rect r = detail::normalized(box);
    int shrink = pen_width > 0 ? 0 : 1;
    frame.cx = (r.left + r.right - shrink) / 2.0;
    frame.cy = (r.top + r.bottom - shrink) / 2.0;
    frame.rx = std::max(0.5, (r.right - r.left - shrink) / 2.0 - 0.5);
    frame.ry = std::max(0.5, (r.bottom - r.top - shrink) / 2.0 - 0.5);
    return frame;
}

// Pixels of `range` in row y where the half-plane holds, found by bisection.
detail::RowRange holding(const ArcFrame& frame, const HalfPlane& plane, int y, detail::RowRange range) {
    if (range.empty()) return range;
    bool at_begin = plane.holds(frame.of_pixel(range.begin, y));
    bool at_end = plane.holds(frame.of_pixel(range.end - 1, y));
    if (at_begin == at_end) return at_begin ? range : detail::RowRange{};
    // The first pixel whose answer differs from the row's first pixel.
    int lo = range.begin + 1;
    int hi = range.end - 1;
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (plane.holds(frame.of_pixel(mid, y)) != at_begin) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return at_begin ? detail::RowRange{range.begin, lo} : detail::RowRange{lo, range.end};
}

// The kept pixels of one row: at most two runs, in order.
struct KeptRuns {
    detail::RowRange run[2];
    int count = 0;
    void add(detail::RowRange r) {
        if (r.empty()) return;
        if (count == 1 && r.begin <= run[0].end && r.end >= run[0].begin) {
            run[0] = {std::min(run[0].begin, r.begin), std::max(run[0].end, r.end)};
            return;
        }
        run[count++] = r;
        if (count == 2 && run[1].begin < run[0].begin) std::swap(run[0], run[1]);
    }
};

KeptRuns kept_runs(const ArcFrame& frame, const Cut& cut, int y, detail::RowRange range) {
    KeptRuns kept;
    if (cut.keeps_all()) {
        kept.add(range);
    } else if (cut.planes == 1) {
        kept.add(holding(frame, cut.plane[0], y, range));
    } else if (cut.either) {
        kept.add(holding(frame, cut.plane[0], y, range));
        kept.add(holding(frame, cut.plane[1], y, range));
    } else {
        kept.add(holding(frame, cut.plane[1], y, holding(frame, cut.plane[0], y, range)));
    }
    return kept;
}

// Walks the figure's rows, splitting the kept pixels into brush interior and outline.
ShapeSpans cut_figure(const ArcFrame& frame, const Cut& cut, const Rect& clip) {
    detail::FigureRows rows = detail::figure_rows(frame.figure, clip);
    ShapeSpans spans;
    for (size_t i = 0; i < rows.outer.size(); ++i) {
        int y = rows.first + static_cast<int>(i);
        detail::RowRange outer = detail::intersect(rows.outer[i], {clip.left, clip.right});
        KeptRuns kept = kept_runs(frame, cut, y, outer);
        for (int k = 0; k < kept.count; ++k) {
            detail::RowRange run = kept.run[k];
            if (!frame.figure.has_pen) {
                spans.fill.push_back({y, run.begin, run.end});
                continue;
            }
            detail::RowRange inner = detail::intersect(run, rows.inner[i]);
            if (inner.empty()) {
                spans.outline.push_back({y, run.begin, run.end});
                continue;
            }
            spans.fill.push_back({y, inner.begin, inner.end});
            if (run.begin < inner.begin) spans.outline.push_back({y, run.begin, inner.begin});
            if (inner.end < run.end) spans.outline.push_back({y, inner.end, run.end});
        }
    }
    normalize_spans(spans.outline);
    return spans;
}

// Adds the pen's stroke along straight edges (radii of a pie, the chord) to an outline.
void add_edges(Spans& outline, std::span<const Point> path, int pen_width, const Rect& clip) {
    if (pen_width <= 0) return;
    if (pen_width > 1) {
        Spans wide = wide_polyline(path, pen_width, false, clip);
        outline.insert(outline.end(), wide.begin(), wide.end());
    } else {
        std::vector<LinePixel> pixels;
        DashPhase phase;
        for (size_t i = 1; i < path.size(); ++i) {
            line_pixels(path[i - 1], path[i], DashStyle::Solid, phase, pixels, true, clip);
        }
        for (const LinePixel& p : pixels) detail::push_span(outline, p.y, p.x, p.x + 1, clip);
    }
    normalize_spans(outline);
}

}  // namespace

Spans arc(const Rect& box, Point start, Point end, int pen_width, const Rect& clip) {
    ArcFrame frame = arc_frame(box, std::max(1, pen_width));
    return cut_figure(frame, Cut::sweep(frame.towards(start), frame.towards(end)), clip).outline;
}

ShapeSpans pie(const Rect& box, Point start, Point end, int pen_width, const Rect& clip) {
    ArcFrame frame = arc_frame(box, pen_width);
    Cut cut = Cut::sweep(frame.towards(start), frame.towards(end));
    ShapeSpans spans = cut_figure(frame, cut, clip);
    if (!cut.keeps_all()) {
        Point path[3] = {frame.on_path(start), frame.centre_pixel(), frame.on_path(end)};
        add_edges(spans.outline, path, pen_width, clip);
    }
    return spans;
}

ShapeSpans chord(const Rect& box, Point start, Point end, int pen_width, const Rect& clip) {
    ArcFrame frame = arc_frame(box, pen_width);
    if (Cut::sweep(frame.towards(start), frame.towards(end)).keeps_all()) return cut_figure(frame, Cut{}, clip);
    // The chord joins the sweep's ends on the outline path; walking from start to end,
    // the arc and everything the chord keeps lie on its right.
    Point from = frame.on_path(start);
    Point to = frame.on_path(end);
    Vec a = frame.of_pixel(from.x, from.y);
    Vec b = frame.of_pixel(to.x, to.y);
    Cut cut;
    cut.planes = 1;
    cut.plane[0] = {a, {a.x - b.x, a.y - b.y}};
    ShapeSpans spans = cut_figure(frame, cut, clip);
    Point path[2] = {from, to};
    add_edges(spans.outline, path, pen_width, clip);
    return spans;
}

}  // namespace platform::geometry
