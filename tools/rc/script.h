// The line-based script syntax shared by velk_rc and velk_album: words, quoted texts
// (UTF-8 in the file, Windows-1252 once read), '=' and ','; blocks ending in END;
// errors that name the file and line.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace script {

struct Location {
    std::string file;
    int line = 0;
};

// A script error; what() is "file:line: message".
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
[[noreturn]] void fail(const Location& where, const std::string& message);

enum class TokenKind { word, text, equals, comma };

struct Token {
    TokenKind kind = TokenKind::word;
    std::string text;  // words as written; texts in Windows-1252
};

struct Line {
    Location where;
    std::vector<Token> tokens;
    bool is_word(size_t i, const char* word) const;  // case-insensitive
};

// `key [qualifier] = value, value ...` from tokens[start] on.
struct Field {
    Location where;
    std::string key;
    std::string qualifier;
    std::vector<Token> values;  // without the commas
};

// The statements of a script file, comments and blank lines left out.
std::vector<Line> read_script(const std::string& path);

// Walks the lines of a script; collects blocks up to their END.
class Cursor {
public:
    explicit Cursor(std::vector<Line> lines) : lines_(std::move(lines)) {}
    bool done() const { return next_ >= lines_.size(); }
    const Line& take() { return lines_[next_++]; }
    // The lines after `header` up to its END (which is consumed).
    std::vector<Line> block(const Line& header);

private:
    std::vector<Line> lines_;
    size_t next_ = 0;
};

// The fields on a line from tokens[start]: `key [qualifier] = value, value ...`, one
// after another.
std::vector<Field> parse_fields(const Line& line, size_t start);
// The fields of a resource: on the header line from `start`, or the block's lines.
std::vector<Field> fields_of(Cursor& cursor, const Line& header, size_t start);

std::string upper(std::string text);
bool equal_ignoring_case(const std::string& a, const char* b);

long parse_integer(const Token& token, const Location& where, long low, long high);
const Token& single_value(const Field& field);
std::string text_value(const Field& field);  // a quoted text (or a word)
long integer_value(const Field& field, long low, long high);

// Files named by a script, relative to the script's folder; every file read is noted
// for the dependency file.
std::string resolve_path(const Location& where, const std::string& path);
std::vector<uint8_t> read_file(const Location& where, const std::string& path);
void write_depfile(const std::string& depfile, const std::string& target);
// Writes `bytes` to `path` whole, or fails naming the path.
void write_output(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace script
