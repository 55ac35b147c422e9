// Rectangle, RoundRect and Ellipse: one model of a box with elliptic corners, its
// pen outline and its brush interior.
#include "gdi/geometry/geometry_internal.h"

namespace platform::geometry {
namespace detail {

RowRange RoundedBox::row(int y) const {
    double centre_y = y + 0.5;
    if (right <= left || centre_y < top || centre_y > bottom) return {};
    double into_corner = 0;
    if (centre_y < top + ry) {
        into_corner = top + ry - centre_y;
    } else if (centre_y > bottom - ry) {
        into_corner = centre_y - (bottom - ry);
    }
    double inset = 0;
    if (into_corner > 0 && ry > 0) {
        double t = into_corner / ry;
        inset = rx - rx * std::sqrt(std::max(0.0, 1.0 - t * t));
    }
    return centres_within(left + inset, right - inset);
}

RoundedBox RoundedBox::grown(double before, double after) const {
    RoundedBox box{left - before, top - before, right + after, bottom + after, rx, ry};
    double growth = (before + after) / 2;
    if (rx > 0) box.rx = std::clamp(rx + growth, 0.0, std::max(0.0, (box.right - box.left) / 2));
    if (ry > 0) box.ry = std::clamp(ry + growth, 0.0, std::max(0.0, (box.bottom - box.top) / 2));
    return box;
}

Rect normalized(const Rect& box) {
    Rect r{clamp_coordinate(box.left), clamp_coordinate(box.top), clamp_coordinate(box.right),
           clamp_coordinate(box.bottom)};
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

PenFigure pen_figure(const Rect& box, double corner_w, double corner_h, bool elliptic, int pen_width) {
    Rect r = normalized(box);
    PenFigure figure;
    figure.has_pen = pen_width > 0;
    int shrink = figure.has_pen ? 0 : 1;
    RoundedBox base{double(r.left), double(r.top), double(r.right - shrink), double(r.bottom - shrink), 0, 0};
    double width = base.right - base.left;
    double height = base.bottom - base.top;
    base.rx = elliptic ? width / 2 : std::clamp(corner_w / 2, 0.0, std::max(0.0, width / 2));
    base.ry = elliptic ? height / 2 : std::clamp(corner_h / 2, 0.0, std::max(0.0, height / 2));
    if (!figure.has_pen) {
        figure.outer = base;
        figure.inner = base;
        return figure;
    }
    // A wide pen is centred on the 1-pixel outline: w/2 pixels outside, (w-1)/2 inside.
    figure.outer = base.grown(pen_width / 2, (pen_width - 1) / 2);
    figure.inner = figure.outer.grown(-(pen_width - 1), -(pen_width - 1));
    return figure;
}

namespace {

// Pixels of row y whose four neighbours are all in the box: what lies inside a
// 1-pixel outline drawn on the box's boundary pixels.
RowRange interior_row(const RoundedBox& box, int y) {
    RowRange row = box.row(y);
    RowRange inside{row.begin + 1, row.end - 1};
    return intersect(intersect(inside, box.row(y - 1)), box.row(y + 1));
}

}  // namespace

FigureRows figure_rows(const PenFigure& figure, const Rect& clip) {
    FigureRows rows;
    rows.first = std::max(figure.outer.first_row(), clip.top);
    int last = std::min(figure.outer.last_row(), clip.bottom - 1);
    int count = std::max(0, last - rows.first + 1);
    rows.outer.resize(count);
    rows.inner.resize(count);
    for (int i = 0; i < count; ++i) {
        int y = rows.first + i;
        rows.outer[i] = figure.outer.row(y);
        rows.inner[i] = figure.has_pen ? interior_row(figure.inner, y) : rows.outer[i];
    }
    return rows;
}

}  // namespace detail

namespace {

ShapeSpans figure_spans(const detail::PenFigure& figure, const Rect& clip) {
    detail::FigureRows rows = detail::figure_rows(figure, clip);
    ShapeSpans spans;
    for (size_t i = 0; i < rows.outer.size(); ++i) {
        int y = rows.first + static_cast<int>(i);
        if (y < clip.top || y >= clip.bottom) continue;
        detail::RowRange inner = rows.inner[i];
        if (!inner.empty()) detail::push_span(spans.fill, y, inner.begin, inner.end, clip);
        if (figure.has_pen) detail::push_ring_row(spans.outline, y, rows.outer[i], inner, clip);
    }
    return spans;
}

}  // namespace

Spans fill_rect(const Rect& box, const Rect& clip) {
    Spans spans;
    if (box.right <= box.left) return spans;
    int top = std::max(box.top, clip.top);
    int bottom = std::min(box.bottom, clip.bottom);
    spans.reserve(std::max(0, bottom - top));
    for (int y = top; y < bottom; ++y) detail::push_span(spans, y, box.left, box.right, clip);
    return spans;
}

ShapeSpans rectangle(const Rect& box, int pen_width, const Rect& clip) {
    return figure_spans(detail::pen_figure(box, 0, 0, false, pen_width), clip);
}

ShapeSpans ellipse(const Rect& box, int pen_width, const Rect& clip) {
    return figure_spans(detail::pen_figure(box, 0, 0, true, pen_width), clip);
}

ShapeSpans round_rect(const Rect& box, int corner_w, int corner_h, int pen_width, const Rect& clip) {
    return figure_spans(detail::pen_figure(box, std::abs(corner_w), std::abs(corner_h), false, pen_width), clip);
}

}  // namespace platform::geometry
