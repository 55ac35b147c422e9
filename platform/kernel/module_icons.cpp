// KERNEL icon and cursor data for the window manager: a group resource lists its
// member images (RT_ICON / RT_CURSOR by number); the member nearest the wanted size is
// chosen from the DIB headers of the members themselves.
#include <cstdlib>

#include "byteorder.h"
#include "kernel/module.h"

namespace {

constexpr size_t kGroupHeaderSize = 6;
constexpr size_t kGroupEntrySize = 14;
constexpr size_t kGroupEntryIdOffset = 12;
constexpr size_t kCursorHotspotSize = 4;
constexpr uint32_t kInfoHeaderSize = 40;

struct Candidate {
    PlatformIconImage image;
    int bits = 0;
};

// A member image: for cursors a hotspot precedes the DIB. Unusable members are skipped.
bool read_member(std::span<const uint8_t> member, bool cursor, Candidate& out) {
    size_t dib_offset = cursor ? kCursorHotspotSize : 0;
    auto header_size = byteorder::read_u32le(member, dib_offset);
    auto width = byteorder::read_i32le(member, dib_offset + 4);
    auto height = byteorder::read_i32le(member, dib_offset + 8);
    auto bits = byteorder::read_u16le(member, dib_offset + 14);
    if (!header_size || *header_size < kInfoHeaderSize || !width || !height || !bits) return false;
    if (*width <= 0 || *width > 256 || *height <= 0 || *height > 512) return false;
    out.image.dib = member.subspan(dib_offset);
    out.image.width = int16_t(*width);
    out.image.height = int16_t(*height / 2);
    if (cursor) {
        out.image.hotspot_x = byteorder::get_i16(member.data());
        out.image.hotspot_y = byteorder::get_i16(member.data() + 2);
    }
    out.image.found = true;
    out.bits = *bits;
    return true;
}

// Better: within the colour limit, then nearer in size, then deeper.
bool better(const Candidate& a, const Candidate& b, int width, int height, int max_bits) {
    bool a_fits = a.bits <= max_bits, b_fits = b.bits <= max_bits;
    if (a_fits != b_fits) return a_fits;
    int a_distance = std::abs(a.image.width - width) + std::abs(a.image.height - height);
    int b_distance = std::abs(b.image.width - width) + std::abs(b.image.height - height);
    if (a_distance != b_distance) return a_distance < b_distance;
    return a_fits ? a.bits > b.bits : a.bits < b.bits;
}

}  // namespace

PlatformIconImage platform_icon_image(HINSTANCE module, LPCSTR name, bool cursor, int width, int height,
                                      int max_bits) {
    auto group = platform_resource_bytes(module, name, cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON);
    auto count = byteorder::read_u16le(group, 4);
    Candidate best;
    if (!count) return best.image;
    for (uint16_t i = 0; i < *count; ++i) {
        auto id = byteorder::read_u16le(group, kGroupHeaderSize + i * kGroupEntrySize + kGroupEntryIdOffset);
        if (!id) break;
        auto member = platform_resource_bytes(module, MAKEINTRESOURCE(*id), cursor ? RT_CURSOR : RT_ICON);
        Candidate candidate;
        if (!read_member(member, cursor, candidate)) continue;
        if (!best.image.found || better(candidate, best, width, height, max_bits)) best = candidate;
    }
    return best.image;
}
