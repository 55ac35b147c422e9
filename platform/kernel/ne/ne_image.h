// The resources of a 16-bit NE image: parsing the MZ stub, the NE header, the
// resource table and the resident-name table out of a file's bytes, checking every
// offset and count against the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ne {

// A resource type or name: a number (the table's high bit set) or a string.
struct Id {
    bool is_number = true;
    uint16_t number = 0;
    std::string text;  // as stored

    bool operator==(const Id&) const = default;
};

struct Resource {
    Id type;
    Id name;
    size_t offset = 0;  // bytes from the start of the file
    size_t size = 0;    // stored length in bytes (rounded up to the alignment)
    uint16_t flags = 0;
};

struct Image {
    std::string module_name;  // first resident name; may be empty
    unsigned alignment_shift = 0;
    std::vector<Resource> resources;  // in file order
};

// Why an image was refused, mapped by the loader to the platform's error values.
enum class Refusal {
    not_executable,  // no MZ stub, or no NE header behind it
    compressed,      // a compressed file (SZDD / KWAJ) rather than the image itself
    malformed,       // an NE image whose tables or data do not fit the file
};

struct ParseResult {
    std::optional<Image> image;
    Refusal refusal = Refusal::malformed;
};

ParseResult parse_image(std::span<const uint8_t> file);

// Offsets of the NE header fields this reader and the writer use (from the "NE").
inline constexpr size_t kMzLfanewOffset = 0x3C;
inline constexpr size_t kNeHeaderSize = 0x40;
inline constexpr size_t kNeResourceTableOffset = 0x24;
inline constexpr size_t kNeResidentNameTableOffset = 0x26;
inline constexpr size_t kNeTypeInfoSize = 8;
inline constexpr size_t kNeNameInfoSize = 12;
inline constexpr uint16_t kNeNumberFlag = 0x8000;
inline constexpr unsigned kNeMaxAlignmentShift = 15;

}  // namespace ne
