// `velk --print FILE --to OUT.pdf`: a saved project of several types printed without a
// window gives, page for page and tile for tile, the PDF that its print button gives
// in the running program (the set-up dialog answered with OK, the questions of dated
// types as they open); an existing OUT is replaced whole; a missing or damaged FILE,
// an OUT that cannot be written and a wrong command get their message and status and
// leave no file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "design/dprint.h"
#include "print/print_session.h"
#include "print/query.h"
#include "project/load.h"
#include "resources/file.h"
#include "tests/platform/print/pdf_pages.h"
#include "testing.h"

namespace fs = std::filesystem;

namespace {

std::string dos(const fs::path& p) {
    char out[_MAX_PATH];
    platform_native_to_dos(p.c_str(), out, sizeof out);
    return out;
}

std::string bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Answers the print-setup dialog with OK, as a child pressing it at once would.
LRESULT CALLBACK PressOk(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_TIMER) return DefWindowProc(hwnd, message, wParam, lParam);
    if (HWND setup = FindWindow(nullptr, "Print Setup")) SendMessage(setup, WM_COMMAND, IDOK, 0);
    return 0;
}

class PrintCommand : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("velk print command " + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "home");
        // The command runs with this home too: nothing of it may land in the documents.
        setenv("HOME", (root / "home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "home" / ".config").c_str(), 1);
        platform_print_set_pdf_folder(nullptr);
        platform_clock_set_virtual(TRUE);
        ASSERT_TRUE(session.open()) << "the built data or a screen part is missing";
        platform_messagebox_set_answer(IDOK);
    }
    void TearDown() override {
        session.close();
        platform_clock_set_virtual(FALSE);
        fs::remove_all(root);
    }

    fs::path documents() const { return root / "home" / "Documents"; }

    // The type's default project saved under a name with blanks, as a child's file.
    fs::path saved_project(int16_t type, const std::string& name) const {
        char default_ext[RK_PROJECT_EXT_SIZE] = "", ext[RK_PROJECT_EXT_SIZE] = "";
        rkGetProjectDefaultExtension(type, default_ext);
        rkGetProjectExtension(type, ext, TRUE);
        char base[16];
        std::snprintf(base, sizeof base, "%08d", int(type));
        fs::path file = root / (name + ext);
        fs::copy_file(fs::path(std::getenv("VELK_DATA_DIR")) / "default" / (std::string(base) + default_ext), file,
                      fs::copy_options::overwrite_existing);
        return file;
    }

    // `velk WORDS...`, each word quoted; the exit status, stderr in *errors.
    int velk(const std::vector<std::string>& words, std::string* errors) const {
        std::string command = "'" + std::string(std::getenv("VELK_BUILD_DIR")) + "/bin/velk'";
        for (const std::string& w : words) command += " '" + w + "'";
        fs::path error_file = root / "errors.txt";
        command += " 2>'" + error_file.string() + "'";
        int status = std::system(command.c_str());
        *errors = bytes_of(error_file);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The project of `file` opened in this program and printed with its print button;
    // the PDF's pages.
    std::vector<PngImage> printed_by_the_button(const fs::path& file) {
        EXPECT_TRUE(kvOpenProjectFile(dos(file).c_str(), 0));
        print_session::pump();
        fs::remove_all(documents());
        WNDCLASS wc{};
        wc.lpfnWndProc = PressOk;
        wc.lpszClassName = "PrintCommandPresser";
        RegisterClass(&wc);
        HWND presser = CreateWindow("PrintCommandPresser", "", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, nullptr);
        SetTimer(presser, 1, 100, nullptr);
        int16_t type = masterProject.type;
        do_design_print(0);
        print_session::pump();
        if (type == PROJECT_DIARY) do_print_query_diary(0);
        if (type == PROJECT_NOTEPAD) do_print_query_note(0);
        if (type == PROJECT_CALENDAR) do_print_query_calendar(0);
        print_session::pump();
        DestroyWindow(presser);
        std::vector<std::string> files = pdf_pages::pdfs_under(documents().string());
        EXPECT_EQ(files.size(), 1u);
        std::vector<PngImage> pages = files.size() == 1 ? pdf_pages::rasterise(files[0], kDpi) : std::vector<PngImage>{};
        do_design_main(0);
        print_session::pump();
        fs::remove_all(documents());
        return pages;
    }

    static constexpr int kDpi = 100;
    fs::path root;
    print_session::Session session;
};

TEST_F(PrintCommand, GivesThePagesOfThePrintButton) {
    if (!pdf_pages::have_rasteriser()) GTEST_SKIP() << "pdftocairo (poppler-utils) is not installed";
    struct Case {
        int16_t type;
        size_t pages;      // sheets of the default project
        bool out_exists;   // OUT.pdf is there already and is replaced whole
    } cases[] = {
        {PROJECT_GREETINGCARD, 1, true}, {PROJECT_BANNER, 4, false},  {PROJECT_ENVELOPE, 1, true},
        {PROJECT_CALENDAR, 1, false},    {PROJECT_DIARY, 1, true},    {PROJECT_GROWTH, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kvProjectName(c.type));
        fs::path file = saved_project(c.type, std::string("my ") + kvProjectName(c.type));
        fs::path out = root / "printed here" / "the pages.pdf";
        fs::create_directories(out.parent_path());
        if (c.out_exists) std::ofstream(out, std::ios::binary) << "an older print";
        std::string errors;
        ASSERT_EQ(velk({"--print", file.string(), "--to", out.string()}, &errors), 0) << errors;
        EXPECT_TRUE(pdf_pages::pdfs_under(documents().string()).empty()) << "only OUT is written";
        for (const auto& entry : fs::directory_iterator(out.parent_path()))
            EXPECT_EQ(entry.path(), out) << "no temporary file is left";
        std::vector<PngImage> command = pdf_pages::rasterise(out.string(), kDpi);
        std::vector<PngImage> button = printed_by_the_button(file);
        ASSERT_EQ(command.size(), c.pages);
        ASSERT_EQ(button.size(), c.pages);
        for (size_t i = 0; i < c.pages; ++i) {
            SCOPED_TRACE(i + 1);
            ASSERT_EQ(command[i].width, button[i].width);
            ASSERT_EQ(command[i].height, button[i].height);
            pictures::TileComparison same = pictures::compare_tiles(command[i], button[i]);
            EXPECT_TRUE(same.passed()) << pictures::describe(same);
        }
        // Envelopes lie on the envelope paper in landscape, the card on letter upright.
        if (c.type == PROJECT_ENVELOPE) EXPECT_GT(command[0].width, command[0].height);
        if (c.type == PROJECT_GREETINGCARD) EXPECT_EQ(command[0].width, 850);
        fs::remove_all(out.parent_path());
    }
}

TEST_F(PrintCommand, WhatCannotBePrintedIsSaidAndLeavesNoFile) {
    fs::path good = saved_project(PROJECT_GREETINGCARD, "good card");
    std::string bytes = bytes_of(good);
    std::ofstream(root / "cut card.vgc", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::string other = bytes;
    other[512] = other[512] == '9' ? '8' : '9';  // the version text
    std::ofstream(root / "other version.vgc", std::ios::binary) << other;
    fs::create_directories(root / "a folder.pdf");
    const std::string out = (root / "out.pdf").string();
    struct Case {
        std::vector<std::string> words;
        int status;
        const char* said;
    } cases[] = {
        {{"--print", (root / "missing.vgc").string(), "--to", out}, 1, "cannot be found"},
        {{"--print", (root / "cut card.vgc").string(), "--to", out}, 1, "damaged"},
        {{"--print", (root / "other version.vgc").string(), "--to", out}, 1, "another version"},
        {{"--print", good.string(), "--to", (root / "no folder" / "out.pdf").string()}, 1, "no folder"},
        {{"--print", good.string(), "--to", (root / "a folder.pdf").string()}, 1, "is a folder"},
        {{"--print", good.string()}, 2, "--print needs FILE --to OUT.pdf"},
        {{"--print", good.string(), "--into", out}, 2, "--print needs FILE --to OUT.pdf"},
        {{"--print", good.string(), "--to", out, "more"}, 2, "--print needs FILE --to OUT.pdf"},
        {{"--print", "", "--to", out}, 2, "usage: velk --print FILE --to OUT.pdf"},
        {{good.string(), "--print", good.string(), "--to", out}, 2, "--print needs FILE --to OUT.pdf"},
        {{"--print", good.string(), "--to", (good.parent_path() / "." / good.filename()).string()}, 2, "the project FILE itself"},
    };
    for (const Case& c : cases) {
        std::string errors;
        SCOPED_TRACE(c.words.size() > 1 ? c.words[1] : c.words[0]);
        EXPECT_EQ(velk(c.words, &errors), c.status) << errors;
        EXPECT_NE(errors.find(c.said), std::string::npos) << errors;
        EXPECT_FALSE(fs::exists(out));
        EXPECT_FALSE(fs::exists(root / "no folder"));
        EXPECT_TRUE(fs::is_directory(root / "a folder.pdf"));
        EXPECT_TRUE(pdf_pages::pdfs_under(documents().string()).empty());
        EXPECT_EQ(bytes_of(good), bytes) << "the project is never touched";
    }
    // A file that cannot be printed leaves an OUT that was there as it was.
    std::ofstream(out, std::ios::binary) << "an older print";
    std::string errors;
    EXPECT_EQ(velk({"--print", (root / "cut card.vgc").string(), "--to", out}, &errors), 1);
    EXPECT_EQ(bytes_of(out), "an older print");
}

}  // namespace
