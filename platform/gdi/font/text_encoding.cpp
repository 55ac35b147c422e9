// Face names travel as Windows-1252 in the program and as UTF-8 in fontconfig.
#include "gdi/font/font_internal.h"

namespace platform::font::detail {

std::string cp1252_to_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char byte : text) {
        char32_t cp = cp1252_to_unicode(static_cast<uint8_t>(byte));
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

namespace {

// Length of the UTF-8 sequence a lead byte opens, 0 for a stray byte.
size_t sequence_length(uint8_t lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

}  // namespace

std::string utf8_to_cp1252(std::string_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        size_t length = sequence_length(static_cast<uint8_t>(text[i]));
        if (length == 0 || i + length > text.size()) {
            out += '?';
            ++i;
            continue;
        }
        char32_t cp = length == 1 ? static_cast<uint8_t>(text[i])
                                  : static_cast<uint8_t>(text[i]) & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            cp = (cp << 6) | (static_cast<uint8_t>(text[i + k]) & 0x3F);
        }
        out += static_cast<char>(unicode_to_cp1252(cp).value_or('?'));
        i += length;
    }
    return out;
}

}  // namespace platform::font::detail
