// The Windows-1252 code page: its bytes 0x80..0x9F differ from Latin-1.
#include "gdi/font/font_engine.h"

#include <array>

namespace platform::font {
namespace {

// Unicode of bytes 0x80..0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

char32_t cp1252_to_unicode(uint8_t ch) {
    if (ch >= 0x80 && ch <= 0x9F && kHighControls[ch - 0x80] != 0) {
        return kHighControls[ch - 0x80];
    }
    return ch;
}

std::optional<uint8_t> unicode_to_cp1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<uint8_t>(cp);
    }
    for (size_t i = 0; i < kHighControls.size(); ++i) {
        char16_t mapped = kHighControls[i];
        if ((mapped != 0 && mapped == cp) || (mapped == 0 && cp == 0x80 + i)) {
            return static_cast<uint8_t>(0x80 + i);
        }
    }
    return std::nullopt;
}

}  // namespace platform::font
