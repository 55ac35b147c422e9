// open_font: one shared Font per distinct request.
#include <cstdlib>
#include <map>

#include "gdi/font/font_internal.h"

namespace platform::font {
namespace {

constexpr size_t kCacheSoftLimit = 32;

std::map<FontRequest, FontPtr>& cache() {
    static std::map<FontRequest, FontPtr> fonts;
    return fonts;
}

bool possible(const FontRequest& request) {
    return std::abs(request.height) <= kMaxPixelHeight && std::abs(request.width) <= kMaxPixelHeight;
}

// The request as the engine reads it: a negative width counts by its size, and the
// turn is the escapement modulo a full circle (only a half turn is drawn).
FontRequest normalized(FontRequest request) {
    request.width = std::abs(request.width);
    request.escapement = ((request.escapement % 3600) + 3600) % 3600;
    return request;
}

// Fonts nobody holds any more leave first when the cache grows large.
void trim_cache() {
    auto& fonts = cache();
    if (fonts.size() < kCacheSoftLimit) return;
    std::erase_if(fonts, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace

FontPtr open_font(const FontRequest& asked) {
    if (!possible(asked)) return nullptr;
    const FontRequest request = normalized(asked);
    auto& fonts = cache();
    if (auto found = fonts.find(request); found != fonts.end()) return found->second;
    trim_cache();
    FontPtr font = detail::make_font(request);
    if (font) fonts.emplace(request, font);
    return font;
}

void clear_cache() { cache().clear(); }

}  // namespace platform::font
