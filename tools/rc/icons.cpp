// Icons and cursors: an .ico/.cur file becomes a group resource and one member
// resource per image. Icon members are the images as the file holds them; cursor
// members carry their hotspot in front of the image.
#include <span>

#include "byteorder.h"
#include "compiler.h"

namespace rc {
namespace {

constexpr size_t kFileHeaderSize = 6;
constexpr size_t kFileEntrySize = 16;
constexpr size_t kGroupEntrySize = 14;

struct FileImage {
    uint8_t width, height, colours;
    uint16_t planes_or_hotspot_x, bits_or_hotspot_y;
    std::span<const uint8_t> bytes;
};

std::vector<FileImage> read_directory(const script::Location& where, std::span<const uint8_t> file, bool cursor) {
    auto reserved = byteorder::read_u16le(file, 0);
    auto type = byteorder::read_u16le(file, 2);
    auto count = byteorder::read_u16le(file, 4);
    if (!reserved || *reserved != 0 || !type || *type != (cursor ? 2 : 1) || !count || *count == 0)
        script::fail(where, cursor ? "not a cursor file" : "not an icon file");
    std::vector<FileImage> images;
    for (uint16_t i = 0; i < *count; ++i) {
        size_t entry = kFileHeaderSize + i * kFileEntrySize;
        if (!byteorder::fits(file, entry, kFileEntrySize)) script::fail(where, "the image directory runs past the file");
        const uint8_t* e = file.data() + entry;
        uint32_t size = byteorder::get_u32(e + 8), offset = byteorder::get_u32(e + 12);
        if (size == 0 || !byteorder::fits(file, offset, size)) script::fail(where, "an image runs past the file");
        images.push_back({e[0], e[1], e[2], byteorder::get_u16(e + 4), byteorder::get_u16(e + 6),
                          file.subspan(offset, size)});
    }
    return images;
}

// The bit depth and pixel size a DIB image declares (PNG images: from the entry).
uint16_t image_bits(const FileImage& image) {
    auto header = byteorder::read_u32le(image.bytes, 0);
    auto bits = byteorder::read_u16le(image.bytes, 14);
    return header && *header >= 40 && bits ? *bits : 32;
}

void put_group_entry_icon(std::vector<uint8_t>& out, const FileImage& image, uint16_t id) {
    size_t at = out.size();
    out.resize(at + kGroupEntrySize);
    uint8_t* e = out.data() + at;
    e[0] = image.width;
    e[1] = image.height;
    e[2] = image.colours;
    byteorder::put_u16(e + 4, 1);
    byteorder::put_u16(e + 6, image_bits(image));
    byteorder::put_u32(e + 8, uint32_t(image.bytes.size()));
    byteorder::put_u16(e + 12, id);
}

void put_group_entry_cursor(std::vector<uint8_t>& out, const FileImage& image, uint16_t id) {
    size_t at = out.size();
    out.resize(at + kGroupEntrySize);
    uint8_t* e = out.data() + at;
    uint16_t width = image.width ? image.width : 256;
    uint16_t height = image.height ? image.height : 256;
    byteorder::put_u16(e + 0, width);
    byteorder::put_u16(e + 2, uint16_t(height * 2));  // picture and mask
    byteorder::put_u16(e + 4, 1);
    byteorder::put_u16(e + 6, image_bits(image));
    byteorder::put_u32(e + 8, uint32_t(image.bytes.size() + 4));
    byteorder::put_u16(e + 12, id);
}

}  // namespace

IconResources build_icon_group(const script::Location& where, const std::vector<uint8_t>& file, bool cursor,
                               uint16_t first_id) {
    std::vector<FileImage> images = read_directory(where, file, cursor);
    if (size_t(first_id) + images.size() > 0x7FFF) script::fail(where, "too many icon images in the library");
    IconResources out;
    out.group.assign(kFileHeaderSize, 0);
    byteorder::put_u16(out.group.data() + 2, cursor ? 2 : 1);
    byteorder::put_u16(out.group.data() + 4, uint16_t(images.size()));
    for (size_t i = 0; i < images.size(); ++i) {
        uint16_t id = uint16_t(first_id + i);
        const FileImage& image = images[i];
        if (cursor) {
            put_group_entry_cursor(out.group, image, id);
            std::vector<uint8_t> member(4);
            byteorder::put_u16(member.data(), image.planes_or_hotspot_x);
            byteorder::put_u16(member.data() + 2, image.bits_or_hotspot_y);
            member.insert(member.end(), image.bytes.begin(), image.bytes.end());
            out.members.push_back(std::move(member));
        } else {
            put_group_entry_icon(out.group, image, id);
            out.members.emplace_back(image.bytes.begin(), image.bytes.end());
        }
    }
    return out;
}

}  // namespace rc
