// Span lists: ordering and merging.
#include "gdi/geometry/geometry_internal.h"

namespace platform::geometry {

void normalize_spans(Spans& spans) {
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
        return a.y != b.y ? a.y < b.y : a.x_begin < b.x_begin;
    });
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
