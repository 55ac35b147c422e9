// Raster operations. Every operation is written as dst = (dst & and) ^ xor, the two
// masks built from the operation's algebraic normal form (the XOR of AND terms that
// its truth table reduces to) and from the pen, pattern and source values.
#pragma once

#include <algorithm>
#include <cstdint>

#include "gdi/core/region.h"

namespace gdi {

// dst = (dst & and_mask) ^ xor_mask
struct RopMasks {
    uint32_t and_mask;
    uint32_t xor_mask;
    uint32_t apply(uint32_t d) const { return ((d & and_mask) ^ xor_mask) & 0xFFFFFF; }
};

// The 16 binary operations of SetROP2 for one pen (or brush) value.
RopMasks rop2_masks(int rop2, uint32_t pen);

// A ternary operation (BitBlt's dwRop) by its index byte; bit (p<<2 | s<<1 | d) of
// the index is the result for pattern p, source s, destination d.
class Rop3 {
  public:
    explicit Rop3(uint8_t index);
    static Rop3 from_code(uint32_t rop) { return Rop3(uint8_t(rop >> 16)); }

    uint8_t index() const { return index_; }
    bool uses_source() const { return ((index_ >> 2) & 0x33) != (index_ & 0x33); }
    bool uses_pattern() const { return (index_ >> 4) != (index_ & 0x0F); }
    bool uses_dest() const { return ((index_ >> 1) & 0x55) != (index_ & 0x55); }

    RopMasks masks(uint32_t p, uint32_t s) const {
        const uint32_t* c = coefficients_;
        uint32_t ps = p & s;
        return {c[1] ^ (c[3] & s) ^ (c[5] & p) ^ (c[7] & ps), c[0] ^ (c[2] & s) ^ (c[4] & p) ^ (c[6] & ps)};
    }
    uint32_t apply(uint32_t p, uint32_t s, uint32_t d) const { return masks(p, s).apply(d); }

  private:
    uint8_t index_;
    uint32_t coefficients_[8];  // all ones where the term is present
};

// Calls fn(x_begin, x_end) for the parts of row y, columns [x0, x1), inside `clip`.
template <class Fn>
void for_each_clipped_span(const Region& clip, int y, int x0, int x1, Fn&& fn) {
    const auto& rects = clip.rects();
    auto it = std::partition_point(rects.begin(), rects.end(), [y](const Rect& r) { return r.bottom <= y; });
    for (; it != rects.end() && it->top <= y; ++it) {
        int a = std::max(x0, it->left), b = std::min(x1, it->right);
        if (a < b) fn(a, b);
    }
}

// Calls fn(Rect) for the parts of `box` inside `clip`.
template <class Fn>
void for_each_clipped_rect(const Region& clip, const Rect& box, Fn&& fn) {
    for (const Rect& r : clip.rects()) {
        if (r.top >= box.bottom) break;
        Rect part = r.intersected(box);
        if (!part.empty()) fn(part);
    }
}

}  // namespace gdi
