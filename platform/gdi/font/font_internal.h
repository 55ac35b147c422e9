// Pieces of the font engine shared by its source files; not for callers.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gdi/font/font_engine.h"

namespace platform::font::detail {

// The FreeType library, shared by every open face so that it outlives them.
using Library = std::shared_ptr<FT_LibraryRec_>;
Library freetype_library();

// The file fontconfig chose for a request.
struct FaceFile {
    std::string path;
    int index = 0;
    std::string family;  // Windows-1252
};
std::optional<FaceFile> match_face(const FontRequest& request);

// Builds a font from a request: null when the face cannot be loaded at that size.
std::unique_ptr<Font> make_font(const FontRequest& request);

std::string cp1252_to_utf8(std::string_view text);
std::string utf8_to_cp1252(std::string_view text);

// LOGFONT family bits (FF_*) guessed from a family name and its pitch.
uint8_t family_bits_for(std::string_view family, bool fixed_pitch);

}  // namespace platform::font::detail
