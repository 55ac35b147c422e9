// The EDIT class: single- and multi-line text fields with caret, selection,
// the program's clipboard and the EN_ notifications.
#include <algorithm>
#include <cstring>

#include "kernel/kernel.h"
#include "user/controls/control_classes.h"
#include "user/controls/controls.h"
#include "user/controls/edit_model.h"
#include "user/controls/edit_view.h"

namespace controls {
namespace {

using namespace edit_view;

// Handlers receive an Edit&, but those that run on after a notification or focus change look the
// window up here again: a null result means it was destroyed meanwhile.
StateTable<Edit> edits;

// Turns style bits into the buffer's input filter. Single-line is the absence of ES_MULTILINE, so
// that flag is set when the bit is clear. Only create() calls this, so later style changes do not
// reach the filter.
unsigned filter_of(DWORD style) {
    unsigned f = kFilterNone;
    if (style & ES_UPPERCASE) f |= kFilterUpper;
    if (style & ES_LOWERCASE) f |= kFilterLower;
    if (style & ES_NUMBER) f |= kFilterDigits;
    if (!(style & ES_MULTILINE)) f |= kFilterSingleLine;
    return f;
}

// ---- Changes ---------------------------------------------------------------------------------

// After the text changed: layout, scroll, EN_UPDATE, repaint, EN_CHANGE.
void text_changed(HWND window, Edit& e, bool notify) {
    // Set before any notification, so a parent that asks EM_GETMODIFY from EN_UPDATE or EN_CHANGE
    // sees the change. The layout has to be rebuilt before scrolling, because the caret's line is
    // found through `lines`.
    e.modified = true;
    relayout(window, e);
    scroll_to_caret(window, e);
    if (notify) notify_parent(window, EN_UPDATE);
    // The parent may have destroyed the window while handling EN_UPDATE.
    if (!IsWindow(window)) return;
    InvalidateRect(window, nullptr, FALSE);
    // Paints at once, so the new text is already on screen when the parent receives EN_CHANGE.
    UpdateWindow(window);
    place_caret(window, e);
    if (notify) notify_parent(window, EN_CHANGE);
}

void selection_changed(HWND window, Edit& e) {
    scroll_to_caret(window, e);
    InvalidateRect(window, nullptr, FALSE);
    place_caret(window, e);
}

void insert_text(HWND window, Edit& e, const std::string& text) {
    if (e.read_only) return;
    // Typing, pasting and EM_REPLACESEL all come through here. When the buffer reports that the
    // text did not go in completely, EN_MAXTEXT follows the usual EN_UPDATE and EN_CHANGE,
    // provided the window survived them.
    bool complete = e.buffer.replace_selection(text);
    text_changed(window, e, true);
    if (!complete && IsWindow(window)) {
        MessageBeep(0);
        notify_parent(window, EN_MAXTEXT);
    }
}

void erase(HWND window, Edit& e, bool forward) {
    if (e.read_only) return;
    // Comparing the text before and after keeps a key press that removes nothing, such as
    // Backspace at the start, from setting `modified` or notifying the parent.
    std::string before = e.buffer.text();
    if (forward)
        e.buffer.delete_forward();
    else
        e.buffer.delete_backward();
    if (e.buffer.text() != before) text_changed(window, e, true);
}

// ---- Clipboard ---------------------------------------------------------------------------------

void copy_selection(HWND window, const Edit& e) {
    // Password fields never put their text on the clipboard.
    if (!e.buffer.has_selection() || is_password(window)) return;
    std::string text = e.buffer.selected_text();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (DWORD)text.size() + 1);
    if (!block) return;
    char* p = static_cast<char*>(GlobalLock(block));
    std::memcpy(p, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    // The block is ours only until SetClipboardData accepts it; from then on the clipboard owns it
    // and it must not be freed here. That is why only the path where the clipboard cannot be
    // opened frees it.
    if (!OpenClipboard(window)) {
        GlobalFree(block);
        return;
    }
    EmptyClipboard();
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

void paste(HWND window, Edit& e) {
    if (!OpenClipboard(window)) return;
    std::string text;
    if (HANDLE block = GetClipboardData(CF_TEXT)) {
        const char* p = static_cast<const char*>(GlobalLock(block));
        // The length is bounded by the block's size, since another writer may have left out the
        // terminator. The text is copied out because the block belongs to the clipboard and is not
        // ours to keep after closing.
        if (p) text.assign(p, strnlen(p, GlobalSize(block)));
        GlobalUnlock(block);
    }
    // Closed before inserting, because insert_text notifies the parent, whose handler may want to
    // open the clipboard itself.
    CloseClipboard();
    if (!text.empty()) insert_text(window, e, text);
}

void cut(HWND window, Edit& e) {
    // Tested before the clipboard is touched, so a refused cut leaves its contents alone. The copy
    // must precede the erase, which removes the selection.
    if (e.read_only || !e.buffer.has_selection()) return;
    copy_selection(window, e);
    erase(window, e, true);
}

// ---- Keyboard ------------------------------------------------------------------------------------

bool key_down(int vk) { return GetKeyState(vk) & 0x8000; }

int vertical_target(HWND window, const Edit& e, int lines_moved) {
    int index = line_of_offset(e.lines, e.buffer.caret());
    int target = std::clamp(index + lines_moved, 0, (int)e.lines.size() - 1);
    if (target == index) return lines_moved < 0 ? e.lines[index].start : e.lines[index].start + e.lines[index].length;
    Measurer m(e.font);
    std::string shown = shown_text(window, e);
    POINT p = caret_point(window, e, m);
    const EditLine& line = e.lines[target];
    // caret_point gives window coordinates, while offset_at_x wants a distance from the start of
    // the line, so the target line's own left edge is subtracted.
    return offset_at_x(shown, line, p.x - line_x(window, e, line, m), m.function());
}

// Where a movement key takes the caret, or -1 for keys that do not move it.
int movement_target(HWND window, const Edit& e, UINT vk) {
    const EditBuffer& b = e.buffer;
    bool ctrl = key_down(VK_CONTROL);
    const EditLine& line = e.lines[line_of_offset(e.lines, b.caret())];
    switch (vk) {
    case VK_LEFT: return ctrl ? b.word_start(b.caret()) : b.step_left(b.caret());
    case VK_RIGHT: return ctrl ? b.word_end(b.caret()) : b.step_right(b.caret());
    case VK_HOME: return ctrl ? 0 : line.start;
    case VK_END: return ctrl ? (int)b.text().size() : line.start + line.length;
    // In a single-line field Up and Down act as Left and Right, and the page keys below return -1,
    // so they do nothing.
    case VK_UP: return is_multiline(window) ? vertical_target(window, e, -1) : b.step_left(b.caret());
    case VK_DOWN: return is_multiline(window) ? vertical_target(window, e, 1) : b.step_right(b.caret());
    case VK_PRIOR: return is_multiline(window) ? vertical_target(window, e, -visible_lines(window, e)) : -1;
    case VK_NEXT: return is_multiline(window) ? vertical_target(window, e, visible_lines(window, e)) : -1;
    default: return -1;
    }
}

void on_key_down(HWND window, Edit& e, UINT vk) {
    int target = movement_target(window, e, vk);
    if (target >= 0) {
        bool shift = key_down(VK_SHIFT);
        // Without Shift, Left and Right first collapse a selection onto its edge.
        if (!shift && e.buffer.has_selection() && (vk == VK_LEFT || vk == VK_RIGHT))
            target = vk == VK_LEFT ? e.buffer.selection_start() : e.buffer.selection_end();
        // With Shift the selection's other end stays put and the selection grows or shrinks;
        // without it the caret simply moves.
        e.buffer.move_caret(target, shift);
        selection_changed(window, e);
        return;
    }
    // The older clipboard keys: Shift+Delete cuts, Ctrl+Insert copies, Shift+Insert pastes. Their
    // letter counterparts arrive as control characters in on_char.
    if (vk == VK_DELETE) {
        if (key_down(VK_SHIFT))
            cut(window, e);
        else
            erase(window, e, true);
    } else if (vk == VK_INSERT) {
        if (key_down(VK_CONTROL)) copy_selection(window, e);
        if (key_down(VK_SHIFT)) paste(window, e);
    }
}

void on_char(HWND window, Edit& e, char c) {
    // Control characters are letter positions in the alphabet: Ctrl+C is 3, Ctrl+V 22, Ctrl+X 24
    // and Ctrl+Z 26; 8 is Backspace. The cast matters because a plain char may be signed, and
    // accented letters above 127 would then fail the `>= 32` test.
    switch ((unsigned char)c) {
    case 8: erase(window, e, false); return;
    case 3: copy_selection(window, e); return;
    case 22: paste(window, e); return;
    case 24: cut(window, e); return;
    case 26:
        if (!e.read_only && e.buffer.can_undo()) {
            e.buffer.undo();
            text_changed(window, e, true);
        }
        return;
    case '\r':
        // Enter is stored as the pair "\r\n". A single-line field ignores it, as it does Tab.
        if (is_multiline(window)) insert_text(window, e, "\r\n");
        return;
    case '\t':
        if (is_multiline(window)) insert_text(window, e, "\t");
        return;
    default:
        if ((unsigned char)c >= 32) insert_text(window, e, std::string(1, c));
    }
}

// ---- Mouse ---------------------------------------------------------------------------------------

int offset_at_point(HWND window, const Edit& e, POINT p) {
    int index = is_multiline(window) ? e.top_line + p.y / std::max(1, e.line_height) : 0;
    index = std::clamp(index, 0, (int)e.lines.size() - 1);
    Measurer m(e.font);
    const EditLine& line = e.lines[index];
    return offset_at_x(shown_text(window, e), line, p.x - line_x(window, e, line, m), m.function());
}

void on_button_down(HWND window, Edit& e, LPARAM lParam) {
    if (GetFocus() != window) SetFocus(window);
    // SetFocus runs on_set_focus, which notifies the parent; if that destroyed the window, no
    // capture or drag may start.
    auto still = edits.get(window);
    if (!still) return;
    SetCapture(window);
    e.dragging = true;
    e.buffer.move_caret(offset_at_point(window, e, MAKEPOINT(lParam)), key_down(VK_SHIFT));
    selection_changed(window, e);
}

void on_mouse_move(HWND window, Edit& e, LPARAM lParam) {
    if (!e.dragging) return;
    // The anchor stays where the button went down, because the caret is always moved here with the
    // selection extended.
    e.buffer.move_caret(offset_at_point(window, e, MAKEPOINT(lParam)), true);
    selection_changed(window, e);
}

void on_double_click(HWND window, Edit& e, LPARAM lParam) {
    int start, end;
    e.buffer.word_around(offset_at_point(window, e, MAKEPOINT(lParam)), &start, &end);
    e.buffer.set_selection(start, end);
    selection_changed(window, e);
}

// Reached from button up, WM_CANCELMODE and loss of focus, so it must tolerate being called with
// no drag in progress. Capture is released only if this window still holds it.
void end_drag(HWND window, Edit& e) {
    if (!e.dragging) return;
    e.dragging = false;
    if (GetCapture() == window) ReleaseCapture();
}

// ---- Focus --------------------------------------------------------------------------------------

void on_set_focus(HWND window, Edit& e) {
    e.focused = true;
    // The caret is one pixel wide and as high as a line. A new caret starts hidden, so it is
    // placed first and then shown.
    CreateCaret(window, 0, 1, e.line_height);
    place_caret(window, e);
    ShowCaret(window);
    InvalidateRect(window, nullptr, FALSE);
    notify_parent(window, EN_SETFOCUS);
}

void on_kill_focus(HWND window, Edit& e) {
    e.focused = false;
    end_drag(window, e);
    DestroyCaret();
    InvalidateRect(window, nullptr, FALSE);
    // Sent last, since the parent may destroy the window while handling it.
    notify_parent(window, EN_KILLFOCUS);
}

// ---- Messages -----------------------------------------------------------------------------------

void set_text(HWND window, Edit& e, const char* text, bool notify) {
    e.buffer.set_text(text);
    e.scroll_x = 0;
    e.top_line = 0;
    text_changed(window, e, notify);
    // text_changed marks the text as modified, but text set by the program does not count as an
    // edit, so the flag is cleared afterwards.
    if (auto still = edits.get(window)) still->modified = false;
}

LRESULT get_line(const Edit& e, WPARAM line, LPARAM buffer) {
    char* out = static_cast<char*>(platform_lparam_to_pointer(buffer));
    if (!out || line >= e.lines.size()) return 0;
    // Has to be read before the copy overwrites it. The low byte comes first: bytes 0x2C 0x01 mean
    // 300. The BYTE casts prevent sign extension, and no terminator is added, so the caller must
    // use the returned count.
    WORD size = (WORD)((BYTE)out[0] | ((BYTE)out[1] << 8));  // the first word holds the room
    const EditLine& l = e.lines[line];
    int n = std::min<int>(l.length, size);
    std::memcpy(out, e.buffer.text().data() + l.start, n);
    return n;
}

LRESULT line_index(HWND window, const Edit& e, WPARAM line) {
    // A line number of -1 means the caret's line. It is compared as 16 bits, so 0xFFFF counts as
    // -1 too. A number past the last line gives -1.
    int index = (int16_t)line == -1 ? line_of_offset(e.lines, e.buffer.caret()) : (int)line;
    return index < (int)e.lines.size() ? e.lines[index].start : -1;
}

// The argument is a character offset within the text, not a line number.
LRESULT line_length(const Edit& e, WPARAM offset) {
    if ((int16_t)offset == -1) {
        // Characters on the lines of the selection that are not selected.
        const EditLine& first = e.lines[line_of_offset(e.lines, e.buffer.selection_start())];
        const EditLine& last = e.lines[line_of_offset(e.lines, e.buffer.selection_end())];
        // On a line starting at 10 with length 8, a selection from 12 to 15 leaves 2 characters
        // before it and 18 - 15 = 3 after it, so the result is 5.
        return (e.buffer.selection_start() - first.start) + (last.start + last.length - e.buffer.selection_end());
    }
    return e.lines[line_of_offset(e.lines, offset)].length;
}

void line_scroll(HWND window, Edit& e, LPARAM lParam) {
    // Both halves are signed, so negative values scroll back. Columns become pixels through the
    // average character width: 3 columns of 6 pixels move the view by 18. Only the view moves; the
    // caret keeps its offset in the text.
    int lines = (int16_t)LOWORD(lParam);
    int columns = (int16_t)HIWORD(lParam);
    if (is_multiline(window)) e.top_line = std::clamp(e.top_line + lines, 0, std::max(0, (int)e.lines.size() - 1));
    e.scroll_x = std::max(0, e.scroll_x + columns * measure_font(e.font).average_width);
    InvalidateRect(window, nullptr, FALSE);
    place_caret(window, e);
}

LRESULT dialog_code(HWND window) {
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    // Without this flag the dialog manager keeps Enter for the default button and Tab for moving
    // the focus.
    if (is_multiline(window) && (style_of(window) & ES_WANTRETURN)) code |= DLGC_WANTALLKEYS;
    return code;
}

void create(HWND window, Edit& e, LPARAM lParam) {
    DWORD style = style_of(window);
    // The filter is in place before the first text is set. Going straight to the buffer, rather
    // than through set_text, creates the control without notifications and without marking it
    // modified.
    e.buffer.set_filter(filter_of(style));
    e.read_only = style & ES_READONLY;
    auto* cs = static_cast<CREATESTRUCT*>(platform_lparam_to_pointer(lParam));
    e.buffer.set_text(cs && cs->lpszName ? cs->lpszName : "");
    relayout(window, e);
}

LRESULT edit_messages(HWND window, Edit& e, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case EM_GETSEL: return MAKELONG(e.buffer.selection_start(), e.buffer.selection_end());
    case EM_SETSEL:
        // Start and end are packed in lParam as signed 16-bit values, so an end of -1 reaches the
        // buffer as -1 and not as 65535.
        e.buffer.set_selection((int16_t)LOWORD(lParam), (int16_t)HIWORD(lParam));
        selection_changed(window, e);
        return 0;
    case EM_REPLACESEL: insert_text(window, e, text_from_lparam(lParam)); return 0;
    // A limit of 0 selects the largest 16-bit value, 65535.
    case EM_LIMITTEXT: e.buffer.set_limit(wParam ? wParam : 0xFFFF); return 0;
    case EM_GETMODIFY: return e.modified;
    case EM_SETMODIFY: e.modified = wParam != 0; return 0;
    case EM_GETLINECOUNT: return (LRESULT)e.lines.size();
    case EM_LINEINDEX: return line_index(window, e, wParam);
    case EM_LINELENGTH: return line_length(e, wParam);
    case EM_LINEFROMCHAR:
        return line_of_offset(e.lines, (int16_t)wParam == -1 ? e.buffer.selection_start() : (int)wParam);
    case EM_GETLINE: return get_line(e, wParam, lParam);
    case EM_GETFIRSTVISIBLELINE: return e.top_line;
    case EM_LINESCROLL: line_scroll(window, e, lParam); return TRUE;
    case EM_CANUNDO: return e.buffer.can_undo();
    case EM_UNDO:
        if (!e.buffer.can_undo()) return FALSE;
        e.buffer.undo();
        text_changed(window, e, true);
        return TRUE;
    case EM_EMPTYUNDOBUFFER: e.buffer.forget_undo(); return 0;
    case EM_SETREADONLY: e.read_only = wParam != 0; return TRUE;
    case EM_SETPASSWORDCHAR:
        e.password_char = wParam ? (char)wParam : '*';
        relayout(window, e);
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case EM_GETRECT: {
        if (RECT* r = static_cast<RECT*>(platform_lparam_to_pointer(lParam))) *r = client_rect(window);
        return 0;
    }
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

LRESULT window_messages(HWND window, Edit& e, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: create(window, e, lParam); return 0;
    case WM_SIZE:
        relayout(window, e);
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    // Claims the background is already erased, which avoids a flash before each repaint; paint
    // therefore has to cover the whole client area.
    case WM_ERASEBKGND: return 1;
    case WM_VSCROLL:
        on_vscroll(window, e, wParam, lParam);
        place_caret(window, e);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        // Drawing under a visible caret would leave traces of it. Hide and show calls are counted,
        // so they must stay paired; both test `focused`, which paint must not change.
        if (e.focused) HideCaret(window);
        paint(window, dc, e);
        if (e.focused) ShowCaret(window);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_GETDLGCODE: return dialog_code(window);
    case WM_SETTEXT: set_text(window, e, text_from_lparam(lParam), true); return TRUE;
    case WM_GETTEXT: return copy_text_to_lparam(e.buffer.text(), wParam, lParam);
    case WM_GETTEXTLENGTH: return (LRESULT)e.buffer.text().size();
    case WM_SETFONT:
        e.font = wParam;
        relayout(window, e);
        // The caret's height comes from the font, so a focused field needs a new one, created
        // after relayout has updated line_height.
        if (e.focused) {
            CreateCaret(window, 0, 1, e.line_height);
            place_caret(window, e);
            ShowCaret(window);
        }
        if (LOWORD(lParam)) InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_GETFONT: return e.font;
    case WM_ENABLE: InvalidateRect(window, nullptr, FALSE); return 0;
    case WM_SETFOCUS: on_set_focus(window, e); return 0;
    case WM_KILLFOCUS: on_kill_focus(window, e); return 0;
    case WM_KEYDOWN: on_key_down(window, e, wParam); return 0;
    case WM_CHAR: on_char(window, e, (char)wParam); return 0;
    case WM_LBUTTONDOWN: on_button_down(window, e, lParam); return 0;
    case WM_LBUTTONDBLCLK: on_double_click(window, e, lParam); return 0;
    case WM_MOUSEMOVE: on_mouse_move(window, e, lParam); return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE: end_drag(window, e); return 0;
    case WM_CUT: cut(window, e); return 0;
    case WM_COPY: copy_selection(window, e); return 0;
    case WM_PASTE: paste(window, e); return 0;
    case WM_CLEAR: erase(window, e, true); return 0;
    case WM_UNDO: return edit_messages(window, e, EM_UNDO, 0, 0);
    default: return edit_messages(window, e, message, wParam, lParam);
    }
}

LRESULT CALLBACK edit_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCDESTROY) {
        // Uses get rather than ensure, so a window without a record does not gain one as it goes
        // away.
        if (auto e = edits.get(window); e && e->focused) DestroyCaret();
        edits.forget(window);
        return DefWindowProc(window, message, wParam, lParam);
    }
    auto e = edits.ensure(window);
    // Handlers index `lines` without checking, so the first message after WM_NCCREATE builds a
    // layout, even if it arrives before WM_CREATE.
    if (e->lines.empty() && message != WM_NCCREATE) relayout(window, *e);
    return window_messages(window, *e, message, wParam, lParam);
}

}  // namespace

WNDPROC edit_window_proc() { return edit_proc; }

}  // namespace controls
