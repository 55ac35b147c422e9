// The window procedures of the standard control classes, for their registration.
#pragma once

#include "user/user.h"

namespace controls {
WNDPROC button_window_proc();
WNDPROC static_window_proc();
WNDPROC edit_window_proc();
WNDPROC listbox_window_proc();
WNDPROC combo_list_window_proc();  // the drop-down list of a combo box
WNDPROC combobox_window_proc();
WNDPROC scrollbar_window_proc();
}  // namespace controls

namespace dialogs {
void register_dialog_class();
}
