// lstr* and the Windows-1252 case helpers.
#include <array>
#include <cstdint>
#include <cstring>

#include "kernel/kernel.h"

namespace {

struct CaseTables {
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};
    std::array<bool, 256> alpha{};
};

// Letters of Windows-1252 with both cases: ASCII, the Latin-1 block and the four
// pairs in 0x80-0x9F (S caron, OE, Z caron, Y diaeresis).
constexpr CaseTables build_case_tables() {
    CaseTables t{};
    for (int c = 0; c < 256; ++c) {
        t.upper[c] = static_cast<unsigned char>(c);
        t.lower[c] = static_cast<unsigned char>(c);
    }
    auto pair = [&t](int upper, int lower) {
        t.upper[lower] = static_cast<unsigned char>(upper);
        t.lower[upper] = static_cast<unsigned char>(lower);
        t.alpha[upper] = t.alpha[lower] = true;
    };
    for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
    for (int c = 0xC0; c <= 0xDE; ++c)
        if (c != 0xD7) pair(c, c + 32);
    pair(0x8A, 0x9A);
    pair(0x8C, 0x9C);
    pair(0x8E, 0x9E);
    pair(0x9F, 0xFF);
    // Letters without a partner: f hook, feminine and masculine ordinal, micro, sharp s.
    for (int c : {0x83, 0xAA, 0xBA, 0xB5, 0xDF}) t.alpha[c] = true;
    return t;
}

constexpr CaseTables kCase = build_case_tables();

unsigned char as_byte(char c) { return static_cast<unsigned char>(c); }

int sign(int v) { return (v > 0) - (v < 0); }

// A "string" whose high word is zero is a single character in the low byte.
bool is_single_character(const char* s) { return reinterpret_cast<uintptr_t>(s) < 0x10000; }

LPSTR map_case(LPSTR s, const std::array<unsigned char, 256>& table) {
    if (is_single_character(s)) {
        uintptr_t c = reinterpret_cast<uintptr_t>(s) & 0xFF;
        return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(table[c]));
    }
    for (char* p = s; *p; ++p) *p = static_cast<char>(table[as_byte(*p)]);
    return s;
}

}  // namespace

LPSTR lstrcpy(LPSTR dest, LPCSTR src) {
    if (!dest) return nullptr;
    std::strcpy(dest, src ? src : "");
    return dest;
}

LPSTR lstrcpyn(LPSTR dest, LPCSTR src, int size) {
    if (!dest || size <= 0) return dest;
    int n = 0;
    if (src)
        for (; n < size - 1 && src[n]; ++n) dest[n] = src[n];
    dest[n] = '\0';
    return dest;
}

LPSTR lstrcat(LPSTR dest, LPCSTR src) {
    if (!dest) return nullptr;
    std::strcat(dest, src ? src : "");
    return dest;
}

int lstrlen(LPCSTR s) { return s ? static_cast<int>(std::strlen(s)) : 0; }

int lstrcmp(LPCSTR a, LPCSTR b) {
    return sign(std::strcmp(a ? a : "", b ? b : ""));
}

int lstrcmpi(LPCSTR a, LPCSTR b) {
    const char* p = a ? a : "";
    const char* q = b ? b : "";
    for (;; ++p, ++q) {
        int diff = kCase.lower[as_byte(*p)] - kCase.lower[as_byte(*q)];
        if (diff != 0 || *p == '\0') return sign(diff);
    }
}

LPSTR AnsiUpper(LPSTR s) { return map_case(s, kCase.upper); }
LPSTR AnsiLower(LPSTR s) { return map_case(s, kCase.lower); }
char AnsiUpperChar(char c) { return static_cast<char>(kCase.upper[as_byte(c)]); }
char AnsiLowerChar(char c) { return static_cast<char>(kCase.lower[as_byte(c)]); }

BOOL IsCharAlpha(char c) { return kCase.alpha[as_byte(c)]; }
BOOL IsCharAlphaNumeric(char c) { return IsCharAlpha(c) || (c >= '0' && c <= '9'); }
BOOL IsCharUpper(char c) { return kCase.alpha[as_byte(c)] && kCase.lower[as_byte(c)] != as_byte(c); }
BOOL IsCharLower(char c) { return kCase.alpha[as_byte(c)] && kCase.upper[as_byte(c)] != as_byte(c); }
