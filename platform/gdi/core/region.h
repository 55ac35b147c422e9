// Regions as banded rectangle lists: rows of equal top and bottom, sorted by top,
// then left, never overlapping, adjacent bands with the same columns merged.
#pragma once

#include <vector>

#include "gdi/core/surface.h"
#include "gdi/geometry/geometry.h"

namespace gdi {

enum class RegionOp { And = 1, Or = 2, Xor = 3, Diff = 4 };

class Region {
  public:
    Region() = default;
    explicit Region(const Rect& rect);
    static Region from_spans(const platform::geometry::Spans& spans);

    const std::vector<Rect>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    Rect box() const;
    bool contains(int x, int y) const;
    bool intersects(const Rect& rect) const;
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int complexity() const;
    void offset(int dx, int dy);
    Region combined(const Region& other, RegionOp op) const;
    bool operator==(const Region&) const = default;

  private:
    std::vector<Rect> rects_;
};

}  // namespace gdi
