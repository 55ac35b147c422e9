// The dialog manager's record of each dialog and the steps its parts share.
// Internal to the platform.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "user/user.h"

namespace dialogs {

inline constexpr const char* kDialogClass = "#32770";

struct Dialog {
    DLGPROC proc = nullptr;
    HFONT font = 0;
    bool owns_font = false;
    int base_x = 6;   // horizontal base unit: pixels per 4 dialog units
    int base_y = 13;  // vertical base unit: pixels per 8 dialog units
    WORD default_id = 0;
    bool default_id_set = false;
    HWND saved_focus = 0;
    BOOL ended = FALSE;
    int result = 0;
};

std::shared_ptr<Dialog> dialog_of(HWND window);

// Builds the dialog of a template: the window, its font, its items and WM_INITDIALOG.
// The window stays hidden when `modal` (the modal loop shows it). 0 on failure.
HWND create_dialog(HINSTANCE instance, std::span<const uint8_t> bytes, HWND owner, DLGPROC proc, LPARAM init,
                   bool modal);
// Bytes of a template given by name (through the module's resources) or by address.
std::vector<uint8_t> named_template(HINSTANCE instance, LPCSTR name);
std::span<const uint8_t> template_at(const void* address);

// DefDlgProc's share of the record's life: bound on WM_NCCREATE, dropped on WM_NCDESTROY.
void bind_pending_dialog(HWND window);
void forget_dialog(HWND window);

// Moves the focus to a control of the dialog; an edit field gets all its text selected.
void focus_control(HWND dialog, HWND control);
// The id Enter presses: DM_GETDEFID's answer, or IDOK.
WORD default_button_id(HWND dialog);

}  // namespace dialogs
