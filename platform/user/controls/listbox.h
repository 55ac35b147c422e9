// The list box as the combo box uses it: its drop-down list is a list box that
// notifies the combo box and draws its items on behalf of the combo's parent.
#pragma once

#include "user/user.h"

namespace controls {

// Makes `list` the drop-down list of `combo`: notifications go to the combo box and
// owner-drawn items are measured and drawn by the combo's parent as ODT_COMBOBOX.
void listbox_attach_combo(HWND list, HWND combo);
HWND listbox_combo_of(HWND list);  // 0 for a plain list box
int listbox_item_at(HWND list, POINT client_point);  // -1 outside the items
// Selects `index` (-1: none), scrolls it into view; LBN_SELCHANGE when `notify`.
void listbox_select(HWND list, int index, bool notify);
int listbox_item_height(HWND list);
// Paints item `index` (-1: an empty field) into `r` of `dc` as the combo box field
// shows it: selected look when `selected`, owner-drawn items through the owner.
void listbox_paint_item(HWND list, HDC dc, int index, const RECT& r, bool selected, bool focused);

WNDPROC listbox_proc_for_combo();

}  // namespace controls
