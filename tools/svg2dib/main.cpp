// velk_svg2dib IN.svg OUT.bmp WIDTH HEIGHT --palette PALETTE.txt [--transparent INDEX] [--rle]
// Renders SVG artwork and maps it onto the master palette. Transparent areas take the
// given index (default 253, the sprites' transparent colour); the reserved indices
// (252-254) are never chosen for drawn pixels, so transparency stays exact.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bmp_writer.h"
#include "palette_map.h"
#include "raster.h"

int main(int argc, char** argv) {
    if (argc < 7) {
        std::fprintf(stderr, "usage: velk_svg2dib IN.svg OUT.bmp WIDTH HEIGHT --palette FILE [--transparent N] [--rle]\n");
        return 2;
    }
    std::string palette_path;
    int transparent = 253;
    bool rle = false;
    for (int i = 5; i < argc; ++i) {
        std::string option = argv[i];
        if (option == "--palette" && i + 1 < argc) palette_path = argv[++i];
        else if (option == "--transparent" && i + 1 < argc) transparent = std::atoi(argv[++i]);
        else if (option == "--rle") rle = true;
        else {
            std::fprintf(stderr, "velk_svg2dib: unknown option %s\n", option.c_str());
            return 2;
        }
    }
    int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192 || transparent < 0 || transparent > 255) {
        std::fprintf(stderr, "velk_svg2dib: impossible size or transparent index\n");
        return 2;
    }
    art::Palette palette;
    std::string error = art::read_palette(palette_path, &palette);
    art::Pixels pixels;
    if (error.empty()) error = art::render_svg(argv[1], width, height, &pixels);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<uint8_t> indices = art::map_to_palette(pixels, palette, uint8_t(transparent), {252, 253, 254});
    std::vector<uint8_t> file = art::bmp_file(indices, width, height, palette, rle);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    if (!out) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
