#include <gtest/gtest.h>

#include <cstdint>

#include "windows.h"

namespace {

TEST(Lstr, CopyCatLength) {
    char buffer[16];
    lstrcpy(buffer, "abc");
    lstrcat(buffer, "def");
    EXPECT_STREQ(buffer, "abcdef");
    EXPECT_EQ(lstrlen(buffer), 6);
    EXPECT_EQ(lstrlen(nullptr), 0);
    lstrcpyn(buffer, "truncated", 5);
    EXPECT_STREQ(buffer, "trun");
    lstrcpyn(buffer, "ok", 16);
    EXPECT_STREQ(buffer, "ok");
}

TEST(Lstr, CompareWithAndWithoutCase) {
    struct Case {
        const char* a;
        const char* b;
        int exact;
        int ignoring_case;
    } const cases[] = {
        {"abc", "abc", 0, 0},
        {"abc", "ABC", 1, 0},
        {"abc", "abd", -1, -1},
        {"ab", "abc", -1, -1},
        {"\xE9t\xE9", "\xC9T\xC9", 1, 0},  // "été" / "ÉTÉ"
        {"\x9A", "\x8A", 1, 0},            // š / Š
        {"\xFF", "\x9F", 1, 0},            // ÿ / Ÿ
        {"", "", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lstrcmp(c.a, c.b), c.exact) << c.a << " " << c.b;
        EXPECT_EQ(lstrcmpi(c.a, c.b), c.ignoring_case) << c.a << " " << c.b;
    }
}

TEST(Ansi, UpperAndLowerCoverWindows1252Letters) {
    char text[] = "hello \xE0\xE7\xFE\x9C \xF7\xDF 123";
    AnsiUpper(text);
    EXPECT_STREQ(text, "HELLO \xC0\xC7\xDE\x8C \xF7\xDF 123") << "division sign and sharp s stay";
    AnsiLower(text);
    EXPECT_STREQ(text, "hello \xE0\xE7\xFE\x9C \xF7\xDF 123");
}

TEST(Ansi, PointerWithZeroHighWordIsOneCharacter) {
    auto as_pointer = [](unsigned char c) { return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(c)); };
    EXPECT_EQ(reinterpret_cast<uintptr_t>(AnsiUpper(as_pointer('q'))), uintptr_t('Q'));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(AnsiLower(as_pointer(0xC9))), uintptr_t(0xE9));
}

TEST(Ansi, CharacterClasses) {
    EXPECT_TRUE(IsCharAlpha('x'));
    EXPECT_TRUE(IsCharAlpha('\xE9'));
    EXPECT_TRUE(IsCharAlpha('\xDF'));
    EXPECT_FALSE(IsCharAlpha('5'));
    EXPECT_FALSE(IsCharAlpha('\xD7'));
    EXPECT_TRUE(IsCharAlphaNumeric('5'));
    EXPECT_TRUE(IsCharUpper('\xC9'));
    EXPECT_FALSE(IsCharUpper('\xE9'));
    EXPECT_TRUE(IsCharLower('\xE9'));
    EXPECT_FALSE(IsCharLower('\xDF')) << "sharp s has no upper case";
    EXPECT_EQ(AnsiUpperChar('\xE9'), '\xC9');
    EXPECT_EQ(AnsiLowerChar('A'), 'a');
}

}  // namespace
