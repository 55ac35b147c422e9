#include <gtest/gtest.h>

#include <string>

#include "windows.h"

namespace {

struct IntCase {
    const char* format;
    int value;
    const char* expected;
};

TEST(Wsprintf, IntegerConversionsAreSixteenBit) {
    const IntCase cases[] = {
        {"%d", 42, "42"},
        {"%d", 70000, "4464"},      // 70000 wraps to 16 bits
        {"%d", 40000, "-25536"},
        {"%i", -5, "-5"},
        {"%u", -1, "65535"},
        {"%x", 0x12345, "2345"},
        {"%X", 0xBEEF, "BEEF"},
        {"%#x", 255, "0xff"},
        {"%5d", 42, "   42"},
        {"%-5d|", 42, "42   |"},
        {"%05d", -42, "-0042"},
        {"%04X", 0xA, "000A"},
        {"%.3d", 7, "007"},
        {"%c", 'Q', "Q"},
        {"%3c", 'Q', "  Q"},
        {"%%%d%%", 1, "%1%"},
        {"%ld", 70000, "70000"},
        {"%ld", -70000, "-70000"},
        {"%lu", -1, "4294967295"},
        {"%lx", 0x12345678, "12345678"},
        {"%lX", static_cast<int>(0xABCDEF01u), "ABCDEF01"},
    };
    for (const IntCase& c : cases) {
        char out[64];
        int length = wsprintf(out, c.format, c.value);
        EXPECT_STREQ(out, c.expected) << c.format << " " << c.value;
        EXPECT_EQ(length, static_cast<int>(strlen(c.expected))) << c.format;
    }
}

TEST(Wsprintf, Strings) {
    struct Case {
        const char* format;
        const char* value;
        const char* expected;
    } const cases[] = {
        {"[%s]", "abc", "[abc]"},
        {"[%6s]", "abc", "[   abc]"},
        {"[%-6s]", "abc", "[abc   ]"},
        {"[%.2s]", "abc", "[ab]"},
        {"[%s]", nullptr, "[(null)]"},
    };
    for (const Case& c : cases) {
        char out[64];
        wsprintf(out, c.format, c.value);
        EXPECT_STREQ(out, c.expected) << c.format;
    }
}

TEST(Wsprintf, MixedArgumentsKeepTheirOrder) {
    char out[128];
    int n = wsprintf(out, "%s:%d:%ld:%c", "file", 3, 100000L, 'x');
    EXPECT_STREQ(out, "file:3:100000:x");
    EXPECT_EQ(n, 15);
}

TEST(Wsprintf, OutputStopsAt1024BytesWithTerminator) {
    std::string big(2000, 'a');
    std::string out(3000, '#');
    int n = wsprintf(out.data(), "%s%d", big.c_str(), 5);
    EXPECT_EQ(n, 1023);
    EXPECT_EQ(out[1022], 'a');
    EXPECT_EQ(out[1023], '\0');
    EXPECT_EQ(out[1024], '#') << "nothing written past 1024 bytes";
    n = wsprintf(out.data(), "%2000d", 1);
    EXPECT_EQ(n, 1023);
}

TEST(Wsprintf, TrailingPercentAndUnknownConversion) {
    char out[32];
    EXPECT_EQ(wsprintf(out, "ab%"), 2);
    EXPECT_STREQ(out, "ab");
    wsprintf(out, "%q");
    EXPECT_STREQ(out, "q");
}

}  // namespace
