// A modal dialog inside a tiny program run by the headless driver: the event script
// types into its fields, tabs, clicks a check box and presses Enter.
#include <gtest/gtest.h>

#include <string>

#include "backend/headless/headless.h"
#include "gdi/png.h"
#include "template_builder.h"

using namespace dialog_test;

namespace {

constexpr int kName = 101, kCount = 102, kCheck = 103;
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | DS_ABSALIGN;  // at the screen's top-left corner

struct Answers {
    int result = 0;
    std::string name;
    UINT count = 0;
    UINT checked = 0;
};
Answers answers;

BOOL CALLBACK AskProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        char text[64];
        GetDlgItemText(dialog, kName, text, sizeof text);
        answers.name = text;
        answers.count = GetDlgItemInt(dialog, kCount, nullptr, FALSE);
        answers.checked = IsDlgButtonChecked(dialog, kCheck);
        EndDialog(dialog, wParam);
        return TRUE;
    }
    return FALSE;
}

LRESULT CALLBACK MainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProc(w, m, wp, lp);
}

int AskingProgram() {
    WNDCLASS wc{};
    if (!GetClassInfo(0, "AskMain", &wc)) {
        wc.lpfnWndProc = MainProc;
        wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        wc.lpszClassName = "AskMain";
        RegisterClass(&wc);
    }
    HWND main = CreateWindow("AskMain", "Ask", WS_VISIBLE | WS_CAPTION | WS_SYSMENU, 0, 0, 640,
                             GetSystemMetrics(SM_CYCAPTION) + 460, 0, 0, 0, nullptr);
    TemplateBuilder t(kDialogStyle, 0, 0, 200, 100, "Question", "MS Sans Serif", 8);
    t.item(10, 10, 100, 12, kName, WS_TABSTOP | WS_BORDER, kEdit, "")
        .item(10, 30, 40, 12, kCount, WS_TABSTOP | WS_BORDER | ES_NUMBER, kEdit, "")
        .item(10, 50, 100, 10, kCheck, WS_TABSTOP | BS_AUTOCHECKBOX, kButton, "Sheets")
        .item(140, 80, 50, 14, IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, kButton, "OK");
    HGLOBAL block = t.block();
    answers.result = DialogBoxIndirect(0, block, main, AskProc);
    GlobalFree(block);
    DestroyWindow(main);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
    return answers.result;
}

TEST(ScriptedDialog, EventsReachTheModalDialogThroughTheDriver) {
    answers = Answers{};
    std::string dir = ::testing::TempDir();
    // Script points are client points of the main window (below its caption); the
    // check box sits at dialog units (10, 50) of the dialog's client area.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRect(&frame, kDialogStyle, FALSE);
    DWORD units = GetDialogBaseUnits();
    int origin_x = -frame.left, origin_y = -frame.top - GetSystemMetrics(SM_CYCAPTION);
    int check_x = origin_x + 10 * LOWORD(units) / 4 + 5, check_y = origin_y + 50 * HIWORD(units) / 8 + 5;
    std::string script = "wait 50\ntype Pip\nkey TAB\ntype 12x\nsnap asked\nclick " + std::to_string(check_x) + " " +
                         std::to_string(check_y) + "\nkey RETURN\n";
    std::string error;
    int result = platform::headless::run_program(AskingProgram, script, dir, &error);
    EXPECT_EQ(result, IDOK) << error;
    EXPECT_EQ(answers.name, "Pip");
    EXPECT_EQ(answers.count, 12u);  // ES_NUMBER dropped the x
    EXPECT_EQ(answers.checked, 1u);
    PngImage shot;
    ASSERT_TRUE(read_png((dir + "/asked.png").c_str(), shot));
    EXPECT_EQ(shot.pixels[(size_t)(origin_y + 10) * shot.width + origin_x + 250], 0xC0C0C0u);  // the dialog's face
}

}  // namespace
