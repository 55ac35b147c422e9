// Typed record layouts of the product libraries and their builder.
#include "records.h"

#include <cstdlib>
#include <cstring>

#include "byteorder.h"

namespace records {
namespace {

using K = Kind;

const std::vector<RecordSpec> kRecords = {
    {"SHORT", 2, 0, {{"value", 0, K::int16, 2}}},
    {"DIB_XY", 4, 0, {{"x", 0, K::int16, 2}, {"y", 2, K::int16, 2}}},
    {"RK_RECT_STRUCT", 8, 0,
     {{"left", 0, K::int16, 2}, {"top", 2, K::int16, 2}, {"right", 4, K::int16, 2}, {"bottom", 6, K::int16, 2}}},
    {"RECT_STRUCT", 40, 0,
     {{"left", 0, K::decimal_text, 10}, {"top", 10, K::decimal_text, 10},
      {"right", 20, K::decimal_text, 10}, {"bottom", 30, K::decimal_text, 10}}},
    {"LAYOUT_AREA", 14, 0,
     {{"Orientation", 0, K::int16, 2}, {"nText", 2, K::int16, 2}, {"nBkgs", 4, K::int16, 2},
      {"nPatterns", 6, K::int16, 2}, {"nBorders", 8, K::int16, 2}, {"nCopyRight", 10, K::int16, 2},
      {"nImgs", 12, K::int16, 2}}},
    {"SUBPROJECTDESC", 40, 0, {{"text", 0, K::text, 40}}},
    {"BUTTON_INFO", 106, 0,
     {{"x", 0, K::int16, 2}, {"y", 2, K::int16, 2}, {"trans", 4, K::int16, 2}, {"red", 6, K::int16, 2},
      {"green", 8, K::int16, 2}, {"blue", 10, K::int16, 2}, {"num_states", 12, K::int16, 2},
      {"buttonText", 14, K::text, 26}, {"strX", 40, K::int16, 2}, {"strY", 42, K::int16, 2},
      {"buttonFont", 44, K::text, 20}, {"buttonFontSize", 64, K::int16, 2}, {"wave_str", 66, K::text, 20},
      {"dib_str", 86, K::text, 20}}},
    {"COLOR_INFO", 18, 0,
     {{"colorText", 0, K::text, 12}, {"red", 12, K::int16, 2}, {"green", 14, K::int16, 2},
      {"blue", 16, K::int16, 2}}},
    {"RK_TEXT_INFO", 122, 0,
     {{"type", 0, K::int16, 2}, {"text", 2, K::text, 80}, {"x", 82, K::int16, 2}, {"y", 84, K::int16, 2},
      {"font", 86, K::text, 20}, {"align", 106, K::int16, 2}, {"fontSize", 108, K::int16, 2},
      {"red", 110, K::int16, 2}, {"green", 112, K::int16, 2}, {"blue", 114, K::int16, 2},
      {"isBold", 116, K::int16, 2}, {"isItalic", 118, K::int16, 2}, {"isUnd", 120, K::int16, 2}}},
    {"RK_DEF_PROJ_INFO", 6, -1,
     {{"patInd", 0, K::int16, 2}, {"brdInd", 2, K::int16, 2}, {"imgInd", 4, K::int16, 2}}},
};

const FieldSpec* find_field(const RecordSpec& spec, const std::string& name) {
    for (const FieldSpec& f : spec.fields)
        if (script::equal_ignoring_case(name, f.name)) return &f;
    return nullptr;
}

void put_text(uint8_t* dest, const FieldSpec& spec, const std::string& text, const script::Field& field) {
    if (text.size() >= spec.size)
        script::fail(field.where, std::string(spec.name) + " holds at most " + std::to_string(spec.size - 1) +
                                      " characters");
    std::memcpy(dest, text.data(), text.size());
}

// A decimal text must read back as the number it shows.
std::string decimal_text(const script::Field& field) {
    std::string text = script::text_value(field);
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0') script::fail(field.where, "'" + text + "' is not a decimal number");
    return text;
}

}  // namespace

const std::vector<RecordSpec>& all_records() { return kRecords; }

const RecordSpec* find_record(const std::string& type) {
    for (const RecordSpec& r : kRecords)
        if (script::equal_ignoring_case(type, r.type)) return &r;
    return nullptr;
}

std::vector<uint8_t> build_record(const RecordSpec& spec, const std::vector<script::Field>& fields) {
    std::vector<uint8_t> record(spec.size, 0);
    std::vector<bool> given(spec.fields.size(), false);
    for (const script::Field& field : fields) {
        const FieldSpec* f = find_field(spec, field.key);
        if (!f || !field.qualifier.empty())
            script::fail(field.where, std::string(spec.type) + " has no field " + field.key);
        size_t which = size_t(f - spec.fields.data());
        if (given[which]) script::fail(field.where, field.key + " given twice");
        given[which] = true;
        uint8_t* dest = record.data() + f->offset;
        if (f->kind == Kind::int16)
            byteorder::put_i16(dest, int16_t(script::integer_value(field, -32768, 32767)));
        else if (f->kind == Kind::text)
            put_text(dest, *f, script::text_value(field), field);
        else
            put_text(dest, *f, decimal_text(field), field);
    }
    for (size_t i = 0; i < spec.fields.size(); ++i)
        if (!given[i] && spec.fields[i].kind == Kind::int16)
            byteorder::put_i16(record.data() + spec.fields[i].offset, spec.unset_value);
    return record;
}

}  // namespace records
