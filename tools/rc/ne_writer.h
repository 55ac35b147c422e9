// Writes 16-bit resource-only libraries (NE format): MZ stub, NE header, resource
// table, resident-name table with the module name, and the aligned resource data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ne_writer {

// A resource type or name: a number or a string (stored as given).
struct Id {
    bool is_number = true;
    uint16_t number = 0;
    std::string text;

    static Id of_number(uint16_t n) { return Id{true, n, {}}; }
    static Id of_text(std::string t) { return Id{false, 0, std::move(t)}; }
    bool operator==(const Id&) const = default;
};

struct Resource {
    Id type;
    Id name;
    std::vector<uint8_t> data;
};

// The library image. Types are written numbered first (ascending), then named in
// order of first appearance; resources of a type in the order given. Returns an
// empty image when the data cannot be addressed (more than 4 GiB or a module name
// over 127 bytes).
std::vector<uint8_t> write_library(const std::string& module_name, const std::vector<Resource>& resources);

}  // namespace ne_writer
