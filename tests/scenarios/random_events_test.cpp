// The real program under a stream of random events: clicks and drags anywhere, keys
// (the undo keys, Enter, Escape, arrows, pages), typing and right clicks, after a pick
// of a project somewhere along the chooser's strip. Message boxes answer at once. Each
// seed must run to the end of its script: a crash, a sanitizer report, a hang (a box
// that never lets go, a loop that swallows the quit) all end otherwise.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "scenarios/scenario_fixture.h"

namespace {

std::string random_script(unsigned seed, int events) {
    std::mt19937 random(seed);
    auto below = [&](int n) { return int(random() % unsigned(n)); };
    const char* keys[] = {"CTRL+Z", "CTRL+Y", "SHIFT+CTRL+Z", "RETURN", "ESCAPE", "TAB",   "LEFT", "RIGHT",
                          "UP",     "DOWN",   "BACK",         "DELETE", "HOME",   "END",   "PRIOR", "NEXT"};
    const int waits[] = {50, 100, 300, 800};
    std::string script = "boxes answer\nwait 300\n";
    for (int k = below(5); k > 0; --k) script += "key NEXT\nwait 3000\n";
    const int columns[] = {60, 205, 345, 485};
    script += "click " + std::to_string(columns[below(4)]) + " 185\nwait 1500\n";
    auto spot = [&] {
        int x = below(640), y = below(460);
        if (x > 570 && y < 60) x = 300, y = 200;  // not the design screen's Home
        return std::to_string(x) + " " + std::to_string(y);
    };
    for (int n = 0; n < events; ++n) {
        int kind = below(100);
        if (kind < 60)
            script += "click " + spot() + "\n";
        else if (kind < 70)
            script += "down " + spot() + "\nmove " + spot() + "\nup " + spot() + "\n";
        else if (kind < 82)
            script += std::string("key ") + keys[below(int(std::size(keys)))] + "\n";
        else if (kind < 90)
            script += "type " + std::string(size_t(1 + below(10)), "abc XYZ 12!"[below(11)]) + "\n";
        else
            script += "rclick " + spot() + "\n";
        script += "wait " + std::to_string(waits[below(4)]) + "\n";
    }
    return script + "snap end\n";
}

class RandomEvents : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomEvents, RunToTheEndOfTheScript) {
    scenario::ProgramRun program("random_events_" + std::to_string(GetParam()));
    program.use_home();
    std::string errors;
    EXPECT_EQ(program.run(random_script(GetParam(), 400), "VELK_SINGLE_INSTANCE=0", &errors), 0) << errors;
    EXPECT_TRUE(program.has_snapshot("end")) << "the script was played to its end";
    EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEvents, ::testing::Range(1u, 13u));

}  // namespace
