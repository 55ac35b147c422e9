// Icon files (type 1) holding one 8-bit image with its AND mask, and cursor files.
#pragma once

#include <cstdint>
#include <vector>

#include "palette_map.h"

namespace artgen {

// `indices` top-down, `transparent` marks the masked-out pixels.
std::vector<uint8_t> icon_file(const std::vector<uint8_t>& indices, int size, const art::Palette& palette,
                               uint8_t transparent);

// A cursor file (type 2) holding one monochrome image: dark pixels black, light ones
// white, `transparent` pixels masked out; the hot spot at (hot_x, hot_y).
std::vector<uint8_t> cursor_file(const std::vector<uint8_t>& indices, int size, const art::Palette& palette,
                                 uint8_t transparent, int hot_x, int hot_y);

}  // namespace artgen
