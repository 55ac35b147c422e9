// Buttons: clicks and BN_CLICKED, check boxes, radio groups, the space bar,
// owner drawing and the pushed and checked pictures.
#include "controls_fixture.h"

using namespace controls_test;

namespace {

// Gives the tests their own suite name. The parent window, the input helpers and the record of
// messages sent to the parent come from ControlTest.
class Button : public ControlTest {};

TEST_F(Button, ClickSendsBnClickedWithWin16Packing) {
    HWND b = make("BUTTON", "Go", BS_PUSHBUTTON, 10, 10, 80, 24, 42);
    ASSERT_TRUE(b);
    // The position is inside the button, so 40,12 is the middle of its 80 by 24 pixels.
    click(b, 40, 12);
    const Seen* command = last(parent, WM_COMMAND);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->wParam, 42);
    // In the Win16 form the id fills wParam, and lParam holds the control in its low word and the
    // notification in its high word. Win32 puts the id and the notification together in wParam.
    EXPECT_EQ(LOWORD(command->lParam), b);
    EXPECT_EQ(HIWORD(command->lParam), BN_CLICKED);
    EXPECT_EQ(GetFocus(), b);
}

TEST_F(Button, ReleasingOutsideCancelsTheClick) {
    HWND b = make("BUTTON", "Go", BS_PUSHBUTTON, 10, 10, 80, 24, 42);
    press(b, 40, 12);
    // Bit 4 of the button state is the pushed look, which is on while the mouse is held down over
    // the button.
    EXPECT_TRUE(SendMessage(b, BM_GETSTATE, 0, 0) & 4);
    // The mouse button is still down here. Leaving the button takes the pushed look away, and
    // letting go outside must then send nothing.
    move(b, 200, 200);
    EXPECT_FALSE(SendMessage(b, BM_GETSTATE, 0, 0) & 4);
    release(b, 200, 200);
    EXPECT_EQ(notice_count(parent, BN_CLICKED), 0);
}

TEST_F(Button, SpaceBarClicksTheFocusedButton) {
    HWND b = make("BUTTON", "Go", BS_PUSHBUTTON, 10, 10, 80, 24, 7);
    SetFocus(b);
    key(VK_SPACE, ' ');
    // Comparing the whole list also shows that the space bar gives one click and no further
    // notices.
    EXPECT_EQ(notices(parent), (std::vector<Notice>{{7, BN_CLICKED}}));
}

// Three clicks in a row show the cycle of each style: an automatic box goes on, off, on, and a
// three-state box goes through checked and grayed back to clear. The plain box sends its notice
// for a click as well, though its state stays at 0.
TEST_F(Button, CheckBoxesToggleAndReportTheirState) {
    struct Case {
        DWORD style;
        std::vector<UINT> states_after_clicks;
    };
    const Case cases[] = {
        {BS_AUTOCHECKBOX, {1, 0, 1}},
        {BS_CHECKBOX, {0, 0, 0}},  // the parent checks a plain check box itself
        {BS_AUTO3STATE, {1, 2, 0}},
    };
    for (const Case& c : cases) {
        HWND b = make("BUTTON", "Check", c.style, 10, 50, 120, 20, 3);
        for (UINT expected : c.states_after_clicks) {
            click(b, 5, 10);
            EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), expected) << c.style;
        }
        EXPECT_EQ(notice_count(parent, BN_CLICKED), 3);
        DestroyWindow(b);
        // The messages recorded so far are dropped, so the count of three in the next case starts
        // from zero.
        seen().clear();
    }
    HWND plain = make("BUTTON", "Check", BS_CHECKBOX, 10, 50, 120, 20, 3);
    SendMessage(plain, BM_SETCHECK, 5, 0);  // clamped to checked
    EXPECT_EQ(SendMessage(plain, BM_GETCHECK, 0, 0), 1);
}

// WS_GROUP on A starts the group and WS_GROUP on D starts the next one, so A, B and C exclude each
// other and D stands apart.
TEST_F(Button, AutoRadioButtonsUncheckTheRestOfTheirGroup) {
    HWND a = make("BUTTON", "A", BS_AUTORADIOBUTTON | WS_GROUP, 10, 10, 100, 20, 1);
    HWND b = make("BUTTON", "B", BS_AUTORADIOBUTTON, 10, 30, 100, 20, 2);
    HWND c = make("BUTTON", "C", BS_AUTORADIOBUTTON, 10, 50, 100, 20, 3);
    HWND other = make("BUTTON", "D", BS_AUTORADIOBUTTON | WS_GROUP, 10, 70, 100, 20, 4);
    // Children are listed newest first; keep creation order as a dialog does.
    for (HWND w : {a, b, c, other}) SetWindowPos(w, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // D is checked first, so that the later clicks in the other group would clear it if they
    // reached too far. C is clicked after A to show that the earlier choice is taken back.
    click(other, 5, 10);
    click(a, 5, 10);
    click(c, 5, 10);
    EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(SendMessage(c, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(SendMessage(other, BM_GETCHECK, 0, 0), 1);
}

TEST_F(Button, OwnerDrawnButtonsAskTheParentToDraw) {
    DRAWITEMSTRUCT drawn{};
    bool asked = false;
    // The hook is in place before the button is created, so no request to draw can be missed.
    hooks()[parent] = [&](HWND, UINT m, WPARAM, LPARAM l, LRESULT* r) {
        if (m != WM_DRAWITEM) return false;
        // The pointer travels in an LPARAM and has to be converted back. The structure is copied
        // because it belongs to the sender and is good just while the message is handled.
        drawn = *static_cast<DRAWITEMSTRUCT*>(platform_lparam_to_pointer(l));
        asked = true;
        *r = TRUE;
        return true;
    };
    HWND b = make("BUTTON", "", BS_OWNERDRAW, 10, 10, 40, 20, 9);
    // UpdateWindow has the button painted at once, so the request arrives before the check below.
    UpdateWindow(b);
    ASSERT_TRUE(asked);
    EXPECT_EQ(drawn.CtlType, ODT_BUTTON);
    EXPECT_EQ(drawn.CtlID, 9);
    EXPECT_EQ(drawn.hwndItem, b);
    // The rectangle is in the button's own coordinates, so its right edge is the width of 40.
    EXPECT_EQ(drawn.rcItem.right, 40);
    press(b, 5, 5);
    UpdateWindow(b);
    EXPECT_TRUE(drawn.itemState & ODS_SELECTED);
    release(b, 5, 5);
    EXPECT_EQ(notice_count(parent, BN_CLICKED), 1);
}

TEST_F(Button, PushedBevelInvertsAndCheckedBoxShowsItsMark) {
    HWND b = make("BUTTON", "Go", BS_PUSHBUTTON, 10, 10, 80, 24, 1);
    // The two points are opposite corners of the 80 by 24 button. Raised, the top left is light
    // and the bottom right dark, and the pushed state swaps them.
    EXPECT_EQ(pixel(b, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(pixel(b, 79, 23), RGB(0, 0, 0));
    SendMessage(b, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(pixel(b, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(pixel(b, 79, 23), RGB(255, 255, 255));

    HWND box = make("BUTTON", "Tick", BS_CHECKBOX, 10, 50, 100, 13, 2);
    // Counts black pixels in the 7 by 7 square from 3,3 to 9,9. This lies inside the frame of the
    // box, so an empty box gives 0. The check below asks for more than 10 of the 49, which leaves
    // the exact shape of the mark open.
    auto mark_pixels = [&] {
        int dark = 0;
        for (int y = 3; y < 10; ++y)
            for (int x = 3; x < 10; ++x) dark += pixel(box, x, y) == RGB(0, 0, 0);
        return dark;
    };
    EXPECT_EQ(mark_pixels(), 0);
    SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_GT(mark_pixels(), 10);
}

TEST_F(Button, MessagesToADestroyedButtonAnswerZero) {
    HWND b = make("BUTTON", "Go", BS_AUTOCHECKBOX, 10, 10, 80, 24, 1);
    // The box is checked first, so the 0 read after destruction cannot be its old state.
    SendMessage(b, BM_SETCHECK, 1, 0);
    DestroyWindow(b);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(SendMessage(b, WM_GETTEXTLENGTH, 0, 0), 0);
}

}  // namespace

namespace {

// The control is destroyed while its own code is still waiting for the notification to return, so
// that code must not go on using the window afterwards.
TEST_F(Button, AParentMayDestroyControlsFromInsideTheirNotifications) {
    HWND b = make("BUTTON", "Go", BS_AUTOCHECKBOX, 10, 10, 80, 24, 1);
    HWND e = make("EDIT", "", WS_BORDER, 10, 40, 80, 20, 2);
    hooks()[parent] = [&](HWND, UINT m, WPARAM id, LPARAM lp, LRESULT*) {
        // Just these two notifications destroy the sender, whose handle is in the low word.
        // Others, such as those about the focus, pass by.
        if (m == WM_COMMAND && (HIWORD(lp) == BN_CLICKED || HIWORD(lp) == EN_UPDATE)) DestroyWindow((HWND)LOWORD(lp));
        return false;
    };
    click(b, 5, 5);
    EXPECT_FALSE(IsWindow(b));
    SetFocus(e);
    type("x");
    EXPECT_FALSE(IsWindow(e));
    // Messages still queued for the destroyed windows are handled here, and must do no harm
    // either.
    pump();
}

}  // namespace
