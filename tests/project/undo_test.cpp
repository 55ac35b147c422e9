// The design screen's history on the built data: every kind of change the child makes
// is one step back and forward again; fifty steps are kept, the oldest falling off; a
// new change drops the steps forward; a new project and an opened one start without
// steps; a step marks the project modified; a snapshot that fails the reader's checks
// never replaces the project; the undo button is greyed while there is nothing to take
// back, and the keys take the steps.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "backend/backend.h"
#include "base/globals.h"
#include "byteorder.h"
#include "controls/animbutt.h"
#include "design/dborder.h"
#include "design/design.h"
#include "design/design_fixture.h"
#include "design/dhistory.h"
#include "design/dimage.h"
#include "design/dpattern.h"
#include "design/dtextwnd.h"
#include "imaging/wmf.h"
#include "memory/records.h"
#include "project/load.h"
#include "project/projfile.h"
#include "project/save.h"
#include "project/undo.h"
#include "text/rkecntl.h"
#include "text/rkeinfo.h"

namespace {

using design_test::pump;

// What the child sees of the project: the layout, the frame switch, the page shown and
// every filled layer as a save stores it (kind, album index, flip, characters of a text).
std::vector<uint8_t> snapshot() {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(kvProjectSnapshot(&bytes));
    return bytes;
}

std::string project_state() {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(kvProjectSnapshot(&bytes));
    tagStoredProject stored;
    int16_t message = 0;
    EXPECT_TRUE(kvCheckProject(bytes, &stored, &message));
    std::string out = "layout " + std::to_string(masterProject.layoutStyle) + " frame " +
                      std::to_string(masterProject.borderInUse) + " page " +
                      std::to_string(masterProject.currentSubProject);
    for (const tagStoredLayer& l : stored.layers) {
        const uint8_t* at = bytes.data() + l.at;
        out += " | " + std::to_string(l.sub) + "/" + std::to_string(l.layer) + " kind " + std::to_string(l.card_type);
        if (l.card_type == CARD_BORDER) out += " index " + std::to_string(byteorder::get_i16(at + 2));
        if (l.hasObject)
            out += " index " + std::to_string(byteorder::get_i16(at + PROJ_OBJECT_SIZE + 2)) + " held " +
                   std::to_string(byteorder::get_u16(at + PROJ_OBJECT_SIZE));
        if (l.card_type == CARD_TEXT) out += " text " + std::string(reinterpret_cast<const char*>(at + 254));
    }
    return out;
}

// A press and release over a picker's cell, as the child clicks it.
void click_cell(HWND cell) {
    SendMessage(cell, WM_LBUTTONDOWN, 0, 0);
    SendMessage(cell, WM_LBUTTONUP, 0, 0);
    pump();
}

int16_t first_text_layer() {
    const tagRKSubProject& sub = masterProject.rkSubProject[masterProject.currentSubProject];
    for (int16_t k = 0; k < MAX_LAYERS; ++k)
        if (sub.rkLayer[k].card_type == CARD_TEXT) return k;
    return -1;
}

// Opens the first text box, types `words` into it and closes it again.
void type_into_first_box(const char* words) {
    curEditLayer = first_text_layer();
    editTextWindow(0);
    pump();
    for (const char* c = words; *c; ++c) SendMessage(textBoxEditControl(0), WM_CHAR, WPARAM(BYTE(*c)), 1);
    pump();
    hideEditWnd();
    pump();
}

BOOL undo_button_enabled() {
    HGLOBAL h = HGLOBAL(GetDlgCtrlID(designUndoButt));
    auto* but = static_cast<ANIM_BUTTON_DATA*>(div_GlobalLock(h));
    BOOL enabled = but && but->enabled;
    if (but) div_GlobalUnlock(h);
    return enabled;
}

class History : public design_test::DesignTest {
protected:
    void SetUp() override {
        DesignTest::SetUp();
        installHistoryHooks();
    }
    void TearDown() override {
        clearHistory();
        kvNoteChange = nullptr;
        kvNoteTextEditing = nullptr;
        kvStepHistory = nullptr;
        DesignTest::TearDown();
    }
};

// One action of the child: the type it is made on, what is done first (not a step of
// its own), and the action.
struct Action {
    const char* name;
    int16_t type;
    std::function<void()> before;
    std::function<void()> act;
};

TEST_F(History, EveryKindOfChangeIsOneStepBackAndForward) {
    auto nothing = [] {};
    auto place_picture = [] { click_cell(imageThumbWnds[0]); };
    auto place_paper = [] { click_cell(patternThumbWnds[1]); };
    auto place_frame = [] { click_cell(borderThumbWnds[1]); };
    const Action actions[] = {
        {"a picture placed", PROJECT_GREETINGCARD, nothing, place_picture},
        {"a picture replaced", PROJECT_GREETINGCARD, place_picture, [] { click_cell(imageThumbWnds[2]); }},
        {"a picture taken away", PROJECT_GREETINGCARD, place_picture, [] { do_design_image_remove(0); }},
        {"a paper laid", PROJECT_GREETINGCARD, nothing, place_paper},
        {"a paper taken away", PROJECT_GREETINGCARD, place_paper, [] { do_design_pat_remove(0); }},
        {"a frame placed", PROJECT_LETTERHEAD, nothing, place_frame},
        {"a frame taken away", PROJECT_LETTERHEAD, place_frame, [] { do_design_brd_remove(0); }},
        {"the next layout", PROJECT_GREETINGCARD, place_picture, [] { do_design_layout(0); }},
        {"a framed page's next layout", PROJECT_LETTERHEAD, place_frame, [] { do_design_layout(0); }},
        {"a banner turned", PROJECT_BANNER, nothing, [] { do_design_layout(0); }},
        {"a picture on the inside", PROJECT_GREETINGCARD,
         [] {
             set_anim_button_state(designInSubProjButt, 1);
             masterProject.currentSubProject = 1;
             do_design_toggle_sub_project(1);
         },
         place_picture},
        {"a text typed", PROJECT_GREETINGCARD, nothing, [] { type_into_first_box("Hello"); }},
    };
    for (const Action& a : actions) {
        SCOPED_TRACE(a.name);
        start(a.type);
        a.before();
        pump();
        clearHistory();
        masterProjectModified = FALSE;
        const std::string before = project_state();
        // The printer's resolution across and down differ, so that a turn of the page shows.
        printerPPIPortraitWid = printerPPILandscapeHi = 300;
        printerPPIPortraitHi = printerPPILandscapeWid = 600;
        a.act();
        pump();
        const std::string after = project_state();
        const std::vector<uint8_t> after_bytes = snapshot();
        ASSERT_NE(after, before) << "the action changes the project";
        EXPECT_EQ(historyStepsBack(), 1) << "one action, one step";
        EXPECT_TRUE(undo_button_enabled());
        masterProjectModified = FALSE;
        ASSERT_TRUE(stepHistory(-1));
        pump();
        EXPECT_EQ(project_state(), before);
        EXPECT_TRUE(masterProjectModified) << "taking a change back changes the project";
        EXPECT_FALSE(undo_button_enabled());
        EXPECT_EQ(printerPPIPortraitHi, 600) << "the pattern resolution turned back with the page";
        EXPECT_FALSE(stepHistory(-1)) << "no step before it";
        masterProjectModified = FALSE;
        ASSERT_TRUE(stepHistory(1));
        pump();
        EXPECT_EQ(project_state(), after);
        EXPECT_TRUE(snapshot() == after_bytes) << "put back, the project gives the very bytes it was taken from";
        EXPECT_TRUE(masterProjectModified);
        EXPECT_FALSE(stepHistory(1)) << "no step after it";
        // The text boxes show the project's texts, not the ones let go.
        int16_t k = first_text_layer();
        if (k >= 0 && textBoxEditControl(0)) {
            HGLOBAL shown = 0;
            SendMessage(textBoxEditControl(0), WM_COMMAND, EDITCMD_GET_INFO, platform_pointer_to_lparam(&shown));
            EXPECT_EQ(shown, masterProject.rkSubProject[masterProject.currentSubProject].rkLayer[k].dataInfo);
        }
    }
}

TEST_F(History, FiftyStepsAreKeptTheOldestFallingOff) {
    start(PROJECT_GREETINGCARD);
    // Sixty changes, each placing the other of two pictures; states[n] is the project
    // before change n.
    std::vector<std::string> states;
    for (int16_t n = 0; n < 60; ++n) {
        states.push_back(project_state());
        note_design_change();
        loadImage(int16_t(n % 2), 0);
    }
    const std::string last = project_state();
    EXPECT_EQ(historyStepsBack(), KV_HISTORY_STEPS);
    for (int n = 0; n < KV_HISTORY_STEPS; ++n) ASSERT_TRUE(stepHistory(-1)) << n;
    EXPECT_FALSE(stepHistory(-1)) << "the oldest ten fell off";
    EXPECT_EQ(project_state(), states[60 - KV_HISTORY_STEPS]);
    EXPECT_EQ(historyStepsForward(), KV_HISTORY_STEPS);
    for (int n = 0; n < KV_HISTORY_STEPS; ++n) ASSERT_TRUE(stepHistory(1)) << n;
    EXPECT_FALSE(stepHistory(1));
    EXPECT_EQ(project_state(), last);
}

TEST_F(History, ANewChangeDropsTheStepsForward) {
    start(PROJECT_GREETINGCARD);
    click_cell(imageThumbWnds[0]);
    click_cell(imageThumbWnds[1]);
    ASSERT_TRUE(stepHistory(-1));
    EXPECT_EQ(historyStepsForward(), 1);
    click_cell(patternThumbWnds[0]);
    EXPECT_EQ(historyStepsForward(), 0);
    EXPECT_FALSE(stepHistory(1));
    EXPECT_EQ(historyStepsBack(), 2);
}

TEST_F(History, AChangeThatChangedNothingIsPassedOver) {
    start(PROJECT_GREETINGCARD);
    const std::string empty = project_state();
    click_cell(imageThumbWnds[0]);
    click_cell(imageThumbWnds[0]);  // the same picture again
    ASSERT_TRUE(stepHistory(-1));
    EXPECT_EQ(project_state(), empty) << "one step back takes the picture away";
    EXPECT_FALSE(stepHistory(-1));
}

// A picture record whose picture was let go (a dated type's default, a frame that could
// not be fetched for the turned page) comes back without one, its album index kept.
TEST_F(History, ARecordWithoutItsPictureComesBackWithoutOne) {
    start(PROJECT_GREETINGCARD);
    click_cell(imageThumbWnds[1]);
    tagRKImg img = record_of<tagRKImg>(layer(0, iLayerImg).dataInfo);
    tagRKWmf wmf = record_of<tagRKWmf>(img.rkImg);
    free_character_wmf(wmf.rkWmf);
    wmf.rkWmf = 0;
    write_block_record(img.rkImg, wmf);
    ASSERT_TRUE(kvRestoreProjectBytes(snapshot()));
    img = record_of<tagRKImg>(layer(0, iLayerImg).dataInfo);
    wmf = record_of<tagRKWmf>(img.rkImg);
    EXPECT_EQ(wmf.rkWmf, 0);
    EXPECT_EQ(wmf.rkWmfIndex, 1);
}

// Printing fits an envelope's layouts to the printer's paper; that is no change of the
// child's, and a step leaves the fitted layouts as they are.
TEST_F(History, LayoutsFittedToThePrinterStayThroughASteps) {
    start(PROJECT_ENVELOPE);
    const std::string empty = project_state();
    click_cell(imageThumbWnds[0]);
    const tagDOUBLERECT fitted = {0.0, 0.0, 9.25, 4.0};
    for (int16_t n = 0; n < masterProject.nLayouts; ++n) masterProject.layout[n].paperDRect = fitted;
    ASSERT_TRUE(stepHistory(-1));
    EXPECT_EQ(project_state(), empty);
    for (int16_t n = 0; n < masterProject.nLayouts; ++n)
        EXPECT_EQ(std::memcmp(&masterProject.layout[n].paperDRect, &fitted, sizeof fitted), 0) << "layout " << n;
}

TEST_F(History, ANewOrOpenedProjectStartsWithoutSteps) {
    char folder[] = "/tmp/velk_history_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    char path[300], broken[300];
    platform_native_to_dos((std::string(folder) + "/card.vgc").c_str(), path, sizeof path);
    platform_native_to_dos((std::string(folder) + "/broken.vgc").c_str(), broken, sizeof broken);
    start(PROJECT_GREETINGCARD);
    ASSERT_TRUE(kvWriteProjectFile(path, PROJECT_GREETINGCARD));
    HFILE bad = _lcreat(broken, 0);
    _lwrite(bad, "not a project", 13);
    _lclose(bad);

    click_cell(imageThumbWnds[0]);
    ASSERT_EQ(historyStepsBack(), 1);
    kvStartProject = initProject;
    masterProjectModified = FALSE;  // no save question
    do_design_new(0);
    EXPECT_EQ(historyStepsBack(), 0) << "new";
    EXPECT_FALSE(undo_button_enabled());

    click_cell(imageThumbWnds[0]);
    EXPECT_FALSE(kvOpenProjectFile(broken, PROJECT_GREETINGCARD));
    EXPECT_EQ(historyStepsBack(), 1) << "a refused file leaves the project and its steps";
    ASSERT_TRUE(stepHistory(-1));
    EXPECT_EQ(historyStepsForward(), 1);
    EXPECT_TRUE(kvOpenProjectFile(path, PROJECT_GREETINGCARD));
    EXPECT_EQ(historyStepsBack(), 0) << "opened";
    EXPECT_EQ(historyStepsForward(), 0);
    unlink((std::string(folder) + "/card.vgc").c_str());
    unlink((std::string(folder) + "/broken.vgc").c_str());
    rmdir(folder);
}

TEST_F(History, TypingIsOneStepWhenTheTextChanged) {
    start(PROJECT_GREETINGCARD);
    const std::string empty = project_state();
    type_into_first_box("");
    EXPECT_EQ(historyStepsBack(), 0) << "opened and closed without typing";
    curEditLayer = first_text_layer();
    editTextWindow(0);
    pump();
    for (WPARAM key : {VK_END, VK_LEFT, VK_HOME}) SendMessage(textBoxEditControl(0), WM_KEYDOWN, key, 0);
    pump();
    hideEditWnd();
    pump();
    EXPECT_EQ(historyStepsBack(), 0) << "the caret moved, nothing was typed";
    type_into_first_box("Hi Gran");
    EXPECT_EQ(historyStepsBack(), 1);
    const std::string typed = project_state();
    ASSERT_NE(typed.find("Hi Gran"), std::string::npos);
    // Ctrl+Z while typing: the typing is closed and taken back.
    curEditLayer = first_text_layer();
    editTextWindow(0);
    pump();
    SendMessage(textBoxEditControl(0), WM_CHAR, 'x', 1);
    pump();
    ASSERT_TRUE(bEditWnd);
    EXPECT_TRUE(design_history_step(-1));
    pump();
    EXPECT_FALSE(bEditWnd) << "the box is closed";
    EXPECT_EQ(project_state(), typed);
    EXPECT_TRUE(design_history_step(-1));
    EXPECT_EQ(project_state(), empty);
}

TEST_F(History, TheKeysTakeTheSteps) {
    struct Case {
        UINT key;
        BOOL ctrl, shift;
        BOOL handled;
        int16_t back_after;  // steps back left (two changes were made)
    };
    const Case cases[] = {
        {'Z', TRUE, FALSE, TRUE, 1},  {'Y', TRUE, FALSE, TRUE, 2},  {'Z', TRUE, TRUE, TRUE, 2},
        {'Z', FALSE, FALSE, FALSE, 2}, {'Y', FALSE, FALSE, FALSE, 2}, {'X', TRUE, FALSE, FALSE, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, char(c.key)) + (c.ctrl ? " ctrl" : "") + (c.shift ? " shift" : ""));
        start(PROJECT_GREETINGCARD);
        click_cell(imageThumbWnds[0]);
        click_cell(imageThumbWnds[1]);
        // The steps forward first need a step back.
        if (c.back_after == 2 && c.handled) ASSERT_TRUE(stepHistory(-1));
        EXPECT_EQ(design_history_key(c.key, c.ctrl, c.shift), c.handled);
        EXPECT_EQ(historyStepsBack(), c.back_after);
    }
    // The text box sends the screen a Ctrl+letter, which it cannot type.
    start(PROJECT_GREETINGCARD);
    click_cell(imageThumbWnds[0]);
    curEditLayer = first_text_layer();
    editTextWindow(0);
    pump();
    // Ctrl goes up again before the screen hears of the key, as when the child lets go.
    wm_input::set_modifier(VK_CONTROL, true);
    wm_input::key('Z', true, 0, false);
    wm_input::key('Z', false, 0, false);
    wm_input::set_modifier(VK_CONTROL, false);
    pump();
    EXPECT_EQ(historyStepsBack(), 0) << "the picture was taken back";
}

TEST_F(History, AGreyedUndoButtonIgnoresClicks) {
    start(PROJECT_GREETINGCARD);
    EXPECT_FALSE(undo_button_enabled());
    click_cell(imageThumbWnds[0]);
    ASSERT_TRUE(stepHistory(-1));
    const std::string state = project_state();
    SendMessage(designUndoButt, WM_LBUTTONDOWN, 0, 0);
    SendMessage(designUndoButt, WM_LBUTTONUP, 0, 0);
    pump();
    EXPECT_EQ(historyStepsForward(), 1) << "nothing taken back";
    EXPECT_EQ(project_state(), state);
}

TEST_F(History, ASnapshotThatFailsTheChecksNeverReplacesTheProject) {
    start(PROJECT_GREETINGCARD);
    click_cell(imageThumbWnds[0]);
    std::vector<uint8_t> good;
    ASSERT_TRUE(kvProjectSnapshot(&good));
    const std::string state = project_state();
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    const Case cases[] = {
        {"cut short", [](std::vector<uint8_t>& b) { b.resize(b.size() - 3); }},
        {"another type", [](std::vector<uint8_t>& b) { byteorder::put_i16(b.data() + PROJ_SAVED_TYPE_OFFSET, 7); }},
        {"a picture outside the album",
         [](std::vector<uint8_t>& b) {
             tagStoredProject stored;
             int16_t message = 0;
             ASSERT_TRUE(kvCheckProject(b, &stored, &message));
             for (const tagStoredLayer& l : stored.layers)
                 if (l.card_type == CARD_IMAGE && l.hasObject)
                     byteorder::put_i16(b.data() + l.at + PROJ_OBJECT_SIZE + 2, 30000);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        EXPECT_FALSE(kvRestoreProjectBytes(bytes));
        EXPECT_EQ(project_state(), state);
    }
    EXPECT_TRUE(kvRestoreProjectBytes(good));
    EXPECT_EQ(project_state(), state);
}

}  // namespace
