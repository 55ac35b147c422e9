// Reading DIALOG templates: every field, and corrupt templates refused without
// reading past the block.
#include <gtest/gtest.h>

#include "template_builder.h"
#include "user/dialogs/dialog_template.h"

using namespace dialog_test;

namespace {

TEST(DialogTemplate, ReadsHeaderFontAndItems) {
    auto bytes = TemplateBuilder(WS_POPUP | WS_CAPTION, 10, 20, 200, 100, "Pick", "MS Sans Serif", 8)
                     .item(5, 6, 50, 14, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, kButton, "OK")
                     .item(5, 30, 80, 12, 100, WS_BORDER, 0, "name", "EDIT")
                     .bytes();
    auto t = dialogs::parse_dialog_template(bytes);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->style, (DWORD)(WS_POPUP | WS_CAPTION | DS_SETFONT));
    EXPECT_EQ(t->x, 10);
    EXPECT_EQ(t->cy, 100);
    EXPECT_EQ(t->caption, "Pick");
    EXPECT_EQ(t->point_size, 8);
    EXPECT_EQ(t->face, "MS Sans Serif");
    ASSERT_EQ(t->items.size(), 2u);
    EXPECT_EQ(t->items[0].class_name, "BUTTON");
    EXPECT_EQ(t->items[0].id, IDOK);
    EXPECT_EQ(t->items[0].style, (DWORD)(BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE));
    EXPECT_EQ(t->items[0].text, "OK");
    EXPECT_EQ(t->items[1].class_name, "EDIT");
    EXPECT_EQ(t->items[1].text, "name");
}

TEST(DialogTemplate, PredefinedClassBytes) {
    const char* expected[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};
    for (int i = 0; i < 6; ++i) EXPECT_STREQ(dialogs::predefined_class_name((uint8_t)(0x80 + i)), expected[i]);
    EXPECT_EQ(dialogs::predefined_class_name(0x86), nullptr);
    EXPECT_EQ(dialogs::predefined_class_name(0x7F), nullptr);
}

TEST(DialogTemplate, CorruptTemplatesAreRefused) {
    TemplateBuilder good(WS_POPUP, 0, 0, 100, 50, "T");
    good.item(0, 0, 10, 10, 1, 0, kStatic, "a");
    std::vector<uint8_t> whole = good.bytes();

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    for (size_t cut : {0ul, 3ul, 5ul, 12ul, whole.size() - 1})
        cases.push_back({"cut short", std::vector<uint8_t>(whole.begin(), whole.begin() + cut)});
    cases.push_back({"count past the block", TemplateBuilder(good).set_count(9).bytes()});
    cases.push_back({"negative width", TemplateBuilder(WS_POPUP, 0, 0, -5, 50, "T").bytes()});
    cases.push_back({"unknown class byte",
                     TemplateBuilder(WS_POPUP, 0, 0, 10, 10, "T").item(0, 0, 5, 5, 1, 0, 0x90, "x").bytes()});
    cases.push_back({"negative item height",
                     TemplateBuilder(WS_POPUP, 0, 0, 10, 10, "T").item(0, 0, 5, -1, 1, 0, kStatic, "x").bytes()});
    std::vector<uint8_t> unterminated = TemplateBuilder(WS_POPUP, 0, 0, 10, 10, "Caption").bytes();
    unterminated.pop_back();
    cases.push_back({"caption without its end", unterminated});

    for (const Case& c : cases) EXPECT_FALSE(dialogs::parse_dialog_template(c.bytes)) << c.what;
    EXPECT_TRUE(dialogs::parse_dialog_template(whole));
}

}  // namespace
