// The resource compiler's statements: MODULE, STRINGTABLE, DIALOG, ICON, CURSOR,
// typed records, file resources and custom types.
#include "compiler.h"

#include <filesystem>
#include <map>
#include <set>

#include "file_checks.h"
#include "records.h"

namespace rc {
namespace {

using ne_writer::Id;

constexpr uint16_t kRtCursor = 1, kRtBitmap = 2, kRtIcon = 3, kRtDialog = 5, kRtString = 6, kRtRcdata = 10,
                   kRtGroupCursor = 12, kRtGroupIcon = 14;
constexpr size_t kStringsPerBlock = 16;
constexpr size_t kLongestString = 255;
constexpr size_t kLongestName = 255;

bool all_digits(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// A resource name or type from its token: "#n" and plain numbers are numbered,
// everything else a string stored upper-case.
Id id_of(const script::Token& token, const script::Location& where) {
    const std::string& t = token.text;
    std::string digits = t.size() > 1 && t[0] == '#' ? t.substr(1) : t;
    if (token.kind == script::TokenKind::word && all_digits(digits)) {
        script::Token number{script::TokenKind::word, digits};
        return Id::of_number(uint16_t(script::parse_integer(number, where, 1, 0x7FFF)));
    }
    if (t.empty() || t.size() > kLongestName) script::fail(where, "a name holds 1 to 255 characters");
    return Id::of_text(script::upper(t));
}

std::string id_text(const Id& id) { return id.is_number ? "#" + std::to_string(id.number) : id.text; }

class Compiler {
public:
    explicit Compiler(const std::string& path) {
        library_.module_name = std::filesystem::path(path).stem().string();
    }

    Library run(script::Cursor& cursor) {
        while (!cursor.done()) statement(cursor, cursor.take());
        emit_string_tables();
        return std::move(library_);
    }

private:
    Library library_;
    std::map<uint16_t, std::string> strings_;
    std::set<std::pair<std::string, std::string>> names_;
    uint16_t next_icon_ = 1;
    uint16_t next_cursor_ = 1;

    void add(const script::Location& where, Id type, Id name, std::vector<uint8_t> data) {
        if (!names_.insert({id_text(type), id_text(name)}).second)
            script::fail(where, id_text(type) + " " + id_text(name) + " is defined twice");
        library_.resources.push_back({std::move(type), std::move(name), std::move(data)});
    }

    void statement(script::Cursor& cursor, const script::Line& line) {
        if (line.tokens[0].kind != script::TokenKind::word) script::fail(line.where, "expected a statement");
        std::string keyword = script::upper(line.tokens[0].text);
        if (keyword == "MODULE") return module(line);
        if (keyword == "STRINGTABLE") return string_table(cursor, line);
        if (line.tokens.size() < 2) script::fail(line.where, "expected TYPE NAME");
        Id name = id_of(line.tokens[1], line.where);
        std::vector<script::Field> fields = script::fields_of(cursor, line, 2);
        if (keyword == "DIALOG") return add(line.where, Id::of_number(kRtDialog), name, build_dialog(line, fields));
        if (keyword == "ICON" || keyword == "CURSOR") return icon(line, name, fields, keyword == "CURSOR");
        if (const records::RecordSpec* spec = records::find_record(keyword))
            return add(line.where, Id::of_text(spec->type), name, records::build_record(*spec, fields));
        file_resource(line, keyword, name, fields);
    }

    void module(const script::Line& line) {
        if (line.tokens.size() != 2) script::fail(line.where, "MODULE takes one name");
        if (line.tokens[1].text.empty() || line.tokens[1].text.size() > 127)
            script::fail(line.where, "a module name holds 1 to 127 characters");
        library_.module_name = line.tokens[1].text;
    }

    void string_table(script::Cursor& cursor, const script::Line& header) {
        if (header.tokens.size() != 1) script::fail(header.where, "STRINGTABLE stands alone on its line");
        for (const script::Line& line : cursor.block(header)) {
            if (line.tokens.size() != 2 || line.tokens[1].kind != script::TokenKind::text)
                script::fail(line.where, "expected: id \"text\"");
            uint16_t id = uint16_t(script::parse_integer(line.tokens[0], line.where, 0, 65535));
            if (line.tokens[1].text.size() > kLongestString)
                script::fail(line.where, "a string holds at most 255 characters");
            if (!strings_.emplace(id, line.tokens[1].text).second)
                script::fail(line.where, "string " + std::to_string(id) + " is defined twice");
        }
    }

    void emit_string_tables() {
        std::map<uint16_t, std::vector<uint8_t>> blocks;
        for (const auto& [id, text] : strings_) blocks[uint16_t(id / kStringsPerBlock + 1)];
        for (auto& [block, data] : blocks) {
            for (size_t slot = 0; slot < kStringsPerBlock; ++slot) {
                auto found = strings_.find(uint16_t((block - 1) * kStringsPerBlock + slot));
                std::string text = found == strings_.end() ? std::string() : found->second;
                data.push_back(uint8_t(text.size()));
                data.insert(data.end(), text.begin(), text.end());
            }
            library_.resources.push_back({Id::of_number(kRtString), Id::of_number(block), std::move(data)});
        }
    }

    void icon(const script::Line& line, const Id& name, const std::vector<script::Field>& fields, bool cursor) {
        const script::Field& f = only_field(line, fields, "file");
        IconResources built = build_icon_group(f.where, script::read_file(f.where, script::text_value(f)), cursor,
                                               cursor ? next_cursor_ : next_icon_);
        uint16_t& next = cursor ? next_cursor_ : next_icon_;
        for (auto& member : built.members)
            add(f.where, Id::of_number(cursor ? kRtCursor : kRtIcon), Id::of_number(next++), std::move(member));
        add(line.where, Id::of_number(cursor ? kRtGroupCursor : kRtGroupIcon), name, std::move(built.group));
    }

    const script::Field& only_field(const script::Line& line, const std::vector<script::Field>& fields,
                                    const char* key) {
        if (fields.size() != 1 || !script::equal_ignoring_case(fields[0].key, key) || !fields[0].qualifier.empty())
            script::fail(fields.empty() ? line.where : fields[0].where,
                         script::upper(line.tokens[0].text) + " takes one field: " + key + " = ...");
        return fields[0];
    }

    void file_resource(const script::Line& line, const std::string& keyword, const Id& name,
                       const std::vector<script::Field>& fields) {
        bool custom = keyword != "DIB" && keyword != "WMF" && keyword != "WAVE" && keyword != "BITMAP" &&
                      keyword != "RCDATA";
        if (custom && fields.size() == 1 && script::equal_ignoring_case(fields[0].key, "text")) {
            std::string text = script::text_value(fields[0]);
            std::vector<uint8_t> data(text.begin(), text.end());
            data.push_back(0);
            return add(line.where, id_of(line.tokens[0], line.where), name, std::move(data));
        }
        const script::Field& f = only_field(line, fields, "file");
        std::vector<uint8_t> data = script::read_file(f.where, script::text_value(f));
        if (keyword == "DIB") {
            data = file_checks::bitmap_file(file_checks::packed_dib(f.where, data, 8));
        } else if (keyword == "BITMAP") {
            data = file_checks::packed_dib(f.where, data, 0).bytes;
            return add(line.where, Id::of_number(kRtBitmap), name, std::move(data));
        } else if (keyword == "WMF") {
            file_checks::check_metafile(f.where, data);
        } else if (keyword == "WAVE") {
            file_checks::check_wave(f.where, data);
        } else if (keyword == "RCDATA") {
            return add(line.where, Id::of_number(kRtRcdata), name, std::move(data));
        }
        add(line.where, id_of(line.tokens[0], line.where), name, std::move(data));
    }
};

}  // namespace

Library compile_script(const std::string& path) {
    script::Cursor cursor(script::read_script(path));
    return Compiler(path).run(cursor);
}

}  // namespace rc
