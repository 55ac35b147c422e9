// The program comes alive: start-up paints the chooser; the strip scrolls by the arrow,
// by a press on the track and by dragging the character; a project button opens the
// design screen and its main button comes back; quitting ends through the credits.
// Positions come from the built libraries, so the scripts follow the artwork.
#include <gtest/gtest.h>

#include <string>

#include "chooser/chooser.h"
#include "imaging/bitmap.h"
#include "memory/mem.h"
#include "resources/loaddll.h"
#include "scenarios/scenario_fixture.h"
#include "shell/main.h"
#include "support/product_libraries.h"

namespace {

using scenario::mean_difference;
using scenario::ProgramRun;
using scenario::Region;

struct Spot {
    int x = 0, y = 0;
};

// Where to press: the centres of buttons and of the character, the track row.
struct Layout {
    Spot greeting, right_arrow, quit, main_button;
    int strip_top = 0, strip_bottom = 0, track_y = 0, track_top = 0;
    int character_left = 0, character_width = 0, scroll_max = 0;
};

// Adds half the size of the button's picture to its recorded position. The record holds only the
// stem of the picture's name, and "0" completes it. The origin is added because some records count
// from the strip rather than the screen: with origin (0, 100), a record at (40, 20) and a 60 by 30
// picture, the centre is (70, 135).
Spot button_centre(LPCSTR record, POINT origin) {
    tagBUTINFO info;
    EXPECT_TRUE(GetButtonInfo(p2Instance, 0, record, &info)) << record;
    int16_t w = 0, h = 0;
    std::string first = std::string(info.dib_str) + "0";
    HGLOBAL dib = load_dib_resource_no_error(p2Instance, first.c_str());
    rkGetDibWidHeight(dib, &w, &h);
    div_GlobalFree(dib);
    return {origin.x + info.x + w / 2, origin.y + info.y + h / 2};
}

class ChooserScenario : public ::testing::Test {
protected:
    // Runs once before the first test and keeps nothing but plain numbers in the layout. The
    // libraries must be loaded before loadChooserInfo, and the chooser's globals read before
    // freeChooser; the release then runs in the opposite order to the set-up.
    static void SetUpTestSuite() {
        init_div_mem_basher();
        support::ProductLibraries libraries;
        libraries.load();
        ASSERT_TRUE(loadChooserInfo());
        POINT strip = chooser_bkg_mid_pt;
        // The project button is placed relative to the strip, so it takes the strip's corner as
        // origin. The other three are given in screen coordinates.
        layout.greeting = button_centre("KORVEL_GREETING_CARD_NAME_XY", strip);
        layout.right_arrow = button_centre("KORVEL_RIGHT_XY", {0, 0});
        layout.quit = button_centre("KORVEL_QUIT_XY", {0, 0});
        layout.main_button = button_centre("KORVEL_DESIGN_MAIN_XY", {0, 0});
        layout.strip_top = strip.y;
        layout.strip_bottom = strip.y + chooser_bkg_wh.y;
        layout.track_top = chooser_bkg_scroll_pt.y;
        layout.track_y = chooser_bkg_scroll_pt.y + scrollObjectHi / 2;
        layout.character_left = hScrollMin;
        layout.character_width = scrollObjectWid;
        layout.scroll_max = hScrollMax;
        freeChooser();
        libraries.free();
        shutdown_div_mem_basher();
    }
    Region strip() const { return {0, layout.strip_top, 640, layout.strip_bottom}; }
    // Builds one script line ending in its line break, such as "click 620 400", so that calls can
    // be chained with other commands.
    static std::string at(const char* event, Spot s) {
        return std::string(event) + " " + std::to_string(s.x) + " " + std::to_string(s.y) + "\n";
    }
    // Static because SetUpTestSuite fills it before any fixture object exists, and all tests of
    // the suite read it.
    static Layout layout;
};
Layout ChooserScenario::layout;

TEST_F(ChooserScenario, StartPaintsTheChooser) {
    ProgramRun program("start");
    EXPECT_EQ(program.run("wait 1000\nsnap start\n"), 0);
    PngImage start = program.snapshot("start");
    scenario::expect_like_stored(start, "chooser_start");
    EXPECT_GT(scenario::spread(start, strip()), 20.0) << "the strip with its buttons is painted";
    EXPECT_GT(scenario::spread(start, {0, 0, 640, layout.strip_top}), 10.0) << "the title line is painted";
}

TEST_F(ChooserScenario, StripScrollsByArrowTrackAndDrag) {
    const Spot track_right = {620, layout.track_y};
    // The character cannot walk past scroll_max, so its centre may stop short of the press. If
    // scroll_max were 560 and the width 80, it would stand at 600 and not at 620, and the drag has
    // to take hold there.
    const int walked_to = std::min(track_right.x, layout.scroll_max + layout.character_width / 2);
    const Spot character = {walked_to, layout.track_y};
    // The arrow is held down for a second, not clicked. The 8 seconds after the press on the track
    // let the character finish its walk, since the next "down" must land on it.
    std::string script = "wait 1000\nsnap start\n" + at("down", layout.right_arrow) + "wait 1000\n" +
                         at("up", layout.right_arrow) + "wait 1000\nsnap arrows\n" + at("click", track_right) +
                         "wait 8000\nsnap track\n" + at("down", character);
    // Moves left in steps of 40 while x is at least 100: from 600 that is 560, 520 and so on to
    // 120. The button is then released at 100.
    for (int x = character.x - 40; x >= 100; x -= 40) script += at("move", {x, layout.track_y});
    script += at("up", {100, layout.track_y}) + "wait 2000\nsnap drag\n";
    ProgramRun program("scroll");
    EXPECT_EQ(program.run(script), 0);
    PngImage start = program.snapshot("start"), arrows = program.snapshot("arrows");
    PngImage track = program.snapshot("track"), drag = program.snapshot("drag");
    EXPECT_GT(mean_difference(start, arrows, strip()), 5.0) << "the right arrow scrolls the strip";
    EXPECT_GT(mean_difference(arrows, track, strip()), 5.0) << "a press on the track walks the character there";
    EXPECT_GT(mean_difference(track, drag, strip()), 5.0) << "dragging the character scrolls back";
    Region rail = {0, layout.track_top, 640, 460};
    EXPECT_GT(mean_difference(start, track, rail), 1.0) << "the character has left its place";
}

TEST_F(ChooserScenario, ProjectOpensTheDesignScreenAndMainComesBack) {
    std::string script = "wait 1000\nsnap start\n" + at("click", layout.greeting) + "wait 1000\nsnap design\n" +
                         at("click", layout.main_button) + "wait 1000\nsnap back\n";
    ProgramRun program("design");
    EXPECT_EQ(program.run(script), 0);
    PngImage start = program.snapshot("start"), design = program.snapshot("design");
    PngImage back = program.snapshot("back");
    scenario::expect_like_stored(design, "design_greeting_card");
    EXPECT_GT(mean_difference(start, design, scenario::kWholeScreen), 20.0) << "another screen is shown";
    // Compared over the strip alone, with a small tolerance; a strip that had jumped to another
    // scroll position would exceed it.
    EXPECT_LT(mean_difference(start, back, strip()), 2.0) << "the chooser comes back as it was left";
    EXPECT_GT(mean_difference(design, back, scenario::kWholeScreen), 20.0);
}

// The keyboard as children and parents expect: the arrows scroll the strip, Enter
// opens the project in its middle, Escape goes back to the chooser, and after a click
// the keys still work.
TEST_F(ChooserScenario, KeyboardScrollsPicksAndGoesBack) {
    // Three steps right and three left, each group followed by a pause before its picture. The
    // project is opened from the "left" state, so that picture, not "start", is what "back" must
    // match.
    std::string script = "wait 1000\nsnap start\nkey RIGHT\nkey RIGHT\nkey RIGHT\nwait 1000\nsnap right\n"
                         "key LEFT\nkey LEFT\nkey LEFT\nwait 1000\nsnap left\nkey RETURN\nwait 1000\nsnap design\n"
                         "key ESCAPE\nwait 1000\nsnap back\n" +
                         at("click", layout.right_arrow) + "wait 1000\nkey NEXT\nwait 2000\nsnap page\n";
    ProgramRun program("keyboard");
    EXPECT_EQ(program.run(script), 0);
    PngImage start = program.snapshot("start"), right = program.snapshot("right"), left = program.snapshot("left");
    PngImage design = program.snapshot("design"), back = program.snapshot("back"), page = program.snapshot("page");
    EXPECT_GT(mean_difference(start, right, strip()), 5.0) << "Right scrolls the strip";
    EXPECT_GT(mean_difference(right, left, strip()), 5.0) << "Left scrolls it back";
    EXPECT_GT(mean_difference(left, design, scenario::kWholeScreen), 20.0) << "Enter opens a project";
    EXPECT_GT(mean_difference(design, back, scenario::kWholeScreen), 20.0) << "Escape leaves the design screen";
    EXPECT_LT(mean_difference(left, back, strip()), 2.0) << "the chooser comes back as it was left";
    EXPECT_GT(mean_difference(back, page, strip()), 5.0) << "Page Down scrolls after a click on a button";
}

TEST_F(ChooserScenario, HiddenAltSequenceShowsTheVersionBox) {
    ProgramRun program("version");
    // Keeps message boxes standing until a key answers them, so that the version box can be
    // pictured and the script's own RETURN closes it.
    std::string script = "boxes wait\nwait 1000\nsnap start\n";
    // The letters come from the program's own cheatString, so the script follows a change there.
    // The std::string copy ends the loop before the terminating null.
    for (char c : std::string(cheatString)) script += std::string("alt ") + c + "\n";
    script += "wait 300\nsnap version\nkey RETURN\nwait 300\nsnap after\n";
    EXPECT_EQ(program.run(script), 0);
    PngImage start = program.snapshot("start"), version = program.snapshot("version");
    PngImage after = program.snapshot("after");
    // A 200 by 100 area around (320, 230), small enough that a box over it changes the mean
    // strongly.
    Region middle = {220, 180, 420, 280};
    EXPECT_GT(mean_difference(start, version, middle), 20.0) << "a box stands over the chooser";
    EXPECT_LT(mean_difference(start, after, middle), 2.0) << "Enter closes it";
}

TEST_F(ChooserScenario, QuitEndsThroughTheCredits) {
    // The pictures fall about 1, 14 and 16 seconds after the click on quit, so the last two
    // enclose the 15 seconds the credits stay.
    std::string script = "wait 1000\nsnap start\n" + at("click", layout.quit) +
                         "wait 1000\nsnap credits\nwait 13000\nsnap still\nwait 2000\nsnap after\n";
    ProgramRun program("credits");
    EXPECT_EQ(program.run(script), 0);
    PngImage start = program.snapshot("start"), credits = program.snapshot("credits");
    scenario::expect_like_stored(credits, "credits");
    EXPECT_GT(mean_difference(start, credits, scenario::kWholeScreen), 20.0) << "the credits are shown";
    EXPECT_TRUE(program.has_snapshot("still")) << "the credits stay for 15 seconds";
    // The absence is the proof: once the program has ended, the rest of the script takes no more
    // pictures.
    EXPECT_FALSE(program.has_snapshot("after")) << "the program ends after the credits";
}

// However the credits end, the program ends as a program that did its work: status 0
// (the last message handled, a click, once made it 1).
TEST_F(ChooserScenario, CreditsEndedByAClickEndWithStatusZero) {
    ProgramRun program("credits_clicked");
    // The second click only needs to land somewhere on the credits; the greeting button's place is
    // borrowed for it. "after" is due about 2 seconds after quitting, long before the credits
    // would run out, so its absence must come from the click.
    std::string script = "wait 1000\n" + at("click", layout.quit) + "wait 1000\n" + at("click", layout.greeting) +
                         "wait 1000\nsnap after\n";
    EXPECT_EQ(program.run(script), 0);
    EXPECT_FALSE(program.has_snapshot("after")) << "a click ends the credits at once";
}

}  // namespace
