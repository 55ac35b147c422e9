// The design screen as a child uses it, run headless and compared with the stored
// pictures: a greeting card gets a character and a paper, flips to the inside and
// back, cycles its layouts, loses both pictures again and survives a trip home; a
// colouring page takes a black-and-white frame over outline pictures; a fax a sticker
// paper under its sticker circle; a letterhead a frame (it has no paper tab); a growth
// chart opens on its text tab alone. Positions come from the built libraries.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "base/md5.h"
#include "chooser/chooser.h"
#include "imaging/bitmap.h"
#include "memory/mem.h"
#include "resources/loaddll.h"
#include "scenarios/scenario_fixture.h"
#include "support/product_libraries.h"

namespace {

using scenario::mean_difference;
using scenario::ProgramRun;
using scenario::Region;

struct Spot {
    int x = 0, y = 0;
};

// The greeting card's outside text box in the work area (its frame in the opened card).
const Spot kGreetingWishBox = {116, 303};

POINT dib_xy(LPCSTR name) {
    POINT pt = {0, 0};
    EXPECT_TRUE(GetDIBXY(p2Instance, name, &pt)) << name;
    return pt;
}

POINT picture_size(const std::string& name) {
    int16_t w = 0, h = 0;
    HGLOBAL dib = load_dib_resource_no_error(p2Instance, name.c_str());
    rkGetDibWidHeight(dib, &w, &h);
    div_GlobalFree(dib);
    return {w, h};
}

Spot button_centre(LPCSTR record, POINT origin) {
    tagBUTINFO info;
    EXPECT_TRUE(GetButtonInfo(p2Instance, 0, record, &info)) << record;
    POINT size = picture_size(std::string(info.dib_str) + "0");
    return {origin.x + info.x + size.x / 2, origin.y + info.y + size.y / 2};
}

// Where to press on the chooser and on the design screen.
struct Layout {
    Spot greeting, colouring, letterhead, fax, growth;  // the fax and growth after scrolling to the end
    Spot chooser_right;
    Spot main_button, layout_button, toggle, save_button, open_button, chooser_open, print_button, undo_button;
    Spot cell[3];      // the picker's three cells (every picker's card lies at the same place)
    Spot remove;       // the picker's remove button
    int tab_left = 0, tab_width = 0, tab_y = 0;
    Region work_area;  // the largest rectangle the page may take
    Region track;      // the pickers' scroller
    // Tab slot n counted from the left (the front tab takes slot 0).
    Spot tab(int slot) const { return {tab_left + slot * tab_width + tab_width / 2, tab_y}; }
};

// Flit's idle gestures on the pickers' track are chosen at random: the track is left
// out of the stored pictures (the scroller's own tests follow the owl).
void compare_without_owl(PngImage image, const std::string& name, const Region& track) {
    for (int y = track.top; y < track.bottom && y < image.height; ++y)
        for (int x = track.left; x < track.right && x < image.width; ++x) image.pixels[size_t(y) * image.width + x] = 0;
    scenario::expect_like_stored(image, name);
}

class DesignScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        init_div_mem_basher();
        support::ProductLibraries libraries;
        libraries.load();
        ASSERT_TRUE(loadChooserInfo());
        POINT strip = chooser_bkg_mid_pt;
        layout.greeting = button_centre("KORVEL_GREETING_CARD_NAME_XY", strip);
        layout.colouring = button_centre("KORVEL_COLOR_PAGE_NAME_XY", strip);
        layout.letterhead = button_centre("KORVEL_LETTERHEAD_NAME_XY", strip);
        // Scrolled to its end, the strip shows its last 640 pixels.
        POINT end = {int16_t(strip.x - (chooser_bkg_wh.x - 640)), strip.y};
        layout.fax = button_centre("KORVEL_FAX_NAME_XY", end);
        layout.growth = button_centre("KORVEL_GROWTH_NAME_XY", end);
        layout.chooser_right = button_centre("KORVEL_RIGHT_XY", {0, 0});
        layout.main_button = button_centre("KORVEL_DESIGN_MAIN_XY", {0, 0});
        layout.layout_button = button_centre("KORVEL_DESIGN_LAYOUT_XY", {0, 0});
        layout.toggle = button_centre("KORVEL_DESIGN_INOUT_SUB_PRJ_XY", {0, 0});
        layout.save_button = button_centre("KORVEL_DESIGN_SAVE_XY", {0, 0});
        layout.open_button = button_centre("KORVEL_DESIGN_LOAD_XY", {0, 0});
        layout.chooser_open = button_centre("KORVEL_LOAD_XY", {0, 0});
        layout.print_button = button_centre("KORVEL_DESIGN_PRINT_XY", {0, 0});
        layout.undo_button = button_centre("KORVEL_DESIGN_UNDO_XY", {0, 0});
        POINT card = dib_xy("KORVEL_DESIGN_IMAGES_BKG_XY"), cell = dib_xy("KORVEL_DESIGN_IMAGES_RECT_SIZE");
        const char* windows[3] = {"KORVEL_DESIGN_IMAGES_WINDOW_1", "KORVEL_DESIGN_IMAGES_WINDOW_2",
                                  "KORVEL_DESIGN_IMAGES_WINDOW_3"};
        for (int n = 0; n < 3; ++n) {
            POINT at = dib_xy(windows[n]);
            layout.cell[n] = {card.x + at.x + cell.x / 2, card.y + at.y + cell.y / 2};
        }
        layout.remove = button_centre("KORVEL_DESIGN_IMAGE_REMOVE_XY", card);
        POINT track = dib_xy("KORVEL_DESIGN_IMAGES_SCROLL_BKG_XY"), track_size = picture_size("designImgScrlBkg");
        layout.track = {card.x + track.x, card.y + track.y, card.x + track.x + track_size.x,
                        card.y + track.y + track_size.y};
        tagBUTINFO tab;
        int left = 10000;
        for (const char* key : {"KORVEL_DESIGN_BORDER_TAB_XY", "KORVEL_DESIGN_IMAGE_TAB_XY",
                                "KORVEL_DESIGN_PATTERN_TAB_XY", "KORVEL_DESIGN_TEXT_TAB_XY",
                                "KORVEL_DESIGN_PHOTO_TAB_XY"}) {
            EXPECT_TRUE(GetButtonInfo(p2Instance, 0, key, &tab));
            left = std::min<int>(left, tab.x);
        }
        POINT tab_size = picture_size("text_tab_0");
        layout.tab_left = left;
        layout.tab_width = tab_size.x;
        layout.tab_y = tab.y + tab_size.y / 2;
        RECT area;
        EXPECT_TRUE(GetRKRectStruct(p1Instance, "DESIGN_WORK_AREA", &area));
        layout.work_area = {area.left, area.top, area.right, area.bottom};
        freeChooser();
        libraries.free();
        shutdown_div_mem_basher();
    }
    static std::string at(const char* event, Spot s) {
        return std::string(event) + " " + std::to_string(s.x) + " " + std::to_string(s.y) + "\n";
    }
    static std::string click(Spot s, int wait_ms = 600) {
        return at("click", s) + "wait " + std::to_string(wait_ms) + "\n";
    }
    // Holds the chooser's right arrow until the strip has reached its end.
    static std::string scroll_chooser_to_end() {
        return at("down", layout.chooser_right) + "wait 14000\n" + at("up", layout.chooser_right) + "wait 1500\n";
    }
    static Layout layout;
};
Layout DesignScenario::layout;

TEST_F(DesignScenario, GreetingCardTakesPicturesFlipsCyclesAndComesBack) {
    // The greeting card's tabs from the left: pictures (in front), text, paper.
    const Spot pictures = layout.tab(0), paper = layout.tab(2);
    std::string script = "wait 1000\n" + click(layout.greeting, 1500) + "snap opened\n" + click(layout.cell[0]) +
                         "snap character\n" + click(paper) + click(layout.cell[0]) + "snap pattern\n" +
                         click(layout.toggle) + "snap inside\n" + click(layout.toggle) + "snap outside\n" +
                         click(layout.layout_button, 1000) + "snap layout2\n" + click(layout.layout_button, 1000) +
                         "snap layout1\n" + click(layout.remove) + "snap no_pattern\n" + click(pictures) +
                         click(layout.remove) + "snap no_character\n" + "answer no\n" + click(layout.main_button, 1500) +
                         "snap home\n" + click(layout.greeting, 1500) + "snap again\n";
    ProgramRun program("design_greeting");
    EXPECT_EQ(program.run(script), 0);
    PngImage opened = program.snapshot("opened"), character = program.snapshot("character");
    PngImage pattern = program.snapshot("pattern"), inside = program.snapshot("inside");
    PngImage outside = program.snapshot("outside"), layout2 = program.snapshot("layout2");
    PngImage layout1 = program.snapshot("layout1"), no_pattern = program.snapshot("no_pattern");
    PngImage no_character = program.snapshot("no_character"), home = program.snapshot("home");
    PngImage again = program.snapshot("again");
    compare_without_owl(opened, "design_greeting_opened", layout.track);
    compare_without_owl(character, "design_greeting_character", layout.track);
    compare_without_owl(pattern, "design_greeting_pattern", layout.track);
    compare_without_owl(inside, "design_greeting_inside", layout.track);
    compare_without_owl(layout2, "design_greeting_layout2", layout.track);
    const Region page = layout.work_area;
    EXPECT_GT(mean_difference(opened, character, page), 1.0) << "the character is placed";
    // (The text box's frame stays over the paper.)
    EXPECT_GT(mean_difference(character, pattern, page), 4.5) << "the paper is laid under it";
    EXPECT_GT(mean_difference(pattern, inside, page), 5.0) << "the inside is another page";
    EXPECT_LT(mean_difference(pattern, outside, page), 0.5) << "the outside keeps its pictures";
    EXPECT_LT(mean_difference(pattern, layout1, page), 0.5) << "the layouts cycle back to the first";
    EXPECT_GT(mean_difference(layout1, no_pattern, page), 4.5) << "the paper is taken away";
    EXPECT_LT(mean_difference(opened, no_character, page), 0.5) << "taking the character away empties the page";
    EXPECT_GT(mean_difference(no_character, home, scenario::kWholeScreen), 20.0) << "the chooser is shown";
    const Region beside_track = {0, 0, layout.track.left, 460};
    EXPECT_LT(mean_difference(opened, again, beside_track), 0.5) << "a new card opens empty";
}

// The same pictures tile for tile over a region of the screen (the owl's track left out).
void expect_same_region(const PngImage& actual, const PngImage& expected, const Region& r, const Region& track,
                        const std::string& what) {
    auto cut = [&](const PngImage& image) {
        PngImage out;
        out.width = r.right - r.left, out.height = r.bottom - r.top;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                bool owl = x >= track.left && x < track.right && y >= track.top && y < track.bottom;
                out.pixels.push_back(owl ? 0 : image.pixels[size_t(y) * image.width + x]);
            }
        return out;
    };
    pictures::TileComparison same = pictures::compare_tiles(cut(actual), cut(expected));
    EXPECT_TRUE(same.passed()) << what << ": " << pictures::describe(same);
}

// Taking back and putting again: a character and a paper placed, the paper taken away,
// then the undo block and Ctrl+Z take the three back one by one (the block greys when
// nothing is left), Ctrl+Y and Ctrl+Shift+Z put them again; a layout change and the
// typing of a text box (taken back while the box is still open) are single steps too.
TEST_F(DesignScenario, GreetingCardTakesItsChangesBackAndPutsThemAgain) {
    const Spot paper = layout.tab(2);
    std::string script = "wait 1000\n" + click(layout.greeting, 1500) + "snap opened\n" + click(layout.cell[0]) +
                         "snap character\n" + click(paper) + click(layout.cell[0]) + "snap papered\n" +
                         click(layout.remove) + "snap removed\n" + click(layout.undo_button) + "snap back1\n" +
                         "key CTRL+Z\nwait 600\nsnap back2\nkey CTRL+Z\nwait 600\nsnap back3\n" +
                         "key CTRL+Z\nwait 600\nsnap back4\n" + click(layout.undo_button) + "snap back5\n" +
                         "key CTRL+Y\nwait 600\nsnap forward1\nkey CTRL+SHIFT+Z\nwait 600\nsnap forward2\n" +
                         "key CTRL+Y\nwait 600\nsnap forward3\nkey CTRL+Y\nwait 600\nsnap forward4\n" +
                         click(layout.layout_button, 1000) + "snap layout2\nkey CTRL+Z\nwait 1000\nsnap layout1\n" +
                         click(kGreetingWishBox, 1000) + "type Hi\nwait 300\nsnap typing\nkey CTRL+Z\nwait 800\n" +
                         "snap untyped\nkey CTRL+Y\nwait 800\nsnap retyped\n";
    ProgramRun program("design_history");
    EXPECT_EQ(program.run(script), 0);
    PngImage opened = program.snapshot("opened"), character = program.snapshot("character");
    PngImage papered = program.snapshot("papered"), removed = program.snapshot("removed");
    const Region page = layout.work_area, screen = scenario::kWholeScreen;
    compare_without_owl(papered, "design_history_papered", layout.track);
    compare_without_owl(program.snapshot("back3"), "design_history_all_taken_back", layout.track);
    expect_same_region(program.snapshot("back1"), papered, screen, layout.track, "the undo block lays the paper again");
    expect_same_region(program.snapshot("back2"), character, page, layout.track, "Ctrl+Z takes the paper back");
    expect_same_region(program.snapshot("back3"), opened, page, layout.track, "and the character");
    expect_same_region(program.snapshot("back4"), program.snapshot("back3"), screen, layout.track,
                       "Ctrl+Z with nothing left changes nothing");
    expect_same_region(program.snapshot("back5"), program.snapshot("back3"), screen, layout.track,
                       "the greyed block does nothing");
    expect_same_region(program.snapshot("forward1"), character, page, layout.track, "Ctrl+Y puts the character again");
    expect_same_region(program.snapshot("forward2"), papered, screen, layout.track, "Ctrl+Shift+Z the paper");
    expect_same_region(program.snapshot("forward3"), removed, screen, layout.track, "and takes it away again");
    expect_same_region(program.snapshot("forward4"), removed, screen, layout.track, "nothing more to put again");
    PngImage layout2 = program.snapshot("layout2");
    EXPECT_GT(mean_difference(layout2, removed, page), 1.0) << "the second layout";
    expect_same_region(program.snapshot("layout1"), removed, screen, layout.track, "Ctrl+Z takes the layout back");
    PngImage typing = program.snapshot("typing"), untyped = program.snapshot("untyped");
    EXPECT_GT(mean_difference(typing, removed, page), 0.05) << "the typed word shows";
    expect_same_region(untyped, removed, screen, layout.track, "Ctrl+Z in the open box closes it and takes the word back");
    // Ctrl+Y puts the word again, on the closed box.
    compare_without_owl(program.snapshot("retyped"), "design_history_retyped", layout.track);
}

TEST_F(DesignScenario, ACardSavedFromTheDesignScreenOpensFromTheChooser) {
    std::string script = "wait 1000\n" + click(layout.greeting, 1500) + click(layout.cell[0]) + "snap placed\n" +
                         click(layout.save_button, 1000) + "snap save_dialog\nkey enter\nwait 1000\n" +
                         click(layout.main_button, 1500) + "snap home\n" + click(layout.chooser_open, 1000) +
                         "snap open_dialog\ntype velk.vgc\nwait 500\nsnap open_dialog_picture\nkey enter\nwait 1500\n"
                         "snap reopened\n" +
                         // The design screen's open dialog: Escape leaves it; opened again, five
                         // Tabs reach its delete button, whose dialog offers the card; Enter and
                         // OK throw it away, and Escape leaves the open dialog.
                         click(layout.open_button, 1000) + "key escape\nwait 500\n" +
                         click(layout.open_button, 1000) + "key tab\nkey tab\nkey tab\nkey tab\nkey tab\n" +
                         "key space\nwait 500\nsnap delete_dialog\nanswer ok\nkey enter\nwait 500\n" +
                         "snap after_delete\nkey escape\nwait 500\nsnap closed\n";
    ProgramRun program("design_save_open");
    scenario::fs::path home = program.use_home();
    EXPECT_EQ(program.run(script), 0);
    scenario::fs::path saved = home / "Documents" / "Velk Print Studio" / "velk.vgc";
    ASSERT_TRUE(scenario::fs::exists(saved.parent_path())) << "the first save makes the projects folder";
    // The scroller's owl, who blinks when he likes, is left out of the comparisons.
    auto without_owl = [](PngImage image) {
        for (int y = 100; y < 420; ++y)
            for (int x = 576; x < 640; ++x) image.pixels[size_t(y) * image.width + x] = 0;
        return image;
    };
    PngImage placed = without_owl(program.snapshot("placed")), home_screen = program.snapshot("home");
    PngImage reopened = without_owl(program.snapshot("reopened"));
    scenario::expect_like_stored(without_owl(program.snapshot("save_dialog")), "design_save_dialog");
    scenario::expect_like_stored(program.snapshot("open_dialog"), "chooser_open_dialog");
    EXPECT_GT(mean_difference(placed, home_screen, scenario::kWholeScreen), 20.0) << "no question: the card was saved";
    // The card comes back as a greeting card with its picture, tile for tile; only its
    // undo block is greyed, as an opened card has no step back.
    const Region undo_block = {400, 414, 452, 460};
    auto without_undo = [&](PngImage image) {
        for (int y = undo_block.top; y < undo_block.bottom; ++y)
            for (int x = undo_block.left; x < undo_block.right; ++x) image.pixels[size_t(y) * image.width + x] = 0;
        return image;
    };
    pictures::TileComparison same =
        pictures::compare_tiles(without_undo(reopened), without_undo(placed), pictures::kTile, pictures::kTileLimit);
    EXPECT_TRUE(same.passed()) << pictures::describe(same);
    EXPECT_GT(mean_difference(reopened, placed, undo_block), 5.0) << "the opened card's undo block is greyed";
    EXPECT_FALSE(scenario::fs::exists(saved)) << "thrown away from the delete dialog";
    EXPECT_LT(mean_difference(without_owl(program.snapshot("closed")), reopened, scenario::kWholeScreen), 0.5)
        << "the dialogs are gone and the card stays";
    scenario::expect_like_stored(without_owl(program.snapshot("delete_dialog")), "design_delete_dialog");
    // The saved card's first page beside the list once its name is typed, from the
    // picture the save left in the desktop's cache.
    scenario::expect_like_stored(program.snapshot("open_dialog_picture"), "chooser_open_dialog_picture");
    // The pictures the save made (the dialog showed them) went with the file.
    // The standard's URI: the absolute path with its blanks percent-encoded.
    std::string uri = "file://";
    for (char c : (scenario::fs::canonical(saved.parent_path()) / "velk.vgc").string())
        uri += c == ' ' ? std::string("%20") : std::string(1, c);
    char md5[33];
    kvMd5Hex(uri.data(), uri.size(), md5);
    for (const char* folder : {"normal", "large"}) {
        scenario::fs::path thumb = home / ".cache" / "thumbnails" / folder / (std::string(md5) + ".png");
        EXPECT_FALSE(scenario::fs::exists(thumb)) << "a project thrown away takes its pictures along: " << thumb;
    }
}

// "velk FILE": a saved greeting card opens on the greeting card's design screen with no
// intro; a damaged file gets its message (written on stderr too) and the chooser stays.
TEST_F(DesignScenario, AProjectNamedOnTheCommandLineOpensOnItsDesignScreen) {
    const char* data = std::getenv("VELK_DATA_DIR");
    scenario::fs::path card_source = scenario::fs::path(data ? data : ".") / "default" / "00000005.dgc";
    ProgramRun program("command_line_open", scenario::Intro::With);
    scenario::fs::path home = program.use_home();
    scenario::fs::copy_file(card_source, home / "my card.vgc");
    program.add_argument((home / "my card.vgc").string());
    EXPECT_EQ(program.run("wait 1500\nsnap opened\n"), 0);
    // The card's own cat and wish, on the greeting card's screen.
    compare_without_owl(program.snapshot("opened"), "command_line_greeting_opened", layout.track);

    ProgramRun damaged("command_line_damaged", scenario::Intro::With);
    home = damaged.use_home();
    std::ifstream in(card_source, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes.resize(bytes.size() / 2);  // cut short
    std::ofstream(home / "broken.vgc", std::ios::binary) << bytes;
    damaged.add_argument((home / "broken.vgc").string());
    EXPECT_EQ(damaged.run("boxes wait\nwait 1500\nsnap message\nkey RETURN\nwait 500\nsnap home\n"), 0);
    PngImage home_screen = damaged.snapshot("home");
    scenario::expect_like_stored(home_screen, "chooser_start");
    const Region middle = {220, 180, 420, 280};
    EXPECT_GT(mean_difference(damaged.snapshot("message"), home_screen, middle), 20.0)
        << "the message stands over the chooser";
}

// The program asked to quit while its print job has just begun (the box that can stop
// the job stays up for a moment) ends at once and drops the job, rather than waiting on
// a box whose quit request it had swallowed.
TEST_F(DesignScenario, AQuitWhilePrintingStartsDropsTheJobAndEnds) {
    ProgramRun program("quit_while_printing");
    scenario::fs::path home = program.use_home();
    std::string script = "wait 1000\n" + click(layout.greeting, 1500) + click(layout.print_button, 500) + "quit\n";
    EXPECT_EQ(program.run(script), 0);
    bool printed = false;
    for (const auto& entry : scenario::fs::recursive_directory_iterator(home))
        printed |= entry.path().extension() == ".pdf";
    EXPECT_FALSE(printed) << "a dropped job leaves no file";
}

// A project with no picture in the cache (copied in, say) is pictured by the program's
// thumbnailer when the open dialog shows it; a damaged one gets a failure note and no
// picture.
TEST_F(DesignScenario, TheOpenDialogHasAProjectWithoutAPicturePictured) {
    std::string script = "wait 1000\n" + click(layout.chooser_open, 1000) + "type card.vgc\nwait 500\nsnap card\n" +
                         "key escape\nwait 500\n" + click(layout.chooser_open, 1000) +
                         "type broken.vgc\nwait 500\nsnap broken\nkey escape\nwait 500\n";
    ProgramRun program("design_open_pictures");
    scenario::fs::path home = program.use_home();
    scenario::fs::path folder = home / "Documents" / "Velk Print Studio";
    scenario::fs::create_directories(folder);
    const char* data = std::getenv("VELK_DATA_DIR");
    scenario::fs::copy_file(scenario::fs::path(data ? data : ".") / "default" / "00000005.dgc", folder / "card.vgc");
    std::ofstream(folder / "broken.vgc") << "not a project";
    EXPECT_EQ(program.run(script), 0);
    scenario::expect_like_stored(program.snapshot("card"), "chooser_open_dialog_made_picture");
    auto thumb_of = [&](const char* name, const char* cache_folder) {
        std::string uri = "file://";
        for (char c : (scenario::fs::canonical(folder) / name).string())
            uri += c == ' ' ? std::string("%20") : std::string(1, c);
        char md5[33];
        kvMd5Hex(uri.data(), uri.size(), md5);
        return home / ".cache" / "thumbnails" / cache_folder / (std::string(md5) + ".png");
    };
    EXPECT_TRUE(scenario::fs::exists(thumb_of("card.vgc", "normal")));
    EXPECT_FALSE(scenario::fs::exists(thumb_of("broken.vgc", "normal")));
    EXPECT_TRUE(scenario::fs::exists(thumb_of("broken.vgc", "fail/velk")));
    // The broken file's frame stays empty.
    scenario::expect_like_stored(program.snapshot("broken"), "chooser_open_dialog_no_picture");
}

TEST_F(DesignScenario, ColouringPageTakesABlackAndWhiteFrameOverOutlinePictures) {
    // The colouring page's tabs: pictures (in front), then the black-and-white frame.
    std::string script = "wait 1000\n" + click(layout.colouring, 1500) + click(layout.cell[0]) +
                         click(layout.tab(1)) + click(layout.cell[0]) + "snap framed\n";
    ProgramRun program("design_colouring");
    EXPECT_EQ(program.run(script), 0);
    compare_without_owl(program.snapshot("framed"), "design_colouring_page", layout.track);
}

TEST_F(DesignScenario, FaxTakesAStickerPaperUnderItsCircle) {
    // The fax's tabs: pictures (in front), text, sticker paper.
    std::string script = "wait 1000\n" + scroll_chooser_to_end() + click(layout.fax, 1500) + "snap opened\n" +
                         click(layout.tab(2)) + click(layout.cell[1]) + "snap papered\n";
    ProgramRun program("design_fax");
    EXPECT_EQ(program.run(script), 0);
    PngImage opened = program.snapshot("opened"), papered = program.snapshot("papered");
    compare_without_owl(papered, "design_fax", layout.track);
    EXPECT_GT(mean_difference(opened, papered, layout.work_area), 5.0) << "the sticker paper is laid";
}

TEST_F(DesignScenario, LetterheadTakesAFrameAndHasNoPaperTab) {
    // The letterhead's tabs: pictures (in front), text, frame.
    std::string script = "wait 1000\n" + click(layout.letterhead, 1500) + "snap opened\n" + click(layout.tab(2)) +
                         click(layout.cell[1]) + "snap framed\n";
    ProgramRun program("design_letterhead");
    EXPECT_EQ(program.run(script), 0);
    PngImage opened = program.snapshot("opened"), framed = program.snapshot("framed");
    compare_without_owl(framed, "design_letterhead", layout.track);
    EXPECT_GT(mean_difference(opened, framed, layout.work_area), 3.0) << "the frame is placed";
    const Region fourth_tab = {layout.tab_left + 3 * layout.tab_width, layout.tab_y - 8,
                               layout.tab_left + 4 * layout.tab_width, layout.tab_y + 8};
    EXPECT_LT(mean_difference(opened, framed, fourth_tab), 0.5) << "no fourth tab comes up";
}

TEST_F(DesignScenario, GrowthChartOpensOnItsTextTabAlone) {
    std::string script = "wait 1000\n" + scroll_chooser_to_end() + click(layout.growth, 1500) + "snap opened\n";
    ProgramRun program("design_growth");
    EXPECT_EQ(program.run(script), 0);
    compare_without_owl(program.snapshot("opened"), "design_growth_chart", layout.track);
}

}  // namespace

namespace {

// The greeting card's outside text box in the work area (its frame in the opened card),
// and the word "Birthday" of the centred "Happy Birthday!" in its editing window.
const Spot kGreetingTextBox = {116, 303};
const Spot kBirthdayStart = {167, 101}, kBirthdayEnd = {224, 101};

struct TextTab {
    Spot bold, centre, colour_field;
    Spot close;  // the editing window's close button
    int colour_entry_y0 = 0;  // the first entry of the opened colour list
};

TextTab text_tab() {
    TextTab t;
    POINT card = dib_xy("KORVEL_DESIGN_TEXT_BKG_XY");
    t.bold = button_centre("KORVEL_DESIGN_TEXT_BOLD", card);
    t.centre = button_centre("KORVEL_DESIGN_TEXT_CJUST", card);
    RECT list;
    EXPECT_TRUE(GetRKRectStruct(p2Instance, "KORVEL_DESIGN_TEXT_COLOR_RECT", &list));
    t.colour_field = {card.x + list.left + 40, card.y + list.top + 14};
    t.colour_entry_y0 = card.y + list.top + 30 + 12;
    RECT input;
    EXPECT_TRUE(GetRKRectStruct(p2Instance, "KORVEL_DESIGN_TEXT_EDIT_INPUT_RECT", &input));
    t.close = button_centre("KORVEL_WRAP_CLOSE", {int16_t(input.left + 1), int16_t(input.top + 1)});
    return t;
}

std::string click_at(Spot s, int wait_ms = 400) {
    return "click " + std::to_string(s.x) + " " + std::to_string(s.y) + "\nwait " + std::to_string(wait_ms) + "\n";
}

// Bold, the colour `row` of the list, centred, the editor closed, inside and back.
std::string style_close_and_flip(const TextTab& t, int row, Spot toggle) {
    return click_at(t.bold) + "snap bold\n" + click_at(t.colour_field) +
           click_at({t.colour_field.x, t.colour_entry_y0 + 25 * row}) + "snap coloured\n" + click_at(t.centre) +
           "snap centred\n" + click_at(t.close, 800) + "snap closed\n" + click_at(toggle, 800) + "snap inside\n" +
           click_at(toggle, 800) + "snap back\n";
}

}  // namespace

TEST_F(DesignScenario, GreetingCardTakesATypedStyledCentredWishThatStaysAfterAFlip) {
    init_div_mem_basher();
    support::ProductLibraries libraries;
    libraries.load();
    const TextTab tab = text_tab();
    libraries.free();
    shutdown_div_mem_basher();
    std::string marking = "hold SHIFT\n";
    for (int k = 0; k < 8; ++k) marking += "key LEFT\n";
    marking += "release SHIFT\nwait 200\n";
    std::string script = "wait 1000\n" + click(layout.greeting, 1500) + click(kGreetingTextBox, 1000) +
                         "snap editing\ntype Happy Birthday!\nwait 300\nsnap typed\nkey LEFT\n" + marking +
                         "snap marked\n" + style_close_and_flip(tab, 3, layout.toggle);
    ProgramRun program("design_greeting_text");
    EXPECT_EQ(program.run(script), 0);
    PngImage opened = program.snapshot("editing"), typed = program.snapshot("typed");
    PngImage marked = program.snapshot("marked"), bold = program.snapshot("bold");
    PngImage coloured = program.snapshot("coloured"), centred = program.snapshot("centred");
    PngImage closed = program.snapshot("closed"), inside = program.snapshot("inside"), back = program.snapshot("back");
    scenario::expect_like_stored(typed, "design_text_typed");
    scenario::expect_like_stored(marked, "design_text_marked");
    scenario::expect_like_stored(centred, "design_text_styled");
    scenario::expect_like_stored(closed, "design_text_closed");
    const Region page = layout.work_area;
    EXPECT_GT(mean_difference(opened, typed, page), 0.3) << "the typed words show in the editor and on the card";
    EXPECT_GT(mean_difference(typed, marked, page), 0.1) << "the word is marked";
    EXPECT_GT(mean_difference(marked, bold, page), 0.05) << "the marked word turns bold";
    EXPECT_GT(mean_difference(bold, coloured, page), 0.05) << "and takes the colour";
    EXPECT_GT(mean_difference(closed, inside, page), 0.1) << "the inside has its own, empty text box";
    EXPECT_LT(mean_difference(closed, back, page), 0.2) << "the wish is still there after the flip";
}

TEST_F(DesignScenario, GreetingCardWishMarkedWithAMouseDragTakesTheStyleToo) {
    init_div_mem_basher();
    support::ProductLibraries libraries;
    libraries.load();
    const TextTab tab = text_tab();
    libraries.free();
    shutdown_div_mem_basher();
    auto at_spot = [](const char* verb, Spot s) {
        return std::string(verb) + " " + std::to_string(s.x) + " " + std::to_string(s.y) + "\n";
    };
    std::string drag = at_spot("move", kBirthdayStart) + at_spot("down", kBirthdayStart) +
                       at_spot("move", {(kBirthdayStart.x + kBirthdayEnd.x) / 2, kBirthdayStart.y}) +
                       at_spot("move", kBirthdayEnd) + at_spot("up", kBirthdayEnd) + "wait 300\n";
    std::string script = "wait 1000\n" + click(layout.greeting, 1500) + click(kGreetingTextBox, 1000) +
                         "type Happy Birthday!\nwait 300\n" + drag + "snap marked\n" +
                         style_close_and_flip(tab, 3, layout.toggle);
    ProgramRun program("design_greeting_drag");
    EXPECT_EQ(program.run(script), 0);
    // The same word marked the other way gives the same pictures.
    scenario::expect_like_stored(program.snapshot("marked"), "design_text_marked");
    scenario::expect_like_stored(program.snapshot("closed"), "design_text_closed");
    EXPECT_LT(mean_difference(program.snapshot("closed"), program.snapshot("back"), layout.work_area), 0.2);
}
