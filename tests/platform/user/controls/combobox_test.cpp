// Combo boxes: the drop-down list opens over everything, a click chooses, the
// keyboard selects while closed, owner-drawn items go to the parent.
#include "controls_fixture.h"

using namespace controls_test;

namespace {

// The combo boxes made here hold red, green, blue, cyan and black, at positions 0 to 4. The
// expected selections and texts in the tests rely on that order.
class ComboBox : public ControlTest {
protected:
    HWND combo(DWORD style = CBS_DROPDOWNLIST | CBS_HASSTRINGS) {
        // The height of 150 includes the list that drops down. The closed window is much lower.
        HWND c = make("COMBOBOX", "", WS_VSCROLL | style, 20, 20, 120, 150, 30);
        for (const char* s : {"red", "green", "blue", "cyan", "black"})
            SendMessage(c, CB_ADDSTRING, 0, platform_pointer_to_lparam(s));
        pump();
        // Messages from creating and filling the box are dropped, so a test sees just the notices
        // it causes itself.
        seen().clear();
        return c;
    }
    // The answer is a 16-bit value, so no selection may come as 65535. The cast to int16_t makes
    // it -1.
    static int selection(HWND c) { return (int)(int16_t)SendMessage(c, CB_GETCURSEL, 0, 0); }
    static RECT window_rect(HWND w) {
        RECT r;
        GetWindowRect(w, &r);
        return r;
    }
    // The visible pop-up list of a dropped combo box.
    static HWND dropped_list(HWND c) {
        // The list opens right under the field, so the window found 5 pixels below the bottom edge
        // is the list. This holds while it is dropped; otherwise the point belongs to another
        // window.
        RECT r = window_rect(c);
        POINT below{(int16_t)(r.left + 10), (int16_t)(r.bottom + 5)};
        return WindowFromPoint(below);
    }
};

TEST_F(ComboBox, TakesTheHeightOfItsFieldAndKeepsTheListForDropping) {
    HWND c = combo();
    RECT r = window_rect(c);
    EXPECT_LT(r.bottom - r.top, 40);
    EXPECT_EQ(SendMessage(c, CB_GETCOUNT, 0, 0), 5);
    EXPECT_EQ(selection(c), -1);
    EXPECT_FALSE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
}

TEST_F(ComboBox, ClickDropsAndClickOnAnItemChoosesAndCloses) {
    HWND c = combo();
    // 110,8 is near the right end of the 120 pixel wide field, where the arrow is.
    click(c, 110, 8);
    EXPECT_TRUE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(notices(parent), (std::vector<Notice>{{30, CBN_SETFOCUS}, {30, CBN_DROPDOWN}}));
    HWND list = dropped_list(c);
    ASSERT_TRUE(list);
    EXPECT_NE(list, c);
    // Rows have equal height, so item * 2 + 2 is two pixels into the third row, which is position
    // 2, "blue".
    int item = (int)SendMessage(c, CB_GETITEMHEIGHT, 0, 0);
    move(list, 10, item * 2 + 2);
    click(list, 10, item * 2 + 2);
    EXPECT_FALSE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_EQ(selection(c), 2);
    // The order is part of the check: the choice is accepted, the list closes, and the change of
    // selection is reported last.
    EXPECT_EQ(notices(parent),
              (std::vector<Notice>{{30, CBN_SETFOCUS},
                                   {30, CBN_DROPDOWN},
                                   {30, CBN_SELENDOK},
                                   {30, CBN_CLOSEUP},
                                   {30, CBN_SELCHANGE}}));
    EXPECT_EQ(text_of(c), "blue");
}

TEST_F(ComboBox, ClickOutsideClosesWithoutChanging) {
    HWND c = combo();
    // A selection made by message sends no CBN_SELCHANGE, so the count of 0 below holds for the
    // whole test.
    SendMessage(c, CB_SETCURSEL, 1, 0);
    click(c, 110, 8);
    HWND list = dropped_list(c);
    ASSERT_TRUE(list);
    move(list, 10, 3);  // hovering moves the highlight only
    // The point is clear of both the field and the list. The click closes the list as a cancel,
    // and position 1 stays selected although the first row was highlighted.
    click(parent, 400, 400);
    EXPECT_FALSE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(selection(c), 1);
    EXPECT_EQ(notice_count(parent, CBN_SELCHANGE), 0);
    EXPECT_EQ(notice_count(parent, CBN_CLOSEUP), 1);
    EXPECT_EQ(notice_count(parent, CBN_SELENDCANCEL), 1);
}

TEST_F(ComboBox, KeyboardSelectsWhileClosedAndF4Opens) {
    HWND c = combo();
    SetFocus(c);
    // Nothing is selected at first, so the first key goes from -1 to 0 and the second to 1, with a
    // notice for each.
    key(VK_DOWN);
    key(VK_DOWN);
    EXPECT_EQ(selection(c), 1);
    EXPECT_EQ(notice_count(parent, CBN_SELCHANGE), 2);
    EXPECT_FALSE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
    key(VK_F4);
    EXPECT_TRUE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
    // With the list open the key moves on to position 2, and Return accepts it and closes the
    // list.
    key(VK_DOWN);
    key(VK_RETURN, '\r');
    EXPECT_FALSE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(selection(c), 2);
    wm_input::key(VK_DOWN, true, 0, true);  // Alt+Down
    wm_input::key(VK_DOWN, false, 0, true);
    pump();
    EXPECT_TRUE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
    key(VK_ESCAPE);
    EXPECT_FALSE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
    // A typed letter picks an item that starts with it, and "cyan" is the one item with a c.
    type("c");
    EXPECT_EQ(text_of(c), "cyan");
}

TEST_F(ComboBox, OwnerDrawnItemsAreMeasuredAndDrawnAsComboItems) {
    std::vector<DRAWITEMSTRUCT> drawn;
    UINT measured_type = 0;
    // The hook must be there before the box is made, because with a fixed item height the parent
    // is asked for it during creation.
    hooks()[parent] = [&](HWND, UINT m, WPARAM, LPARAM lp, LRESULT* r) {
        if (m == WM_MEASUREITEM) {
            auto* mis = static_cast<MEASUREITEMSTRUCT*>(platform_lparam_to_pointer(lp));
            measured_type = mis->CtlType;
            // The height is written into the sender's own structure, which is how the answer gets
            // back, so this one must not be a copy.
            mis->itemHeight = 18;
        } else if (m == WM_DRAWITEM) {
            drawn.push_back(*static_cast<DRAWITEMSTRUCT*>(platform_lparam_to_pointer(lp)));
        } else {
            return false;
        }
        *r = TRUE;
        return true;
    };
    HWND c = make("COMBOBOX", "", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL, 20, 20, 120, 150, 31);
    EXPECT_EQ(measured_type, (UINT)ODT_COMBOBOX);
    EXPECT_EQ(SendMessage(c, CB_GETITEMHEIGHT, 0, 0), 18);
    // Without CBS_HASSTRINGS the value is kept as the item's data and is not read as a pointer to
    // text, so plain numbers can be added.
    SendMessage(c, CB_ADDSTRING, 0, 111);
    SendMessage(c, CB_ADDSTRING, 0, 222);
    SendMessage(c, CB_SETCURSEL, 1, 0);
    // Earlier drawing is dropped, so what is left comes from the repaint of the field with the
    // item selected just before.
    drawn.clear();
    UpdateWindow(c);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().CtlType, (UINT)ODT_COMBOBOX);
    EXPECT_EQ(drawn.back().hwndItem, c);
    EXPECT_EQ(drawn.back().itemData, 222u);
    EXPECT_EQ(SendMessage(c, CB_GETITEMDATA, 0, 0), 111);
}

TEST_F(ComboBox, DestroyingTheComboTakesItsListAlong) {
    HWND c = combo();
    click(c, 110, 8);
    HWND list = dropped_list(c);
    ASSERT_TRUE(IsWindow(list));
    // The list is a window of its own and is open at this moment, so it would stay on the screen
    // if the combo box did not destroy it.
    DestroyWindow(c);
    EXPECT_FALSE(IsWindow(list));
    EXPECT_EQ(SendMessage(c, CB_GETCOUNT, 0, 0), 0);
}

}  // namespace

namespace {

TEST_F(ComboBox, DropDownWithAnEditFieldShowsTheChoiceAndReportsTyping) {
    HWND c = combo(CBS_DROPDOWN | CBS_HASSTRINGS);
    SendMessage(c, CB_SETCURSEL, 3, 0);
    EXPECT_EQ(text_of(c), "cyan");
    SetFocus(c);
    // End puts the caret behind the text, so the typed character is added and does not replace the
    // choice.
    key(VK_END);
    type("!");
    EXPECT_EQ(text_of(c), "cyan!");
    EXPECT_GE(notice_count(parent, CBN_EDITCHANGE), 1);
    // "cyan!" already has five characters, so with this limit further typing is refused and the
    // text stays as it is.
    SendMessage(c, CB_LIMITTEXT, 5, 0);
    type("??");
    EXPECT_EQ(text_of(c), "cyan!");
}

}  // namespace
