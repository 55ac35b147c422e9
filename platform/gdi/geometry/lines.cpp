// Thin lines: Bresenham steps along the major axis, the last pixel left out, and the
// cosmetic dash patterns laid along the pixels.
#include <array>
#include <cstdint>
#include <cstdlib>

#include "gdi/geometry/geometry_internal.h"

namespace platform::geometry {
namespace {

// Run lengths of each pattern, alternately drawn and skipped, starting with drawn.
struct DashPattern {
    std::array<uint8_t, 6> runs{};
    int count = 0;
    int length = 0;
};

constexpr DashPattern make_pattern(std::initializer_list<uint8_t> runs) {
    DashPattern pattern;
    for (uint8_t run : runs) {
        pattern.runs[pattern.count++] = run;
        pattern.length += run;
    }
    return pattern;
}

constexpr std::array<DashPattern, 5> kPatterns = {
    make_pattern({1}),                       // solid (never consulted)
    make_pattern({18, 6}),                   // dash
    make_pattern({3, 3}),                    // dot
    make_pattern({9, 6, 3, 6}),              // dash dot
    make_pattern({9, 3, 3, 3, 3, 3}),        // dash dot dot
};

// Whether step `step` of a pattern falls on a drawn run.
bool drawn_at(const DashPattern& pattern, int step) {
    int position = step % pattern.length;
    for (int run = 0; run < pattern.count; ++run) {
        if (position < pattern.runs[run]) return run % 2 == 0;
        position -= pattern.runs[run];
    }
    return true;
}

}  // namespace

namespace {

// One thin line as Bresenham walks it: `major` steps along the major axis; before step
// i the minor axis has moved floor((2 minor i + major - 1) / (2 major)) times, which
// lets a clipped line start anywhere along its length.
struct LineWalk {
    using Wide = __int128;

    Point from;
    int major_step = 0;  // +1 / -1 along the major axis
    int minor_step = 0;
    bool x_major = true;
    int64_t major = 0;
    int64_t minor = 0;

    LineWalk(Point a, Point b) : from(a) {
        int64_t dx = std::abs(int64_t(b.x) - a.x);
        int64_t dy = std::abs(int64_t(b.y) - a.y);
        x_major = dx >= dy;
        major = x_major ? dx : dy;
        minor = x_major ? dy : dx;
        int sx = b.x >= a.x ? 1 : -1;
        int sy = b.y >= a.y ? 1 : -1;
        major_step = x_major ? sx : sy;
        minor_step = x_major ? sy : sx;
    }
    // Lines may run between any two int coordinates, so 2 * minor * i needs more than
    // 64 bits; the results themselves are small (a move count, an error within 2 major).
    int64_t minor_moves(int64_t i) const {
        if (major == 0) return 0;
        return static_cast<int64_t>((Wide(2) * minor * i + major - 1) / (Wide(2) * major));
    }
    int64_t error_before(int64_t i) const {
        return static_cast<int64_t>(Wide(2) * minor * (i + 1) - major - Wide(2) * major * minor_moves(i));
    }
    int major_start() const { return x_major ? from.x : from.y; }
    int minor_start() const { return x_major ? from.y : from.x; }
};

// Steps [first, last) of `steps` whose major coordinate lies in [lo, hi).
void limit_major(const LineWalk& walk, int lo, int hi, int64_t& first, int64_t& last) {
    int64_t start = walk.major_start();
    int64_t a = walk.major_step > 0 ? lo - start : start - (hi - 1);
    int64_t b = walk.major_step > 0 ? hi - start : start - lo + 1;
    first = std::max(first, a);
    last = std::min(last, b);
}

// The first step at or after `from_step` whose minor moves reach `moves` (moves only grow).
int64_t first_step_with_moves(const LineWalk& walk, int64_t moves, int64_t from_step, int64_t to_step) {
    int64_t lo = from_step;
    int64_t hi = to_step;
    while (lo < hi) {
        int64_t mid = lo + (hi - lo) / 2;
        if (walk.minor_moves(mid) >= moves) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return lo;
}

// Narrows [first, last) to the steps whose minor coordinate lies in [lo, hi).
void limit_minor(const LineWalk& walk, int lo, int hi, int64_t& first, int64_t& last) {
    int64_t start = walk.minor_start();
    int64_t need_lo = walk.minor_step > 0 ? lo - start : start - (hi - 1);  // moves needed to enter
    int64_t need_hi = walk.minor_step > 0 ? hi - start : start - lo + 1;    // moves that leave
    if (first >= last) return;
    int64_t enter = need_lo <= 0 ? first : first_step_with_moves(walk, need_lo, first, last);
    int64_t leave = need_hi <= 0 ? first : first_step_with_moves(walk, need_hi, first, last);
    first = std::max(first, enter);
    last = std::min(last, leave);
}

}  // namespace

void line_pixels(Point from, Point to, DashStyle style, DashPhase& phase, std::vector<LinePixel>& out,
                 bool include_last, const Rect& clip) {
    const LineWalk walk(from, to);
    const int64_t steps = walk.major + (include_last ? 1 : 0);
    const bool dashed = style != DashStyle::Solid && static_cast<size_t>(style) < kPatterns.size();
    const DashPattern& pattern = kPatterns[dashed ? static_cast<size_t>(style) : 0];

    int64_t first = 0;
    int64_t last = steps;
    limit_major(walk, walk.x_major ? clip.left : clip.top, walk.x_major ? clip.right : clip.bottom, first, last);
    limit_minor(walk, walk.x_major ? clip.top : clip.left, walk.x_major ? clip.bottom : clip.right, first, last);

    if (first < last) {
        out.reserve(out.size() + static_cast<size_t>(last - first));
        int major_at = static_cast<int>(walk.major_start() + walk.major_step * first);
        int minor_at = static_cast<int>(walk.minor_start() + walk.minor_step * walk.minor_moves(first));
        int64_t error = walk.error_before(first);
        for (int64_t i = first; i < last; ++i) {
            bool drawn = !dashed || drawn_at(pattern, static_cast<int>((phase.step + i) % pattern.length));
            out.push_back(walk.x_major ? LinePixel{major_at, minor_at, drawn} : LinePixel{minor_at, major_at, drawn});
            if (error > 0) {
                minor_at += walk.minor_step;
                error -= 2 * walk.major;
            }
            error += 2 * walk.minor;
            major_at += walk.major_step;
        }
    }
    if (dashed) phase.step = static_cast<int>((phase.step + steps) % pattern.length);
}

std::vector<LinePixel> line_pixels(Point from, Point to, DashStyle style) {
    std::vector<LinePixel> out;
    DashPhase phase;
    line_pixels(from, to, style, phase, out);
    return out;
}

std::vector<LinePixel> polyline_pixels(std::span<const Point> points, bool closed, DashStyle style,
                                       const Rect& clip) {
    std::vector<LinePixel> out;
    DashPhase phase;
    for (size_t i = 1; i < points.size(); ++i) line_pixels(points[i - 1], points[i], style, phase, out, false, clip);
    if (closed && points.size() > 1) line_pixels(points.back(), points.front(), style, phase, out, false, clip);
    return out;
}

}  // namespace platform::geometry
