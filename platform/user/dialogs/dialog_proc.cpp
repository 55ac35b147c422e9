// The dialog class and its default procedure: the dialog procedure first, then the
// dialog manager's own answers (colours, focus, default button, closing).
#include "user/controls/control_classes.h"
#include "user/controls/controls.h"
#include "user/dialogs/dialog.h"

namespace dialogs {
namespace {

// Messages whose answer is what the dialog procedure returns rather than DWL_MSGRESULT.
bool answers_directly(UINT message) {
    switch (message) {
    case WM_CTLCOLOR:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG: return true;
    default: return false;
    }
}

HBRUSH dialog_colours(HDC dc, int kind) {
    bool field = kind == CTLCOLOR_EDIT || kind == CTLCOLOR_LISTBOX;
    COLORREF background = field ? controls::colour::window : controls::colour::face;
    SetTextColor(dc, controls::colour::text);
    // The text background matches the returned brush, so text does not stand out in a box of
    // another colour.
    SetBkColor(dc, background);
    return controls::solid_brush(background);
}

LRESULT erase(HWND dialog, HDC dc) {
    // The dialog asks itself, which gives its dialog procedure the first chance to supply a brush;
    // without one the answer comes from dialog_colours.
    HBRUSH brush = (HBRUSH)SendMessage(dialog, WM_CTLCOLOR, dc, MAKELONG(dialog, CTLCOLOR_DLG));
    RECT r = controls::client_rect(dialog);
    FillRect(dc, &r, brush ? brush : controls::solid_brush(controls::colour::face));
    return 1;
}

HWND find_default_push_button(HWND dialog) {
    for (HWND w = GetWindow(dialog, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (SendMessage(w, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) return w;
    return 0;
}

// An id set through DM_SETDEFID wins over a button that merely has the default style. A result of
// 0 lacks DC_HASDEFID, and default_button_id then falls back to IDOK.
LRESULT get_default_id(HWND dialog, const Dialog& d) {
    if (d.default_id_set) return MAKELONG(d.default_id, DC_HASDEFID);
    HWND button = find_default_push_button(dialog);
    return button ? MAKELONG(controls::control_id(button), DC_HASDEFID) : 0;
}

void set_push_style(HWND button, UINT style) {
    if (!button) return;
    LRESULT code = SendMessage(button, WM_GETDLGCODE, 0, 0);
    // Only push buttons are restyled; the id may belong to some other kind of control, for which
    // the style value would mean something else.
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) SendMessage(button, BM_SETSTYLE, style, TRUE);
}

void set_default_id(HWND dialog, Dialog& d, WORD id) {
    // The old default must be looked up before the new id is stored, or its button would keep the
    // default look. Going from id 1 to id 5 makes control 1 plain and control 5 default.
    LRESULT old = get_default_id(dialog, d);
    if (HIWORD(old) == DC_HASDEFID) set_push_style(GetDlgItem(dialog, LOWORD(old)), BS_PUSHBUTTON);
    d.default_id = id;
    d.default_id_set = true;
    set_push_style(GetDlgItem(dialog, id), BS_DEFPUSHBUTTON);
}

void restore_focus(HWND dialog, Dialog& d) {
    // The remembered control may have been destroyed since, so it is used only while it is still a
    // child; otherwise the first tab stop is taken.
    HWND target = d.saved_focus && IsChild(dialog, d.saved_focus) ? d.saved_focus : GetNextDlgTabItem(dialog, 0, FALSE);
    if (target) SetFocus(target);
}

void next_control(HWND dialog, WPARAM wParam, LPARAM lParam) {
    // A nonzero low word of lParam means wParam is the window to focus. Otherwise wParam is a
    // direction: 0 for the next tab stop, nonzero for the previous one.
    HWND target = LOWORD(lParam) ? (HWND)wParam : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
    if (target) focus_control(dialog, target);
}

// Closing is turned into a Cancel command, and the window is not destroyed here. The command is
// posted, so its handler runs after WM_CLOSE has returned. A disabled Cancel button blocks closing
// with a beep.
void close(HWND dialog) {
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return;
    }
    PostMessage(dialog, WM_COMMAND, IDCANCEL, MAKELONG(cancel, BN_CLICKED));
}

LRESULT default_handling(HWND dialog, Dialog* d, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: return erase(dialog, (HDC)wParam);
    case WM_CTLCOLOR: return dialog_colours((HDC)wParam, HIWORD(lParam));
    case WM_CLOSE: close(dialog); return 0;
    case DM_GETDEFID: return d ? get_default_id(dialog, *d) : 0;
    case DM_SETDEFID:
        if (d) set_default_id(dialog, *d, wParam);
        return TRUE;
    case WM_NEXTDLGCTL: next_control(dialog, wParam, lParam); return 0;
    case WM_SETFOCUS:
        if (d) restore_focus(dialog, *d);
        return 0;
    case WM_ACTIVATE:
        if (!d) break;
        // Losing activation records which child had the focus; gaining it puts the focus back,
        // unless it is already inside the dialog.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(dialog, focus)) d->saved_focus = focus;
        } else if (!IsChild(dialog, GetFocus())) {
            restore_focus(dialog, *d);
        }
        return 0;
    case WM_GETFONT: return d ? d->font : 0;
    default: break;
    }
    return DefWindowProc(dialog, message, wParam, lParam);
}

}  // namespace

void register_dialog_class() {
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS | CS_SAVEBITS;
    wc.lpfnWndProc = DefDlgProc;
    // Reserves the extra window bytes in which slots such as DWL_MSGRESULT live.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = kDialogClass;
    RegisterClass(&wc);
}

}  // namespace dialogs

using namespace dialogs;

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Binding has to come before the lookup below, so that the dialog procedure is found from
    // WM_NCCREATE onwards.
    if (message == WM_NCCREATE) bind_pending_dialog(dialog);
    auto d = dialog_of(dialog);
    // This is the window's last message: the record is dropped and the dialog procedure does not
    // see it.
    if (message == WM_NCDESTROY) {
        forget_dialog(dialog);
        return DefWindowProc(dialog, message, wParam, lParam);
    }
    if (d && d->proc) {
        // Cleared before each call so that a handled message can't return the result left by an
        // earlier one.
        SetWindowLong(dialog, DWL_MSGRESULT, 0);
        BOOL handled = d->proc(dialog, message, wParam, lParam);
        // The procedure may have destroyed the window, and with it the extra bytes that hold the
        // result, so nothing more is read from it.
        if (!IsWindow(dialog)) return answers_directly(message) ? handled : 0;
        if (answers_directly(message)) {
            // For WM_INITDIALOG a FALSE is a real answer and is returned as it is. For the other
            // direct messages 0 means no answer, so a WM_CTLCOLOR left at 0 still gets the default
            // colours.
            if (handled || message == WM_INITDIALOG) return handled;
        } else if (handled) {
            return GetWindowLong(dialog, DWL_MSGRESULT);
        }
    }
    return default_handling(dialog, d.get(), message, wParam, lParam);
}

// Only records the result and raises the flag that run_modal hands to its loop. The window still
// exists when this returns; hiding or destroying it is left to the code that runs the dialog.
void EndDialog(HWND dialog, int result) {
    auto d = dialog_of(dialog);
    if (!d) return;
    d->result = result;
    d->ended = TRUE;
}
