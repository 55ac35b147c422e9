// Error reports: message texts from the module's string table, buttons and icon by
// level, the fatal level closing the window passed.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "base/error.h"
#include "base/globals.h"
#include "memory/mem.h"
#include "support/product_libraries.h"
#include "testing.h"

namespace {

LRESULT CALLBACK plain_window_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class ErrorReports : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(init_div_mem_basher());
        libraries.load();
        ASSERT_NE(p2Instance, 0);
        hInst = platform_program_instance();
        WNDCLASS wc = {};
        wc.lpfnWndProc = plain_window_proc;
        wc.hInstance = hInst;
        wc.lpszClassName = "ErrorTestWindow";
        RegisterClass(&wc);
        window = CreateWindow("ErrorTestWindow", "", WS_POPUP, 0, 0, 10, 10, 0, 0, hInst, nullptr);
        ASSERT_NE(window, 0);
        platform_messagebox_clear_log();
        platform_messagebox_set_answer(0);
    }
    void TearDown() override {
        DestroyWindow(window);
        UnregisterClass("ErrorTestWindow", hInst);
        libraries.free();
        shutdown_div_mem_basher();
        mem_bashed = FALSE;
    }
    bool close_was_posted() {
        MSG msg;
        return PeekMessage(&msg, window, WM_CLOSE, WM_CLOSE, PM_REMOVE) != 0;
    }

    support::ProductLibraries libraries;
    HWND window = 0;
};

TEST_F(ErrorReports, LevelsChooseButtonsAndIcons) {
    struct Case {
        int16_t level;
        UINT style;
        bool closes;
    };
    const Case cases[] = {
        {ERR_LEVEL_PROMPT, MB_OKCANCEL | MB_ICONINFORMATION | MB_SYSTEMMODAL, false},
        {ERR_LEVEL_QUESTION, MB_YESNOCANCEL | MB_ICONQUESTION | MB_SYSTEMMODAL, false},
        {ERR_LEVEL_FATAL, MB_OK | MB_ICONEXCLAMATION | MB_SYSTEMMODAL, true},
        {ERR_LEVEL_NOTICE, MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        platform_messagebox_clear_log();
        korvelErr(window, p2Instance, c.level, 125);
        ASSERT_EQ(platform_messagebox_count(), 1);
        EXPECT_EQ(platform_messagebox_style(0), c.style);
        EXPECT_STREQ(platform_messagebox_caption(0), "Velk Print Studio") << "string 20 is the title";
        EXPECT_EQ(close_was_posted(), c.closes);
    }
}

TEST_F(ErrorReports, ArgumentsFillTheTemplate) {
    korvelErr(window, p2Instance, ERR_LEVEL_NOTICE, 205, 25);
    korvelErr(window, p2Instance, ERR_LEVEL_FATAL, 200, DWORD(70000));
    korvelErr(window, p2Instance, ERR_LEVEL_NOTICE, 123, "card.vgc", "Velk Print Studio");
    ASSERT_EQ(platform_messagebox_count(), 3);
    EXPECT_STREQ(platform_messagebox_text(0),
                 "Velk Print Studio does not know this kind of project (25). Please pick a project from the shelf again.");
    EXPECT_NE(std::string(platform_messagebox_text(1)).find("70000 bytes"), std::string::npos);
    EXPECT_NE(std::string(platform_messagebox_text(2)).find("card.vgc was made with another program, or with "
                                                           "another version of Velk Print Studio"),
              std::string::npos);
}

// A path the program holds in its DOS form is shown as the desktop names it; other
// words stay as they are.
TEST_F(ErrorReports, PathsAreShownInTheDesktopsOwnForm) {
    korvelErr(window, p2Instance, ERR_LEVEL_NOTICE, 123, "C:\\home\\kid\\My Cards\\card.vgc", "Velk Print Studio");
    korvelErr(window, p2Instance, ERR_LEVEL_NOTICE, 123, "card.vgc", "C: the drive");
    ASSERT_EQ(platform_messagebox_count(), 2);
    std::string shown = platform_messagebox_text(0), plain = platform_messagebox_text(1);
    EXPECT_NE(shown.find("/home/kid/My Cards/card.vgc was made"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("C:\\"), std::string::npos) << shown;
    EXPECT_NE(plain.find("card.vgc was made"), std::string::npos) << plain;
    EXPECT_NE(plain.find("C: the drive"), std::string::npos) << plain;
}

TEST_F(ErrorReports, TheAnswerIsTheButtonPressed) {
    platform_messagebox_set_answer(IDCANCEL);
    EXPECT_EQ(korvelErr(window, p2Instance, ERR_LEVEL_PROMPT, 131), IDCANCEL);
    platform_messagebox_set_answer(IDNO);
    EXPECT_EQ(korvelErr(window, p2Instance, ERR_LEVEL_QUESTION, 120), IDNO);
}

TEST_F(ErrorReports, AMissingMessageShowsNothingButStillCloses) {
    EXPECT_EQ(korvelErr(window, p2Instance, ERR_LEVEL_PROMPT, 9999), IDCANCEL)
        << "Cancel ends a prompt that is repeated until Cancel";
    EXPECT_EQ(korvelErr(window, p2Instance, ERR_LEVEL_FATAL, 9998), IDCANCEL);
    EXPECT_EQ(platform_messagebox_count(), 0);
    EXPECT_TRUE(close_was_posted());
}

TEST_F(ErrorReports, TheProgramsOwnMessagesHaveNoTitle) {
    korvelErr(window, 0, ERR_LEVEL_FATAL, 304, "C:\\VELK\\KV2VELK.DLL");
    ASSERT_EQ(platform_messagebox_count(), 1);
    EXPECT_EQ(platform_messagebox_caption(0), nullptr);
    EXPECT_NE(std::string(platform_messagebox_text(0)).find("KV2VELK.DLL"), std::string::npos);
}

// A replaced library's text that asks for more, fewer or other arguments than the
// program passes is shown as it stands, never formatted from arguments not given.
TEST_F(ErrorReports, ATextThatDoesNotFitItsArgumentsIsShownAsItStands) {
    HINSTANCE messages = LoadLibrary(BASE_FIXTURE_MESSAGES);
    ASSERT_GE(messages, 32);
    struct Case {
        int id;
        std::string shown;
    };
    korvelErr(window, messages, ERR_LEVEL_NOTICE, 200, DWORD(70000));
    korvelErr(window, messages, ERR_LEVEL_NOTICE, 201, 7);
    korvelErr(window, messages, ERR_LEVEL_NOTICE, 202, "KV.ABM");
    korvelErr(window, messages, ERR_LEVEL_NOTICE, 203, "KV.ABM");
    korvelErr(window, messages, ERR_LEVEL_NOTICE, 205);
    korvelErr(window, messages, ERR_LEVEL_NOTICE, 222, 0);
    korvelErr(window, messages, ERR_LEVEL_NOTICE, 205, 12, 13);
    const Case cases[] = {
        {200, "Needed 70000 bytes, 100% sure."},
        {201, "Missing %s string"},
        {202, "File %s is %s at %x"},
        {203, "No conversions at all"},
        {205, "Type %d"},
        {222, "Released %d%c"},
        {205, "Type %d"},
    };
    ASSERT_EQ(platform_messagebox_count(), int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].id);
        EXPECT_EQ(std::string(platform_messagebox_text(int(i))), cases[i].shown);
        EXPECT_STREQ(platform_messagebox_caption(int(i)), "Messages");
    }
    FreeLibrary(messages);
}

TEST(ErrorTemplates, ConversionsAreMatchedByCountAndKind) {
    struct Case {
        const char* templ;
        const char* kinds;
        bool fits;
    };
    const Case cases[] = {
        {"plain", "", true},         {"100%% done", "", true},   {"%d", "n", true},
        {"%-08.3lX and %s", "ns", true}, {"%c", "n", true},      {"%q is copied", "", true},
        {"%s", "", false},           {"%s", "n", false},         {"%d", "s", false},
        {"%d %d", "n", false},       {"%d", "nn", false},        {"trailing %", "", true},
        {"%5", "", true},            {"%s%s%s%s", "ssss", true}, {"%ld", "s", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templ);
        EXPECT_EQ(korvelErrTemplateFits(c.templ, c.kinds) != FALSE, c.fits) << c.kinds;
    }
}

}  // namespace
