// Span lists: ordering and merging.
#include <cstdint>

#include "gdi/geometry/geometry_internal.h"

namespace platform::geometry {
namespace {

bool before(const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x_begin < b.x_begin; }

// Rows with more spans than this are sorted by std::sort, fewer by insertion.
constexpr size_t kFewSpans = 16;

void sort_row(Spans::iterator first, Spans::iterator last) {
    if (size_t(last - first) > kFewSpans) {
        std::sort(first, last, before);
        return;
    }
    for (auto moving = first; moving != last; ++moving) {
        Span span = *moving;
        auto hole = moving;
        for (; hole != first && before(span, *(hole - 1)); --hole) *hole = *(hole - 1);
        *hole = span;
    }
}

// Shapes give many spans over a compact range of rows, often row by row from several
// strokes: a counting pass over the rows orders them in linear time, where a general
// sort of millions of nearly ordered spans would take seconds.
void sort_spans(Spans& spans) {
    if (std::is_sorted(spans.begin(), spans.end(), before)) return;
    auto [low, high] = std::minmax_element(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
        return a.y < b.y;
    });
    int64_t first_row = low->y;
    int64_t rows = int64_t(high->y) - first_row + 1;
    if (rows > 4 * int64_t(spans.size())) {
        std::sort(spans.begin(), spans.end(), before);
        return;
    }
    std::vector<size_t> row_start(size_t(rows) + 1, 0);
    for (const Span& span : spans) ++row_start[size_t(span.y - first_row) + 1];
    for (size_t row = 1; row < row_start.size(); ++row) row_start[row] += row_start[row - 1];
    Spans sorted(spans.size());
    std::vector<size_t> next(row_start.begin(), row_start.end() - 1);
    for (const Span& span : spans) sorted[next[size_t(span.y - first_row)]++] = span;
    for (size_t row = 0; row + 1 < row_start.size(); ++row) {
        sort_row(sorted.begin() + std::ptrdiff_t(row_start[row]), sorted.begin() + std::ptrdiff_t(row_start[row + 1]));
    }
    spans = std::move(sorted);
}

}  // namespace

void normalize_spans(Spans& spans) {
    sort_spans(spans);
    size_t kept = 0;
    for (const Span& span : spans) {
        if (span.x_begin >= span.x_end) continue;
        if (kept > 0 && spans[kept - 1].y == span.y && span.x_begin <= spans[kept - 1].x_end) {
            spans[kept - 1].x_end = std::max(spans[kept - 1].x_end, span.x_end);
        } else {
            spans[kept++] = span;
        }
    }
    spans.resize(kept);
}

}  // namespace platform::geometry
