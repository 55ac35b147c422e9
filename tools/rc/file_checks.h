// Checks and normal forms of the files a script pulls in: bitmaps, metafiles, sounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "script.h"

namespace file_checks {

struct PackedDib {
    std::vector<uint8_t> bytes;  // 40-byte header, colour table, bits
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bits = 0;
    uint32_t colours = 0;        // entries in the colour table
};

// A bitmap file (or a packed DIB) in packed form: header, colour table, then the bits
// with nothing between. Fails naming `where` unless it is an uncompressed bitmap with a
// 40-byte header whose bits lie inside the file; `want_bits` 0 accepts any depth.
PackedDib packed_dib(const script::Location& where, const std::vector<uint8_t>& file, uint16_t want_bits);
// The bitmap file image of a packed DIB: the 14-byte file header in front.
std::vector<uint8_t> bitmap_file(const PackedDib& dib);

void check_metafile(const script::Location& where, const std::vector<uint8_t>& file);
void check_wave(const script::Location& where, const std::vector<uint8_t>& file);

}  // namespace file_checks
