// wsprintf / wvsprintf: the 16-bit conversions, at most 1024 bytes with the terminator.
#include <cstdint>
#include <cstring>

#include "kernel/kernel.h"

namespace {

constexpr int kFormatLimit = 1024;

// Appends to the caller's buffer and silently stops at the limit.
class BoundedWriter {
public:
    explicit BoundedWriter(char* out) : out_(out) {}
    void put(char c) {
        if (length_ < kFormatLimit - 1) out_[length_++] = c;
    }
    void put_repeated(char c, int count) {
        for (int i = 0; i < count; ++i) put(c);
    }
    int finish() {
        out_[length_] = '\0';
        return length_;
    }

private:
    char* out_;
    int length_ = 0;
};

struct Spec {
    bool left = false;
    bool zero = false;
    bool prefix = false;  // '#': 0x before hexadecimal
    bool is_long = false;
    int width = 0;
    int precision = -1;
    char type = 0;
};

int parse_number(const char*& p) {
    int n = 0;
    while (*p >= '0' && *p <= '9') n = n * 10 + (*p++ - '0');
    return n;
}

// Reads the flags, width, precision and size after '%'; `p` ends on the type letter.
Spec parse_spec(const char*& p) {
    Spec spec;
    for (;; ++p) {
        if (*p == '-') spec.left = true;
        else if (*p == '0') spec.zero = true;
        else if (*p == '#') spec.prefix = true;
        else break;
    }
    spec.width = parse_number(p);
    if (*p == '.') {
        ++p;
        spec.precision = parse_number(p);
    }
    if (*p == 'l' || *p == 'L') {
        spec.is_long = true;
        ++p;
    }
    spec.type = *p;
    return spec;
}

void emit_field(BoundedWriter& out, const Spec& spec, const char* sign, const char* body, int body_length) {
    int sign_length = static_cast<int>(std::strlen(sign));
    int pad = spec.width - sign_length - body_length;
    if (!spec.left && !spec.zero) out.put_repeated(' ', pad);
    for (const char* s = sign; *s; ++s) out.put(*s);
    if (!spec.left && spec.zero) out.put_repeated('0', pad);
    for (int i = 0; i < body_length; ++i) out.put(body[i]);
    if (spec.left) out.put_repeated(' ', pad);
}

int to_digits(uint32_t value, unsigned base, bool upper, int min_digits, char* digits) {
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char reversed[16];
    int n = 0;
    do {
        reversed[n++] = set[value % base];
        value /= base;
    } while (value);
    while (n < min_digits && n < 15) reversed[n++] = '0';
    for (int i = 0; i < n; ++i) digits[i] = reversed[n - 1 - i];
    return n;
}

void emit_integer(BoundedWriter& out, const Spec& spec, va_list& args) {
    int32_t raw = va_arg(args, int32_t);
    bool is_signed = spec.type == 'd' || spec.type == 'i';
    unsigned base = (spec.type == 'x' || spec.type == 'X') ? 16 : 10;
    bool negative = false;
    uint32_t magnitude;
    if (is_signed) {
        int32_t value = spec.is_long ? raw : static_cast<int16_t>(raw);
        negative = value < 0;
        magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    } else {
        magnitude = spec.is_long ? static_cast<uint32_t>(raw) : static_cast<uint16_t>(raw);
    }
    char digits[16];
    int length = to_digits(magnitude, base, spec.type == 'X', spec.precision, digits);
    const char* sign = negative ? "-" : "";
    if (base == 16 && spec.prefix && magnitude != 0) sign = spec.type == 'X' ? "0X" : "0x";
    emit_field(out, spec, sign, digits, length);
}

void emit_string(BoundedWriter& out, const Spec& spec, const char* s) {
    if (!s) s = "(null)";
    int length = static_cast<int>(std::strlen(s));
    if (spec.precision >= 0 && spec.precision < length) length = spec.precision;
    Spec padded = spec;
    padded.zero = false;
    emit_field(out, padded, "", s, length);
}


void emit_conversion(BoundedWriter& out, const Spec& spec, va_list& args) {
    switch (spec.type) {
    case 'd': case 'i': case 'u': case 'x': case 'X':
        emit_integer(out, spec, args);
        break;
    case 'c': {
        char c = static_cast<char>(va_arg(args, int));
        Spec padded = spec;
        padded.zero = false;
        emit_field(out, padded, "", &c, 1);
        break;
    }
    case 's':
        emit_string(out, spec, va_arg(args, const char*));
        break;
    default:  // an unknown type letter is copied as it stands
        out.put(spec.type);
        break;
    }
}

}  // namespace

int wvsprintf(LPSTR out, LPCSTR format, va_list args) {
    if (!out) return 0;
    BoundedWriter writer(out);
    va_list rest;
    va_copy(rest, args);
    for (const char* p = format ? format : ""; *p; ++p) {
        if (*p != '%') {
            writer.put(*p);
            continue;
        }
        ++p;
        if (*p == '\0') break;
        if (*p == '%') {
            writer.put('%');
            continue;
        }
        Spec spec = parse_spec(p);
        if (spec.type == '\0') break;
        emit_conversion(writer, spec, rest);
    }
    va_end(rest);
    return writer.finish();
}

int wsprintf(LPSTR out, LPCSTR format, ...) {
    va_list args;
    va_start(args, format);
    int length = wvsprintf(out, format, args);
    va_end(args);
    return length;
}
