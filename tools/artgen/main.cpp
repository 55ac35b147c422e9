// velk_artgen MANIFEST PALETTE.txt OUTDIR      builds the artwork named by the manifest
// velk_artgen --check OUTDIR                   checks the built artwork
//
// The manifest names every picture the product libraries and albums hold, with its
// SVG source (relative to the manifest's folder), size and kind. Generated: OUTDIR/art/
// (bitmaps, metafiles, icons), OUTDIR/<lib>_art.rc (the resource lines of each product
// library), OUTDIR/<album>.album (album lists), OUTDIR/sheets/*.png (contact sheets) and
// OUTDIR/art/manifest.txt (what was built, for the check).
#include <cstdio>
#include <string>

#include "generator.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--check") {
        std::string error = artgen::check_output(argv[2]);
        if (!error.empty()) {
            std::fprintf(stderr, "velk_artgen: %s\n", error.c_str());
            return 1;
        }
        std::printf("velk_artgen: the artwork passes its checks\n");
        return 0;
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: velk_artgen MANIFEST PALETTE.txt OUTDIR | velk_artgen --check OUTDIR\n");
        return 2;
    }
    std::string error = artgen::generate(argv[1], argv[2], argv[3]);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
