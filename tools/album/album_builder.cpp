// Album lists: MODULE, PREFIX, ID, PALETTE and one ENTRY per picture.
#include "album_builder.h"

#include <cstring>
#include <filesystem>

#include "byteorder.h"
#include "file_checks.h"
#include "script.h"

namespace album {
namespace {

constexpr size_t kIdSize = 8;
constexpr size_t kColours = 256;
constexpr size_t kInfoHeaderSize = 40;

struct Rgb {
    uint8_t r, g, b;
};

std::vector<Rgb> colour_table(const file_checks::PackedDib& dib) {
    std::vector<Rgb> table;
    for (uint32_t i = 0; i < dib.colours; ++i) {
        const uint8_t* q = dib.bytes.data() + kInfoHeaderSize + 4 * i;
        table.push_back({q[2], q[1], q[0]});
    }
    return table;
}

uint8_t nearest(const std::vector<Rgb>& palette, Rgb c) {
    size_t best = 0;
    long best_distance = -1;
    for (size_t i = 0; i < palette.size(); ++i) {
        long dr = long(palette[i].r) - c.r, dg = long(palette[i].g) - c.g, db = long(palette[i].b) - c.b;
        long distance = dr * dr + dg * dg + db * db;
        if (best_distance < 0 || distance < best_distance) best = i, best_distance = distance;
    }
    return uint8_t(best);
}

// The thumbnail as a packed DIB with a full 256-entry table, in `palette` when given.
std::vector<uint8_t> thumbnail(const script::Field& f, const std::vector<Rgb>& palette) {
    file_checks::PackedDib dib = file_checks::packed_dib(f.where, script::read_file(f.where, script::text_value(f)), 8);
    std::vector<Rgb> table = colour_table(dib);
    std::vector<uint8_t> bits(dib.bytes.begin() + kInfoHeaderSize + 4 * dib.colours, dib.bytes.end());
    if (!palette.empty()) {
        uint8_t map[kColours] = {};
        for (size_t i = 0; i < table.size(); ++i) map[i] = nearest(palette, table[i]);
        for (uint8_t& pixel : bits) pixel = map[pixel];
        table = palette;
    }
    table.resize(kColours, Rgb{0, 0, 0});
    std::vector<uint8_t> out(dib.bytes.begin(), dib.bytes.begin() + kInfoHeaderSize);
    byteorder::put_u32(out.data() + 32, 0);  // every colour used
    byteorder::put_u32(out.data() + 36, 0);
    for (const Rgb& c : table) out.insert(out.end(), {c.b, c.g, c.r, 0});
    out.insert(out.end(), bits.begin(), bits.end());
    if (out.size() > kThumbnailMax)
        script::fail(f.where, "the thumbnail takes " + std::to_string(out.size()) + " bytes, more than 16000");
    return out;
}

std::vector<Rgb> read_palette(const script::Line& line) {
    if (line.tokens.size() != 2) script::fail(line.where, "PALETTE takes one file");
    file_checks::PackedDib dib = file_checks::packed_dib(line.where, script::read_file(line.where, line.tokens[1].text), 8);
    return colour_table(dib);
}

void put_text(uint8_t* entry, size_t offset, const std::string& text, const script::Location& where) {
    if (text.size() >= kTextSize) script::fail(where, "a text holds at most 254 characters");
    std::memcpy(entry + offset, text.data(), text.size());
}

class Builder {
public:
    explicit Builder(const std::string& library_path) {
        album_.library.module_name = std::filesystem::path(library_path).stem().string();
    }

    Album run(script::Cursor& cursor) {
        while (!cursor.done()) statement(cursor, cursor.take());
        finish_index();
        return std::move(album_);
    }

private:
    Album album_;
    std::string prefix_ = "picture";
    std::string id_ = "VELKALBM";
    std::vector<Rgb> palette_;
    std::vector<std::vector<uint8_t>> entries_;

    void statement(script::Cursor& cursor, const script::Line& line) {
        std::string keyword = line.tokens[0].kind == script::TokenKind::word ? script::upper(line.tokens[0].text) : "";
        if (keyword == "ENTRY") return entry(script::fields_of(cursor, line, 1), line);
        if (line.tokens.size() != 2) script::fail(line.where, "expected MODULE, PREFIX, ID, PALETTE or ENTRY");
        const std::string& value = line.tokens[1].text;
        if (keyword == "MODULE") album_.library.module_name = value;
        else if (keyword == "PREFIX") prefix_ = value;
        else if (keyword == "ID") id_ = checked_id(line);
        else if (keyword == "PALETTE") palette_ = read_palette(line);
        else script::fail(line.where, "unknown statement " + line.tokens[0].text);
    }

    static std::string checked_id(const script::Line& line) {
        if (line.tokens[1].text.size() > kIdSize) script::fail(line.where, "ID holds at most 8 characters");
        return line.tokens[1].text;
    }

    void entry(const std::vector<script::Field>& fields, const script::Line& line) {
        std::vector<uint8_t> record(kEntrySize, 0);
        std::string index = std::to_string(entries_.size());
        bool has_thumb = false, has_picture = false;
        std::string path;
        for (const script::Field& f : fields) {
            std::string key = script::upper(f.key);
            if (key == "THUMB") {
                std::vector<uint8_t> dib = thumbnail(f, palette_);
                std::memcpy(record.data() + kDataOffset, dib.data(), dib.size());
                has_thumb = true;
            } else if (key == "PICTURE") {
                std::vector<uint8_t> picture = script::read_file(f.where, script::text_value(f));
                file_checks::check_metafile(f.where, picture);
                std::string name = script::upper(prefix_ + "_" + index + f.qualifier);
                add_picture(f.where, name, std::move(picture));
                if (path.empty()) path = std::filesystem::path(script::text_value(f)).filename().string();
                has_picture = true;
            } else if (key == "KEYWORDS") {
                put_text(record.data(), kKeywordsOffset, script::text_value(f), f.where);
            } else if (key == "TYPE") {
                byteorder::put_i16(record.data(), int16_t(script::integer_value(f, -32768, 32767)));
            } else if (key == "PATH") {
                path = script::text_value(f);
            } else {
                script::fail(f.where, "ENTRY has no field " + f.key);
            }
        }
        if (!has_thumb || !has_picture) script::fail(line.where, "an ENTRY needs a thumb and a picture");
        put_text(record.data(), kPathOffset, path, line.where);
        entries_.push_back(std::move(record));
    }

    void add_picture(const script::Location& where, const std::string& name, std::vector<uint8_t> data) {
        for (const auto& r : album_.library.resources)
            if (r.name.text == name) script::fail(where, "picture " + name + " is given twice");
        album_.library.resources.push_back({ne_writer::Id::of_text("WMF"), ne_writer::Id::of_text(name), std::move(data)});
    }

    void finish_index() {
        std::vector<uint8_t>& index = album_.index;
        index.assign(kHeaderSize, 0);
        std::memcpy(index.data(), id_.data(), id_.size());
        byteorder::put_u32(index.data() + 8, uint32_t(entries_.size()));
        for (const auto& e : entries_) index.insert(index.end(), e.begin(), e.end());
    }
};

}  // namespace

Album build_album(const std::string& list_path, const std::string& library_path) {
    script::Cursor cursor(script::read_script(list_path));
    return Builder(library_path).run(cursor);
}

}  // namespace album
