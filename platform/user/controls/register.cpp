// Registration of the standard control classes (and the dialog class) as global
// classes of the system, once, the first time a window of an unknown class is made.
#include "user/controls/control_classes.h"

namespace {

struct StandardClass {
    const char* name;
    WNDPROC (*proc)();
    UINT style;
    LPCSTR cursor;
};

const StandardClass kStandardClasses[] = {
    {"BUTTON", controls::button_window_proc, CS_DBLCLKS, IDC_ARROW},
    {"STATIC", controls::static_window_proc, 0, IDC_ARROW},
    {"EDIT", controls::edit_window_proc, CS_DBLCLKS, IDC_IBEAM},
    {"LISTBOX", controls::listbox_window_proc, CS_DBLCLKS, IDC_ARROW},
    {"ComboLBox", controls::combo_list_window_proc, CS_DBLCLKS | CS_SAVEBITS, IDC_ARROW},
    {"COMBOBOX", controls::combobox_window_proc, CS_DBLCLKS, IDC_ARROW},
    {"SCROLLBAR", controls::scrollbar_window_proc, CS_DBLCLKS, IDC_ARROW},
};

}  // namespace

void platform_register_standard_controls() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    for (const StandardClass& c : kStandardClasses) {
        WNDCLASS wc{};
        wc.style = c.style | CS_GLOBALCLASS;
        wc.lpfnWndProc = c.proc();
        wc.hCursor = LoadCursor(0, c.cursor);
        wc.lpszClassName = c.name;
        RegisterClass(&wc);
    }
    dialogs::register_dialog_class();
}
