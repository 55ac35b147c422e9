// The resource compiler: a script's statements to the resources of one library.
#pragma once

#include <string>
#include <vector>

#include "ne_writer.h"
#include "script.h"

namespace rc {

struct Library {
    std::string module_name;
    std::vector<ne_writer::Resource> resources;
};

// Compiles a script; throws script::Error naming the file and line of the fault.
// The module name defaults to the script's base name.
Library compile_script(const std::string& path);

// Parts of the compiler, one file each.
std::vector<uint8_t> build_dialog(const script::Line& header, const std::vector<script::Field>& fields);

struct IconResources {
    std::vector<uint8_t> group;                    // RT_GROUP_ICON / RT_GROUP_CURSOR data
    std::vector<std::vector<uint8_t>> members;     // RT_ICON / RT_CURSOR data, in order
};
// `first_id` is the number of the first member; the group refers to them by number.
IconResources build_icon_group(const script::Location& where, const std::vector<uint8_t>& file, bool cursor,
                               uint16_t first_id);

}  // namespace rc
