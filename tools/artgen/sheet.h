// Contact sheets: rows of 8-bit pictures laid out on one PNG, for looking at the art.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "palette_map.h"

namespace artgen {

struct Picture {
    std::vector<uint8_t> indices;  // top-down
    int width = 0;
    int height = 0;
};

// Writes the rows (each a list of pictures) side by side on a checked grey ground, at
// `zoom` times their size, `gap` pixels apart; transparent-index pixels show the ground.
std::string write_sheet(const std::string& path, const std::vector<std::vector<Picture>>& rows,
                        const art::Palette& palette, int zoom, int gap);

}  // namespace artgen
