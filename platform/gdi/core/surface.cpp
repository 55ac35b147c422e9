// Surface resizing: the overlapping part is kept, the rest starts black.
#include <cstring>

#include "gdi/core/surface.h"

namespace gdi {

void Surface::resize(int w, int h) {
    Surface resized(w, h, mono);
    for (int y = 0; y < std::min(height, resized.height); ++y)
        std::memcpy(resized.row(y), row(y), sizeof(uint32_t) * size_t(std::min(width, resized.width)));
    *this = std::move(resized);
}

}  // namespace gdi
