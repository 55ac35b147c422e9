// Renders SVG artwork to 32-bit pixels with librsvg.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;  // premultiplied, as cairo stores it
};

// Renders `svg_path` scaled to width x height; an empty error on success.
std::string render_svg(const std::string& svg_path, int width, int height, Pixels* out);

// The same for SVG text held in memory; `label` names it in error messages.
std::string render_svg_text(const std::string& svg_text, const std::string& label, int width, int height,
                            Pixels* out);

}  // namespace art
