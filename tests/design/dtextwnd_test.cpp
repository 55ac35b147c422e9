// The text boxes and the text tab on the built data: every type's text boxes take
// typed text into their layers; the diary's date box is read-only and only switches
// the tab; a calendar keeps only face, size and colour; a banner offers its own
// sizes and hides italic and underline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/animbutt.h"
#include "design/design.h"
#include "design/design_fixture.h"
#include "design/dtext.h"
#include "design/dtextwnd.h"
#include "memory/mem.h"
#include "gdi/display.h"
#include "render/render.h"
#include "scenarios/scenario_fixture.h"
#include "text/editwrap.h"
#include "text/rkchar.h"
#include "support/product_libraries.h"
#include "base/globals.h"

namespace {

using design_test::DesignTest;
using design_test::pump;

// The text layers of the current sub-project, in order (text box w is entry w).
std::vector<int16_t> text_layers() {
    std::vector<int16_t> out;
    const tagRKSubProject& sub = masterProject.rkSubProject[masterProject.currentSubProject];
    for (int16_t k = 0; k < MAX_LAYERS; ++k)
        if (sub.rkLayer[k].card_type == CARD_TEXT) out.push_back(k);
    return out;
}

std::string text_of(HGLOBAL h) {
    auto* info = static_cast<LPEDITINFO>(div_GlobalLock(h));
    std::string s;
    for (int16_t i = 0; info && i + 1 < info->nCount; ++i) s += char(rkeByteAt(info, i));
    if (info) div_GlobalUnlock(h);
    return s;
}

// The design screen as shown: the 640 x 460 client area of its window.
PngImage design_screen() {
    RedrawWindow(designWnd, nullptr, 0, RDW_UPDATENOW | RDW_ALLCHILDREN);
    pump();
    POINT origin = {0, 0};
    ClientToScreen(designWnd, &origin);
    PngImage image;
    image.width = 640, image.height = 460;
    image.pixels.resize(size_t(640) * 460);
    const uint32_t* px = display_pixels();
    int stride = display_stride();
    for (int y = 0; y < 460; ++y)
        for (int x = 0; x < 640; ++x) image.pixels[size_t(y) * 640 + x] = px[size_t(origin.y + y) * stride + origin.x + x];
    return image;
}

void open_box(int16_t w, int16_t layer) {
    curEditLayer = layer;
    editTextWindow(w);
    pump();
}

TEST_F(DesignTest, EveryTypesTextBoxesTakeTypedText) {
    for (int16_t type = 1; type <= NUM_PROJECT_TYPES; ++type) {
        start(type);
        std::vector<int16_t> layers = text_layers();
        int16_t most = 0;
        for (int16_t l = 0; l < masterProject.nLayouts; ++l) most = std::max(most, masterProject.layout[l].nText);
        EXPECT_EQ(numTextBoxes, most) << "type " << type;
        for (size_t w = 0; w < layers.size() && int(w) < numTextBoxes; ++w) {
            HGLOBAL h = masterProject.rkSubProject[masterProject.currentSubProject].rkLayer[layers[w]].dataInfo;
            ASSERT_TRUE(h) << "type " << type << " box " << w << " has its edit state";
            open_box(int16_t(w), layers[w]);
            if (bEditIsReadOnly) continue;  // the diary's date
            ASSERT_TRUE(bEditWnd) << "type " << type << " box " << w;
            std::string before = text_of(h);
            SendMessage(textBoxEditControl(int16_t(w)), WM_CHAR, 'Q', 1);
            pump();
            EXPECT_EQ(text_of(h).size(), before.size() + 1) << "type " << type << " box " << w;
            hideEditWnd();
            pump();
            EXPECT_FALSE(bEditWnd);
        }
    }
}

// A type's default project brings its text: the greeting card's wish shows in its box
// on the page and, reduced from the same rendering, in the editor opened over it.
TEST_F(DesignTest, ADefaultTextShowsOnThePageAndInItsEditor) {
    platform_native_to_dos((support::data_path("")).c_str(), kvDir, sizeof kvDir);  // where "default" lies
    start(PROJECT_GREETINGCARD);
    std::vector<int16_t> layers = text_layers();
    ASSERT_FALSE(layers.empty());
    HGLOBAL h = masterProject.rkSubProject[masterProject.currentSubProject].rkLayer[layers[0]].dataInfo;
    std::string text = text_of(h);
    for (size_t at; (at = text.find("\r\r\n")) != std::string::npos;) text.erase(at, 3);
    EXPECT_EQ(text, "Happy Birthday!");
    open_box(0, layers[0]);
    EXPECT_TRUE(bEditWnd);
    scenario::expect_like_stored(design_screen(), "design_greeting_default_text");
    hideEditWnd();
    kvDir[0] = 0;
}

TEST_F(DesignTest, TheDiarysDateBoxIsReadOnlyAndOnlySwitchesTheTab) {
    const dosdate today = cur_date;
    cur_date = {5, 3, 1997, 3};  // a fixed day for the stored picture
    start(PROJECT_DIARY);
    std::vector<int16_t> layers = text_layers();
    ASSERT_GE(layers.size(), 2u);
    HGLOBAL date = masterProject.rkSubProject[masterProject.currentSubProject].rkLayer[layers[1]].dataInfo;
    ASSERT_TRUE(date);
    char expected[128] = {};
    get_formatted_date(expected, &cur_date);
    std::string want;
    for (const char* p = expected; *p; ++p) want += *p == '\n' ? std::string("\r\n") : std::string(1, *p);
    EXPECT_EQ(text_of(date), want) << "today's date";
    open_box(1, layers[1]);
    EXPECT_TRUE(bEditIsReadOnly);
    EXPECT_FALSE(bEditWnd) << "no editing window opens";
    auto* wrap = static_cast<WRAPINFO*>(div_GlobalLock(hEditWrap[1]));
    HWND wrapWnd = wrap->hWrapWnd;
    div_GlobalUnlock(hEditWrap[1]);
    EXPECT_FALSE(IsWindowVisible(wrapWnd));
    EXPECT_TRUE(IsWindowVisible(designTextCardWnd)) << "the text tab comes to the front";
    scenario::expect_like_stored(design_screen(), "design_diary_date");
    hideEditWnd();
    EXPECT_FALSE(bEditIsReadOnly);
    cur_date = today;
}

TEST_F(DesignTest, ACalendarKeepsOnlyFaceSizeAndColour) {
    const dosdate today = cur_date;
    cur_date = {5, 3, 1997, 3};  // the month title of a fixed day for the stored picture
    start(PROJECT_CALENDAR);
    std::vector<int16_t> layers = text_layers();
    ASSERT_FALSE(layers.empty());
    open_box(0, layers[0]);
    ASSERT_TRUE(bEditWnd);
    for (HWND b : {designTextJustify[0], designTextJustify[1], designTextJustify[2], designTextBoldBut,
                   designTextItalicBut, designTextUnderlineBut, designTextPlainBut})
        EXPECT_FALSE(IsWindowEnabled(b));
    for (HWND l : {designTextFaceLBox, designTextSizeLBox, designTextColorLBox}) EXPECT_TRUE(IsWindowEnabled(l));
    scenario::expect_like_stored(design_screen(), "design_calendar_editing");
    hideEditWnd();
    cur_date = today;
}

TEST_F(DesignTest, ABannerOffersItsOwnSizesAndHidesItalicAndUnderline) {
    start(PROJECT_BANNER);  // the banner's own size list comes with its project
    ASSERT_EQ(SendMessage(designTextSizeLBox, CB_GETCOUNT, 0, 0), DTEXT_BANNER_SIZE_COUNT);
    char first[8] = {}, last[8] = {};
    SendMessage(designTextSizeLBox, CB_GETLBTEXT, 0, platform_pointer_to_lparam(first));
    SendMessage(designTextSizeLBox, CB_GETLBTEXT, DTEXT_BANNER_SIZE_COUNT - 1, platform_pointer_to_lparam(last));
    EXPECT_STREQ(first, "100");
    EXPECT_STREQ(last, "450");
    std::vector<int16_t> layers = text_layers();
    ASSERT_FALSE(layers.empty());
    open_box(0, layers[0]);
    EDITBLOCK style = curEditInfo;
    style.PointSize = 30;
    ShowThisFont(&style);
    EXPECT_EQ(SendMessage(designTextSizeLBox, CB_GETCURSEL, 0, 0), 4) << "\"300\" for 30 points";
    style.PointSize = 13;  // not in the table: the selection stays
    ShowThisFont(&style);
    EXPECT_EQ(SendMessage(designTextSizeLBox, CB_GETCURSEL, 0, 0), 4);
    EXPECT_FALSE(IsWindowVisible(designTextItalicBut));
    EXPECT_FALSE(IsWindowVisible(designTextUnderlineBut));
    EXPECT_FALSE(IsWindowEnabled(designTextJustify[1]));
    SendMessage(designTextSizeLBox, CB_SHOWDROPDOWN, TRUE, 0);
    scenario::expect_like_stored(design_screen(), "design_banner_sizes");
    SendMessage(designTextSizeLBox, CB_SHOWDROPDOWN, FALSE, 0);
    hideEditWnd();
    loadFontSizes(PROJECT_GREETINGCARD);
}

}  // namespace
