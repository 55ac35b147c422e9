// The default projects written at build time: every type starts from its own, through
// the same reader as a saved project, with the texts and pictures its source names.
#include <gtest/gtest.h>

#include "testing.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "design/dtext.h"
#include "project/load.h"
#include "project/save.h"
#include "support/design_session.h"
#include "text/rkeinfo.h"

namespace {

class DefaultProjects : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(session.open());
        // The program's folder is the data folder, where "default" lies.
        platform_native_to_dos((support::data_path("") ).c_str(), kvDir, sizeof kvDir);
    }
    static void TearDownTestSuite() {
        kvDir[0] = 0;
        session.close();
    }
    static design_session::Session session;
};
design_session::Session DefaultProjects::session;

// The text of a text layer's edit state, without the soft breaks its text box's
// layout put in (CR CR LF where a line wraps).
std::string text_of(HGLOBAL hInfo) {
    auto* info = static_cast<LPEDITINFO>(div_GlobalLock(hInfo));
    if (!info) return "";
    auto* chars = static_cast<const char*>(div_GlobalLock(info->hBuffer));
    std::string text = chars ? std::string(chars, size_t(info->nCount > 0 ? info->nCount - 1 : 0)) : "";
    if (chars) div_GlobalUnlock(info->hBuffer);
    div_GlobalUnlock(hInfo);
    for (size_t at; (at = text.find("\r\r\n")) != std::string::npos;) text.erase(at, 3);
    return text;
}

TEST_F(DefaultProjects, EveryTypeStartsFromItsOwn) {
    struct Case {
        int16_t type;
        const char* first_text;  // nullptr: the type starts without texts
        bool picture;
    };
    const Case cases[] = {
        {PROJECT_GROWTH, nullptr, false},          {PROJECT_PHOTOCD, "My Favourite Songs", false},
        {PROJECT_FAX, "Fax!", false},              {PROJECT_PLACEMAT, "Dinner Time!", false},
        {PROJECT_GREETINGCARD, "Happy Birthday!", true}, {PROJECT_COLORINGPAGE, "Colour me in!", true},
        {PROJECT_LETTERHEAD, "From the desk of me", false}, {PROJECT_PLACECARD, "Your Name", false},
        {PROJECT_BOOKMARK, "Keep reading!", true}, {PROJECT_ENVELOPE, "My Name and Address", false},
        {PROJECT_DIARY, nullptr, false},           {PROJECT_CALLCARD, "Your Name", false},
        {PROJECT_POSTCARD, "Greetings!", false},   {PROJECT_NAMETAG, "Hello, my name is", false},
        {PROJECT_NOTEPAD, "Things to remember", false}, {PROJECT_DISKLABEL, "My Stories", false},
        {PROJECT_BANNER, "Hooray!", false},        {PROJECT_CALENDAR, nullptr, false},
        {PROJECT_INVITATION, "You're Invited!", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        char path[260];
        kvDefaultProjectPath(c.type, path, sizeof path);
        OFSTRUCT info;
        ASSERT_NE(OpenFile(path, &info, OF_EXIST), HFILE_ERROR) << path;
        platform_messagebox_clear_log();
        design_session::Session::start(c.type);
        EXPECT_EQ(platform_messagebox_count(), 0);
        EXPECT_EQ(masterProject.type, c.type);
        EXPECT_FALSE(masterProjectModified);
        EXPECT_STREQ(currentSaveName, "") << "a new project has no file yet";
        tagRkLayer* text = nullptr;
        for (tagRkLayer& layer : masterProject.rkSubProject[0].rkLayer)
            if (layer.card_type == CARD_TEXT && !text) text = &layer;
        if (c.first_text) {
            ASSERT_NE(text, nullptr);
            ASSERT_NE(text->dataInfo, 0);
            EXPECT_EQ(text_of(text->dataInfo), c.first_text);
        } else if (text && text->dataInfo && c.type == PROJECT_CALENDAR) {
            EXPECT_NE(text_of(text->dataInfo), "") << "a calendar's first box holds the month's title";
        } else if (text && text->dataInfo) {
            EXPECT_EQ(text_of(text->dataInfo), "") << "a box without a default text gets an empty one";
        }
        // Every run of every text is in a colour and a size the text tab offers, so that
        // the tab names the colour and size the child sees.
        for (const tagRkLayer& layer : masterProject.rkSubProject[0].rkLayer) {
            if (layer.card_type != CARD_TEXT || !layer.dataInfo) continue;
            auto* edit = static_cast<LPEDITINFO>(div_GlobalLock(layer.dataInfo));
            for (int16_t b = 0; edit && b < edit->nBlocks; ++b) {
                EDITBLOCK run;
                ASSERT_TRUE(rkeGetBlock(edit->hBlocks, b, &run));
                bool offered = false;
                for (int16_t k = 0; k < nNumOfColors; ++k)
                    offered |= PALETTERGB(szFontColors[k].red, szFontColors[k].green, szFontColors[k].blue) == run.Color;
                EXPECT_TRUE(offered) << std::hex << run.Color << " is not among the text tab's colours";
                bool size_offered = false;
                int factor = c.type == PROJECT_BANNER ? DTEXT_BANNER_SIZE_FACTOR : 1;
                for (int16_t k = 0; k < nNumOfSizes; ++k)
                    size_offered |= std::atoi(lpFontTable[k]) == run.PointSize * factor;
                EXPECT_TRUE(size_offered) << std::dec << run.PointSize << " is not among the text tab's sizes";
            }
            div_GlobalUnlock(layer.dataInfo);
        }
        if (iLayerImg >= 0) {
            HGLOBAL image = masterProject.rkSubProject[0].rkLayer[iLayerImg].dataInfo;
            EXPECT_EQ(image != 0, c.picture);
            if (image) {
                tagRKImg img;
                std::memcpy(&img, div_GlobalLock(image), sizeof img);
                div_GlobalUnlock(image);
                tagRKWmf wmf;
                std::memcpy(&wmf, div_GlobalLock(img.rkImg), sizeof wmf);
                div_GlobalUnlock(img.rkImg);
                EXPECT_NE(wmf.rkWmf, 0) << "the picture is fetched again from its album";
            }
        }
        do_design_main(0);
        design_session::pump();
    }
}

// The calendar's two text boxes come styled but without words: box 0 for the month title
// the program writes, box 1 marked to be drawn as the month grid, a mark the stored text
// keeps through the reader.
TEST_F(DefaultProjects, CalendarGridTextIsDrawnAsAMonthSheet) {
    platform_messagebox_clear_log();
    design_session::Session::start(PROJECT_CALENDAR);
    EXPECT_EQ(platform_messagebox_count(), 0);
    ASSERT_EQ(masterProject.type, PROJECT_CALENDAR);
    struct Box {
        int16_t special;
        int16_t point_size;
    };
    const Box boxes[] = {{0, 28}, {1, 16}};
    size_t box = 0;
    for (tagRkLayer& layer : masterProject.rkSubProject[0].rkLayer) {
        if (layer.card_type != CARD_TEXT) continue;
        ASSERT_LT(box, std::size(boxes)) << "the calendar has a title and a grid";
        SCOPED_TRACE(testing::Message() << "text box " << box);
        ASSERT_NE(layer.dataInfo, 0);
        auto* info = static_cast<LPEDITINFO>(div_GlobalLock(layer.dataInfo));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->fSpecialDraw, boxes[box].special);
        EDITBLOCK run;
        rkeGetBlock(info->hBlocks, 0, &run);
        EXPECT_EQ(run.PointSize, boxes[box].point_size);
        div_GlobalUnlock(layer.dataInfo);
        if (box == 1) EXPECT_EQ(text_of(layer.dataInfo), "") << "the grid is drawn, not typed";
        ++box;
    }
    EXPECT_EQ(box, std::size(boxes));
    do_design_main(0);
    design_session::pump();
}

}  // namespace
