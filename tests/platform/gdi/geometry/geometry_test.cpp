// Shape geometry against small hand-drawn pixel grids: '#' outline, 'o' brush, '.' none.
#include "gdi/geometry/geometry.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace geo = platform::geometry;
using Grid = std::vector<std::string>;

namespace {

// Rows come first, so a pixel is read as grid[y][x], and every row has the same width.
Grid blank(int width, int height) { return Grid(height, std::string(width, '.')); }

// Returns nothing because gtest's ASSERT macros only work in void functions, so the grid is
// changed in place. A failed check leaves this function only: the caller goes on with a partly
// painted grid, and the test is already marked as failed.
void paint(Grid& grid, const geo::Spans& spans, char mark) {
    for (const geo::Span& span : spans) {
        for (int x = span.x_begin; x < span.x_end; ++x) {
            // The row is checked before grid[0] is touched, so a grid without rows fails the check
            // and is not indexed.
            ASSERT_TRUE(span.y >= 0 && span.y < int(grid.size()) && x >= 0 && x < int(grid[0].size()))
                << "pixel (" << x << ", " << span.y << ") outside the grid";
            grid[span.y][x] = mark;
        }
    }
}

// Brush goes first and outline second, so a pixel in both span lists shows as '#'. Swapping the
// two calls would change the expected pictures wherever the lists overlap.
Grid draw(const geo::ShapeSpans& shape, int width, int height) {
    Grid grid = blank(width, height);
    paint(grid, shape.fill, 'o');
    paint(grid, shape.outline, '#');
    return grid;
}

Grid draw_spans(const geo::Spans& spans, int width, int height, char mark = '#') {
    Grid grid = blank(width, height);
    paint(grid, spans, mark);
    return grid;
}

// Gap pixels of a dashed line are marked '-' to tell them from '.', which the line never visited.
// Nothing checks the bounds here, so the caller must pick a grid that holds every pixel of the
// line, gaps included.
Grid draw_line(const std::vector<geo::LinePixel>& pixels, int width, int height) {
    Grid grid = blank(width, height);
    for (const geo::LinePixel& p : pixels) grid[p.y][p.x] = p.drawn ? '#' : '-';
    return grid;
}

// Turns a grid into one string, so a mismatch prints both pictures row by row. The leading newline
// starts the first row on its own line, aligned with the others. Row count and widths are part of
// the text, so grids of different sizes never compare equal.
std::string show(const Grid& grid) {
    std::string text = "\n";
    for (const std::string& row : grid) text += row + "\n";
    return text;
}

// The expected rows are separate macro arguments, gathered again by __VA_ARGS__. The first
// argument may hold commas only inside parentheses, as in a call: the preprocessor does not treat
// braces as grouping.
#define EXPECT_GRID(actual, ...) EXPECT_EQ(show(actual), show(Grid{__VA_ARGS__}))

// Spans must come sorted by row, then by x, and never overlap one another.
void expect_well_formed(const geo::Spans& spans) {
    // Empty or reversed spans fail too, since x_begin must be below x_end. Spans of one row may
    // touch: 0..3 followed by 3..5 passes because x_end is exclusive, while 0..3 followed by 2..5
    // fails.
    for (size_t i = 0; i < spans.size(); ++i) {
        EXPECT_LT(spans[i].x_begin, spans[i].x_end);
        if (i == 0) continue;
        const geo::Span& a = spans[i - 1];
        const geo::Span& b = spans[i];
        EXPECT_TRUE(a.y < b.y || (a.y == b.y && a.x_end <= b.x_begin))
            << "span " << i << " at row " << b.y << " out of order or overlapping";
    }
}

}  // namespace

// Right and bottom are exclusive: a box of 0..4 has its outline on pixels 0 and 3. The grid is one
// pixel larger than the box so that anything drawn on row or column 4 would show.
TEST(GeometryRectangle, OutlineOnOuterPixelsBrushInside) {
    EXPECT_GRID(draw(geo::rectangle({0, 0, 4, 4}, 1), 5, 5),
                "####.", "#oo#.", "#oo#.", "####.", ".....");
}

// With pen 0 the brush covers pixels 0..2 of the 0..4 box. The last row and column, where a one
// pixel pen would have drawn, stay empty.
TEST(GeometryRectangle, WithoutPenOnePixelSmaller) {
    EXPECT_GRID(draw(geo::rectangle({0, 0, 4, 4}, 0), 5, 5),
                "ooo..", "ooo..", "ooo..", ".....", ".....");
}

TEST(GeometryRectangle, ReversedCornersAreNormalised) {
    EXPECT_EQ(show(draw(geo::rectangle({4, 4, 0, 0}, 1), 5, 5)), show(draw(geo::rectangle({0, 0, 4, 4}, 1), 5, 5)));
}

// The pen reaches one pixel outside the box on each side, so the box starts at 1 to keep the
// outline inside the grid.
TEST(GeometryRectangle, WidePenCentredOnOutline) {
    // Width 3 centred on the outline pixels 1 and 6: pixels 0..2 and 5..7.
    EXPECT_GRID(draw(geo::rectangle({1, 1, 7, 7}, 3), 8, 8),
                "########", "########", "########", "###oo###", "###oo###", "########", "########", "########");
}

TEST(GeometryRectangle, FillRectExcludesRightAndBottom) {
    EXPECT_GRID(draw_spans(geo::fill_rect({1, 1, 3, 4}), 4, 5), "....", ".##.", ".##.", ".##.", "....");
    // Left 3 lies beyond right 1. Here a reversed box gives nothing, unlike rectangle(), which
    // swaps its corners.
    EXPECT_TRUE(geo::fill_rect({3, 1, 1, 4}).empty());
}

// The clip leaves rows 1 and 2 and columns 2 onwards. The right outline at column 5 survives, the
// left one at column 0 is cut away, and the cut edge at column 2 stays brush: clipping must not
// add an outline of its own.
TEST(GeometryRectangle, ClipLimitsRowsAndColumns) {
    geo::ShapeSpans shape = geo::rectangle({0, 0, 6, 6}, 1, geo::Rect{2, 1, 8, 3});
    EXPECT_GRID(draw(shape, 6, 6), "......", "..ooo#", "..ooo#", "......", "......", "......");
}

TEST(GeometryEllipse, SmallEllipses) {
    EXPECT_GRID(draw(geo::ellipse({0, 0, 4, 4}, 1), 4, 4), ".##.", "#oo#", "#oo#", ".##.");
    EXPECT_GRID(draw(geo::ellipse({0, 0, 8, 8}, 1), 8, 8),
                "..####..",
                ".#oooo#.",
                "#oooooo#",
                "#oooooo#",
                "#oooooo#",
                "#oooooo#",
                ".#oooo#.",
                "..####..");
    EXPECT_GRID(draw(geo::ellipse({0, 0, 8, 4}, 1), 8, 4), ".######.", "#oooooo#", "#oooooo#", ".######.");
}

// Each row must equal its own mirror image and the row 14 - y. Both sizes are odd, so the middle
// row 7 is compared with itself.
TEST(GeometryEllipse, OutlineIsClosedAndSymmetric) {
    geo::ShapeSpans shape = geo::ellipse({0, 0, 21, 15}, 1);
    Grid grid = draw(shape, 21, 15);
    for (int y = 0; y < 15; ++y) {
        std::string row = grid[y];
        EXPECT_EQ(row, std::string(row.rbegin(), row.rend())) << "row " << y;
        EXPECT_EQ(row, grid[14 - y]) << "row " << y;
        // Every row of the ellipse starts with outline, never with brush.
        size_t first = row.find_first_not_of('.');
        // Stops before row[first] would be indexed with npos, which is what a row without any
        // pixel gives.
        ASSERT_NE(first, std::string::npos);
        EXPECT_EQ(row[first], '#');
    }
}

// The 5 x 5 box without a pen gives the same silhouette as the 4 x 4 box with a one pixel pen, all
// of it in brush.
TEST(GeometryEllipse, WithoutPenFillsTheSmallerEllipse) {
    EXPECT_GRID(draw(geo::ellipse({0, 0, 5, 5}, 0), 5, 5), ".oo..", "oooo.", "oooo.", ".oo..", ".....");
}

// A 4 x 4 corner ellipse is inset by one pixel in its first row and by none in its second, so only
// the four corner pixels of the box are missing.
TEST(GeometryRoundRect, CornersFollowTheCornerEllipse) {
    EXPECT_GRID(draw(geo::round_rect({0, 0, 8, 6}, 4, 4, 1), 8, 6),
                ".######.", "#oooooo#", "#oooooo#", "#oooooo#", "#oooooo#", ".######.");
    // Corners larger than the box are clamped to it: an ellipse.
    EXPECT_EQ(show(draw(geo::round_rect({0, 0, 8, 8}, 40, 40, 1), 8, 8)),
              show(draw(geo::ellipse({0, 0, 8, 8}, 1), 8, 8)));
}

TEST(GeometryPolygon, SquareExcludesRightAndBottomEdges) {
    std::vector<geo::Point> square = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    EXPECT_GRID(draw_spans(geo::fill_polygon(square, {}, geo::FillMode::Alternate), 5, 5),
                "####.", "####.", "####.", "####.", ".....");
}

// The slanted edge is x + y = 6. At the centre of row 0, y = 0.5, it crosses at x = 5.5, exactly
// the centre of pixel 5. A centre on a right edge is outside, so the row holds pixels 0..4. In row
// 5 the crossing falls on the centre of pixel 0 and the row is empty.
TEST(GeometryPolygon, Triangle) {
    std::vector<geo::Point> triangle = {{0, 0}, {6, 0}, {0, 6}};
    EXPECT_GRID(draw_spans(geo::fill_polygon(triangle, {}, geo::FillMode::Alternate), 6, 6),
                "#####.", "####..", "###...", "##....", "#.....", "......");
}

TEST(GeometryPolygon, AlternateLeavesOverlapOpenWindingFillsIt) {
    // Two squares drawn the same way round, overlapping in the middle.
    std::vector<geo::Point> points = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 2}, {6, 2}, {6, 6}, {2, 6}};
    // Each count takes that many points from the list in turn, and each group is closed by itself.
    // The overlap, rows and columns 2..3, has winding 2: even, so open in Alternate, but not zero,
    // so filled in Winding.
    std::vector<int> counts = {4, 4};
    EXPECT_GRID(draw_spans(geo::fill_polygon(points, counts, geo::FillMode::Alternate), 6, 6),
                "####..", "####..", "##..##", "##..##", "..####", "..####");
    EXPECT_GRID(draw_spans(geo::fill_polygon(points, counts, geo::FillMode::Winding), 6, 6),
                "####..", "####..", "######", "######", "..####", "..####");
}

// Inside the inner square the two directions add up to 1 - 1 = 0, and two crossings are even, so
// both modes leave the same hole.
TEST(GeometryPolygon, WindingOppositeFiguresCancel) {
    // An outer square and an inner one drawn the other way round: a hole either way.
    std::vector<geo::Point> points = {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {2, 2}, {2, 4}, {4, 4}, {4, 2}};
    std::vector<int> counts = {4, 4};
    Grid expected = {"######", "######", "##..##", "##..##", "######", "######"};
    EXPECT_EQ(show(draw_spans(geo::fill_polygon(points, counts, geo::FillMode::Winding), 6, 6)), show(expected));
    EXPECT_EQ(show(draw_spans(geo::fill_polygon(points, counts, geo::FillMode::Alternate), 6, 6)), show(expected));
}

TEST(GeometryPolygon, SharedEdgesNeitherOverlapNorLeaveGaps) {
    // A 10x10 square cut along a diagonal and a vertical: every pixel exactly once.
    std::vector<std::vector<geo::Point>> pieces = {
        {{0, 0}, {5, 0}, {5, 10}, {0, 10}}, {{5, 0}, {10, 0}, {5, 10}}, {{10, 0}, {10, 10}, {5, 10}}};
    // One counter for each pixel, at y * 10 + x. In the end 0 means a gap between pieces and 2
    // means that two pieces claimed the same pixel.
    std::vector<int> hits(100, 0);
    for (const auto& piece : pieces) {
        for (const geo::Span& s : geo::fill_polygon(piece, {}, geo::FillMode::Alternate)) {
            for (int x = s.x_begin; x < s.x_end; ++x) ++hits[s.y * 10 + x];
        }
    }
    for (int i = 0; i < 100; ++i) EXPECT_EQ(hits[i], 1) << "pixel (" << i % 10 << ", " << i / 10 << ")";
}

// Winding number of pixel (x, y)'s centre, counting edges that cross its row at or left
// of the centre: what the top-left rule makes of an exact point-in-polygon test.
int reference_winding(const std::vector<geo::Point>& points, int x, int y) {
    int winding = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        geo::Point a = points[i];
        geo::Point b = points[(i + 1) % points.size()];
        // A horizontal edge never passes a row of pixel centres, and its dy of 0 would make the
        // comparison below meaningless.
        if (a.y == b.y) continue;
        int direction = b.y > a.y ? 1 : -1;
        // The direction is taken before the swap. Afterwards a is the upper end and dy is
        // positive, so an inequality can be multiplied by dy without turning round.
        if (direction < 0) std::swap(a, b);
        // Coordinates are doubled so that the centre y + 0.5 becomes the integer 2y + 1. That is
        // odd while the doubled ends are even, so a centre never falls on a vertex and edges
        // meeting there are not counted twice. An edge from 0 to 6 covers rows 0..5.
        if (2 * y + 1 < 2 * a.y || 2 * y + 1 >= 2 * b.y) continue;
        int64_t dy = b.y - a.y;
        int64_t dx = b.x - a.x;
        // The crossing a.x + (y + 0.5 - a.y) * dx / dy is compared with x + 0.5, both multiplied
        // by 2 * dy, so nothing is rounded. For the edge (6,0) to (0,6) in row 0 the left side is
        // 72 - 6 = 66. Pixel 5 gives 11 * 6 = 66 and counts the edge, pixel 4 gives 54 and does
        // not. The products need 64 bits: with points a million pixels off they reach trillions.
        if (2 * a.x * dy + (2 * y + 1 - 2 * int64_t(a.y)) * dx <= (2 * int64_t(x) + 1) * dy) winding += direction;
    }
    return winding;
}

// Random polygons drawn into a 24 x 24 grid (clipped to it), pixel by pixel against
// the exact test; `coordinate` places their points.
void expect_polygons_match_exact_test(std::mt19937& random, const std::function<int()>& coordinate, int rounds) {
    const geo::Rect grid_clip{0, 0, 24, 24};
    for (int round = 0; round < rounds; ++round) {
        std::vector<geo::Point> points(3 + round % 8);
        for (geo::Point& p : points) p = {coordinate(), coordinate()};
        for (geo::FillMode mode : {geo::FillMode::Alternate, geo::FillMode::Winding}) {
            Grid actual = draw_spans(geo::fill_polygon(points, {}, mode, grid_clip), 24, 24);
            Grid expected = blank(24, 24);
            for (int y = 0; y < 24; ++y) {
                for (int x = 0; x < 24; ++x) {
                    int w = reference_winding(points, x, y);
                    // Each crossing adds 1 or -1, so the winding is odd exactly when the number of
                    // crossings is. One reference value therefore serves both modes, negative
                    // windings included.
                    if (mode == geo::FillMode::Winding ? w != 0 : (w & 1) != 0) expected[y][x] = '#';
                }
            }
            // A mismatch ends this helper, so only the first differing polygon is printed, with
            // the round and mode needed to find it again.
            ASSERT_EQ(show(actual), show(expected)) << "round " << round << " mode " << int(mode);
        }
    }
}

TEST(GeometryPolygon, MatchesExactPointInPolygonTest) {
    std::mt19937 random(11);
    // Every point lies inside the 24 x 24 grid, so the clip cuts nothing and this run checks the
    // plain fill.
    std::uniform_int_distribution<int> coordinate(0, 23);
    expect_polygons_match_exact_test(random, [&] { return coordinate(random); }, 300);
}

TEST(GeometryPolygon, MillionPixelFiguresMatchTheExactTestInsideASmallClip) {
    // Points near the grid or a million pixels off it: the clipped scan starts its
    // edges far from their ends and must still cross each row where they do.
    std::mt19937 random(13);
    std::uniform_int_distribution<int> near(-8, 32);
    std::uniform_int_distribution<int> side(0, 2);
    // Each call picks its own offset, so the x and y of one point can be displaced separately.
    // That gives edges of very different slopes, many with both ends far from the clip.
    auto coordinate = [&] {
        int offsets[] = {0, -1000000, 1000000};
        return offsets[side(random)] + near(random);
    };
    expect_polygons_match_exact_test(random, coordinate, 300);
}

// Three cases must give no spans: points all on one row, no points at all, and counts that are
// negative or ask for more points than the list has.
TEST(GeometryPolygon, DegenerateInputGivesNothing) {
    std::vector<geo::Point> flat = {{0, 2}, {5, 2}, {9, 2}};
    EXPECT_TRUE(geo::fill_polygon(flat, {}, geo::FillMode::Winding).empty());
    EXPECT_TRUE(geo::fill_polygon({}, {}, geo::FillMode::Winding).empty());
    std::vector<geo::Point> one = {{1, 1}};
    std::vector<int> too_many = {5, -3, 7};
    EXPECT_TRUE(geo::fill_polygon(one, too_many, geo::FillMode::Alternate).empty());
}

TEST(GeometryLine, LastPixelNotDrawn) {
    struct Case {
        geo::Point from, to;
        Grid expected;
    };
    // In the line to (4,2) the exact heights at x = 1 and x = 3 are 0.5 and 1.5, and both ties
    // stay on the row nearer the start. The end pixel (4,2) is left out, so a line from a point to
    // itself draws nothing.
    std::vector<Case> cases = {
        {{0, 0}, {4, 0}, {"####.", ".....", "....."}},
        {{4, 2}, {0, 2}, {".....", ".....", ".####"}},
        {{0, 0}, {4, 2}, {"##...", "..##.", "....."}},
        {{0, 0}, {2, 2}, {"#....", ".#...", "....."}},
        {{1, 0}, {1, 3}, {".#...", ".#...", ".#..."}},
        {{2, 2}, {2, 2}, {".....", ".....", "....."}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(show(draw_line(geo::line_pixels(c.from, c.to), 5, 3)), show(c.expected))
            << "(" << c.from.x << "," << c.from.y << ")-(" << c.to.x << "," << c.to.y << ")";
    }
}

TEST(GeometryLine, DashPatternsAlongThePixels) {
    struct Case {
        geo::DashStyle style;
        std::string expected;
    };
    // All runs are multiples of 3 pixels. Dot repeats after 6, the three dash styles after 24:
    // DashDot is 9 on, 6 off, 3 on, 6 off. Thirty pixels thus show a whole pattern and the start
    // of the next.
    std::vector<Case> cases = {
        {geo::DashStyle::Solid, std::string(30, '#')},
        {geo::DashStyle::Dot, "###---###---###---###---###---"},
        {geo::DashStyle::Dash, "##################------######"},
        {geo::DashStyle::DashDot, "#########------###------######"},
        {geo::DashStyle::DashDotDot, "#########---###---###---######"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(draw_line(geo::line_pixels({0, 0}, {30, 0}, c.style), 30, 1)[0], c.expected)
            << "style " << int(c.style);
    }
}

TEST(GeometryLine, PolylineCarriesDashPhaseAndSkipsFinalPoint) {
    // The pattern does not restart at the corner. The first segment uses three drawn pixels and
    // one gap, so the second begins with the two gaps still due, at (4,0) and (4,1). The corner
    // appears once, as the first pixel of the second segment.
    std::vector<geo::Point> path = {{0, 0}, {4, 0}, {4, 4}};
    EXPECT_GRID(draw_line(geo::polyline_pixels(path, false, geo::DashStyle::Dot), 5, 5),
                "###--", "....-", "....#", "....#", ".....");
    std::vector<geo::Point> square = {{0, 0}, {3, 0}, {3, 3}, {0, 3}};
    EXPECT_GRID(draw_line(geo::polyline_pixels(square, true, geo::DashStyle::Solid), 4, 4),
                "####", "#..#", "#..#", "####");
}

TEST(GeometryLine, ClippedLineKeepsThePixelsAndDashesOfTheWholeLine) {
    std::mt19937 random(3);
    std::uniform_int_distribution<int> coordinate(-30, 30);
    for (int round = 0; round < 500; ++round) {
        geo::Point a{coordinate(random), coordinate(random)};
        geo::Point b{coordinate(random), coordinate(random)};
        // The corners are not sorted, so some clips are reversed and hold no pixel. The expected
        // list is then empty, and the dash phase must still advance.
        geo::Rect clip{coordinate(random), coordinate(random), coordinate(random), coordinate(random)};
        auto style = static_cast<geo::DashStyle>(round % 5);
        bool include_last = round % 3 == 0;
        std::vector<geo::LinePixel> whole, clipped, expected;
        // Both phases start at the same step, often in the middle of a dash, so that the two calls
        // can be compared.
        geo::DashPhase whole_phase{round % 7}, clipped_phase{round % 7};
        geo::line_pixels(a, b, style, whole_phase, whole, include_last);
        geo::line_pixels(a, b, style, clipped_phase, clipped, include_last, clip);
        for (const geo::LinePixel& p : whole) {
            if (p.x >= clip.left && p.x < clip.right && p.y >= clip.top && p.y < clip.bottom) expected.push_back(p);
        }
        // Sizes are compared first, since the loop below indexes both lists by the length of the
        // expected one.
        ASSERT_EQ(clipped.size(), expected.size()) << "round " << round;
        for (size_t i = 0; i < expected.size(); ++i) {
            ASSERT_TRUE(clipped[i].x == expected[i].x && clipped[i].y == expected[i].y &&
                        clipped[i].drawn == expected[i].drawn)
                << "round " << round << " pixel " << i;
        }
        // The clipped call must also count the pixels it left out, or the next segment of a
        // polyline would begin at the wrong place in the pattern.
        EXPECT_EQ(clipped_phase.step, whole_phase.step);
    }
}

// Width 5 reaches two pixels either way from row 3, so rows 1..5 are covered. The caps carry the
// middle row from 2 - 2 = 0 to 7 + 2 = 9. Unlike a one pixel line, the end point is covered.
TEST(GeometryWidePen, RoundCappedSegment) {
    EXPECT_GRID(draw_spans(geo::wide_polyline(std::vector<geo::Point>{{2, 3}, {7, 3}}, 5, false), 10, 7),
                "..........", ".########.", "##########", "##########", "##########", ".########.", "..........");
}

// An even width has no middle row: width 2 on y = 3 takes rows 2 and 3, the extra one above. A
// path of a single point still gives a dot, and at width 3 it is a full 3 x 3 square.
TEST(GeometryWidePen, EvenWidthCoversThatManyRows) {
    geo::Spans spans = geo::wide_polyline(std::vector<geo::Point>{{0, 3}, {20, 3}}, 2, false);
    EXPECT_EQ(spans.front().y, 2);
    EXPECT_EQ(spans.back().y, 3);
    geo::Spans dot = geo::wide_polyline(std::vector<geo::Point>{{3, 3}}, 3, false);
    EXPECT_GRID(draw_spans(dot, 6, 6), "......", "......", "..###.", "..###.", "..###.", "......");
}

TEST(GeometryArcs, PieQuarterCounterClockwise) {
    // From the radial towards 3 o'clock round to 12 o'clock: the top-right quarter.
    EXPECT_GRID(draw(geo::pie({0, 0, 9, 9}, {9, 4}, {4, 0}, 1), 9, 9),
                "....###..",
                "....#oo#.",
                "....#ooo#",
                "....#ooo#",
                "....#####",
                ".........",
                ".........",
                ".........",
                ".........");
}

// The arc ends include the pixels on both radials, so (4,0) belongs to the quarter and to the
// remaining three quarters alike.
TEST(GeometryArcs, ArcIsThePieOutlineWithoutRadii) {
    geo::Spans arc = geo::arc({0, 0, 9, 9}, {9, 4}, {4, 0}, 1);
    EXPECT_GRID(draw_spans(arc, 9, 9),
                "....###..", ".......#.", "........#", "........#", "........#",
                ".........", ".........", ".........", ".........");
    // The other way round covers the other three quarters.
    Grid rest = draw_spans(geo::arc({0, 0, 9, 9}, {4, 0}, {9, 4}, 1), 9, 9);
    EXPECT_EQ(rest[8], "..#####..");
    EXPECT_EQ(rest[0], "..###....");
}

// The points only give directions from the centre and need not lie on the ellipse: {4, 9} is below
// its last row, 8. The cutting line itself is part of the outline and closes the brush.
TEST(GeometryArcs, ChordCutsAlongTheLineBetweenTheEnds) {
    // Start at 12 o'clock, end at 6 o'clock: counter-clockwise is the left half.
    EXPECT_GRID(draw(geo::chord({0, 0, 9, 9}, {4, 0}, {4, 9}, 1), 9, 9),
                "..###....", ".#oo#....", "#ooo#....", "#ooo#....", "#ooo#....", "#ooo#....", "#ooo#....",
                ".#oo#....", "..###....");
    // From the top-right corner's radial to the bottom-left one: the upper-left half.
    EXPECT_GRID(draw(geo::chord({0, 0, 10, 8}, {10, 0}, {0, 8}, 1), 10, 8),
                "...####...", ".##oooo##.", "#oooooo#..", "#oooo##...", "#ooo#.....", "#oo#......", ".##.......",
                "..........");
}

TEST(GeometryArcs, PieWithoutPenFillsTheSmallerEllipse) {
    EXPECT_GRID(draw(geo::pie({0, 0, 9, 9}, {9, 4}, {4, 0}, 0), 9, 9),
                "....oo...", "....ooo..", "....oooo.", "....oooo.", ".........", ".........", ".........",
                ".........", ".........");
}

// Equal radials count as a full turn, not an empty one, and no radius is drawn.
TEST(GeometryArcs, EqualRadialsDrawTheWholeEllipse) {
    geo::ShapeSpans whole = geo::pie({0, 0, 8, 8}, {8, 4}, {8, 4}, 1);
    EXPECT_EQ(show(draw(whole, 8, 8)), show(draw(geo::ellipse({0, 0, 8, 8}, 1), 8, 8)));
}

TEST(GeometryProperties, HugeShapesCostOnlyTheirClippedPart) {
    const geo::Rect clip{0, 0, 4, 3};
    // This fits an int, but the box is 4000000000 wide, which does not, so sizes and distances
    // must be computed in a wider type. The clip lies near the centre, where the ellipse shows
    // brush only.
    const int far = 2000000000;
    EXPECT_GRID(draw(geo::ellipse({-far, -far, far, far}, 1, clip), 4, 3), "oooo", "oooo", "oooo");
    // The bottom-right quarter, its radii along row 0 and column 0.
    EXPECT_GRID(draw(geo::pie({-far, -far, far, far}, {0, far}, {far, 0}, 1, clip), 4, 3), "####", "#ooo", "#ooo");
    std::vector<geo::Point> huge = {{-far, -far}, {far, -far}, {far, far}, {-far, far}};
    EXPECT_GRID(draw_spans(geo::fill_polygon(huge, {}, geo::FillMode::Winding, clip), 4, 3), "####", "####", "####");
    EXPECT_GRID(draw_spans(geo::wide_polyline(std::vector<geo::Point>{{-far, 1}, {far, 1}}, 3, false, clip), 4, 3),
                "####", "####", "####");
}

TEST(GeometryProperties, RandomShapesGiveSortedDisjointSpans) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-20, 60);
    for (int round = 0; round < 200; ++round) {
        // Corners are drawn independently, so boxes may be reversed or empty, and spans must come
        // out ordered for those as well.
        geo::Rect box{coordinate(random), coordinate(random), coordinate(random), coordinate(random)};
        geo::Point a{coordinate(random), coordinate(random)};
        geo::Point b{coordinate(random), coordinate(random)};
        int pen = round % 4;
        for (const geo::ShapeSpans& shape : {geo::rectangle(box, pen), geo::ellipse(box, pen),
                                             geo::round_rect(box, 9, 5, pen), geo::pie(box, a, b, pen),
                                             geo::chord(box, a, b, pen)}) {
            // Fill and outline are checked as separate lists; nothing is required of one against
            // the other.
            expect_well_formed(shape.fill);
            expect_well_formed(shape.outline);
        }
        expect_well_formed(geo::arc(box, a, b, pen));
        std::vector<geo::Point> points(3 + round % 9);
        for (geo::Point& p : points) p = {coordinate(random), coordinate(random)};
        expect_well_formed(geo::fill_polygon(points, {}, geo::FillMode::Alternate));
        expect_well_formed(geo::fill_polygon(points, {}, geo::FillMode::Winding));
        expect_well_formed(geo::wide_polyline(points, 1 + round % 7, round % 2 == 0));
        // The checks in expect_well_formed do not stop the test, so this ends it after the first
        // bad round instead of repeating failures for all 200.
        if (HasFailure()) break;
    }
}
