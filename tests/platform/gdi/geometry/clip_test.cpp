// Clipping against the whole shape: a clipped call must give exactly the spans and
// line pixels of the unclipped call cut to the clip, for small shapes and for shapes
// reaching a million pixels beyond a small clip, and shapes at the limits of int must
// cost only their clipped part.
#include "gdi/geometry/geometry.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace platform::geometry {
void PrintTo(const Span& s, std::ostream* os) { *os << "{y " << s.y << ": " << s.x_begin << ".." << s.x_end << "}"; }
void PrintTo(const LinePixel& p, std::ostream* os) { *os << "(" << p.x << "," << p.y << (p.drawn ? "" : " gap") << ")"; }
}  // namespace platform::geometry

namespace geo = platform::geometry;

namespace {

geo::Spans cut(const geo::Spans& spans, const geo::Rect& clip) {
    geo::Spans out;
    for (geo::Span s : spans) {
        if (s.y < clip.top || s.y >= clip.bottom) continue;
        s.x_begin = std::max(s.x_begin, clip.left);
        s.x_end = std::min(s.x_end, clip.right);
        if (s.x_begin < s.x_end) out.push_back(s);
    }
    return out;
}

std::vector<geo::LinePixel> cut(const std::vector<geo::LinePixel>& pixels, const geo::Rect& clip) {
    std::vector<geo::LinePixel> out;
    for (const geo::LinePixel& p : pixels)
        if (p.x >= clip.left && p.x < clip.right && p.y >= clip.top && p.y < clip.bottom) out.push_back(p);
    return out;
}

constexpr int kFar = 1000000;

// Coordinates for one round: small ones around a clip near the origin, or huge ones
// (about a million pixels off in either direction) mixed with small ones.
struct Shapes {
    std::mt19937 random;
    bool huge = false;

    int coordinate() {
        int near = std::uniform_int_distribution<int>(-40, 60)(random);
        if (!huge) return near;
        switch (std::uniform_int_distribution<int>(0, 2)(random)) {
            case 0: return -kFar + near;
            case 1: return kFar + near;
            default: return near;
        }
    }
    geo::Point point() { return {coordinate(), coordinate()}; }
    geo::Rect box() { return {coordinate(), coordinate(), coordinate(), coordinate()}; }
    geo::Rect clip() {
        std::uniform_int_distribution<int> edge(-10, 30);
        int left = edge(random), top = edge(random);
        return {left, top, left + edge(random) + 10, top + edge(random) + 10};
    }
    std::vector<geo::Point> path(size_t count) {
        std::vector<geo::Point> points(count);
        for (geo::Point& p : points) p = point();
        return points;
    }
};

// Every figure call, with and without the clip.
using FigureCall = std::function<geo::ShapeSpans(const geo::Rect& clip)>;

std::vector<std::pair<std::string, FigureCall>> figure_calls(Shapes& shapes, int round) {
    geo::Rect box = shapes.box();
    geo::Point a = shapes.point(), b = shapes.point();
    int pen = round % 5;
    int corner = std::uniform_int_distribution<int>(0, 30)(shapes.random);
    std::vector<geo::Point> points = shapes.path(3 + round % 6);
    std::vector<int> counts = {int(points.size()) / 2, int(points.size()) - int(points.size()) / 2};
    auto mode = round % 2 ? geo::FillMode::Winding : geo::FillMode::Alternate;
    auto as_shape = [](geo::Spans spans) { return geo::ShapeSpans{std::move(spans), {}}; };
    return {
        {"fill_rect", [=](const geo::Rect& c) { return as_shape(geo::fill_rect(box, c)); }},
        {"rectangle", [=](const geo::Rect& c) { return geo::rectangle(box, pen, c); }},
        {"ellipse", [=](const geo::Rect& c) { return geo::ellipse(box, pen, c); }},
        {"round_rect", [=](const geo::Rect& c) { return geo::round_rect(box, corner, corner / 2, pen, c); }},
        {"arc", [=](const geo::Rect& c) { return as_shape(geo::arc(box, a, b, pen, c)); }},
        {"chord", [=](const geo::Rect& c) { return geo::chord(box, a, b, pen, c); }},
        {"pie", [=](const geo::Rect& c) { return geo::pie(box, a, b, pen, c); }},
        {"polygon", [=](const geo::Rect& c) { return as_shape(geo::fill_polygon(points, {}, mode, c)); }},
        {"polypolygon", [=](const geo::Rect& c) { return as_shape(geo::fill_polygon(points, counts, mode, c)); }},
        {"wide_polyline",
         [=](const geo::Rect& c) { return as_shape(geo::wide_polyline(points, 2 + round % 6, round % 3 == 0, c)); }},
    };
}

// The clip's rows, each one whole. Drawing millions of rows unclipped would take
// seconds a shape, so huge shapes are checked against their whole rows: each row of
// a figure, pen stroke or arc is computed on its own, and what matters at a million
// pixels is that the columns are cut without moving a pixel. (Polygons, whose rows
// follow from one another, are checked against the exact point-in-polygon test at
// these distances, and long lines against their whole walk.)
geo::Rect whole_rows(const geo::Rect& clip) { return {geo::kNoClip.left, clip.top, geo::kNoClip.right, clip.bottom}; }

void expect_clip_keeps_pixels(bool huge, int rounds) {
    Shapes shapes{std::mt19937(huge ? 17 : 5), huge};
    for (int round = 0; round < rounds; ++round) {
        geo::Rect clip = shapes.clip();
        for (const auto& [name, call] : figure_calls(shapes, round)) {
            geo::ShapeSpans whole = call(huge ? whole_rows(clip) : geo::kNoClip);
            geo::ShapeSpans clipped = call(clip);
            ASSERT_EQ(clipped.fill, cut(whole.fill, clip)) << name << " fill, round " << round;
            ASSERT_EQ(clipped.outline, cut(whole.outline, clip)) << name << " outline, round " << round;
        }
    }
}

}  // namespace

TEST(GeometryClip, SmallShapesKeepTheirPixelsUnderAnyClip) { expect_clip_keeps_pixels(false, 300); }

TEST(GeometryClip, ShapesAMillionPixelsAcrossKeepTheirPixelsUnderASmallClip) { expect_clip_keeps_pixels(true, 100); }

TEST(GeometryClip, WidePensJustOutsideTheClipStillReachIntoIt) {
    const geo::Rect clip{10, 10, 20, 20};
    for (int width = 2; width <= 9; ++width) {
        for (int offset = -width; offset <= 1; ++offset) {
            // Segments along each side of the clip, `offset` pixels out from it (or in).
            const std::vector<std::vector<geo::Point>> paths = {
                {{clip.left + offset, 0}, {clip.left + offset, 30}},
                {{clip.right - 1 - offset, 0}, {clip.right - 1 - offset, 30}},
                {{0, clip.top + offset}, {30, clip.top + offset}},
                {{0, clip.bottom - 1 - offset}, {30, clip.bottom - 1 - offset}},
                {{clip.left + offset, clip.top + offset}},
                {{clip.right - 1 - offset, clip.bottom + 5}, {clip.right + 5, clip.bottom - 1 - offset}},
            };
            for (const auto& path : paths) {
                ASSERT_EQ(geo::wide_polyline(path, width, false, clip), cut(geo::wide_polyline(path, width, false), clip))
                    << "width " << width << " offset " << offset << " from (" << path[0].x << "," << path[0].y << ")";
            }
        }
    }
}

TEST(GeometryClip, LongLinesKeepTheirPixelsAndDashPhase) {
    Shapes shapes{std::mt19937(23), true};
    // Each whole walk is millions of pixels: one round for each dash pattern.
    for (int round = 0; round < 4; ++round) {
        geo::Rect clip = shapes.clip();
        auto style = static_cast<geo::DashStyle>(round + 1);
        // From a million pixels off to a point in the clip, or on through it as far again.
        std::vector<geo::Point> path = shapes.path(2);
        geo::Point inside{clip.left + 3, clip.top + 2};
        path[1] = round % 2 ? inside : geo::Point{2 * inside.x - path[0].x, 2 * inside.y - path[0].y};
        bool closed = round == 0;
        ASSERT_EQ(geo::polyline_pixels(path, closed, style, clip),
                  cut(geo::polyline_pixels(path, closed, style), clip))
            << "round " << round;

        geo::DashPhase whole_phase{round % 9}, clipped_phase{round % 9};
        std::vector<geo::LinePixel> whole, clipped;
        geo::line_pixels(path[0], path[1], style, whole_phase, whole, true);
        geo::line_pixels(path[0], path[1], style, clipped_phase, clipped, true, clip);
        ASSERT_EQ(clipped, cut(whole, clip)) << "round " << round;
        EXPECT_EQ(clipped_phase.step, whole_phase.step) << "round " << round;
    }
}

// Shapes out to the ends of int under a small clip: walking them whole would take
// minutes, and the clipped answer is at most a few spans a row.
TEST(GeometryClip, ShapesAtTheLimitsOfIntCostOnlyTheClip) {
    const geo::Rect clip{0, 0, 8, 6};
    const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    const geo::Rect box{lo, lo, hi, hi};
    const size_t row_budget = 3 * 6;
    std::vector<geo::Point> star = {{lo, lo}, {hi, 3}, {lo, hi}, {4, lo}, {hi, hi}, {lo, 2}};
    for (const geo::ShapeSpans& shape :
         {geo::rectangle(box, 3, clip), geo::round_rect(box, hi, hi, 1, clip), geo::ellipse(box, 9, clip),
          geo::chord(box, {lo, 0}, {0, hi}, 5, clip), geo::pie(box, {hi, 0}, {0, lo}, 1, clip),
          geo::ShapeSpans{geo::fill_polygon(star, {}, geo::FillMode::Winding, clip), {}},
          geo::ShapeSpans{geo::wide_polyline(star, hi, true, clip), {}},
          geo::ShapeSpans{geo::wide_polyline(star, 7, false, clip), geo::arc(box, {hi, 1}, {1, hi}, 3, clip)}}) {
        EXPECT_LE(shape.fill.size(), row_budget);
        EXPECT_LE(shape.outline.size(), row_budget);
    }
    EXPECT_EQ(geo::fill_rect(box, clip).size(), 6u);
    for (geo::DashStyle style : {geo::DashStyle::Solid, geo::DashStyle::DashDotDot}) {
        std::vector<geo::LinePixel> pixels = geo::polyline_pixels(star, true, style, clip);
        EXPECT_LE(pixels.size(), 6u * 8u);
        geo::DashPhase phase;
        pixels.clear();
        geo::line_pixels({lo, lo}, {hi, hi}, style, phase, pixels, true, clip);
        EXPECT_EQ(pixels.size(), 6u);
        geo::line_pixels({hi, lo + 3}, {lo, hi}, style, phase, pixels, false, clip);
    }
}
