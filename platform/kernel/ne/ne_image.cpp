// NE resource reader. Every read goes through byteorder's checked readers, so a file
// that lies about its offsets or counts ends in a refusal, never outside the bytes.
#include "kernel/ne/ne_image.h"

#include <cstring>

#include "byteorder.h"

namespace ne {
namespace {

using Bytes = std::span<const uint8_t>;

bool starts_with(Bytes file, const char* magic, size_t length) {
    return file.size() >= length && std::memcmp(file.data(), magic, length) == 0;
}

// A length-prefixed string at `offset`; nullopt when it runs past the file. An empty
// string is refused unless `allow_empty`.
std::optional<std::string> read_counted_string(Bytes file, size_t offset, bool allow_empty) {
    auto length = byteorder::read_u8(file, offset);
    if (!length || !byteorder::fits(file, offset + 1, *length)) return std::nullopt;
    if (*length == 0 && !allow_empty) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(file.data() + offset + 1), *length);
}

// A type or name id of the resource table: a number with the high bit, else the offset
// of its string from the start of the resource table.
std::optional<Id> read_id(Bytes file, size_t table, uint16_t raw) {
    Id id;
    if (raw & kNeNumberFlag) {
        id.number = uint16_t(raw & ~kNeNumberFlag);
        return id;
    }
    if (raw == 0) return std::nullopt;
    auto text = read_counted_string(file, table + raw, false);
    if (!text) return std::nullopt;
    id.is_number = false;
    id.text = std::move(*text);
    return id;
}

// The data of one name entry, inside the file and clear of the headers. The last
// resource may end inside its final alignment unit when a producer did not pad it.
std::optional<Resource> read_name_info(Bytes file, size_t table, size_t entry, unsigned shift,
                                       size_t headers_end) {
    auto offset = byteorder::read_u16le(file, entry);
    auto length = byteorder::read_u16le(file, entry + 2);
    auto flags = byteorder::read_u16le(file, entry + 4);
    auto raw_id = byteorder::read_u16le(file, entry + 6);
    if (!offset || !length || !flags || !raw_id) return std::nullopt;
    Resource resource;
    resource.offset = size_t(*offset) << shift;
    resource.size = size_t(*length) << shift;
    resource.flags = *flags;
    if (resource.size == 0) {
        resource.offset = 0;
    } else {
        if (resource.offset < headers_end || resource.offset >= file.size()) return std::nullopt;
        size_t available = file.size() - resource.offset;
        if (resource.size > available) {
            if (resource.size - available >= (size_t(1) << shift)) return std::nullopt;
            resource.size = available;
        }
    }
    auto name = read_id(file, table, *raw_id);
    if (!name) return std::nullopt;
    resource.name = std::move(*name);
    return resource;
}

// The resource table: alignment shift, then type blocks until a zero type id.
bool read_resource_table(Bytes file, size_t table, size_t headers_end, Image& image) {
    auto shift = byteorder::read_u16le(file, table);
    if (!shift || *shift > kNeMaxAlignmentShift) return false;
    image.alignment_shift = *shift;
    size_t cursor = table + 2;
    for (;;) {
        auto raw_type = byteorder::read_u16le(file, cursor);
        if (!raw_type) return false;
        if (*raw_type == 0) return true;
        auto count = byteorder::read_u16le(file, cursor + 2);
        if (!count || !byteorder::fits(file, cursor, kNeTypeInfoSize + size_t(*count) * kNeNameInfoSize))
            return false;
        auto type = read_id(file, table, *raw_type);
        if (!type) return false;
        cursor += kNeTypeInfoSize;
        for (uint16_t i = 0; i < *count; ++i, cursor += kNeNameInfoSize) {
            auto resource = read_name_info(file, table, cursor, *shift, headers_end);
            if (!resource) return false;
            resource->type = *type;
            image.resources.push_back(std::move(*resource));
        }
    }
}

std::optional<size_t> locate_ne_header(Bytes file) {
    if (!starts_with(file, "MZ", 2)) return std::nullopt;
    auto lfanew = byteorder::read_u32le(file, kMzLfanewOffset);
    if (!lfanew || !byteorder::fits(file, *lfanew, kNeHeaderSize)) return std::nullopt;
    if (file[*lfanew] != 'N' || file[*lfanew + 1] != 'E') return std::nullopt;
    return size_t(*lfanew);
}

}  // namespace

ParseResult parse_image(Bytes file) {
    ParseResult result;
    if (starts_with(file, "SZDD", 4) || starts_with(file, "KWAJ", 4)) {
        result.refusal = Refusal::compressed;
        return result;
    }
    auto header = locate_ne_header(file);
    if (!header) {
        result.refusal = Refusal::not_executable;
        return result;
    }
    result.refusal = Refusal::malformed;
    uint16_t resource_table = byteorder::get_u16(file.data() + *header + kNeResourceTableOffset);
    uint16_t resident_names = byteorder::get_u16(file.data() + *header + kNeResidentNameTableOffset);
    size_t headers_end = *header + kNeHeaderSize;
    Image image;
    auto module_name = read_counted_string(file, *header + resident_names, true);
    if (!module_name) return result;
    image.module_name = std::move(*module_name);
    // A resource table at the resident-name table's offset is an empty one.
    if (resource_table != resident_names &&
        !read_resource_table(file, *header + resource_table, headers_end, image))
        return result;
    result.image = std::move(image);
    return result;
}

}  // namespace ne
