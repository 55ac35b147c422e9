// 8-bit bitmap files (BI_RGB or BI_RLE8) with the full palette as colour table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "palette_map.h"

namespace art {

std::vector<uint8_t> bmp_file(const std::vector<uint8_t>& indices, int width, int height, const Palette& palette,
                              bool rle8);
std::vector<uint8_t> rle8_encode(const std::vector<uint8_t>& indices, int width, int height);

}  // namespace art
