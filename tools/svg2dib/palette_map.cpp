#include "palette_map.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_map>

namespace art {

std::string read_palette(const std::string& path, Palette* palette) {
    std::ifstream in(path);
    if (!in) return path + ": cannot be read";
    std::array<bool, 256> seen{};
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int index, red, green, blue;
        if (!(fields >> index >> red >> green >> blue) || index < 0 || index > 255)
            return path + ":" + std::to_string(number) + ": expected: index red green blue";
        (*palette)[index] = {uint8_t(red), uint8_t(green), uint8_t(blue)};
        seen[index] = true;
    }
    for (int i = 0; i < 256; ++i)
        if (!seen[i]) return path + ": index " + std::to_string(i) + " is missing";
    return "";
}

uint8_t nearest_index(const Palette& palette, Rgb colour, const std::vector<uint8_t>& excluded) {
    int best = -1;
    long best_distance = 0;
    for (int i = 0; i < 256; ++i) {
        if (std::find(excluded.begin(), excluded.end(), uint8_t(i)) != excluded.end()) continue;
        // Weighted distance: the eye is most sensitive to green, least to blue.
        long dr = long(palette[i].red) - colour.red, dg = long(palette[i].green) - colour.green,
             db = long(palette[i].blue) - colour.blue;
        long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (best < 0 || distance < best_distance) best = i, best_distance = distance;
    }
    return uint8_t(best < 0 ? 0 : best);
}

std::vector<uint8_t> map_to_palette(const Pixels& pixels, const Palette& palette, uint8_t transparent_index,
                                    const std::vector<uint8_t>& reserved) {
    std::vector<uint8_t> indices(pixels.argb.size());
    std::unordered_map<uint32_t, uint8_t> cache;
    for (size_t i = 0; i < pixels.argb.size(); ++i) {
        uint32_t argb = pixels.argb[i];
        uint32_t alpha = argb >> 24;
        if (alpha < 128) {
            indices[i] = transparent_index;
            continue;
        }
        auto found = cache.find(argb);
        if (found != cache.end()) {
            indices[i] = found->second;
            continue;
        }
        auto channel = [&](int shift) { return uint8_t(std::min<uint32_t>(255, ((argb >> shift) & 0xFF) * 255 / alpha)); };
        uint8_t index = nearest_index(palette, {channel(16), channel(8), channel(0)}, reserved);
        cache.emplace(argb, index);
        indices[i] = index;
    }
    return indices;
}

}  // namespace art
