// Creating dialogs from templates: dialog units, the font, the items, WM_INITDIALOG.
#include <algorithm>
#include <climits>
#include <unordered_map>

#include "gdi/gdi.h"
#include "kernel/kernel.h"
#include "kernel/module.h"
#include "user/controls/controls.h"
#include "user/dialogs/dialog.h"
#include "user/dialogs/dialog_template.h"

namespace dialogs {
namespace {

std::unordered_map<HWND, std::shared_ptr<Dialog>>& table() {
    static std::unordered_map<HWND, std::shared_ptr<Dialog>> dialogs;
    return dialogs;
}

// Larger faces are no dialog font (and would take long to draw).
constexpr WORD kLargestPointSize = 144;

// The record of the dialog being created: its window binds it on WM_NCCREATE.
std::shared_ptr<Dialog> pending;

struct BaseUnits {
    int x, y;
};

// Average width of the letters and the height of the font, as dialog units use them.
BaseUnits base_units(HFONT font) {
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(dc, font);
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE size{};
    GetTextExtentPoint(dc, kLetters, 52, &size);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    BaseUnits units{(size.cx / 26 + 1) / 2, tm.tmHeight};
    if (units.x <= 0) units.x = 6;
    if (units.y <= 0) units.y = 13;
    return units;
}

HFONT template_font(const DialogTemplate& t, bool* owned) {
    *owned = false;
    if (!(t.style & DS_SETFONT) || t.face.empty()) return controls::system_font();
    LOGFONT lf{};
    lf.lfHeight = (int16_t)-((t.point_size * 96 + 36) / 72);
    lf.lfWeight = 400;
    lstrcpyn(lf.lfFaceName, t.face.c_str(), LF_FACESIZE);
    HFONT font = CreateFontIndirect(&lf);
    if (!font) return controls::system_font();
    *owned = true;
    return font;
}

bool fits(long value) { return value >= SHRT_MIN && value <= SHRT_MAX; }

// A rectangle in dialog units to pixels; false when it does not fit 16 bits.
bool map_units(const Dialog& d, int x, int y, int cx, int cy, RECT* out) {
    long left = (long)x * d.base_x / 4, top = (long)y * d.base_y / 8;
    long right = left + (long)cx * d.base_x / 4, bottom = top + (long)cy * d.base_y / 8;
    if (!fits(left) || !fits(top) || !fits(right) || !fits(bottom)) return false;
    *out = RECT{(int16_t)left, (int16_t)top, (int16_t)right, (int16_t)bottom};
    return true;
}

DWORD window_ex_style(DWORD style) { return (style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0; }

// Where the dialog's window goes: its top-left corner at the template position,
// relative to the owner's client area (the screen with DS_ABSALIGN or without an
// owner); the template's size is the size of its client area.
bool window_placement(const DialogTemplate& t, const Dialog& d, HWND owner, RECT* out) {
    RECT client;
    if (!map_units(d, t.x, t.y, t.cx, t.cy, &client)) return false;
    RECT frame = client;
    AdjustWindowRect(&frame, t.style, FALSE);
    OffsetRect(&frame, client.left - frame.left, client.top - frame.top);
    if (!(t.style & WS_CHILD) && owner && !(t.style & DS_ABSALIGN)) {
        POINT origin{0, 0};
        ClientToScreen(owner, &origin);
        OffsetRect(&frame, origin.x, origin.y);
    }
    *out = frame;
    return true;
}

HWND create_item(HWND dialog, const Dialog& d, const DialogItemTemplate& item, HINSTANCE instance) {
    RECT r;
    if (!map_units(d, item.x, item.y, item.cx, item.cy, &r)) return 0;
    const char* text = item.text_is_ordinal ? "" : item.text.c_str();
    const void* data = item.creation_data.empty() ? nullptr : item.creation_data.data();
    HWND control = CreateWindowEx(WS_EX_NOPARENTNOTIFY, item.class_name.c_str(), text,
                                  (item.style | WS_CHILD) & ~WS_POPUP, r.left, r.top, r.right - r.left,
                                  r.bottom - r.top, dialog, (HMENU)item.id, instance, const_cast<void*>(data));
    if (!control) return 0;
    // Template order is tab order: each item goes below the ones made before it.
    SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
    SendMessage(control, WM_SETFONT, d.font, 0);
    return control;
}

bool create_items(HWND dialog, const Dialog& d, const DialogTemplate& t, HINSTANCE instance) {
    for (const DialogItemTemplate& item : t.items) {
        if (!create_item(dialog, d, item, instance)) return false;
        if (!IsWindow(dialog)) return false;
    }
    return true;
}

// The frame may be thicker than AdjustWindowRect knew (a modal frame): grow the
// window until its client area has the template's size.
void fit_client_area(HWND dialog, const Dialog& d, const DialogTemplate& t) {
    RECT wanted, client, frame;
    if (!map_units(d, 0, 0, t.cx, t.cy, &wanted)) return;
    GetClientRect(dialog, &client);
    int dx = wanted.right - client.right, dy = wanted.bottom - client.bottom;
    if (dx == 0 && dy == 0) return;
    GetWindowRect(dialog, &frame);
    SetWindowPos(dialog, 0, 0, 0, frame.right - frame.left + dx, frame.bottom - frame.top + dy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

HWND create_window(const DialogTemplate& t, std::shared_ptr<Dialog> d, HWND owner, HINSTANCE instance) {
    RECT frame;
    if (!window_placement(t, *d, owner, &frame)) return 0;
    const char* cls = t.class_name.empty() ? kDialogClass : t.class_name.c_str();
    pending = d;
    HWND dialog = CreateWindowEx(window_ex_style(t.style), cls, t.caption.c_str(), t.style & ~WS_VISIBLE, frame.left,
                                 frame.top, frame.right - frame.left, frame.bottom - frame.top, owner, 0, instance,
                                 nullptr);
    pending.reset();
    if (!dialog) return 0;
    if (!dialog_of(dialog)) table()[dialog] = d;  // a class that never reached DefDlgProc
    fit_client_area(dialog, *d, t);
    return dialog;
}

// The template's default push button stays the default while focus visits others.
void remember_default_button(HWND dialog, Dialog& d) {
    for (HWND w = GetWindow(dialog, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (SendMessage(w, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) {
            d.default_id = (WORD)GetDlgCtrlID(w);
            d.default_id_set = true;
            return;
        }
}

void initialise(HWND dialog, const Dialog& d, LPARAM init) {
    HWND first = GetNextDlgTabItem(dialog, 0, FALSE);
    if (SendMessage(dialog, WM_INITDIALOG, first, init) && IsWindow(dialog) && first && IsWindow(first))
        focus_control(dialog, first);
}

}  // namespace

std::shared_ptr<Dialog> dialog_of(HWND window) {
    auto found = table().find(window);
    return found == table().end() ? nullptr : found->second;
}

// Called by DefDlgProc on WM_NCCREATE and WM_NCDESTROY.
void bind_pending_dialog(HWND window) {
    if (pending && !dialog_of(window)) table()[window] = pending;
}

void forget_dialog(HWND window) {
    auto d = dialog_of(window);
    if (!d) return;
    if (d->owns_font) DeleteObject(d->font);
    d->owns_font = false;
    d->ended = TRUE;  // a modal loop whose dialog was destroyed ends
    table().erase(window);
}

HWND create_dialog(HINSTANCE instance, std::span<const uint8_t> bytes, HWND owner, DLGPROC proc, LPARAM init,
                   bool modal) {
    platform_register_standard_controls();
    auto parsed = parse_dialog_template(bytes);
    if (!parsed || (owner && !IsWindow(owner))) return 0;
    const DialogTemplate& t = *parsed;
    if ((t.style & DS_SETFONT) && (t.point_size == 0 || t.point_size > kLargestPointSize)) return 0;
    auto d = std::make_shared<Dialog>();
    d->proc = proc;
    d->font = template_font(t, &d->owns_font);
    BaseUnits units = base_units(d->font);
    d->base_x = units.x;
    d->base_y = units.y;
    HWND dialog = create_window(t, d, owner, instance);
    if (!dialog) {
        if (d->owns_font) DeleteObject(d->font);
        return 0;
    }
    SetWindowLong(dialog, DWL_DLGPROC, platform_pointer_to_lparam((const void*)proc));
    if (t.style & DS_SETFONT) SendMessage(dialog, WM_SETFONT, d->font, 0);
    if (!IsWindow(dialog) || !create_items(dialog, *d, t, instance)) {
        if (IsWindow(dialog)) DestroyWindow(dialog);
        return 0;
    }
    remember_default_button(dialog, *d);
    initialise(dialog, *d, init);
    if (!IsWindow(dialog)) return 0;
    if ((t.style & WS_VISIBLE) && !modal && !d->ended) ShowWindow(dialog, SW_SHOWNORMAL);
    return dialog;
}

std::vector<uint8_t> named_template(HINSTANCE instance, LPCSTR name) {
    HRSRC found = FindResource(instance, name, RT_DIALOG);
    if (!found) return {};
    HGLOBAL loaded = LoadResource(instance, found);
    const uint8_t* bytes = static_cast<const uint8_t*>(LockResource(loaded));
    DWORD size = std::min<DWORD>(SizeofResource(instance, found), loaded ? GlobalSize(loaded) : 0);
    std::vector<uint8_t> copy;
    if (bytes) copy.assign(bytes, bytes + size);
    if (loaded) {
        UnlockResource(loaded);
        FreeResource(loaded);
    }
    return copy;
}

// A template given by address: when it lies in a global block, the block bounds it;
// otherwise it is read as a 16-bit segment would be, at most 64 KB.
std::span<const uint8_t> template_at(const void* address) {
    if (!address) return {};
    const uint8_t* start = static_cast<const uint8_t*>(address);
    if (HGLOBAL block = GlobalPtrHandle(address)) {
        const uint8_t* base = static_cast<const uint8_t*>(GlobalLock(block));
        DWORD size = GlobalSize(block);
        GlobalUnlock(block);
        if (base && start >= base && start < base + size) return {start, (size_t)(base + size - start)};
    }
    return {start, 0xFFFF};
}

}  // namespace dialogs

using namespace dialogs;

void MapDialogRect(HWND dialog, LPRECT rect) {
    auto d = dialog_of(dialog);
    if (!d || !rect) return;
    rect->left = (int16_t)((long)rect->left * d->base_x / 4);
    rect->right = (int16_t)((long)rect->right * d->base_x / 4);
    rect->top = (int16_t)((long)rect->top * d->base_y / 8);
    rect->bottom = (int16_t)((long)rect->bottom * d->base_y / 8);
}

DWORD GetDialogBaseUnits() {
    static BaseUnits units = base_units(controls::system_font());
    return MAKELONG(units.x, units.y);
}

HWND CreateDialogIndirectParam(HINSTANCE instance, const void* dialog_template, HWND owner, DLGPROC proc, LPARAM init) {
    return create_dialog(instance, template_at(dialog_template), owner, proc, init, false);
}

HWND CreateDialogIndirect(HINSTANCE instance, const void* dialog_template, HWND owner, DLGPROC proc) {
    return CreateDialogIndirectParam(instance, dialog_template, owner, proc, 0);
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC proc, LPARAM init) {
    return create_dialog(instance, named_template(instance, template_name), owner, proc, init, false);
}

HWND CreateDialog(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC proc) {
    return CreateDialogParam(instance, template_name, owner, proc, 0);
}
