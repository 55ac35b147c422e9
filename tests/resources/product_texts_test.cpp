// The product's own texts and templates in the built libraries: every message with the
// placeholders its callers fill, distinct project-file extensions, and the print job's
// window with its stop button.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "memory/mem.h"
#include "shell/main.h"
#include "support/product_libraries.h"

namespace {

// Each test gets its own memory manager and libraries: SetUp starts the manager before loading,
// and TearDown undoes the two in reverse order. The static text() reads the global p2Instance, so
// it gives a product text only between these two calls.
class ProductTexts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(init_div_mem_basher());
        libraries.load();
        ASSERT_NE(p2Instance, 0);
        ASSERT_NE(p1Instance, 0);
    }
    void TearDown() override {
        libraries.free();
        shutdown_div_mem_basher();
    }
    static std::string text(int id) {
        // The buffer starts empty, so an id for which nothing is written comes back as an empty
        // string, which the message test rejects by its EXPECT_FALSE.
        char buffer[1024] = "";
        LoadString(p2Instance, UINT(id), buffer, sizeof buffer);
        return buffer;
    }
    // The conversions of a text in their order, "%%" left out: "%s%d" for "a %s b %d".
    static std::string conversions(const std::string& s) {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] != '%') continue;
            if (i + 1 < s.size() && s[i + 1] == '%') {
                ++i;
                continue;
            }
            // Everything from the percent sign to the first of these letters is kept, so length
            // modifiers take part in the comparison: "%lu" stays "%lu" and does not match "%d". A
            // stray percent sign shows up too: "50% done" yields "% d". With no such letter left,
            // the "%?" matches no entry of the table.
            size_t end = s.find_first_of("sduxXci", i + 1);
            if (end == std::string::npos) return out + "%?";
            out += s.substr(i, end - i + 1);
            i = end;
        }
        return out;
    }
    support::ProductLibraries libraries;
};

TEST_F(ProductTexts, EveryMessageTakesTheArgumentsItsCallersGive) {
    struct Message {
        int id;
        const char* arguments;
    };
    const Message messages[] = {
        {120, ""},   {121, "%s"},  {122, "%s"},  {123, "%s%s"}, {125, ""},  {126, ""},   {127, ""},  {128, ""},
        {129, ""},   {131, ""},    {151, ""},    {153, ""},     {154, ""},  {200, "%lu"}, {201, "%d"}, {202, "%s"},
        {203, "%s"}, {204, "%s"},  {205, "%d"},  {206, "%s"},   {207, "%s"}, {208, "%s"}, {209, "%s"}, {212, "%s"},
        {213, "%s"}, {214, "%d"},  {215, ""},    {216, ""},     {217, ""},  {220, "%s"}, {222, "%d"}, {232, ""},
    };
    for (const Message& m : messages) {
        SCOPED_TRACE(m.id);
        std::string s = text(m.id);
        EXPECT_FALSE(s.empty());
        EXPECT_EQ(conversions(s), m.arguments) << s;
    }
}

TEST_F(ProductTexts, ProjectFileExtensionsAreDottedThreeLettersAllDistinct) {
    std::set<std::string> seen;
    // Two blocks of 19 ids, 101 to 119 and 132 to 150, share one set, so an extension may not
    // occur in both blocks either.
    for (int first : {101, 132})
        for (int id = first; id < first + 19; ++id) {
            std::string ext = text(id);
            SCOPED_TRACE(id);
            ASSERT_EQ(ext.size(), 4u);
            EXPECT_EQ(ext[0], '.');
            // Upper case makes ".abc" and ".ABC" count as the same extension. The cast is needed
            // because toupper is undefined for negative char values.
            for (char& c : ext) c = char(std::toupper(static_cast<unsigned char>(c)));
            EXPECT_TRUE(seen.insert(ext).second) << ext << " twice";
        }
}

TEST_F(ProductTexts, PrintJobWindowHasItsStopButton) {
    // CreateDialog makes a modeless window and returns at once, so the test can look inside it and
    // must destroy it itself. The procedure returns FALSE to leave every message to the dialog's
    // default handling.
    HWND dialog = CreateDialog(p1Instance, "AbortDlg", 0, [](HWND, UINT, WPARAM, LPARAM) -> BOOL { return FALSE; });
    ASSERT_NE(dialog, 0);
    HWND stop = GetDlgItem(dialog, IDCANCEL);
    ASSERT_NE(stop, 0);
    char label[64] = "";
    GetWindowText(stop, label, sizeof label);
    EXPECT_STRNE(label, "");
    DestroyWindow(dialog);
}

}  // namespace
