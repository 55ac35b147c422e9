// The product libraries' typed records: their stored layout and the building of a
// record from a script's named fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "script.h"

namespace records {

enum class Kind {
    int16,         // little-endian int16
    text,          // zero-terminated, zero-padded text of `size` bytes
    decimal_text,  // a number written as zero-terminated text of `size` bytes
};

struct FieldSpec {
    const char* name;
    size_t offset;
    Kind kind;
    size_t size;
};

struct RecordSpec {
    const char* type;
    size_t size;
    int16_t unset_value;  // stored for int16 fields not given
    std::vector<FieldSpec> fields;
};

// The layout of a typed record type (case-insensitive), or null.
const RecordSpec* find_record(const std::string& type);
const std::vector<RecordSpec>& all_records();

std::vector<uint8_t> build_record(const RecordSpec& spec, const std::vector<script::Field>& fields);

}  // namespace records
