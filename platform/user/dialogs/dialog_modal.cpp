// Modal dialogs: the owner is disabled while the dialog's own loop runs; timers
// and the painting of other windows go on inside that loop.
#include "kernel/kernel.h"
#include "user/dialogs/dialog.h"

namespace dialogs {
namespace {

// Messages for windows other than the dialog and its children come back FALSE, so the loop can
// tell them apart.
BOOL dialog_filter(HWND modal, LPMSG msg) { return IsDialogMessage(modal, msg); }

int run_modal(HWND dialog) {
    auto d = dialog_of(dialog);
    if (!d) return -1;
    HWND owner = GetWindowWord(dialog, GWW_HWNDPARENT);
    // Remembers whether the owner was enabled, so that an owner someone else had already disabled
    // is not enabled at the end.
    bool disable_owner = owner && IsWindowEnabled(owner);
    if (disable_owner) EnableWindow(owner, FALSE);
    // The dialog procedure may call EndDialog while the dialog is being created; the window is
    // then never shown and the loop never starts.
    if (!d->ended) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        if (GetWindowLong(dialog, GWL_STYLE) & DS_SYSMODAL) SetSysModalWindow(dialog);
        platform_modal_loop(dialog, &d->ended, dialog_filter);
    }
    int result = d->result;
    // The owner must be enabled before the dialog is destroyed, because a disabled window can't
    // take over the activation and another program's window could come to the front.
    if (disable_owner && IsWindow(owner)) EnableWindow(owner, TRUE);
    // The window may already have been destroyed while the loop ran.
    if (IsWindow(dialog)) DestroyWindow(dialog);
    if (owner && IsWindow(owner)) SetActiveWindow(owner);
    return result;
}

// Returns -1 if the dialog can't be created; otherwise the value given to EndDialog.
int modal(HINSTANCE instance, std::span<const uint8_t> bytes, HWND owner, DLGPROC proc, LPARAM init) {
    HWND dialog = create_dialog(instance, bytes, owner, proc, init, true);
    if (!dialog) return -1;
    return run_modal(dialog);
}

}  // namespace
}  // namespace dialogs

using namespace dialogs;

int DialogBoxParam(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC proc, LPARAM init) {
    std::vector<uint8_t> bytes = named_template(instance, template_name);
    return modal(instance, bytes, owner, proc, init);
}

int DialogBox(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC proc) {
    return DialogBoxParam(instance, template_name, owner, proc, 0);
}

int DialogBoxIndirectParam(HINSTANCE instance, HGLOBAL template_block, HWND owner, DLGPROC proc, LPARAM init) {
    const uint8_t* bytes = static_cast<const uint8_t*>(GlobalLock(template_block));
    if (!bytes) return -1;
    // Works on a copy so that the global block can be unlocked at once and does not stay locked
    // for as long as the dialog is open.
    std::vector<uint8_t> copy(bytes, bytes + GlobalSize(template_block));
    GlobalUnlock(template_block);
    return modal(instance, copy, owner, proc, init);
}

int DialogBoxIndirect(HINSTANCE instance, HGLOBAL template_block, HWND owner, DLGPROC proc) {
    return DialogBoxIndirectParam(instance, template_block, owner, proc, 0);
}
