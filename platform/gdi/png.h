// PNG files of 32-bit pixels (0x00RRGGBB), through libpng: screen snapshots, printed
// pages and test fixtures.
#pragma once

#include <cstdint>
#include <vector>

// Writes an 8-bit RGB PNG. stride is in pixels.
bool write_png(const char* path, const uint32_t* pixels, int width, int height, int stride);

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // width * height, 0x00RRGGBB, alpha dropped
};

// Reads any PNG libpng understands; false for a missing or corrupt file.
bool read_png(const char* path, PngImage& image);
