// Dialogs from templates: creation in dialog units, focus and Tab order, Enter and
// Escape, radio groups, the item helpers, modal loops, and templates that fail.
#include <filesystem>
#include <fstream>

#include "platform/user/controls/controls_fixture.h"
#include "ne_writer.h"
#include "template_builder.h"

using namespace controls_test;
using namespace dialog_test;

namespace {

constexpr int kName = 101, kAge = 102, kLabel = 103, kRadioA = 110, kRadioB = 111, kRadioC = 112, kDisabled = 104;

struct DialogLog {
    std::vector<std::pair<UINT, WPARAM>> messages;  // WM_INITDIALOG and WM_COMMAND
    LPARAM init = 0;
    bool end_on_command = true;
};

DialogLog* dialog_log = nullptr;

BOOL CALLBACK LoggingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        dialog_log->messages.push_back({message, wParam});
        dialog_log->init = lParam;
        return TRUE;
    }
    if (message == WM_COMMAND) {
        if (HIWORD(lParam) == BN_CLICKED) dialog_log->messages.push_back({message, wParam});
        if (dialog_log->end_on_command && (wParam == IDOK || wParam == IDCANCEL)) EndDialog(dialog, wParam);
        return TRUE;
    }
    return FALSE;
}

TemplateBuilder form(DWORD extra_style = 0) {
    TemplateBuilder t(WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME | extra_style, 10, 10, 180, 120, "Form",
                      "MS Sans Serif", 8);
    t.item(5, 5, 40, 10, kLabel, SS_LEFT, kStatic, "&Name:")
        .item(50, 5, 100, 12, kName, WS_TABSTOP | WS_BORDER, kEdit, "")
        .item(50, 20, 100, 12, kDisabled, WS_TABSTOP | WS_BORDER | WS_DISABLED, kEdit, "")
        .item(50, 35, 40, 12, kAge, WS_TABSTOP | WS_BORDER, kEdit, "7")
        .item(5, 50, 60, 10, kRadioA, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, kButton, "A")
        .item(5, 62, 60, 10, kRadioB, BS_AUTORADIOBUTTON, kButton, "B")
        .item(5, 74, 60, 10, kRadioC, BS_AUTORADIOBUTTON, kButton, "C")
        .item(70, 95, 40, 14, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, kButton, "OK")
        .item(120, 95, 40, 14, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, kButton, "&Cancel");
    return t;
}

class Dialog : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        dialog_log = &log;
    }
    void TearDown() override {
        for (HGLOBAL b : blocks) GlobalFree(b);
        ControlTest::TearDown();
        dialog_log = nullptr;
    }
    HWND modeless(const TemplateBuilder& t, LPARAM init = 0) {
        HGLOBAL block = t.block();
        blocks.push_back(block);
        HWND d = CreateDialogIndirectParam(0, GlobalLock(block), parent, LoggingDialogProc, init);
        pump();
        return d;
    }
    static WORD focused_id() { return (WORD)GetDlgCtrlID(GetFocus()); }
    // Keys go through IsDialogMessage as a modeless dialog's loop would do it.
    static void dialog_key(HWND dialog, UINT vk, bool shift = false) {
        if (shift) wm_input::set_modifier(VK_SHIFT, true);
        wm_input::key(vk, true, 0, false);
        wm_input::key(vk, false, 0, false);
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT || IsDialogMessage(dialog, &msg)) continue;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        if (shift) wm_input::set_modifier(VK_SHIFT, false);
    }
    std::vector<WPARAM> commands() const {
        std::vector<WPARAM> out;
        for (auto& m : log.messages)
            if (m.first == WM_COMMAND) out.push_back(m.second);
        return out;
    }

    DialogLog log;
    std::vector<HGLOBAL> blocks;
};

TEST_F(Dialog, BuildsItemsInDialogUnitsAndFocusesTheFirstTabStop) {
    HWND d = modeless(form(), 1234);
    ASSERT_TRUE(d);
    EXPECT_TRUE(IsWindowVisible(d));
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].first, (UINT)WM_INITDIALOG);
    EXPECT_EQ(log.messages[0].second, GetDlgItem(d, kName));
    EXPECT_EQ(log.init, 1234);
    EXPECT_EQ(focused_id(), kName);

    RECT expected{50, 5, 150, 17};
    MapDialogRect(d, &expected);
    RECT r;
    GetWindowRect(GetDlgItem(d, kName), &r);
    POINT origin{0, 0};
    ClientToScreen(d, &origin);
    EXPECT_EQ(r.left - origin.x, expected.left);
    EXPECT_EQ(r.top - origin.y, expected.top);
    EXPECT_EQ(r.right - r.left, expected.right - expected.left);
    RECT client;
    GetClientRect(d, &client);
    RECT size{0, 0, 180, 120};
    MapDialogRect(d, &size);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
    DWORD units = GetDialogBaseUnits();
    EXPECT_GT(LOWORD(units), 3);
    EXPECT_GT(HIWORD(units), 8);
    EXPECT_EQ(text_of(GetDlgItem(d, kAge)), "7");
    EXPECT_EQ(GetDlgItem(d, 999), 0);
}

TEST_F(Dialog, TabAndShiftTabFollowTheTabStopsSkippingDisabledItems) {
    HWND d = modeless(form());
    std::vector<WORD> forward;
    for (int i = 0; i < 5; ++i) {
        dialog_key(d, VK_TAB);
        forward.push_back(focused_id());
    }
    EXPECT_EQ(forward, (std::vector<WORD>{kAge, kRadioA, IDOK, IDCANCEL, kName}));
    dialog_key(d, VK_TAB, true);
    EXPECT_EQ(focused_id(), IDCANCEL);
    // An edit field reached by Tab has all its text selected.
    dialog_key(d, VK_TAB);
    dialog_key(d, VK_TAB);
    EXPECT_EQ(focused_id(), kAge);
    EXPECT_EQ(SendMessage(GetFocus(), EM_GETSEL, 0, 0), MAKELONG(0, 1));
}

TEST_F(Dialog, EnterPressesTheDefaultButtonAndEscapeCancels) {
    log.end_on_command = false;
    HWND d = modeless(form());
    dialog_key(d, VK_RETURN);
    dialog_key(d, VK_ESCAPE);
    EXPECT_EQ(commands(), (std::vector<WPARAM>{IDOK, IDCANCEL}));
    // A focused push button is the one Enter presses.
    SetFocus(GetDlgItem(d, IDCANCEL));
    dialog_key(d, VK_RETURN);
    EXPECT_EQ(commands().back(), (WPARAM)IDCANCEL);
    // Focus leaving a push button gives the default look back to the template's default.
    SetFocus(GetDlgItem(d, kName));
    SendMessage(d, WM_NEXTDLGCTL, GetDlgItem(d, kAge), TRUE);
    EXPECT_EQ(SendMessage(GetDlgItem(d, IDOK), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON, DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(SendMessage(GetDlgItem(d, IDCANCEL), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON, 0);
    SendMessage(d, DM_SETDEFID, IDCANCEL, 0);
    EXPECT_EQ(SendMessage(d, DM_GETDEFID, 0, 0), MAKELONG(IDCANCEL, DC_HASDEFID));
    SetFocus(GetDlgItem(d, kName));
    dialog_key(d, VK_RETURN);
    EXPECT_EQ(commands().back(), (WPARAM)IDCANCEL);
}

TEST_F(Dialog, ArrowKeysMoveWithinARadioGroupAndCheck) {
    log.end_on_command = false;
    HWND d = modeless(form());
    SetFocus(GetDlgItem(d, kRadioA));
    dialog_key(d, VK_DOWN);
    EXPECT_EQ(focused_id(), kRadioB);
    EXPECT_EQ(IsDlgButtonChecked(d, kRadioB), 1u);
    dialog_key(d, VK_DOWN);
    dialog_key(d, VK_DOWN);  // wraps inside the group
    EXPECT_EQ(focused_id(), kRadioA);
    EXPECT_EQ(IsDlgButtonChecked(d, kRadioA), 1u);
    EXPECT_EQ(IsDlgButtonChecked(d, kRadioC), 0u);
    EXPECT_EQ(commands(), (std::vector<WPARAM>{kRadioB, kRadioC, kRadioA}));
    // Tab into the group lands on the checked button.
    CheckRadioButton(d, kRadioA, kRadioC, kRadioC);
    SetFocus(GetDlgItem(d, kAge));
    dialog_key(d, VK_TAB);
    EXPECT_EQ(focused_id(), kRadioC);
}

TEST_F(Dialog, AltLettersReachLabelledControlsAndPressButtons) {
    log.end_on_command = false;
    HWND d = modeless(form());
    SetFocus(GetDlgItem(d, kAge));
    auto alt = [&](UINT vk, char c) {
        wm_input::key(vk, true, c, true);
        wm_input::key(vk, false, 0, true);
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
            if (!IsDialogMessage(d, &msg)) DispatchMessage(&msg);
    };
    alt('N', 'n');
    EXPECT_EQ(focused_id(), kName);  // the field after the "&Name:" label
    alt('C', 'c');
    EXPECT_EQ(commands(), (std::vector<WPARAM>{IDCANCEL}));
    alt('Q', 'q');  // no item has it
    EXPECT_EQ(focused_id(), IDCANCEL);
}

TEST_F(Dialog, ItemHelpers) {
    HWND d = modeless(form());
    struct IntCase {
        const char* text;
        BOOL is_signed;
        UINT value;
        BOOL translated;
    };
    const IntCase cases[] = {{"42", FALSE, 42, TRUE},       {" -17", TRUE, (UINT)-17, TRUE}, {"-17", FALSE, 0, FALSE},
                             {"12x", FALSE, 0, FALSE},      {"", FALSE, 0, FALSE},           {"65535", FALSE, 65535, TRUE},
                             {"40000", TRUE, 0, FALSE}};
    for (const IntCase& c : cases) {
        SetDlgItemText(d, kAge, c.text);
        BOOL ok = -1;
        EXPECT_EQ(GetDlgItemInt(d, kAge, &ok, c.is_signed), c.value) << c.text;
        EXPECT_EQ(ok, c.translated) << c.text;
    }
    SetDlgItemInt(d, kAge, (UINT)-5, TRUE);
    char text[16];
    EXPECT_EQ(GetDlgItemText(d, kAge, text, sizeof text), 2);
    EXPECT_STREQ(text, "-5");
    CheckDlgButton(d, kRadioB, BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, kRadioB), 1u);
    CheckRadioButton(d, kRadioA, kRadioC, kRadioA);
    EXPECT_EQ(IsDlgButtonChecked(d, kRadioA), 1u);
    EXPECT_EQ(IsDlgButtonChecked(d, kRadioB), 0u);
    EXPECT_EQ(SendDlgItemMessage(d, kName, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_EQ(GetDlgCtrlID(GetDlgItem(d, kLabel)), kLabel);
    EXPECT_EQ(GetDlgItemText(d, 999, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
}

TEST_F(Dialog, ModalLoopKeepsOtherTimersAndPaintingAndDisablesTheOwner) {
    HWND other = child(parent, 60, 400, 10, 50, 50);
    int ticks = 0, paints = 0;
    bool owner_disabled_inside = false;
    SetTimer(parent, 5, 100, nullptr);
    hooks()[parent] = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m != WM_TIMER) return false;
        ++ticks;
        owner_disabled_inside = !IsWindowEnabled(parent);
        InvalidateRect(other, nullptr, TRUE);
        if (ticks == 3) {
            wm_input::key(VK_ESCAPE, true, 0, false);
            wm_input::key(VK_ESCAPE, false, 0, false);
        }
        if (ticks == 20) PostQuitMessage(0);  // never hang the suite
        return true;
    };
    hooks()[other] = [&](HWND w, UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m == WM_PAINT) ++paints;
        return false;
    };
    HGLOBAL block = form().block();
    blocks.push_back(block);
    int result = DialogBoxIndirectParam(0, block, parent, LoggingDialogProc, 0);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_GE(ticks, 3);
    EXPECT_GE(paints, 3);
    EXPECT_TRUE(owner_disabled_inside);
    EXPECT_TRUE(IsWindowEnabled(parent));
    KillTimer(parent, 5);
}

TEST_F(Dialog, EndDialogDuringInitReturnsAtOnce) {
    static auto proc = [](HWND d, UINT m, WPARAM, LPARAM) -> BOOL {
        if (m == WM_INITDIALOG) EndDialog(d, 55);
        return m == WM_INITDIALOG;
    };
    HGLOBAL block = form().block();
    blocks.push_back(block);
    EXPECT_EQ(DialogBoxIndirect(0, block, parent, proc), 55);
}

TEST_F(Dialog, TemplatesByNameComeFromTheModulesResources) {
    namespace fs = std::filesystem;
    std::vector<ne_writer::Resource> resources;
    resources.push_back({ne_writer::Id::of_number(5), ne_writer::Id::of_text("FORM"), form().bytes()});
    std::vector<uint8_t> image = ne_writer::write_library("DLGTEST", resources);
    fs::path file = fs::temp_directory_path() / ("velk_dlg_" + std::to_string(getpid()) + ".dll");
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), (std::streamsize)image.size());
    HINSTANCE library = LoadLibrary(file.c_str());
    ASSERT_GE(library, 32);
    static auto ends_at_once = [](HWND d, UINT m, WPARAM, LPARAM init) -> BOOL {
        if (m == WM_INITDIALOG) EndDialog(d, (int)init);
        return m == WM_INITDIALOG;
    };
    EXPECT_EQ(DialogBoxParam(library, "FORM", parent, ends_at_once, 77), 77);
    HWND modeless = CreateDialog(library, "form", parent, LoggingDialogProc);
    ASSERT_TRUE(modeless);
    EXPECT_TRUE(GetDlgItem(modeless, kName));
    DestroyWindow(modeless);
    EXPECT_EQ(DialogBox(library, "OTHER", parent, LoggingDialogProc), -1);
    FreeLibrary(library);
    fs::remove(file);
}

TEST_F(Dialog, TemplatesThatCannotBeBuiltFail) {
    struct Case {
        const char* what;
        TemplateBuilder t;
    };
    TemplateBuilder unknown_class(WS_POPUP, 0, 0, 50, 50, "T");
    unknown_class.item(0, 0, 10, 10, 1, 0, 0, "x", "NoSuchClass");
    TemplateBuilder huge_item(WS_POPUP, 0, 0, 50, 50, "T");
    huge_item.item(0, 0, 30000, 10, 1, 0, kStatic, "x");
    TemplateBuilder huge_dialog(WS_POPUP, 30000, 0, 50, 50, "T");
    TemplateBuilder bad_byte(WS_POPUP, 0, 0, 50, 50, "T");
    bad_byte.item(0, 0, 10, 10, 1, 0, 0x86, "x");
    TemplateBuilder giant_font(WS_POPUP, 0, 0, 50, 50, "T", "MS Sans Serif", 2312);
    TemplateBuilder too_many(WS_POPUP, 0, 0, 50, 50, "T");
    too_many.item(0, 0, 10, 10, 1, 0, kStatic, "x").set_count(200);
    const Case cases[] = {{"unknown class", unknown_class}, {"item too large", huge_item},
                          {"dialog off the 16-bit range", huge_dialog}, {"unknown class byte", bad_byte},
                          {"count past the block", too_many}, {"a 2312-point font", giant_font}};
    for (const Case& c : cases) {
        HGLOBAL block = c.t.block();
        blocks.push_back(block);
        EXPECT_EQ(DialogBoxIndirect(0, block, parent, LoggingDialogProc), -1) << c.what;
        EXPECT_EQ(CreateDialogIndirect(0, GlobalLock(block), parent, LoggingDialogProc), 0) << c.what;
        GlobalUnlock(block);
    }
    EXPECT_EQ(DialogBox(0, "NOSUCHDIALOG", parent, LoggingDialogProc), -1);
    EXPECT_EQ(CreateDialog(0, "NOSUCHDIALOG", parent, LoggingDialogProc), 0);
    // Nothing was left behind.
    EXPECT_EQ(GetWindow(parent, GW_CHILD), 0);
    EXPECT_TRUE(IsWindowEnabled(parent));
}

TEST_F(Dialog, ClicksPassThroughGroupBoxesAndBorderedItemsKeepTheirFrames) {
    TemplateBuilder t(WS_POPUP | WS_VISIBLE, 0, 0, 150, 100, "");
    t.item(5, 5, 100, 60, 1, BS_GROUPBOX, kButton, "Group")
        .item(10, 20, 80, 10, 2, BS_AUTOCHECKBOX | WS_TABSTOP, kButton, "Inside")
        .item(10, 70, 80, 12, 3, WS_BORDER | WS_TABSTOP, kEdit, "x");
    HWND d = modeless(t);
    HWND box = GetDlgItem(d, 2);
    click(box, 4, 5);
    EXPECT_EQ(IsDlgButtonChecked(d, 2), 1u);
    HWND edit = GetDlgItem(d, 3);
    UpdateWindow(d);
    HDC dc = GetWindowDC(edit);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
    ReleaseDC(edit, dc);
}

TEST_F(Dialog, DirectoryListsFillAListAndChoicesReadBack) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("velk_dlgdir_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "album");
    std::ofstream(dir / "card.vlk") << "x";
    char dos[400];
    ASSERT_GT(platform_native_to_dos(dir.c_str(), dos, sizeof dos), 0);
    char saved[260];
    platform_getcwd(saved, sizeof saved);

    TemplateBuilder t(WS_POPUP | WS_VISIBLE, 0, 0, 150, 100, "");
    t.item(5, 5, 100, 60, 1, WS_BORDER | LBS_SORT, kListBox, "").item(5, 70, 100, 10, 2, SS_LEFT, kStatic, "");
    HWND d = modeless(t);
    char request[400];
    wsprintf(request, "%s\\*.vlk", dos);
    ASSERT_TRUE(DlgDirList(d, request, 1, 2, DDL_DIRECTORY));
    EXPECT_STREQ(request, "*.vlk");
    HWND list = GetDlgItem(d, 1);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 3);  // card.vlk, [..], [album]
    char chosen[64];
    SendMessage(list, LB_SETCURSEL, 0, 0);
    EXPECT_FALSE(DlgDirSelect(d, chosen, 1));
    EXPECT_STREQ(chosen, "card.vlk");
    SendMessage(list, LB_SETCURSEL, 2, 0);
    EXPECT_TRUE(DlgDirSelect(d, chosen, 1));
    EXPECT_STREQ(chosen, "album\\");
    EXPECT_GT(GetWindowTextLength(GetDlgItem(d, 2)), 0);
    platform_chdir(saved);
    fs::remove_all(dir);
}

TEST_F(Dialog, CloseCancelsAndDestroyedDialogsAnswerNothing) {
    log.end_on_command = false;
    HWND d = modeless(form());
    SendMessage(d, WM_CLOSE, 0, 0);
    pump();
    EXPECT_EQ(commands(), (std::vector<WPARAM>{IDCANCEL}));
    DestroyWindow(d);
    EXPECT_EQ(GetDlgItem(d, kName), 0);
    EXPECT_EQ(SendMessage(d, DM_GETDEFID, 0, 0), 0);
    EndDialog(d, 1);  // harmless
}

}  // namespace
