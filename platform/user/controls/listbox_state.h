// The list box's record and its items: adding, sorting, finding and removing them,
// the selection and scrolling, and what the owner of owner-drawn items hears.
// Internal to the LISTBOX class (and the combo box's drop-down list).
#pragma once

#include <string>
#include <vector>

#include "user/controls/controls.h"

namespace controls::list_box {

inline constexpr DWORD kTypeAheadMs = 1000;

struct Item {
    std::string text;
    DWORD data = 0;
};

struct ListBox {
    std::vector<Item> items;
    int selection = -1;
    int top = 0;
    int item_height = 0;
    HFONT font = 0;
    bool focused = false;
    bool tracking = false;
    int selection_at_press = -1;
    bool redraw = true;
    HWND combo = 0;  // set for the drop-down list of a combo box
    bool wants_scroll_bar = false;  // created with WS_VSCROLL: shown while items are hidden
    std::string typed;
    DWORD typed_at = 0;
};

inline bool owner_drawn(HWND window) { return style_of(window) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE); }
inline bool has_strings(HWND window) { return !owner_drawn(window) || (style_of(window) & LBS_HASSTRINGS); }
// Who hears about the list: the combo box for a drop-down list, else the parent.
inline HWND notify_window(HWND window, const ListBox& l) { return l.combo ? l.combo : GetParent(window); }
inline HWND owner_window(HWND window, const ListBox& l) { return l.combo ? GetParent(l.combo) : GetParent(window); }
inline UINT owner_type(const ListBox& l) { return l.combo ? ODT_COMBOBOX : ODT_LISTBOX; }
inline HWND item_window(HWND window, const ListBox& l) { return l.combo ? l.combo : window; }

int max_top(HWND window, const ListBox& l);  // the highest top index
void notify(HWND window, const ListBox& l, WORD code);
int visible_count(HWND window, const ListBox& l);
void update_scroll_bar(HWND window, const ListBox& l);
void repaint(HWND window, const ListBox& l);
void set_top(HWND window, ListBox& l, int top);
void scroll_into_view(HWND window, ListBox& l, int index);
void select(HWND window, ListBox& l, int index, bool notify_change);
void measure_items(HWND window, ListBox& l);
void draw_owner_item(HWND window, const ListBox& l, HDC dc, int index, const RECT& r, UINT state);
void delete_item_notice(HWND window, const ListBox& l, int index);
int compare_items(HWND window, const ListBox& l, const Item& a, int index_b);
Item item_from(HWND window, LPARAM lParam);
int insert_at(HWND window, ListBox& l, int index, Item item);
int add_item(HWND window, ListBox& l, LPARAM lParam);
int delete_item(HWND window, ListBox& l, int index);
void reset(HWND window, ListBox& l);
bool item_matches(HWND window, const Item& item, const char* text, bool exact);
int find_item(HWND window, const ListBox& l, int start, LPARAM lParam, bool exact);
LRESULT get_text(HWND window, const ListBox& l, int index, LPARAM buffer);
LRESULT dir(HWND window, ListBox& l, WPARAM attributes, LPARAM request);

}  // namespace controls::list_box
