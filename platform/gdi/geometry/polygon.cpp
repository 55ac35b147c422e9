// Polygon and PolyPolygon interiors: a scan line through the pixel centres of each row,
// exact integer crossings, ALTERNATE or WINDING, left edges in and right edges out.
#include <cstdint>

#include "gdi/geometry/geometry_internal.h"

namespace platform::geometry {
namespace {

// A non-horizontal edge, stored top to bottom; it crosses rows top .. bottom-1.
struct Edge {
    int64_t x_top = 0;
    int top = 0;
    int bottom = 0;
    int64_t dx = 0;
    int winding = 0;  // +1 drawn downwards, -1 upwards
};

int64_t floor_div(int64_t num, int64_t den) {  // den > 0
    return num >= 0 ? num / den : -((-num + den - 1) / den);
}

// An edge crossing the scan line: `x` is the first pixel of the row whose centre lies
// at or right of the edge, ceil(num / den) kept exactly as x * den - rest.
struct ActiveEdge {
    int x = 0;
    int64_t rest = 0;  // 0 <= rest < den
    int64_t den = 0;
    int64_t step_whole = 0;  // the per-row step of num, as step_whole * den + step_part
    int64_t step_part = 0;
    int bottom = 0;
    int winding = 0;

    // Starts the edge at row y (the crossing at y + 0.5, less half a pixel).
    static ActiveEdge at_row(const Edge& edge, int y) {
        ActiveEdge active;
        int64_t dy = edge.bottom - edge.top;
        active.den = 2 * dy;
        int64_t num = 2 * edge.x_top * dy + (2 * static_cast<int64_t>(y) + 1 - 2 * edge.top) * edge.dx - dy;
        int64_t ceiling = -floor_div(-num, active.den);
        active.x = static_cast<int>(ceiling);
        active.rest = ceiling * active.den - num;
        active.step_whole = floor_div(2 * edge.dx, active.den);
        active.step_part = 2 * edge.dx - active.step_whole * active.den;
        active.bottom = edge.bottom;
        active.winding = edge.winding;
        return active;
    }

    // Moves the crossing down one row without dividing.
    void next_row() {
        x += static_cast<int>(step_whole);
        int64_t over = step_part - rest;
        if (over > 0) {
            x += 1;
            rest = den - over;
        } else {
            rest = -over;
        }
    }
};

std::vector<Edge> collect_edges(std::span<const Point> points, std::span<const int> counts) {
    std::vector<Edge> edges;
    edges.reserve(points.size());
    auto add_figure = [&](size_t first, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            Point a = detail::clamp_point(points[first + i]);
            Point b = detail::clamp_point(points[first + (i + 1) % count]);
            if (a.y == b.y) continue;
            bool down = b.y > a.y;
            Point top = down ? a : b;
            Point bottom = down ? b : a;
            edges.push_back({top.x, top.y, bottom.y, int64_t(bottom.x) - top.x, down ? 1 : -1});
        }
    };
    if (counts.empty()) {
        add_figure(0, points.size());
        return edges;
    }
    size_t first = 0;
    for (int count : counts) {
        if (count <= 0) continue;
        size_t take = std::min(static_cast<size_t>(count), points.size() - first);
        if (take >= 2) add_figure(first, take);
        first += take;
        if (first >= points.size()) break;
    }
    return edges;
}

// Spans of one row from its active edges, sorted by crossing.
void emit_row(int y, const std::vector<ActiveEdge>& crossings, FillMode mode, Spans& out, const Rect& clip) {
    int winding = 0;
    int begin = 0;
    for (const ActiveEdge& crossing : crossings) {
        bool was_inside = mode == FillMode::Winding ? winding != 0 : (winding & 1) != 0;
        winding += mode == FillMode::Winding ? crossing.winding : 1;
        bool inside = mode == FillMode::Winding ? winding != 0 : (winding & 1) != 0;
        if (!was_inside && inside) begin = crossing.x;
        if (was_inside && !inside) {
            if (!out.empty() && out.back().y == y && out.back().x_end >= begin) {
                out.back().x_end = std::max(out.back().x_end, std::min(crossing.x, clip.right));
            } else {
                detail::push_span(out, y, begin, crossing.x, clip);
            }
        }
    }
}

// Insertion sort: from one row to the next the crossings barely change order.
void sort_by_crossing(std::vector<ActiveEdge>& active) {
    for (size_t i = 1; i < active.size(); ++i) {
        ActiveEdge moving = active[i];
        size_t j = i;
        while (j > 0 && active[j - 1].x > moving.x) {
            active[j] = active[j - 1];
            --j;
        }
        active[j] = moving;
    }
}

}  // namespace

Spans fill_polygon(std::span<const Point> points, std::span<const int> counts, FillMode mode, const Rect& clip) {
    Spans out;
    std::vector<Edge> edges = collect_edges(points, counts);
    if (edges.empty()) return out;
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.top < b.top; });
    int last = edges.front().bottom;
    for (const Edge& edge : edges) last = std::max(last, edge.bottom);
    int first_row = std::max(edges.front().top, clip.top);
    int end_row = std::min(last, clip.bottom);

    std::vector<ActiveEdge> active;
    size_t next = 0;
    for (int y = first_row; y < end_row; ++y) {
        while (next < edges.size() && edges[next].top <= y) {
            if (edges[next].bottom > y) active.push_back(ActiveEdge::at_row(edges[next], y));
            ++next;
        }
        sort_by_crossing(active);
        emit_row(y, active, mode, out, clip);
        std::erase_if(active, [y](const ActiveEdge& edge) { return edge.bottom <= y + 1; });
        for (ActiveEdge& edge : active) edge.next_row();
    }
    return out;
}

}  // namespace platform::geometry
