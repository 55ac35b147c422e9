// velk_palette PALETTE.txt OUT.bmp: writes a 16 x 16 8-bit bitmap whose colour table is
// the palette and whose pixel i has index i. The program builds its palettes from it.
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "byteorder.h"

namespace {

struct Colour {
    int red = -1, green = -1, blue = -1;
};

// Reads "index red green blue [comment]" lines; every index 0-255 exactly once.
bool read_palette(const char* path, std::array<Colour, 256>& palette, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = std::string(path) + ": cannot be read";
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int index, red, green, blue;
        auto where = std::string(path) + ":" + std::to_string(number) + ": ";
        if (!(fields >> index >> red >> green >> blue) || index < 0 || index > 255 || red < 0 || red > 255 ||
            green < 0 || green > 255 || blue < 0 || blue > 255) {
            error = where + "expected: index red green blue, each 0-255";
            return false;
        }
        if (palette[index].red >= 0) {
            error = where + "index " + std::to_string(index) + " given twice";
            return false;
        }
        palette[index] = {red, green, blue};
    }
    for (int i = 0; i < 256; ++i) {
        if (palette[i].red < 0) {
            error = std::string(path) + ": index " + std::to_string(i) + " is missing";
            return false;
        }
    }
    return true;
}

std::vector<uint8_t> palette_bitmap(const std::array<Colour, 256>& palette) {
    constexpr uint32_t kBitsOffset = 14 + 40 + 1024;
    std::vector<uint8_t> file(kBitsOffset + 256, 0);
    uint8_t* p = file.data();
    p[0] = 'B', p[1] = 'M';
    byteorder::put_u32(p + 2, uint32_t(file.size()));
    byteorder::put_u32(p + 10, kBitsOffset);
    uint8_t* info = p + 14;
    byteorder::put_u32(info + 0, 40);
    byteorder::put_i32(info + 4, 16);
    byteorder::put_i32(info + 8, 16);
    byteorder::put_u16(info + 12, 1);
    byteorder::put_u16(info + 14, 8);
    byteorder::put_u32(info + 20, 256);
    byteorder::put_u32(info + 32, 256);
    for (int i = 0; i < 256; ++i) {
        uint8_t* quad = info + 40 + 4 * i;
        quad[0] = uint8_t(palette[i].blue), quad[1] = uint8_t(palette[i].green), quad[2] = uint8_t(palette[i].red);
    }
    // Rows are stored bottom-up: the top row holds indices 0-15.
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column) p[kBitsOffset + (15 - row) * 16 + column] = uint8_t(row * 16 + column);
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: velk_palette PALETTE.txt OUT.bmp\n");
        return 2;
    }
    std::array<Colour, 256> palette;
    std::string error;
    if (!read_palette(argv[1], palette, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<uint8_t> bitmap = palette_bitmap(palette);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bitmap.data()), std::streamsize(bitmap.size()));
    if (!out) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
