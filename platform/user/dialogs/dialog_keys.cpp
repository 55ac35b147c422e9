// The dialog keyboard: Tab order, arrow keys within groups, Enter and Escape.
#include <string>
#include <vector>

#include "kernel/kernel.h"

#include "user/controls/controls.h"
#include "user/dialogs/dialog.h"

namespace dialogs {
namespace {

// Takes a snapshot of the direct children in sibling order, which serves as the Tab order.
// Messages sent while walking the result can't disturb the iteration.
std::vector<HWND> items_of(HWND dialog) {
    std::vector<HWND> items;
    for (HWND w = GetWindow(dialog, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) items.push_back(w);
    return items;
}

using controls::style_of;
// The item's own styles: during WM_INITDIALOG the dialog itself is still hidden.
bool can_take_focus(HWND w) { return (style_of(w) & WS_VISIBLE) && !(style_of(w) & WS_DISABLED); }
int index_in(const std::vector<HWND>& items, HWND w) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == w) return (int)i;
    return -1;
}

// Asks a control which keys it wants. Passing the message lets it decide for that particular key;
// without one the answer describes the control in general. A null control answers 0, meaning no
// wishes and no button.
LRESULT dialog_code(HWND control, const MSG* msg) {
    if (!control) return 0;
    return SendMessage(control, WM_GETDLGCODE, msg ? msg->wParam : 0, msg ? platform_pointer_to_lparam(msg) : 0);
}

bool is_push_button(HWND w) { return dialog_code(w, nullptr) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON); }

// The push button that looks default: the focused one, or else the dialog's default.
void show_default_button(HWND dialog, HWND focus) {
    // When the focus is not on a push button, the look goes back to the button whose id the dialog
    // reports as default.
    HWND chosen = is_push_button(focus) ? focus : GetDlgItem(dialog, default_button_id(dialog));
    for (HWND w : items_of(dialog)) {
        LRESULT code = dialog_code(w, nullptr);
        if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) continue;
        bool looks_default = code & DLGC_DEFPUSHBUTTON;
        // Only buttons whose look is wrong get the message, which avoids needless redrawing.
        if (looks_default != (w == chosen)) SendMessage(w, BM_SETSTYLE, w == chosen ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
}

// In a group of radio buttons, Tab lands on the checked one.
HWND checked_radio_of_group(HWND dialog, HWND control) {
    if (!controls::is_radio_button(control)) return control;
    HWND w = control;
    // Starts with the control itself and follows the group until it comes round again. With no
    // checked button, the control Tab had found is kept.
    do {
        if (controls::is_radio_button(w) && SendMessage(w, BM_GETCHECK, 0, 0) && can_take_focus(w)) return w;
        w = GetNextDlgGroupItem(dialog, w, FALSE);
    } while (w && w != control);
    return control;
}

// The control may be 0: the command is then still sent, so Enter and Escape work in dialogs that
// have no OK or Cancel button. A disabled control gives a beep and no command.
void press(HWND dialog, WORD id, HWND control) {
    if (control && !IsWindowEnabled(control)) {
        MessageBeep(0);
        return;
    }
    SendMessage(dialog, WM_COMMAND, id, MAKELONG(control, BN_CLICKED));
}

void press_enter(HWND dialog) {
    HWND focus = GetFocus();
    // A focused push button takes Enter ahead of the dialog's default button.
    if (focus && IsChild(dialog, focus) && is_push_button(focus)) return press(dialog, controls::control_id(focus), focus);
    WORD id = default_button_id(dialog);
    press(dialog, id, GetDlgItem(dialog, id));
}

void move_in_group(HWND dialog, HWND from, bool previous) {
    HWND target = GetNextDlgGroupItem(dialog, from, previous);
    // A group with no other usable item hands back the starting control, so nothing moves.
    if (!target || target == from) return;
    focus_control(dialog, target);
    // Arrowing onto a radio button also clicks it, so the choice follows the focus; other controls
    // only receive the focus.
    if (controls::is_radio_button(target)) controls::button_click(target);
}

// True means the key is used up; false lets IsDialogMessage translate and dispatch it to the
// control as usual.
bool handle_key(HWND dialog, const MSG* msg) {
    HWND control = msg->hwnd;
    LRESULT code = dialog_code(control, msg);
    // The high bit of the key state means the key is down.
    bool shift = GetKeyState(VK_SHIFT) & 0x8000;
    switch (msg->wParam) {
    case VK_TAB:
        if (code & DLGC_WANTTAB) return false;
        // With the focus on the dialog itself there is no starting item, so 0 makes the search
        // begin at one end. The key is used up even if nothing can take the focus.
        if (HWND next = GetNextDlgTabItem(dialog, control == dialog ? 0 : control, shift))
            focus_control(dialog, checked_radio_of_group(dialog, next));
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        // The dialog is not a member of any group, so arrows aimed at it are passed on.
        if (code & DLGC_WANTARROWS || control == dialog) return false;
        move_in_group(dialog, control, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
        return true;
    case VK_RETURN:
        if (code & DLGC_WANTALLKEYS) return false;
        press_enter(dialog);
        return true;
    case VK_ESCAPE:
        if (code & DLGC_WANTALLKEYS) return false;
        // Escape sends IDCANCEL whether or not a control with that id exists.
        press(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
        return true;
    default: return false;
    }
}

// ---- Mnemonics: the letter after '&' in an item's text ------------------------------------

char mnemonic_of(HWND control) {
    std::string text = controls::window_text(control);
    // Stops one character early, so a trailing '&' marks nothing. "Save && E&xit" skips the pair
    // and yields 'X'.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return AnsiUpperChar(text[i + 1]);
        ++i;  // "&&" is a plain '&'
    }
    return 0;
}

// Searches from the item behind `after`, wraps round and tries `after` last, so repeated presses
// cycle through items sharing a letter. With three items and `after` at index 1 the order is 2, 0,
// 1. If `after` is not an item its index is -1, and the search starts at index 0.
HWND item_with_mnemonic(HWND dialog, char letter, HWND after) {
    std::vector<HWND> items = items_of(dialog);
    int n = (int)items.size();
    int start = index_in(items, after);
    for (int step = 1; step <= n; ++step) {
        HWND w = items[((start + step) % n + n) % n];
        if (can_take_focus(w) && mnemonic_of(w) == letter) return w;
    }
    return 0;
}

// A label's letter moves to the control after it; a button's letter presses it.
bool use_mnemonic(HWND dialog, char typed, HWND focus) {
    char letter = AnsiUpperChar(typed);
    // Letter 0 has to be excluded: mnemonic_of returns 0 for items without a mnemonic, so it would
    // match the first of those.
    HWND item = letter ? item_with_mnemonic(dialog, letter, focus) : 0;
    if (!item) return false;
    LRESULT code = dialog_code(item, nullptr);
    if (code & DLGC_STATIC) {
        HWND next = GetNextDlgTabItem(dialog, item, FALSE);
        if (next) focus_control(dialog, next);
        // The label's letter counts as used even when no control could take the focus.
        return true;
    }
    // The focus moves before the command goes out, so the handler already sees it on the pressed
    // item.
    focus_control(dialog, item);
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
        press(dialog, controls::control_id(item), item);
    else if (code & DLGC_BUTTON)
        controls::button_click(item);
    return true;
}

bool handle_char(HWND dialog, const MSG* msg) {
    bool alt = msg->message == WM_SYSCHAR;
    // A plain letter is a mnemonic only if the focused control does not want characters; otherwise
    // typing in an edit field would press buttons. Alt with a letter skips this question.
    if (!alt && (dialog_code(msg->hwnd, msg) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS))) return false;
    return use_mnemonic(dialog, (char)msg->wParam, msg->hwnd);
}

}  // namespace

void focus_control(HWND dialog, HWND control) {
    if (!control) return;
    SetFocus(control);
    // Controls that support a selection get all their text selected (0 to -1), so typing replaces
    // it.
    if (dialog_code(control, nullptr) & DLGC_HASSETSEL) SendMessage(control, EM_SETSEL, 0, MAKELONG(0, -1));
    // Runs after each focus change made here, so the default look follows the focus.
    show_default_button(dialog, control);
}

WORD default_button_id(HWND dialog) {
    LRESULT r = SendMessage(dialog, DM_GETDEFID, 0, 0);
    // The high word says whether the low word holds an id; without that mark the default is IDOK.
    return HIWORD(r) == DC_HASDEFID ? LOWORD(r) : IDOK;
}

}  // namespace dialogs

using namespace dialogs;

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> items = items_of(dialog);
    int n = (int)items.size();
    if (n == 0) return 0;
    int start = index_in(items, control);
    if (start < 0) start = previous ? 0 : n - 1;  // so that the first step lands on an end
    for (int step = 1; step <= n; ++step) {
        // C++ keeps the sign in %, hence the second + n and % n. With four items, going back from
        // index 0 gives -1, then 3.
        HWND w = items[((start + (previous ? -step : step)) % n + n) % n];
        if ((style_of(w) & WS_TABSTOP) && can_take_focus(w)) return w;
    }
    // Reached when no item qualifies: a control that belongs to the dialog is returned unchanged,
    // anything else gives 0.
    return control && index_in(items, control) >= 0 ? control : 0;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> items = items_of(dialog);
    int at = index_in(items, control);
    if (at < 0) return 0;
    // A group begins at an item with WS_GROUP and ends before the next such item. The starting
    // item is tested too, so one that carries the style is the first of its own group.
    int first = at;
    while (first > 0 && !(style_of(items[first]) & WS_GROUP)) --first;
    int last = at + 1;
    while (last < (int)items.size() && !(style_of(items[last]) & WS_GROUP)) ++last;
    int size = last - first;
    for (int step = 1; step < size; ++step) {
        // Wraps inside the group only. For a group at indexes 3 to 6, going back from 3 gives
        // offset -1, which becomes 3 and so item 6.
        int offset = ((at - first + (previous ? -step : step)) % size + size) % size;
        HWND w = items[first + offset];
        if (can_take_focus(w)) return w;
    }
    return control;
}

// TRUE means the message has been dealt with, including translation and dispatch, so the caller's
// loop must not dispatch it again. Messages for windows outside the dialog return FALSE.
BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
    if (!msg || !IsWindow(dialog)) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    if (msg->message == WM_KEYDOWN && handle_key(dialog, msg)) return TRUE;
    if ((msg->message == WM_CHAR || msg->message == WM_SYSCHAR) && handle_char(dialog, msg)) return TRUE;
    // Translation is what produces the WM_CHAR and WM_SYSCHAR messages that later arrive here as
    // mnemonics. Keys used up above never get this far, so they produce no character.
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}
