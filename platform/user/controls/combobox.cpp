// The COMBOBOX class: a selection field with a drop-down list (CBS_DROPDOWNLIST) or
// an edit field (CBS_DROPDOWN). The list is a pop-up list box drawn over everything.
#include <algorithm>

#include "user/controls/control_classes.h"
#include "user/controls/controls.h"
#include "user/controls/listbox.h"
#include "user/controls/scrollbar.h"

namespace controls {
namespace {

// Joins a field, a drop-down button, a pop-up list box and, for CBS_DROPDOWN, an edit control into
// one window. The list holds the items and the selection; most CB_ messages are translated and
// passed on to it. While open, the list has the mouse capture, so presses anywhere come to
// dropped_list_mouse, which picks an item or closes the list. Selection changes meet in
// tell_selection, which compares them with the last index the parent knows and notifies it if they
// differ. Messages run from window_messages to combo_messages and then to DefWindowProc.
constexpr int kButtonWidth = 16;
constexpr WORD kEditId = 1001;

struct Combo {
    HWND list = 0;
    HWND edit = 0;  // CBS_DROPDOWN only
    HFONT font = 0;
    // Height of the whole control when closed, set by fit_height.
    int field_height = 0;
    // The most height the open list may take, worked out once in create.
    int dropped_height = 0;
    bool dropped = false;
    bool focused = false;
    bool button_pushed = false;
    bool extended_ui = false;
    DWORD scroll_styles = 0;  // WS_VSCROLL / WS_HSCROLL asked for: they belong to the list
    int notified = -1;          // the selection the parent last heard about
    bool ignore_next_up = false;  // the release of the press that opened the list
};

StateTable<Combo> combos;

bool has_edit(HWND window) { return (style_of(window) & 0x0F) == CBS_DROPDOWN; }

// Narrowed to 16 bits first, so that an LB_ERR arriving as 0xFFFF reads as -1.
int current(const Combo& c) { return (int)(int16_t)SendMessage(c.list, LB_GETCURSEL, 0, 0); }

RECT field_rect(HWND window) {
    RECT r = client_rect(window);
    InflateRect(&r, -2, -2);
    r.right = (int16_t)(r.right - kButtonWidth);
    return r;
}

// Shares the inner area with field_rect: in a client area 100 wide, the inside runs from 2 to 98,
// the field from 2 to 82 and the button from 82 to 98.
RECT button_rect(HWND window) {
    RECT r = client_rect(window);
    InflateRect(&r, -2, -2);
    r.left = (int16_t)(r.right - kButtonWidth);
    return r;
}

void redraw(HWND window) { InvalidateRect(window, nullptr, FALSE); }

// The text of list item `index` ("" for none or for items without strings).
std::string item_text(const Combo& c, int index) {
    if (index < 0) return "";
    int length = (int)(int16_t)SendMessage(c.list, LB_GETTEXTLEN, index, 0);
    // An error length of -1 still gives max(-1, 4) + 1 = 5 bytes, filled with zeros, so the result
    // is terminated even if nothing is copied.
    std::string buffer(std::max(length, 4) + 1, '\0');
    SendMessage(c.list, LB_GETTEXT, index, platform_pointer_to_lparam(buffer.data()));
    // Going through c_str ends the string at the first zero and drops the padding.
    return buffer.c_str();
}

void show_selection_in_edit(const Combo& c) {
    if (!c.edit) return;
    SetWindowText(c.edit, item_text(c, current(c)).c_str());
    // A range from 0 to -1 selects the whole text, so typing replaces it.
    SendMessage(c.edit, EM_SETSEL, 0, MAKELONG(0, -1));
}

// Brings the edit field and the screen up to date in any case, but tells the parent only if the
// index differs from the last one it heard about.
void tell_selection(HWND window, Combo& c) {
    int index = current(c);
    show_selection_in_edit(c);
    redraw(window);
    if (index == c.notified) return;
    // Recorded before the notification, so a nested call from the parent's handler does not report
    // the same index twice.
    c.notified = index;
    notify_parent(window, CBN_SELCHANGE);
}

// ---- Dropping and closing ----------------------------------------------------------------

void place_list(HWND window, const Combo& c) {
    RECT r;
    GetWindowRect(window, &r);
    int count = (int)SendMessage(c.list, LB_GETCOUNT, 0, 0);
    int item = std::max(1, listbox_item_height(c.list));
    int wanted = std::max(1, count) * item + 2;
    // At least one row, at most dropped_height. Five items of 16 want 5 * 16 + 2 = 82; with a
    // dropped_height of 60 the list gets 60.
    int height = std::max(item + 2, std::min(wanted, c.dropped_height));
    int y = r.bottom;
    // Opens upwards if the list would pass the bottom of the screen and fits above. With a screen
    // 480 high, a field from 440 to 464 and a list of 60, 464 + 60 is too far, so y becomes 440 -
    // 60 = 380.
    if (y + height > GetSystemMetrics(SM_CYSCREEN) && r.top - height >= 0) y = r.top - height;
    SetWindowPos(c.list, HWND_TOPMOST, r.left, y, r.right - r.left, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void drop(HWND window, Combo& c) {
    if (c.dropped || !c.list) return;
    if (GetFocus() != window && !(c.edit && GetFocus() == c.edit)) SetFocus(c.edit ? c.edit : window);
    // Sent before the list is measured, so items the parent adds in its handler count towards the
    // height.
    notify_parent(window, CBN_DROPDOWN);
    // The handler may have destroyed the combo box; the state is looked up again before c is
    // touched.
    auto still = combos.get(window);
    if (!still || !IsWindow(c.list)) return;
    c.dropped = true;
    place_list(window, c);
    listbox_select(c.list, current(c), false);
    // From here on the list hears the mouse wherever it is, which is how a press outside can close
    // it.
    SetCapture(c.list);
    redraw(window);
}

// `commit`: keep what the list shows selected; otherwise go back to what the parent knew.
void close_up(HWND window, Combo& c, bool commit) {
    if (!c.dropped) return;
    // Cleared first, so that a close_up set off by the steps below returns at once.
    c.dropped = false;
    c.button_pushed = false;
    if (GetCapture() == c.list) ReleaseCapture();
    ShowWindow(c.list, SW_HIDE);
    // With the old index back in place, tell_selection finds no difference and sends no
    // CBN_SELCHANGE.
    if (!commit) listbox_select(c.list, c.notified, false);
    redraw(window);
    notify_parent(window, commit ? CBN_SELENDOK : CBN_SELENDCANCEL);
    // Either notification may end in the window being destroyed, so the state is looked up after
    // each one.
    if (!combos.get(window)) return;
    notify_parent(window, CBN_CLOSEUP);
    if (auto still = combos.get(window)) tell_selection(window, *still);
}

void toggle(HWND window, Combo& c) {
    if (c.dropped)
        close_up(window, c, true);
    else
        drop(window, c);
}

// ---- Painting -------------------------------------------------------------------------------

void paint(HWND window, HDC dc, const Combo& c) {
    RECT r = client_rect(window);
    draw_edge(dc, r, Edge::Sunken);
    RECT b = button_rect(window);
    fill(dc, b, colour::face);
    draw_edge(dc, b, c.button_pushed ? Edge::Pushed : Edge::Raised);
    int shift = c.button_pushed ? 1 : 0;
    bool enabled = IsWindowEnabled(window);
    // Centres the 7 pixel arrow: for a button from 82 to 98, x is (82 + 98 - 7) / 2 = 86, plus 1
    // while pushed.
    draw_glyph(dc, Glyph::ArrowDown, (b.left + b.right - 7) / 2 + shift, (b.top + b.bottom - 7) / 2 + shift,
               enabled ? colour::dark : colour::shadow);
    // The edit control paints the field itself.
    if (c.edit) return;
    RECT f = field_rect(window);
    HBRUSH background = control_colours(window, dc, CTLCOLOR_LISTBOX);
    FillRect(dc, &f, background);
    RECT item = f;
    InflateRect(&item, -1, -1);
    // An open list shows the highlight, so the field gives it up until the list closes.
    bool show_focus = c.focused && !c.dropped;
    // The list paints the item into the field, so owner-drawn items look the same in both places.
    listbox_paint_item(c.list, dc, current(c), item, show_focus, show_focus);
}

// ---- Keyboard and mouse ------------------------------------------------------------------------

bool is_navigation(UINT vk) {
    return vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT || vk == VK_HOME || vk == VK_END;
}

void on_key(HWND window, Combo& c, UINT vk) {
    if (vk == VK_F4) return toggle(window, c);
    if (c.dropped && vk == VK_RETURN) return close_up(window, c, true);
    if (c.dropped && vk == VK_ESCAPE) return close_up(window, c, false);
    // With the extended interface, Down opens a closed list instead of moving the selection.
    if (c.extended_ui && !c.dropped && vk == VK_DOWN) return drop(window, c);
    // The list moves its own selection, and its LBN_SELCHANGE comes back through on_command.
    if (is_navigation(vk)) SendMessage(c.list, WM_KEYDOWN, vk, 0);
}

void on_sys_key(HWND window, Combo& c, WPARAM vk, LPARAM lParam) {
    if (vk == VK_DOWN || vk == VK_UP) return toggle(window, c);
    DefWindowProc(window, WM_SYSKEYDOWN, vk, lParam);
}

void on_button_down(HWND window, Combo& c, POINT p) {
    if (c.dropped) return close_up(window, c, true);
    RECT b = button_rect(window);
    // Outside the button, a press in a combo box with an edit field does not open the list.
    if (c.edit && !PtInRect(&b, p)) return;
    c.button_pushed = PtInRect(&b, p);
    // The button is still down while the list opens, and its release will go to the list; this
    // flag stops that release from closing it.
    c.ignore_next_up = true;
    drop(window, c);
}

// What the list hears while it is dropped: hovering moves the highlight, a release
// on an item chooses it, a press outside closes the list.
LRESULT dropped_list_mouse(HWND list, Combo& c, HWND combo, UINT message, LPARAM lParam) {
    POINT p = MAKEPOINT(lParam);
    RECT inside = client_rect(list);
    bool in_list = PtInRect(&inside, p);
    switch (message) {
    case WM_MOUSEMOVE:
        if (in_list) {
            int index = listbox_item_at(list, p);
            if (index >= 0) listbox_select(list, index, false);
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        c.ignore_next_up = false;
        if (!in_list) {
            POINT screen = p;
            ClientToScreen(list, &screen);
            // The list's scroll bars lie outside its client area, so they must be ruled out before
            // the press counts as one outside the list.
            if (int bar = window_scroll_bar_hit(list, screen)) {
                track_window_scroll_bar(list, bar, screen);
                // Dragging the bar may have given up the capture; the open list needs it back to
                // notice presses outside.
                if (c.dropped && IsWindow(list)) SetCapture(list);
                return 0;
            }
            RECT own;
            GetWindowRect(combo, &own);
            // A press on the combo box itself keeps the selection; one anywhere else cancels it.
            close_up(combo, c, PtInRect(&own, screen));
        }
        return 0;
    case WM_LBUTTONUP: {
        bool first_release = c.ignore_next_up;
        c.ignore_next_up = false;
        if (c.button_pushed) {
            c.button_pushed = false;
            redraw(combo);
        }
        // A release over an item chooses it, even the first one, so press, drag and release works
        // in a single movement. A first release elsewhere leaves the list open.
        if (in_list && listbox_item_at(list, p) >= 0) close_up(combo, c, true);
        else if (!first_release && !in_list) close_up(combo, c, false);
        return 0;
    }
    default: return 0;
    }
}

LRESULT CALLBACK combo_list_proc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC base = listbox_proc_for_combo();
    switch (message) {
    case WM_CREATE: return 0;  // measured when attached to its combo box
    // Keeps the activation where it is when the list is clicked.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP: {
        HWND combo = listbox_combo_of(list);
        auto c = combos.get(combo);
        if (c && c->dropped) return dropped_list_mouse(list, *c, combo, message, lParam);
        // With the list closed, or its combo box gone, mouse messages are dropped.
        return 0;
    }
    default: return base(list, message, wParam, lParam);
    }
}

// ---- Messages -------------------------------------------------------------------------------------

struct Forward {
    UINT combo_message;
    UINT list_message;
    // True for messages that may move the selection. The sender is taken to know the result, so no
    // CBN_SELCHANGE follows.
    bool selection_changes;
};

constexpr Forward kForwards[] = {
    {CB_ADDSTRING, LB_ADDSTRING, false},     {CB_INSERTSTRING, LB_INSERTSTRING, false},
    {CB_DELETESTRING, LB_DELETESTRING, true}, {CB_RESETCONTENT, LB_RESETCONTENT, true},
    {CB_GETCOUNT, LB_GETCOUNT, false},       {CB_GETCURSEL, LB_GETCURSEL, false},
    {CB_SETCURSEL, LB_SETCURSEL, true},      {CB_GETLBTEXT, LB_GETTEXT, false},
    {CB_GETLBTEXTLEN, LB_GETTEXTLEN, false}, {CB_FINDSTRING, LB_FINDSTRING, false},
    {CB_FINDSTRINGEXACT, LB_FINDSTRINGEXACT, false}, {CB_SELECTSTRING, LB_SELECTSTRING, true},
    {CB_GETITEMDATA, LB_GETITEMDATA, false}, {CB_SETITEMDATA, LB_SETITEMDATA, false},
    {CB_DIR, LB_DIR, false},
};

// Returns null for a message that the list does not handle on the combo box's behalf.
const Forward* forward_of(UINT message) {
    for (const Forward& f : kForwards)
        if (f.combo_message == message) return &f;
    return nullptr;
}

DWORD list_style(DWORD combo_style, DWORD scroll_styles) {
    // LBS_NOTIFY makes the list report selection changes, which on_command relies on.
    DWORD s = WS_POPUP | WS_BORDER | LBS_NOTIFY;
    if (scroll_styles & WS_VSCROLL) s |= WS_VSCROLL;
    if (combo_style & CBS_SORT) s |= LBS_SORT;
    if (combo_style & CBS_OWNERDRAWFIXED) s |= LBS_OWNERDRAWFIXED;
    if (combo_style & CBS_HASSTRINGS) s |= LBS_HASSTRINGS;
    return s;
}

void fit_height(HWND window, Combo& c) {
    // The taller of list item and font, plus 8 for borders and margins: 16 gives a field of 24.
    // The width stays as it was.
    c.field_height = std::max(listbox_item_height(c.list), measure_font(c.font).height) + 8;
    RECT r;
    GetWindowRect(window, &r);
    SetWindowPos(window, 0, 0, 0, r.right - r.left, c.field_height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (c.edit) {
        RECT f = field_rect(window);
        MoveWindow(c.edit, f.left + 1, f.top + 1, f.right - f.left - 2, f.bottom - f.top - 2, TRUE);
    }
}

LRESULT create(HWND window, Combo& c, LPARAM lParam) {
    auto* cs = static_cast<CREATESTRUCT*>(platform_lparam_to_pointer(lParam));
    // The height given at creation covers the field and the open list together.
    int height = cs ? cs->cy : 100;
    c.list = CreateWindowEx(WS_EX_TOPMOST, "ComboLBox", "", list_style(style_of(window), c.scroll_styles), 0, 0,
                            cs ? cs->cx : 100, 100, window, 0, GetWindowInstance(window), nullptr);
    // Returning -1 from WM_CREATE makes the creation of the window fail.
    if (!c.list) return -1;
    listbox_attach_combo(c.list, window);
    if (has_edit(window)) {
        c.edit = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 10, 10, window,
                              (HMENU)kEditId, GetWindowInstance(window), nullptr);
    }
    fit_height(window, c);
    // Needs field_height, so fit_height must run first. A box created 100 high with a field of 24
    // leaves 76 for the list, and never less than one row.
    c.dropped_height = std::max(listbox_item_height(c.list) + 2, height - c.field_height);
    return 0;
}

// Turns reports from the list and the edit control into the combo box's own notifications. The
// list's are recognised by the combo box's handle in the low word, the edit control's by its id.
void on_command(HWND window, Combo& c, WPARAM id, LPARAM lParam) {
    WORD code = HIWORD(lParam);
    if ((HWND)LOWORD(lParam) == window && code == LBN_SELCHANGE) return tell_selection(window, c);
    if (c.edit && id == kEditId && code == EN_CHANGE) notify_parent(window, CBN_EDITCHANGE);
    if (c.edit && id == kEditId && code == EN_UPDATE) notify_parent(window, CBN_EDITUPDATE);
}

void set_focus(HWND window, Combo& c, bool focused) {
    c.focused = focused;
    // Losing the focus closes an open list as a cancel.
    if (!focused) close_up(window, c, false);
    redraw(window);
    notify_parent(window, focused ? CBN_SETFOCUS : CBN_KILLFOCUS);
}

LRESULT text_message(HWND window, Combo& c, UINT message, WPARAM wParam, LPARAM lParam) {
    // With an edit control, the text is whatever it holds, which need not be an item of the list.
    if (c.edit) return SendMessage(c.edit, message, wParam, lParam);
    int index = current(c);
    if (message == WM_SETTEXT) {
        // Without one, setting the text means selecting the item that matches it exactly,
        // searching from the start. The selection stays if none is found.
        int found = (int)(int16_t)SendMessage(c.list, LB_FINDSTRINGEXACT, (WPARAM)-1, lParam);
        if (found >= 0) SendMessage(c.list, LB_SETCURSEL, found, 0);
        redraw(window);
        return found >= 0;
    }
    std::string text = item_text(c, index);
    if (message == WM_GETTEXTLENGTH) return (LRESULT)text.size();
    return copy_text_to_lparam(text, wParam, lParam);
}

LRESULT combo_messages(HWND window, Combo& c, UINT message, WPARAM wParam, LPARAM lParam) {
    if (const Forward* f = forward_of(message)) {
        LRESULT r = SendMessage(c.list, f->list_message, wParam, lParam);
        if (f->selection_changes) {
            // Noting the new index here keeps tell_selection from reporting a change that the
            // program made itself.
            c.notified = current(c);
            show_selection_in_edit(c);
            redraw(window);
        }
        return r;
    }
    switch (message) {
    case CB_SHOWDROPDOWN:
        if (wParam) drop(window, c);
        else close_up(window, c, true);
        return TRUE;
    case CB_GETDROPPEDSTATE: return c.dropped;
    case CB_GETDROPPEDCONTROLRECT: {
        RECT* r = static_cast<RECT*>(platform_lparam_to_pointer(lParam));
        if (!r) return CB_ERR;
        GetWindowRect(window, r);
        // Worked out from the stored heights, so it is the same with the list closed: top 100,
        // field 24 and list 76 give a bottom of 200.
        r->bottom = (int16_t)(r->top + c.field_height + c.dropped_height);
        return CB_OKAY;
    }
    case CB_SETITEMHEIGHT:
        // Index -1 stands for the field, whose height follows from the items and font and cannot
        // be set.
        if ((int16_t)wParam == -1) return CB_ERR;
        SendMessage(c.list, LB_SETITEMHEIGHT, 0, lParam);
        fit_height(window, c);
        return CB_OKAY;
    case CB_GETITEMHEIGHT: return (int16_t)wParam == -1 ? c.field_height : listbox_item_height(c.list);
    case CB_SETEXTENDEDUI: c.extended_ui = wParam != 0; return CB_OKAY;
    case CB_GETEXTENDEDUI: return c.extended_ui;
    case CB_LIMITTEXT: return c.edit ? SendMessage(c.edit, EM_LIMITTEXT, wParam, 0) : CB_ERR;
    case CB_GETEDITSEL: return c.edit ? SendMessage(c.edit, EM_GETSEL, 0, 0) : CB_ERR;
    // The comma discards the edit control's answer and returns TRUE.
    case CB_SETEDITSEL: return c.edit ? (SendMessage(c.edit, EM_SETSEL, 0, lParam), TRUE) : CB_ERR;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

LRESULT window_messages(HWND window, Combo& c, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        // The scroll bars are the drop-down list's, not the field's.
        c.scroll_styles = style_of(window) & (WS_VSCROLL | WS_HSCROLL);
        // WM_NCCREATE comes before WM_CREATE, so create finds the saved styles and the field never
        // gets bars of its own.
        SetWindowLong(window, GWL_STYLE, (LONG)(style_of(window) & ~(WS_VSCROLL | WS_HSCROLL)));
        return DefWindowProc(window, message, wParam, lParam);
    case WM_CREATE: return create(window, c, lParam);
    case WM_DESTROY:
        // The list is a pop-up and not a child, so it is destroyed by hand. Clearing the handle
        // makes a later drop return at once.
        if (c.list) DestroyWindow(c.list);
        c.list = 0;
        return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        paint(window, dc, c);
        EndPaint(window, &ps);
        return 0;
    }
    // While open, the combo box claims all keys, so Enter and Escape close the list instead of the
    // dialog.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (c.dropped ? DLGC_WANTALLKEYS : 0);
    case WM_SETFONT:
        c.font = wParam;
        SendMessage(c.list, WM_SETFONT, wParam, 0);
        if (c.edit) SendMessage(c.edit, WM_SETFONT, wParam, 0);
        // A new font changes the row height, so the field and the edit control are fitted again.
        fit_height(window, c);
        if (LOWORD(lParam)) redraw(window);
        return 0;
    case WM_GETFONT: return c.font;
    case WM_SETFOCUS:
        if (c.edit) SetFocus(c.edit);
        set_focus(window, c, true);
        return 0;
    case WM_KILLFOCUS: set_focus(window, c, false); return 0;
    case WM_ENABLE: redraw(window); return 0;
    case WM_KEYDOWN: on_key(window, c, wParam); return 0;
    case WM_SYSKEYDOWN: on_sys_key(window, c, wParam, lParam); return 0;
    case WM_CHAR:
        if (!c.edit) SendMessage(c.list, WM_CHAR, wParam, lParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: on_button_down(window, c, MAKEPOINT(lParam)); return 0;
    case WM_COMMAND: on_command(window, c, wParam, lParam); return 0;
    case WM_CTLCOLOR: {
        HWND parent = GetParent(window);
        // Passes the question on, so the list and edit control take their colours from the combo
        // box's parent.
        return parent ? SendMessage(parent, WM_CTLCOLOR, wParam, lParam) : 0;
    }
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: return text_message(window, c, message, wParam, lParam);
    default: return combo_messages(window, c, message, wParam, lParam);
    }
}

LRESULT CALLBACK combobox_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The state goes with the last message, ahead of the ensure that the other messages pass
    // through.
    if (message == WM_NCDESTROY) {
        combos.forget(window);
        return DefWindowProc(window, message, wParam, lParam);
    }
    auto c = combos.ensure(window);
    return window_messages(window, *c, message, wParam, lParam);
}

}  // namespace

WNDPROC combobox_window_proc() { return combobox_proc; }
WNDPROC combo_list_window_proc() { return combo_list_proc; }

}  // namespace controls
