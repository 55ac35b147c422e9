// The LISTBOX class: single selection, sorting, owner-drawn fixed-height items,
// keyboard and mouse selection, scrolling through the window's vertical bar.
#include <algorithm>

#include "kernel/kernel.h"
#include "user/controls/control_classes.h"
#include "user/controls/controls.h"
#include "user/controls/listbox.h"
#include "user/controls/listbox_state.h"

namespace controls {
namespace {

using namespace list_box;

// State for each list window. listbox_proc creates it on first use and drops it at WM_NCDESTROY;
// the listbox_ functions at the end look it up by handle.
StateTable<ListBox> lists;

// ---- Painting -------------------------------------------------------------------------------------

void paint_item(HWND window, const ListBox& l, HDC dc, int index, const RECT& r, bool selected, bool focused) {
    // Owner-drawn items skip all drawing below: the owner gets the rectangle and the state bits,
    // and paints background, text and focus itself.
    if (owner_drawn(window)) {
        UINT state = (selected ? ODS_SELECTED : 0) | (focused ? ODS_FOCUS : 0);
        if (!IsWindowEnabled(window)) state |= ODS_DISABLED;
        return draw_owner_item(window, l, dc, index, r, state);
    }
    HBRUSH background = control_colours(item_window(window, l), dc, CTLCOLOR_LISTBOX);
    if (selected) {
        fill(dc, r, colour::selection);
        SetTextColor(dc, colour::selection_text);
    } else {
        FillRect(dc, &r, background);
    }
    // Comes after the selection colour, so that a selected item in a disabled list is gray as
    // well.
    if (!IsWindowEnabled(window)) SetTextColor(dc, colour::gray_text);
    // An index outside the items, such as -1, still gets its background and focus rectangle, but
    // no text.
    if (index >= 0 && index < (int)l.items.size()) {
        RECT text = r;
        text.left = (int16_t)(text.left + 2);
        SetBkMode(dc, TRANSPARENT);
        const std::string& s = l.items[index].text;
        DrawText(dc, s.c_str(), (int)s.size(), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (focused) draw_focus_rect(dc, r);
}

RECT item_rect(HWND window, const ListBox& l, int index) {
    RECT c = client_rect(window);
    // Rows are counted from the top item: with top 3 and height 16, item 5 lies from 32 to 48.
    // Items above the top get negative coordinates.
    int top = (index - l.top) * l.item_height;
    return RECT{c.left, (int16_t)top, c.right, (int16_t)(top + l.item_height)};
}

void paint(HWND window, HDC dc, const ListBox& l) {
    HGDIOBJ old_font = SelectObject(dc, font_or_system(l.font));
    RECT c = client_rect(window);
    HBRUSH background = control_colours(item_window(window, l), dc, CTLCOLOR_LISTBOX);
    // Fills the whole client area, including the part below the last item; WM_ERASEBKGND relies on
    // this and erases nothing.
    FillRect(dc, &c, background);
    // The extra row covers one that is cut off by the bottom edge.
    int last = std::min((int)l.items.size(), l.top + visible_count(window, l) + 1);
    for (int i = l.top; i < last; ++i) {
        // Without a selection, the focus rectangle goes on the top visible item. A list that
        // belongs to a combo draws none.
        bool focus_here = l.focused && (i == l.selection || (l.selection < 0 && i == l.top));
        paint_item(window, l, dc, i, item_rect(window, l, i), i == l.selection, focus_here && !l.combo);
    }
    // An empty list has no item to carry the focus, so the rectangle is drawn where item 0 would
    // be.
    if (l.focused && l.items.empty() && !l.combo) draw_focus_rect(dc, item_rect(window, l, 0));
    SelectObject(dc, old_font);
}

// ---- Keyboard and mouse ----------------------------------------------------------------------------

int key_target(HWND window, const ListBox& l, UINT vk) {
    // Needs at least one item, which on_key checks first. The selection may be -1, and Down then
    // gives item 0.
    int count = (int)l.items.size();
    int current = l.selection;
    int page = visible_count(window, l);
    switch (vk) {
    case VK_UP: return std::max(0, current - 1);
    case VK_DOWN: return std::min(count - 1, current + 1);
    // A page moves by one row less than is visible, so one row stays in view: with 5 rows, item 10
    // goes to 6 or 14.
    case VK_PRIOR: return std::max(0, current - page + 1);
    case VK_NEXT: return std::min(count - 1, std::max(0, current) + page - 1);
    case VK_HOME: return 0;
    case VK_END: return count - 1;
    // -2 marks a key that does not move the selection; on_key lets nothing below -1 through to
    // select.
    default: return -2;
    }
}

void on_key(HWND window, ListBox& l, UINT vk) {
    if (l.items.empty()) return;
    int target = key_target(window, l, vk);
    if (target >= -1) select(window, l, target, true);
}

// Typing selects the next item starting with the letters typed within a second.
void on_char(HWND window, ListBox& l, char c) {
    if ((unsigned char)c < 32 || !has_strings(window)) return;
    DWORD now = GetTickCount();
    // The unsigned difference stays right when the tick count wraps around to 0.
    bool continuing = !l.typed.empty() && now - l.typed_at < kTypeAheadMs;
    l.typed = continuing ? l.typed + c : std::string(1, c);
    l.typed_at = now;
    // The search begins after `start`. While a prefix grows, the selected item must be tested
    // again: after "b" has found "bed", typing "e" should stay there, so the search starts one
    // item earlier. A new prefix moves on to the next match.
    int start = continuing ? l.selection - 1 : l.selection;
    int found = find_item(window, l, start, platform_pointer_to_lparam(l.typed.c_str()), false);
    if (found == LB_ERR && continuing) {
        // When the longer prefix matches nothing, the character starts a new one. Typing "b" twice
        // looks for "bb" first, then for the next item with "b", so repeating a letter steps
        // through its items.
        l.typed = std::string(1, c);
        found = find_item(window, l, l.selection, platform_pointer_to_lparam(l.typed.c_str()), false);
    }
    if (found != LB_ERR) select(window, l, found, true);
}

int item_at(HWND window, const ListBox& l, POINT p) {
    RECT c = client_rect(window);
    if (!PtInRect(&c, p)) return -1;
    int index = l.top + p.y / std::max(1, l.item_height);
    // The blank area below the last item counts as no item, and so does a point outside the client
    // area.
    return index < (int)l.items.size() ? index : -1;
}

void track_to(HWND window, ListBox& l, POINT p) {
    RECT c = client_rect(window);
    // Beyond the top or bottom edge, the row just outside the visible ones is taken, so each mouse
    // move there goes one item further. All calls pass false for the notification, which
    // on_button_up makes at the end.
    if (p.y < c.top) return select(window, l, std::max(0, l.top - 1), false);
    if (p.y >= c.bottom) return select(window, l, std::min((int)l.items.size() - 1, l.top + visible_count(window, l)), false);
    if (l.items.empty()) return;
    // Below the last item, but still inside the list, the last item is taken. This differs from
    // item_at, which gives -1 there.
    int index = std::min((int)l.items.size() - 1, l.top + p.y / std::max(1, l.item_height));
    select(window, l, index, false);
}

void on_button_down(HWND window, ListBox& l, POINT p) {
    if (GetFocus() != window) SetFocus(window);
    // SetFocus sends messages at once, and a handler may destroy this window. With its state gone,
    // nothing more may be done here.
    auto still = lists.get(window);
    if (!still) return;
    // Recorded before track_to changes the selection, so that on_button_up can tell whether the
    // whole press and drag ended on another item.
    l.selection_at_press = l.selection;
    l.tracking = true;
    SetCapture(window);
    track_to(window, l, p);
}

void on_button_up(HWND window, ListBox& l) {
    if (!l.tracking) return;
    // Cleared before the capture is released and the parent is told, so that a nested call finds
    // nothing to finish. The notification comes last because it runs the parent's code.
    l.tracking = false;
    if (GetCapture() == window) ReleaseCapture();
    if (l.selection != l.selection_at_press) notify(window, l, LBN_SELCHANGE);
}

void on_vscroll(HWND window, ListBox& l, WPARAM code, LPARAM lParam) {
    int page = visible_count(window, l);
    switch (code) {
    case SB_LINEUP: set_top(window, l, l.top - 1); break;
    case SB_LINEDOWN: set_top(window, l, l.top + 1); break;
    case SB_PAGEUP: set_top(window, l, l.top - page); break;
    case SB_PAGEDOWN: set_top(window, l, l.top + page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: set_top(window, l, (int16_t)LOWORD(lParam)); break;
    case SB_TOP: set_top(window, l, 0); break;
    // Positions from the bar are rows for the top item; the selection stays where it is.
    case SB_BOTTOM: set_top(window, l, max_top(window, l)); break;
    default: break;
    }
}

void set_focus_flag(HWND window, ListBox& l, bool focused, WORD code) {
    // The flag is set before the repaint and the notification, so both find the new focus state.
    l.focused = focused;
    repaint(window, l);
    notify(window, l, code);
}

LRESULT list_messages(HWND window, ListBox& l, UINT message, WPARAM wParam, LPARAM lParam) {
    int count = (int)l.items.size();
    // Takes the low 16 bits as signed, so that 0xFFFF arrives as -1, the value for "no item" or
    // "from the start".
    int index = (int16_t)wParam;
    switch (message) {
    case LB_ADDSTRING: return add_item(window, l, lParam);
    case LB_INSERTSTRING: return insert_at(window, l, index, item_from(window, lParam));
    case LB_DELETESTRING: return delete_item(window, l, index);
    case LB_RESETCONTENT: reset(window, l); return 0;
    case LB_GETCOUNT: return count;
    case LB_GETCURSEL: return l.selection;
    case LB_SETCURSEL:
        select(window, l, index, false);
        // Passing -1 to clear the selection also returns LB_ERR, so that result does not always
        // mean a failure.
        return index >= 0 && index < count ? index : LB_ERR;
    case LB_GETSEL: return index >= 0 && index < count ? (index == l.selection) : LB_ERR;
    case LB_SETSEL:
        if ((int16_t)LOWORD(lParam) >= count) return LB_ERR;
        select(window, l, wParam ? (int16_t)LOWORD(lParam) : -1, false);
        return 0;
    case LB_GETTEXT: return get_text(window, l, index, lParam);
    case LB_GETTEXTLEN:
        if (index < 0 || index >= count) return LB_ERR;
        // Without strings an item is just its 4-byte data value, so that is its length.
        return has_strings(window) ? (LRESULT)l.items[index].text.size() : 4;
    case LB_FINDSTRING: return find_item(window, l, index, lParam, false);
    case LB_FINDSTRINGEXACT: return find_item(window, l, index, lParam, true);
    case LB_SELECTSTRING: {
        int found = find_item(window, l, index, lParam, false);
        if (found != LB_ERR) select(window, l, found, false);
        return found;
    }
    case LB_GETITEMDATA: return index >= 0 && index < count ? (LRESULT)l.items[index].data : LB_ERR;
    case LB_SETITEMDATA:
        if (index < 0 || index >= count) return LB_ERR;
        l.items[index].data = (DWORD)lParam;
        return LB_OKAY;
    case LB_GETTOPINDEX: return l.top;
    case LB_SETTOPINDEX:
        // max(1, count) lets index 0 through on an empty list.
        if (index < 0 || index >= std::max(1, count)) return LB_ERR;
        set_top(window, l, index);
        return LB_OKAY;
    case LB_GETITEMHEIGHT: return l.item_height;
    case LB_SETITEMHEIGHT:
        // Zero is refused because rows are found by dividing by the height.
        if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255) return LB_ERR;
        l.item_height = LOWORD(lParam);
        // The height decides how many rows fit, so the bar is brought up to date before the
        // repaint.
        update_scroll_bar(window, l);
        repaint(window, l);
        return LB_OKAY;
    case LB_GETITEMRECT: {
        RECT* r = static_cast<RECT*>(platform_lparam_to_pointer(lParam));
        if (!r || index < 0 || index >= count) return LB_ERR;
        *r = item_rect(window, l, index);
        return LB_OKAY;
    }
    // There is no caret apart from the selection; 0 stands in when nothing is selected.
    case LB_GETCARETINDEX: return l.selection >= 0 ? l.selection : 0;
    case LB_SETCARETINDEX: select(window, l, index, false); return LB_OKAY;
    case LB_GETSELCOUNT: return LB_ERR;  // single selection only
    case LB_DIR: return dir(window, l, wParam, lParam);
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

LRESULT window_messages(HWND window, ListBox& l, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        // Keeps whether a scroll bar was asked for at creation, apart from the current style bits.
        l.wants_scroll_bar = style_of(window) & WS_VSCROLL;
        return DefWindowProc(window, message, wParam, lParam);
    case WM_CREATE:
        measure_items(window, l);
        update_scroll_bar(window, l);
        return 0;
    case WM_SIZE: update_scroll_bar(window, l); return 0;
    // Reports the background as erased, because paint fills it; erasing here too would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        paint(window, dc, l);
        EndPaint(window, &ps);
        return 0;
    }
    // Asks a dialog to leave arrow keys and characters to the list, for on_key and on_char. Tab
    // and Enter are not asked for and keep their dialog meaning.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
        l.font = wParam;
        // Owner-drawn rows keep their height, since it does not follow from the font.
        if (!owner_drawn(window)) l.item_height = measure_font(l.font).height;
        update_scroll_bar(window, l);
        if (LOWORD(lParam)) repaint(window, l);
        return 0;
    case WM_GETFONT: return l.font;
    case WM_SETREDRAW:
        l.redraw = wParam != 0;
        // Turning redraw on again brings the bar up to date and repaints everything, to catch up
        // with changes made while it was off.
        if (l.redraw) {
            update_scroll_bar(window, l);
            InvalidateRect(window, nullptr, TRUE);
        }
        return 0;
    case WM_ENABLE: repaint(window, l); return 0;
    case WM_SETFOCUS: set_focus_flag(window, l, true, LBN_SETFOCUS); return 0;
    case WM_KILLFOCUS: set_focus_flag(window, l, false, LBN_KILLFOCUS); return 0;
    case WM_KEYDOWN: on_key(window, l, wParam); return 0;
    case WM_CHAR: on_char(window, l, (char)wParam); return 0;
    case WM_LBUTTONDOWN: on_button_down(window, l, MAKEPOINT(lParam)); return 0;
    case WM_MOUSEMOVE:
        if (l.tracking) track_to(window, l, MAKEPOINT(lParam));
        return 0;
    case WM_LBUTTONUP: on_button_up(window, l); return 0;
    case WM_LBUTTONDBLCLK:
        // A double click below the last item notifies nobody.
        if (item_at(window, l, MAKEPOINT(lParam)) >= 0) notify(window, l, LBN_DBLCLK);
        return 0;
    // Ends a drag just as releasing the button does, including the notification when the selection
    // has changed.
    case WM_CANCELMODE: on_button_up(window, l); return 0;
    case WM_VSCROLL: on_vscroll(window, l, wParam, lParam); return 0;
    default: return list_messages(window, l, message, wParam, lParam);
    }
}

LRESULT CALLBACK listbox_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Handled before ensure(), which would otherwise create fresh state for a window that is going
    // away.
    if (message == WM_NCDESTROY) {
        lists.forget(window);
        return DefWindowProc(window, message, wParam, lParam);
    }
    auto l = lists.ensure(window);
    // A new state has height 0. It is measured before any message is handled, because painting and
    // scrolling depend on it.
    if (l->item_height == 0) l->item_height = measure_font(l->font).height;
    return window_messages(window, *l, message, wParam, lParam);
}

}  // namespace

// Uses ensure() so that the combo can be set even before the list has handled a message. Items are
// measured after `combo` is set, so the measuring already sees it.
void listbox_attach_combo(HWND list, HWND combo) {
    auto l = lists.ensure(list);
    l->combo = combo;
    measure_items(list, *l);
}

HWND listbox_combo_of(HWND list) {
    auto l = lists.get(list);
    return l ? l->combo : 0;
}

int listbox_item_at(HWND list, POINT p) {
    auto l = lists.get(list);
    // A window without list state gives -1, the same as a point that hits no item.
    return l ? item_at(list, *l, p) : -1;
}

void listbox_select(HWND list, int index, bool notify_change) {
    if (auto l = lists.get(list)) select(list, *l, index, notify_change);
}

int listbox_item_height(HWND list) {
    auto l = lists.get(list);
    return l ? l->item_height : 0;
}

// Lets a caller draw one item into its own DC and rectangle. paint_item draws with the font
// already in the DC, so it is selected here, as paint does for the whole list, and the old one is
// put back.
void listbox_paint_item(HWND list, HDC dc, int index, const RECT& r, bool selected, bool focused) {
    auto l = lists.get(list);
    if (!l) return;
    HGDIOBJ old_font = SelectObject(dc, font_or_system(l->font));
    paint_item(list, *l, dc, index, r, selected, focused);
    SelectObject(dc, old_font);
}

// Both kinds of list run the same procedure; the `combo` field in the state tells them apart.
WNDPROC listbox_proc_for_combo() { return listbox_proc; }
WNDPROC listbox_window_proc() { return listbox_proc; }

}  // namespace controls
