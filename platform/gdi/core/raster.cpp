// Algebraic normal forms of the raster operations, derived from their truth tables.
#include "gdi/core/raster.h"

#include <array>

namespace gdi {
namespace {

// Truth table -> XOR-of-AND-terms coefficients (the Moebius transform over GF(2)).
uint8_t normal_form(uint8_t truth, int variables) {
    uint8_t anf = truth;
    for (int v = 0; v < variables; ++v)
        for (int k = 0; k < (1 << variables); ++k)
            if (k & (1 << v))
                if (anf & (1 << (k ^ (1 << v)))) anf ^= uint8_t(1 << k);
    return anf;
}

uint32_t all_or_none(uint8_t bits, int k) { return (bits >> k) & 1 ? 0xFFFFFFFFu : 0; }

struct Rop2Table {
    std::array<uint8_t, 17> anf{};  // bit 0: constant, 1: d, 2: p, 3: p&d
    Rop2Table() {
        for (int r = 1; r <= 16; ++r) anf[r] = normal_form(uint8_t(r - 1), 2);
    }
};

}  // namespace

RopMasks rop2_masks(int rop2, uint32_t pen) {
    static const Rop2Table table;
    uint8_t a = table.anf[(rop2 >= 1 && rop2 <= 16) ? rop2 : 13];
    return {all_or_none(a, 1) ^ (all_or_none(a, 3) & pen), all_or_none(a, 0) ^ (all_or_none(a, 2) & pen)};
}

Rop3::Rop3(uint8_t index) : index_(index) {
    uint8_t anf = normal_form(index, 3);
    for (int k = 0; k < 8; ++k) coefficients_[k] = all_or_none(anf, k);
}

}  // namespace gdi
