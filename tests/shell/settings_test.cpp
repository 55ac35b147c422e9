// The settings file: album file names with their defaults beside the program, keys
// that name other files, DISPLAY_BOX, and the missing-file paths.
#include <gtest/gtest.h>

#include <string>

#include "resources/album.h"
#include "resources/loaddll.h"
#include "resources/texts.h"
#include "shell_fixture.h"
#include "testing.h"

namespace {

const char* const kFiles[] = {"chr1.dll", "chr1.abm", "chr3.dll", "chr3.abm", "brdr.dll", "brdr.abm",
                              "patt.dll", "patt.abm", "bwbd.dll", "bwbd.abm", "stik.dll", "stik.abm",
                              "stpt.dll", "stpt.abm", "intr.dll"};

class ShellSettings : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(init_div_mem_basher());
        libraries.load();
        lstrcpy(korvelExecName, "shellfix");
        lstrcpy(productInfo.product, "Fixture Product");
        display_error_messages = TRUE;
        platform_messagebox_clear_log();
        platform_messagebox_set_answer(IDCANCEL);
        showPageRects = 7;
    }
    void TearDown() override {
        platform_messagebox_set_answer(0);
        display_error_messages = TRUE;
        mossel_kv_running = FALSE;
        libraries.free();
        shutdown_div_mem_basher();
    }
    void touch_all_but(const std::string& left_out) {
        for (const char* file : kFiles)
            if (left_out != file) dir.touch(file);
    }
    std::string first_box() { return platform_messagebox_count() ? platform_messagebox_text(0) : ""; }

    shell_test::FixtureLibraries libraries;
    shell_test::ProgramDirectory dir{"settings"};
};

TEST_F(ShellSettings, DefaultsNameFilesBesideTheProgram) {
    touch_all_but("");
    ASSERT_TRUE(load_ini());
    EXPECT_EQ(char1DllName, dir.dos("chr1.dll"));
    EXPECT_EQ(chrs3AbmName, dir.dos("chr3.abm"));
    EXPECT_EQ(bwborderAbmName, dir.dos("bwbd.abm"));
    EXPECT_EQ(stickerpatternDllName, dir.dos("stpt.dll"));
    EXPECT_EQ(introDllName, dir.dos("intr.dll"));
    EXPECT_EQ(showPageRects, 0);
    EXPECT_EQ(platform_messagebox_count(), 0);
}

TEST_F(ShellSettings, KeysNameOtherFilesAndTheDisplayBox) {
    touch_all_but("brdr.abm");
    dir.touch("other_border.abm");
    dir.write("shellfix.ini", "[Fixture Product]\nbrdr.abm=" + dir.dos("other_border.abm") + "\nDISPLAY_BOX=1\n");
    ASSERT_TRUE(load_ini());
    EXPECT_EQ(borderAbmName, dir.dos("other_border.abm"));
    EXPECT_EQ(borderDllName, dir.dos("brdr.dll"));
    EXPECT_EQ(showPageRects, 1);
}

TEST_F(ShellSettings, MissingFileEndsStartUp) {
    struct Case {
        const char* missing;
        const char* report;
    };
    const Case cases[] = {
        {"patt.abm", "Missing "},  // the disc question, answered Cancel
        {"intr.dll", "No file "},  // the intro library is not asked for
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        std::filesystem::remove_all(dir.path);
        std::filesystem::create_directories(dir.path);
        platform_messagebox_clear_log();
        display_error_messages = TRUE;
        touch_all_but(c.missing);
        EXPECT_FALSE(load_ini());
        EXPECT_EQ(first_box(), c.report + (dir.path / c.missing).string()) << "the path as the desktop names it";
    }
}

}  // namespace
