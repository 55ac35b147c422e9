// The intro movie in the real program: it plays at start-up (three moments of it), a
// click (or Escape, Enter, Space) ends it and the chooser shows; it also ends by itself
// at its last frame; and a start without the movie, or with one that cannot be decoded,
// shows the chooser at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "scenarios/scenario_fixture.h"

namespace {

using scenario::Intro;
using scenario::mean_difference;
using scenario::ProgramRun;
using scenario::Region;

// The chooser above the rail, where nothing moves by itself at start.
constexpr Region kChooserStill = {0, 0, 640, 380};

double from_stored_chooser(const PngImage& image) {
    const char* src = std::getenv("VELK_SOURCE_DIR");
    std::filesystem::path path = std::filesystem::path(src ? src : ".") / "tests/scenarios/expected/chooser_start.png";
    PngImage stored;
    EXPECT_TRUE(read_png(path.c_str(), stored)) << path;
    if (stored.pixels.size() != image.pixels.size()) return 255;
    return mean_difference(image, stored, kChooserStill);
}

// Tiles of 16 x 16 pixels that differ between two pictures.
int tiles_apart(const PngImage& a, const PngImage& b) {
    int n = 0;
    for (int y = 0; y < 460; y += 16)
        for (int x = 0; x < 640; x += 16)
            n += mean_difference(a, b, {x, y, std::min(640, x + 16), std::min(460, y + 16)}) > 4.0;
    return n;
}

TEST(IntroScenario, PlaysThenAClickShowsTheChooser) {
    ProgramRun program("intro_click", Intro::With);
    EXPECT_EQ(program.run("wait 40\nsnap egg\nwait 1100\nsnap hatch\nwait 1300\nsnap title\n"
                          "click 320 230\nwait 500\nsnap chooser\n"),
              0);
    PngImage egg = program.snapshot("egg"), hatch = program.snapshot("hatch"), title = program.snapshot("title");
    scenario::expect_like_stored(egg, "intro_egg");
    scenario::expect_like_stored(hatch, "intro_hatch");
    scenario::expect_like_stored(title, "intro_title");
    EXPECT_GT(tiles_apart(egg, hatch), 40) << "Pip has hatched";
    EXPECT_GT(tiles_apart(hatch, title), 40) << "Flit and the title have come in";
    PngImage chooser = program.snapshot("chooser");
    EXPECT_LT(from_stored_chooser(chooser), 2.0) << "the click ended the intro and the chooser shows";
    EXPECT_GT(tiles_apart(title, chooser), 300);
}

// Escape, Enter and Space skip the intro as a click does; another key leaves it playing.
TEST(IntroScenario, EscapeEnterOrSpaceSkipsIt) {
    for (const char* key : {"ESCAPE", "RETURN", "SPACE"}) {
        SCOPED_TRACE(key);
        ProgramRun program("intro_key", Intro::With);
        EXPECT_EQ(program.run(std::string("wait 500\nkey A\nwait 300\nsnap playing\nkey ") + key +
                              "\nwait 500\nsnap chooser\n"),
                  0);
        EXPECT_GT(from_stored_chooser(program.snapshot("playing")), 20.0) << "a letter does not end it";
        EXPECT_LT(from_stored_chooser(program.snapshot("chooser")), 2.0) << "the chooser shows";
    }
}

TEST(IntroScenario, EndsByItselfAtItsLastFrame) {
    ProgramRun program("intro_end", Intro::With);
    EXPECT_EQ(program.run("wait 3000\nsnap late\nwait 2000\nsnap after\n"), 0);
    EXPECT_GT(from_stored_chooser(program.snapshot("late")), 20.0) << "still playing at 3 s";
    EXPECT_LT(from_stored_chooser(program.snapshot("after")), 2.0) << "over after its 45 frames of 80 ms";
}

TEST(IntroScenario, NoMovieOrABrokenOneShowsTheChooserAtOnce) {
    const char* data = std::getenv("VELK_DATA_DIR");
    std::ifstream in(std::filesystem::path(data ? data : ".") / "velkintr.smk", std::ios::binary);
    std::string movie((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(movie.size(), 5000u);
    struct Case {
        const char* name;
        bool put;
        std::string bytes;
    };
    std::string garbage(20000, '\0');
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = char((i * 7919) >> 3);
    const Case cases[] = {
        {"no movie", false, ""},
        {"garbage", true, garbage},
        {"cut short in its first frame", true, movie.substr(0, 3000)},
        {"only its header", true, movie.substr(0, 104)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun program("intro_broken", c.put ? Intro::With : Intro::Without);
        if (c.put) program.put_file("velkintr.smk", c.bytes);
        EXPECT_EQ(program.run("wait 100\nsnap start\n"), 0) << "no crash, no hang";
        EXPECT_LT(from_stored_chooser(program.snapshot("start")), 2.0);
    }
}

}  // namespace
