// Files handed over by a second copy: the running copy (this test, holding the lock)
// opens them through the project files' checks. From the chooser, from the design
// screen of another type and from its preview; a modified project asks to save first and a Cancel keeps it;
// a damaged, foreign or missing file gets its message and the screen stays; a file
// waits while a box is open. And the real program as the second copy, given a path
// with blanks relative to its own folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "print/print_session.h"
#include "project/save.h"
#include "resources/file.h"
#include "shell/handover.h"
#include "shell/instance.h"
#include "testing.h"

namespace fs = std::filesystem;

namespace {

std::string dos(const fs::path& p) {
    char out[_MAX_PATH];
    platform_native_to_dos(p.c_str(), out, sizeof out);
    return out;
}

BOOL ask_save(int16_t) { return promptForSave() != KV_SAVE_CANCELLED; }

class Handover : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("velk handover " + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "instance");
        fs::permissions(root / "instance", fs::perms::owner_all);
        setenv("VELK_INSTANCE_DIR", (root / "instance").c_str(), 1);
        unsetenv("VELK_SINGLE_INSTANCE");
        ASSERT_TRUE(session.open()) << "the built data or a screen part is missing";
        kvAskSaveProject = ask_save;
        ASSERT_TRUE(kvInstanceClaim());
        ASSERT_TRUE(kvInstanceHeld());
        platform_messagebox_clear_log();
        platform_messagebox_set_answer(IDOK);
    }
    void TearDown() override {
        kvInstanceRelease();
        kvAskSaveProject = nullptr;
        masterProjectModified = FALSE;
        session.close();
        unsetenv("VELK_INSTANCE_DIR");
        fs::remove_all(root);
    }

    // The type's default project saved under `name` in the test's folder.
    fs::path saved_project(int16_t type, const std::string& name) const {
        char default_ext[RK_PROJECT_EXT_SIZE] = "";
        rkGetProjectDefaultExtension(type, default_ext);
        char base[16];
        std::snprintf(base, sizeof base, "%08d", int(type));
        fs::path file = root / name;
        fs::copy_file(fs::path(std::getenv("VELK_DATA_DIR")) / "default" / (std::string(base) + default_ext), file,
                      fs::copy_options::overwrite_existing);
        return file;
    }

    // What the main window receives for one handed-over file.
    static void receive(const fs::path& file) {
        ASSERT_TRUE(kvInstanceHandOver(file.string()));
        EXPECT_EQ(kvInstancePoll(bkgdWnd), 1);
        MSG msg;
        EXPECT_TRUE(PeekMessage(&msg, bkgdWnd, KV_MSG_RAISE, KV_MSG_RAISE, PM_REMOVE)) << "it comes to the front";
        EXPECT_EQ(msg.wParam, WPARAM(KV_RAISE_WPARAM));
        EXPECT_TRUE(kvInstanceFileWaiting());
    }

    fs::path root;
    print_session::Session session;
};

TEST_F(Handover, TheRunningCopyOpensTheFileAsTheCommandLineWould) {
    const fs::path card = saved_project(PROJECT_GREETINGCARD, "Grandma's birthday card.vgc");
    std::string bytes;
    {
        std::ifstream in(card, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(root / "cut card.vgc", std::ios::binary) << bytes.substr(0, bytes.size() / 3);
    std::string other = bytes;
    other[0] = other[0] == 'X' ? 'Y' : 'X';  // another product's
    std::ofstream(root / "other product.vgc", std::ios::binary) << other;
    enum Screen { kChooser, kCalendar, kCalendarPreview };
    struct Case {
        const char* name;
        Screen screen;
        bool modified;
        int answer;  // to the save question
        fs::path file;
        bool opens;
        const char* said;  // in the only box shown, if one is
    } cases[] = {
        {"from the chooser", kChooser, false, IDOK, card, true, nullptr},
        {"from another type's design screen", kCalendar, false, IDOK, card, true, nullptr},
        {"from the preview", kCalendarPreview, false, IDOK, card, true, nullptr},
        {"a modified project not saved", kCalendar, true, IDNO, card, true, "save"},
        {"a modified project kept", kCalendar, true, IDCANCEL, card, false, "save"},
        {"a damaged file", kCalendar, true, IDCANCEL, root / "cut card.vgc", false, "damaged"},
        {"another product's file", kCalendar, false, IDOK, root / "other product.vgc", false, "another program"},
        {"a missing file", kCalendar, false, IDOK, root / "gone.vgc", false, "cannot be found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.screen != kChooser) design_session::Session::start(PROJECT_CALENDAR);
        if (c.screen == kCalendarPreview) {
            do_design_preview(0);
            print_session::pump();
            ASSERT_TRUE(IsWindowVisible(designPrevParWnd));
        }
        masterProjectModified = c.modified ? TRUE : FALSE;
        receive(c.file);
        platform_messagebox_clear_log();
        platform_messagebox_set_answer(c.answer);
        EXPECT_TRUE(kvOpenHandedOverFile());
        print_session::pump();
        EXPECT_FALSE(kvInstanceFileWaiting()) << "each file is taken once";
        EXPECT_EQ(platform_messagebox_count(), c.said ? 1 : 0);
        if (c.said && platform_messagebox_count() == 1)
            EXPECT_NE(std::string(platform_messagebox_text(0)).find(c.said), std::string::npos)
                << platform_messagebox_text(0);
        if (c.opens) {
            EXPECT_EQ(masterProject.type, PROJECT_GREETINGCARD);
            EXPECT_EQ(std::string(currentSaveName), dos(c.file));
            EXPECT_FALSE(masterProjectModified);
        } else {
            EXPECT_EQ(masterProject.type, c.screen == kChooser ? 0 : PROJECT_CALENDAR) << "what was there stays";
            EXPECT_EQ(masterProjectModified, c.modified ? TRUE : FALSE);
        }
        EXPECT_EQ(IsWindowVisible(designWnd) != FALSE, c.opens || c.screen == kCalendar);
        EXPECT_FALSE(IsWindowVisible(designPrevParWnd));
        masterProjectModified = FALSE;
        if (IsWindowVisible(designWnd)) do_design_main(0);
        print_session::pump();
    }
}

TEST_F(Handover, AFileWaitsWhileABoxOrTheCloseSequenceHoldsTheScreen) {
    const fs::path card = saved_project(PROJECT_GREETINGCARD, "card.vgc");
    receive(card);
    EnableWindow(bkgdWnd, FALSE);  // as a box or a print question does
    EXPECT_FALSE(kvOpenHandedOverFile());
    EnableWindow(bkgdWnd, TRUE);
    shutdown_korvel = TRUE;
    EXPECT_FALSE(kvOpenHandedOverFile());
    shutdown_korvel = FALSE;
    EXPECT_TRUE(kvInstanceFileWaiting());
    EXPECT_EQ(masterProject.type, 0);
    EXPECT_TRUE(kvOpenHandedOverFile());
    print_session::pump();
    EXPECT_EQ(masterProject.type, PROJECT_GREETINGCARD);
    do_design_main(0);
    print_session::pump();
}

// The real program started with a file while this copy runs: it hands over the file's
// absolute path (taken from its own folder) and ends with its status, and this copy
// opens it.
TEST_F(Handover, ASecondProgramHandsItsFileToTheRunningCopy) {
    const fs::path card = saved_project(PROJECT_GREETINGCARD, "my card with blanks.vgc");
    fs::path errors = root / "errors.txt";
    std::string command = "cd '" + root.string() + "' && '" + std::string(std::getenv("VELK_BUILD_DIR")) +
                          "/bin/velk' --headless 'my card with blanks.vgc' 2>'" + errors.string() + "'";
    int status = std::system(command.c_str());
    std::ifstream in(errors);
    std::string said((std::istreambuf_iterator<char>(in)), {});
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), KV_EXIT_HANDED_OVER) << said;
    EXPECT_NE(said.find("handed " + fs::canonical(card).string() + " to open"), std::string::npos) << said;
    EXPECT_EQ(kvInstancePoll(bkgdWnd), 1);
    std::string file;
    ASSERT_TRUE(kvInstanceTakeFile(&file));
    EXPECT_EQ(file, fs::canonical(card).string());
    ASSERT_TRUE(kvInstanceHandOver(file));
    kvInstancePoll(bkgdWnd);
    EXPECT_TRUE(kvOpenHandedOverFile());
    print_session::pump();
    EXPECT_EQ(masterProject.type, PROJECT_GREETINGCARD);
    do_design_main(0);
    print_session::pump();
}

}  // namespace
