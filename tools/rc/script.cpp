// Script syntax shared by the resource compiler and the album builder.
#include "script.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace script {
namespace {

std::vector<std::string>& files_read() {
    static std::vector<std::string> files;
    return files;
}

// Windows-1252 bytes 0x80-0x9F and the characters they stand for.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char to_cp1252(char32_t c, const Location& where) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == c) return char(0x80 + i);
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
    fail(where, std::string("character ") + code + " has no Windows-1252 code");
}

// One UTF-8 character from text[i], moving i past it.
char32_t next_utf8(const std::string& text, size_t& i, const Location& where) {
    unsigned char lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) fail(where, "invalid UTF-8");
    char32_t c = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) fail(where, "invalid UTF-8");
        c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return c;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// A quoted text starting at text[i] == '"'; i ends past the closing quote.
std::string read_quoted(const std::string& text, size_t& i, const Location& where) {
    std::string out;
    ++i;
    while (true) {
        if (i >= text.size()) fail(where, "text without its closing quote");
        char c = text[i];
        if (c == '"') {
            ++i;
            return out;
        }
        if (c != '\\') {
            out += to_cp1252(next_utf8(text, i, where), where);
            continue;
        }
        if (++i >= text.size()) fail(where, "text without its closing quote");
        char e = text[i++];
        switch (e) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case 'x': {
            int hi = i < text.size() ? hex_digit(text[i]) : -1;
            int lo = i + 1 < text.size() ? hex_digit(text[i + 1]) : -1;
            if (hi < 0 || lo < 0) fail(where, "\\x needs two hex digits");
            out += char(hi * 16 + lo);
            i += 2;
            break;
        }
        default: fail(where, std::string("unknown escape \\") + e);
        }
    }
}

bool is_word_char(char c) {
    return !std::isspace(static_cast<unsigned char>(c)) && c != '=' && c != ',' && c != '"';
}

std::vector<Token> tokenize(const std::string& text, const Location& where) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '#' && (i + 1 == text.size() || std::isspace(static_cast<unsigned char>(text[i + 1])))) {
            break;  // "# ..." ends the line; "#12" is a word
        } else if (c == '=' || c == ',') {
            tokens.push_back({c == '=' ? TokenKind::equals : TokenKind::comma, std::string(1, c)});
            ++i;
        } else if (c == '"') {
            tokens.push_back({TokenKind::text, read_quoted(text, i, where)});
        } else {
            size_t start = i;
            while (i < text.size() && is_word_char(text[i])) ++i;
            tokens.push_back({TokenKind::word, text.substr(start, i - start)});
        }
    }
    return tokens;
}

bool is_comment_or_blank(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r");
    return first == std::string::npos || text[first] == '#' || text[first] == ';';
}

}  // namespace

void fail(const Location& where, const std::string& message) {
    throw Error(where.file + ":" + std::to_string(where.line) + ": " + message);
}

bool Line::is_word(size_t i, const char* word) const {
    return i < tokens.size() && tokens[i].kind == TokenKind::word && equal_ignoring_case(tokens[i].text, word);
}

std::vector<Line> read_script(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail({path, 0}, "cannot read the file");
    files_read().push_back(path);
    std::vector<Line> lines;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        if (is_comment_or_blank(text)) continue;
        Location where{path, number};
        lines.push_back({where, tokenize(text, where)});
    }
    return lines;
}

std::vector<Line> Cursor::block(const Line& header) {
    std::vector<Line> body;
    while (!done()) {
        const Line& line = take();
        if (line.is_word(0, "END") && line.tokens.size() == 1) return body;
        body.push_back(line);
    }
    fail(header.where, "block without its END");
}

// One field from tokens[i]; i ends past its last value. A value followed by a word
// (not a comma) ends the field, so several fields may share a line.
static Field parse_one_field(const Line& line, size_t& i) {
    const auto& t = line.tokens;
    Field field;
    field.where = line.where;
    if (i >= t.size() || t[i].kind != TokenKind::word) fail(line.where, "expected a field name");
    field.key = t[i++].text;
    if (i < t.size() && t[i].kind == TokenKind::word) field.qualifier = t[i++].text;
    if (i >= t.size() || t[i].kind != TokenKind::equals) fail(line.where, "expected '=' after " + field.key);
    ++i;
    while (true) {
        if (i >= t.size() || t[i].kind == TokenKind::comma || t[i].kind == TokenKind::equals)
            fail(line.where, "missing value for " + field.key);
        field.values.push_back(t[i++]);
        if (i >= t.size() || t[i].kind != TokenKind::comma) return field;
        ++i;
    }
}

std::vector<Field> parse_fields(const Line& line, size_t start) {
    std::vector<Field> fields;
    for (size_t i = start; i < line.tokens.size();) fields.push_back(parse_one_field(line, i));
    return fields;
}

std::vector<Field> fields_of(Cursor& cursor, const Line& header, size_t start) {
    if (start < header.tokens.size()) return parse_fields(header, start);
    std::vector<Field> fields;
    for (const Line& line : cursor.block(header)) {
        std::vector<Field> more = parse_fields(line, 0);
        fields.insert(fields.end(), more.begin(), more.end());
    }
    return fields;
}

std::string upper(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool equal_ignoring_case(const std::string& a, const char* b) { return upper(a) == upper(b); }

long parse_integer(const Token& token, const Location& where, long low, long high) {
    if (token.kind != TokenKind::word) fail(where, "expected a number, found a text");
    const char* text = token.text.c_str();
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text, &end, 0);
    if (end == text || *end != '\0' || errno == ERANGE) fail(where, "'" + token.text + "' is not a number");
    if (value < low || value > high)
        fail(where, token.text + " is outside " + std::to_string(low) + "..." + std::to_string(high));
    return value;
}

const Token& single_value(const Field& field) {
    if (field.values.size() != 1) fail(field.where, field.key + " takes one value");
    return field.values[0];
}

std::string text_value(const Field& field) { return single_value(field).text; }

long integer_value(const Field& field, long low, long high) {
    return parse_integer(single_value(field), field.where, low, high);
}

std::string resolve_path(const Location& where, const std::string& path) {
    std::filesystem::path p(path);
    if (p.is_absolute()) return p.string();
    return (std::filesystem::path(where.file).parent_path() / p).string();
}

std::vector<uint8_t> read_file(const Location& where, const std::string& path) {
    std::string full = resolve_path(where, path);
    std::ifstream in(full, std::ios::binary);
    if (!in) fail(where, "cannot read " + full);
    files_read().push_back(full);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Make's rule syntax: spaces in names escaped.
void write_depfile(const std::string& depfile, const std::string& target) {
    auto escape = [](const std::string& s) {
        std::string out;
        for (char c : s) {
            if (c == ' ') out += '\\';
            out += c;
        }
        return out;
    };
    std::ostringstream rule;
    rule << escape(target) << ":";
    for (const std::string& f : files_read()) rule << " \\\n  " << escape(f);
    rule << "\n";
    std::string text = rule.str();
    write_output(depfile, std::vector<uint8_t>(text.begin(), text.end()));
}

void write_output(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) fail({path, 0}, "cannot write the file");
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) fail({path, 0}, "cannot write the file");
    }
    std::error_code ignored;
    std::filesystem::rename(temporary, path, ignored);
    if (ignored) fail({path, 0}, "cannot write the file");
}

}  // namespace script
