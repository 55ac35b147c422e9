// List box items, selection and scrolling.
#include <algorithm>
#include <cstring>

#include "kernel/kernel.h"
#include "user/controls/listbox_dir.h"
#include "user/controls/listbox_state.h"

namespace controls::list_box {

// Keeps a list's items, selection and top index consistent, and tells the windows concerned.
// add_item and dir only choose a place; both insert through insert_at, which shifts the selection,
// while delete_item and reset do the reverse. Each change of the item count then updates the
// scroll bar and repaints, as far as the redraw flag allows. Messages about a drop-down list carry
// the combo box's handle and identifier instead of the list's own.
void notify(HWND window, const ListBox& l, WORD code) {
    // A drop-down list reports to its combo box whatever its style; a plain list needs LBS_NOTIFY.
    bool wants = l.combo || (style_of(window) & LBS_NOTIFY);
    HWND target = notify_window(window, l);
    if (wants && target)
        SendMessage(target, WM_COMMAND, control_id(item_window(window, l)), MAKELONG(item_window(window, l), code));
}

int visible_count(HWND window, const ListBox& l) {
    RECT r = client_rect(window);
    // Only whole rows count: 100 pixels at 16 a row give 6. The inner max avoids dividing by zero
    // before the height is measured, the outer one keeps a row in a very low window.
    return std::max(1, (r.bottom - r.top) / std::max(1, l.item_height));
}


void update_scroll_bar(HWND window, const ListBox& l) {
    if (!l.wants_scroll_bar) return;
    ShowScrollBar(window, SB_VERT, max_top(window, l) > 0 || (style_of(window) & LBS_DISABLENOSCROLL));
    SetScrollRange(window, SB_VERT, 0, max_top(window, l), l.redraw);
    SetScrollPos(window, SB_VERT, l.top, l.redraw);
}

void repaint(HWND window, const ListBox& l) {
    if (l.redraw) InvalidateRect(window, nullptr, FALSE);
}

void set_top(HWND window, ListBox& l, int top) {
    // max_top is never negative, so the clamp's bounds are in order even for an empty list.
    top = std::clamp(top, 0, max_top(window, l));
    if (top == l.top) return;
    l.top = top;
    update_scroll_bar(window, l);
    repaint(window, l);
}

void scroll_into_view(HWND window, ListBox& l, int index) {
    if (index < 0) return;
    int shown = visible_count(window, l);
    // Scrolls no further than needed: an item above becomes the top row, one below the bottom row.
    // With 6 rows shown, index 9 gives top 4.
    if (index < l.top) set_top(window, l, index);
    else if (index >= l.top + shown) set_top(window, l, index - shown + 1);
}

void select(HWND window, ListBox& l, int index, bool notify_change) {
    // An index past the end selects the last item, which on an empty list comes out as -1, no
    // selection.
    if (index >= (int)l.items.size()) index = (int)l.items.size() - 1;
    if (index < -1) index = -1;
    bool changed = index != l.selection;
    l.selection = index;
    scroll_into_view(window, l, index);
    if (changed) repaint(window, l);
    // Sent last, once the selection is stored and scrolled into view, so a handler that queries
    // the list finds the new state.
    if (changed && notify_change) notify(window, l, LBN_SELCHANGE);
}

// ---- Owner-drawn items ------------------------------------------------------------------------

void measure_items(HWND window, ListBox& l) {
    // The font height is the fallback: it stays when there is no owner or the owner answers with a
    // height of 0.
    l.item_height = measure_font(l.font).height;
    if (!owner_drawn(window)) return;
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = owner_type(l);
    mis.CtlID = control_id(item_window(window, l));
    // One measurement, asked for item 0, serves the whole list, since the record holds a single
    // height.
    mis.itemID = 0;
    mis.itemWidth = (UINT)(client_rect(window).right);
    mis.itemHeight = (UINT)l.item_height;
    HWND owner = owner_window(window, l);
    if (owner) SendMessage(owner, WM_MEASUREITEM, mis.CtlID, platform_pointer_to_lparam(&mis));
    if (mis.itemHeight > 0) l.item_height = mis.itemHeight;
}

void draw_owner_item(HWND window, const ListBox& l, HDC dc, int index, const RECT& r, UINT state) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = owner_type(l);
    dis.CtlID = control_id(item_window(window, l));
    dis.itemID = (UINT)index;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = state;
    dis.hwndItem = item_window(window, l);
    dis.hDC = dc;
    dis.rcItem = r;
    // An empty combo box field is drawn with index -1, which has no item to take data from.
    dis.itemData = index >= 0 && index < (int)l.items.size() ? l.items[index].data : 0;
    HWND owner = owner_window(window, l);
    if (owner) SendMessage(owner, WM_DRAWITEM, dis.CtlID, platform_pointer_to_lparam(&dis));
}

// Must run while the item is still in the vector, since its data goes into the message; `index`
// has to be valid.
void delete_item_notice(HWND window, const ListBox& l, int index) {
    if (!owner_drawn(window)) return;
    DELETEITEMSTRUCT dis{};
    dis.CtlType = owner_type(l);
    dis.CtlID = control_id(item_window(window, l));
    dis.itemID = (UINT)index;
    dis.hwndItem = item_window(window, l);
    dis.itemData = l.items[index].data;
    HWND owner = owner_window(window, l);
    if (owner) SendMessage(owner, WM_DELETEITEM, dis.CtlID, platform_pointer_to_lparam(&dis));
}

int max_top(HWND window, const ListBox& l) { return std::max(0, (int)l.items.size() - visible_count(window, l)); }

// ---- Items -----------------------------------------------------------------------------------------

int compare_items(HWND window, const ListBox& l, const Item& a, int index_b) {
    if (has_strings(window)) return lstrcmpi(a.text.c_str(), l.items[index_b].text.c_str());
    COMPAREITEMSTRUCT cis{};
    cis.CtlType = owner_type(l);
    cis.CtlID = control_id(item_window(window, l));
    cis.hwndItem = item_window(window, l);
    // The new item has no index yet, so the owner must compare it by its data.
    cis.itemID1 = (UINT)-1;
    cis.itemData1 = a.data;
    cis.itemID2 = (UINT)index_b;
    cis.itemData2 = l.items[index_b].data;
    HWND owner = owner_window(window, l);
    // With no owner to ask, the new item counts as greater than all others and ends up last.
    return owner ? (int)SendMessage(owner, WM_COMPAREITEM, cis.CtlID, platform_pointer_to_lparam(&cis)) : 1;
}

Item item_from(HWND window, LPARAM lParam) {
    Item item;
    if (has_strings(window))
        item.text = text_from_lparam(lParam);
    else
        item.data = (DWORD)lParam;
    return item;
}

int insert_at(HWND window, ListBox& l, int index, Item item) {
    if (l.items.size() >= 0x7FFF) return LB_ERRSPACE;
    // Any index out of range, -1 included, appends.
    if (index < 0 || index > (int)l.items.size()) index = (int)l.items.size();
    l.items.insert(l.items.begin() + index, std::move(item));
    // Keeps the same item selected: with item 3 selected, an insertion at 3 moves the selection to
    // 4. No selection, -1, is below any index and stays.
    if (l.selection >= index) ++l.selection;
    update_scroll_bar(window, l);
    repaint(window, l);
    return index;
}

int add_item(HWND window, ListBox& l, LPARAM lParam) {
    Item item = item_from(window, lParam);
    int index = (int)l.items.size();
    if (style_of(window) & LBS_SORT) {
        // After every item that sorts the same or before: equal items keep their order.
        int low = 0, high = (int)l.items.size();
        // Adding C to A, C, E: the middle is 1 and C is not before C, so low becomes 2; the middle
        // is then 2 and C sorts before E, so high becomes 2 and C goes in at 2.
        while (low < high) {
            int middle = (low + high) / 2;
            if (compare_items(window, l, item, middle) >= 0)
                low = middle + 1;
            else
                high = middle;
        }
        index = low;
    }
    return insert_at(window, l, index, std::move(item));
}

int delete_item(HWND window, ListBox& l, int index) {
    if (index < 0 || index >= (int)l.items.size()) return LB_ERR;
    delete_item_notice(window, l, index);
    l.items.erase(l.items.begin() + index);
    // Deleting the selected item leaves nothing selected, and no LBN_SELCHANGE is sent for it.
    if (l.selection == index) l.selection = -1;
    else if (l.selection > index) --l.selection;
    // A shorter list may no longer reach its old top: ten items with six shown allow a top of 4,
    // nine only 3.
    l.top = std::min(l.top, max_top(window, l));
    update_scroll_bar(window, l);
    repaint(window, l);
    return (int)l.items.size();
}

void reset(HWND window, ListBox& l) {
    // All notices go out before the vector is cleared, as each one reads its item's data.
    for (int i = (int)l.items.size() - 1; i >= 0; --i) delete_item_notice(window, l, i);
    l.items.clear();
    l.selection = -1;
    l.top = 0;
    update_scroll_bar(window, l);
    repaint(window, l);
}

bool item_matches(HWND window, const Item& item, const char* text, bool exact) {
    if (!has_strings(window)) return false;
    if (exact) return lstrcmpi(item.text.c_str(), text) == 0;
    // For a prefix search an empty text matches every item; an exact search finds only empty items
    // with it.
    size_t n = std::strlen(text);
    if (item.text.size() < n) return false;
    std::string prefix = item.text.substr(0, n);
    return lstrcmpi(prefix.c_str(), text) == 0;
}

// Searches after `start` (-1: from the top) round to `start` again.
int find_item(HWND window, const ListBox& l, int start, LPARAM lParam, bool exact) {
    int count = (int)l.items.size();
    if (count == 0) return LB_ERR;
    if (start < -1 || start >= count) start = -1;
    for (int step = 1; step <= count; ++step) {
        // The start item comes last, so repeating a search moves on to the next match. With 5
        // items and start 2 the order is 3, 4, 0, 1, 2; with start -1 it is 0 to 4.
        int i = (start + step) % count;
        if (has_strings(window) ? item_matches(window, l.items[i], text_from_lparam(lParam), exact)
                                : l.items[i].data == (DWORD)lParam)
            return i;
    }
    return LB_ERR;
}

LRESULT get_text(HWND window, const ListBox& l, int index, LPARAM buffer) {
    if (index < 0 || index >= (int)l.items.size()) return LB_ERR;
    char* out = static_cast<char*>(platform_lparam_to_pointer(buffer));
    if (!out) return LB_ERR;
    if (!has_strings(window)) {
        // Without strings the buffer receives the item's data value, and the result is its size
        // instead of a text length.
        DWORD data = l.items[index].data;
        std::memcpy(out, &data, sizeof data);
        return sizeof data;
    }
    const std::string& s = l.items[index].text;
    // The terminator is copied but not counted in the result. No buffer size is passed, so the
    // caller must provide room for both.
    std::memcpy(out, s.c_str(), s.size() + 1);
    return (LRESULT)s.size();
}

LRESULT dir(HWND window, ListBox& l, WPARAM attributes, LPARAM request) {
    int last = LB_ERR;
    for (const std::string& entry : list_directory_entries(attributes, text_from_lparam(request))) {
        Item item;
        item.text = entry;
        int index = (int)l.items.size();
        if (style_of(window) & LBS_SORT) {
            // Searched with the listing's own order instead of compare_items, so that files,
            // directories and drives stay in groups. An unsorted list gets the entries appended,
            // already in that order.
            index = 0;
            while (index < (int)l.items.size() && compare_directory_entries(item.text, l.items[index].text) >= 0) ++index;
        }
        last = insert_at(window, l, index, std::move(item));
        // A full list ends the loop, and its error code becomes the result. Otherwise the result
        // is the index of the last insertion, or LB_ERR when there were no entries.
        if (last < 0) break;
    }
    return last;
}

}  // namespace controls::list_box
