// The BUTTON class: push buttons, check boxes, radio buttons, group boxes and
// owner-drawn buttons.
#include "kernel/kernel.h"
#include "user/controls/control_classes.h"
#include "user/controls/controls.h"

namespace controls {
namespace {

// Implements the button window procedure, with the kind of button read from the style bits and the
// rest of the state kept per window in a table. Mouse and keyboard presses change the pushed flag
// first, and a completed press ends in button_click, which updates automatic check marks and then
// notifies the parent. Presses that are cancelled skip button_click. State changes mostly just
// invalidate the window, and the drawing happens later in WM_PAINT.
struct Button {
    UINT check = BST_UNCHECKED;
    bool pushed = false;    // drawn held down
    bool tracking = false;  // the left button went down on it and is held
    bool focused = false;
    HFONT font = 0;
};

StateTable<Button> buttons;

// The low four bits of the style are a number naming the kind, not separate flags, so they are
// compared as a whole.
UINT kind_of(HWND window) { return (UINT)(style_of(window) & 0x0F); }

bool is_push(UINT kind) { return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON; }
bool is_radio(UINT kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }
bool is_check(UINT kind) {
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}
bool takes_clicks(UINT kind) { return kind != BS_GROUPBOX; }

void redraw(HWND window) { InvalidateRect(window, nullptr, FALSE); }

// ---- Painting ----------------------------------------------------------------------

UINT owner_draw_state(HWND window, const Button& b) {
    UINT state = 0;
    if (b.pushed) state |= ODS_SELECTED;
    if (b.focused) state |= ODS_FOCUS;
    if (!IsWindowEnabled(window)) state |= ODS_DISABLED;
    if (b.check) state |= ODS_CHECKED;
    return state;
}

void paint_owner_drawn(HWND window, HDC dc, const Button& b) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = control_id(window);
    dis.itemID = 0;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = owner_draw_state(window, b);
    dis.hwndItem = window;
    dis.hDC = dc;
    dis.rcItem = client_rect(window);
    HWND parent = GetParent(window);
    // The structure lives on this stack frame, so its address is good only until SendMessage
    // returns.
    if (parent) SendMessage(parent, WM_DRAWITEM, dis.CtlID, platform_pointer_to_lparam(&dis));
}

void paint_push(HWND window, HDC dc, const Button& b, UINT kind) {
    RECT r = client_rect(window);
    fill(dc, r, colour::face);
    bool is_default = kind == BS_DEFPUSHBUTTON;
    if (is_default) {
        FrameRect(dc, &r, solid_brush(colour::dark));
        // The dark frame takes the outer pixel, so the raised edge and the focus rectangle move in
        // by one.
        InflateRect(&r, -1, -1);
    }
    draw_edge(dc, r, b.pushed ? Edge::Pushed : Edge::Raised);
    RECT text = r;
    // The caption shifts by a pixel with the press, while the edge and focus rectangle stay put.
    if (b.pushed) OffsetRect(&text, 1, 1);
    draw_text(dc, window_text(window), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE, IsWindowEnabled(window));
    if (b.focused) {
        RECT focus = r;
        InflateRect(&focus, -3, -3);
        draw_focus_rect(dc, focus);
    }
}

// Check boxes and radio buttons: the box at the left (or right with BS_LEFTTEXT),
// the text beside it, the focus rectangle around the text.
void paint_check_or_radio(HWND window, HDC dc, const Button& b, UINT kind, HBRUSH background) {
    RECT r = client_rect(window);
    FillRect(dc, &r, background);
    bool enabled = IsWindowEnabled(window);
    bool left_text = style_of(window) & BS_LEFTTEXT;
    int box_size = is_radio(kind) ? 12 : 13;
    int box_x = left_text ? r.right - box_size : r.left;
    // Centres the box: in a client area 20 high, a radio button of 12 starts at (20 - 12) / 2 = 4.
    int box_y = r.top + (r.bottom - r.top - box_size) / 2;
    if (is_radio(kind))
        draw_radio(dc, box_x, box_y, b.check != 0, b.pushed, enabled);
    else
        draw_check_box(dc, box_x, box_y, b.check, b.pushed, enabled);
    RECT text = r;
    if (left_text)
        text.right = (int16_t)(box_x - 4);
    else
        text.left = (int16_t)(box_x + box_size + 4);
    std::string caption = window_text(window);
    draw_text(dc, caption, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE, enabled);
    if (b.focused && !caption.empty()) {
        RECT measured = text;
        // DT_CALCRECT draws nothing and just sizes the rectangle, so the focus frame can hug the
        // text instead of filling the row.
        DrawText(dc, caption.c_str(), (int)caption.size(), &measured, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
        int height = measured.bottom - measured.top;
        // One pixel of room on each side. For text 12 high in an area 20 high, the top is (20 -
        // 12) / 2 - 1 = 3 and the bottom 3 + 12 + 2 = 17.
        RECT focus{(int16_t)(text.left - 1), (int16_t)(r.top + (r.bottom - r.top - height) / 2 - 1),
                   (int16_t)(measured.right + 1), 0};
        focus.bottom = (int16_t)(focus.top + height + 2);
        draw_focus_rect(dc, focus);
    }
}

// A group box draws only its frame and label: the controls it groups lie under it.
void paint_group_box(HWND window, HDC dc, HBRUSH background) {
    RECT r = client_rect(window);
    std::string caption = window_text(window);
    FontMetrics m = measure_font(font_or_system(buttons.get(window) ? buttons.get(window)->font : 0));
    RECT frame = r;
    // The top line runs through the middle of the label: with a font 16 high it lies 8 pixels
    // down.
    frame.top = (int16_t)(r.top + m.height / 2);
    draw_edge(dc, frame, Edge::Etched);
    if (caption.empty()) return;
    RECT label{(int16_t)(r.left + 8), r.top, r.right, (int16_t)(r.top + m.height)};
    RECT measured = label;
    DrawText(dc, caption.c_str(), (int)caption.size(), &measured, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    RECT gap{(int16_t)(label.left - 2), label.top, (int16_t)(measured.right + 2), label.bottom};
    // Clears the frame line behind the label, with 2 pixels to spare at either end. This has to
    // come after the frame and before the text.
    FillRect(dc, &gap, background);
    draw_text(dc, caption, label, DT_LEFT | DT_SINGLELINE, IsWindowEnabled(window));
}

void paint(HWND window, HDC dc, const Button& b) {
    UINT kind = kind_of(window);
    // The parent draws the whole item, so no font is selected and no colours are asked for.
    if (kind == BS_OWNERDRAW) return paint_owner_drawn(window, dc, b);
    HGDIOBJ old_font = SelectObject(dc, font_or_system(b.font));
    HBRUSH background = control_colours(window, dc, CTLCOLOR_BTN);
    if (is_push(kind))
        paint_push(window, dc, b, kind);
    else if (kind == BS_GROUPBOX)
        paint_group_box(window, dc, background);
    else
        paint_check_or_radio(window, dc, b, kind, background);
    // Put the old font back, so the device context does not leave here with the button's font
    // selected.
    SelectObject(dc, old_font);
}

// ---- Behaviour ------------------------------------------------------------------------

// The radio buttons of the button's group: siblings from the nearest WS_GROUP item
// at or before it up to the next WS_GROUP item.
void uncheck_group_siblings(HWND button) {
    HWND parent = GetParent(button);
    HWND first = button;
    while (!(style_of(first) & WS_GROUP)) {
        HWND previous = GetWindow(first, GW_HWNDPREV);
        // Without a WS_GROUP item before it, the group starts at the first sibling.
        if (!previous) break;
        first = previous;
    }
    for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT)) {
        // The starting item may carry WS_GROUP itself; the next one that does belongs to another
        // group.
        if (w != first && (style_of(w) & WS_GROUP)) break;
        // BM_SETCHECK changes the mark without a BN_CLICKED, so the parent hears just of the
        // button that was clicked.
        if (w != button && GetParent(w) == parent && is_radio_button(w)) SendMessage(w, BM_SETCHECK, 0, 0);
    }
}

void set_pushed(HWND window, Button& b, bool pushed) {
    // Mouse moves call this constantly during a press; returning early avoids a repaint for each
    // of them.
    if (b.pushed == pushed) return;
    b.pushed = pushed;
    redraw(window);
}

void start_tracking(HWND window, Button& b) {
    // With the capture, moves and the release arrive here even when the mouse has left the button.
    SetCapture(window);
    if (GetFocus() != window) SetFocus(window);
    b.tracking = true;
    set_pushed(window, b, true);
}

// A release counts as a click if it falls inside the client area; outside, the button just comes
// up.
void end_tracking(HWND window, LPARAM lParam) {
    auto b = buttons.get(window);
    if (!b || !b->tracking) return;
    b->tracking = false;
    ReleaseCapture();
    POINT p = MAKEPOINT(lParam);
    RECT r = client_rect(window);
    bool inside = PtInRect(&r, p);
    // Pop up before the click is reported, because the parent may do anything in its handler, even
    // destroy the button.
    set_pushed(window, *b, false);
    if (inside) button_click(window);
}

// While the press lasts, sliding off the button raises it and sliding back pushes it down again.
void track(HWND window, LPARAM lParam) {
    auto b = buttons.get(window);
    if (!b || !b->tracking) return;
    RECT r = client_rect(window);
    set_pushed(window, *b, PtInRect(&r, MAKEPOINT(lParam)));
}

// Ends a press by mouse or keyboard without a click.
void cancel_press(HWND window, Button& b) {
    if (b.tracking) {
        b.tracking = false;
        // The capture may already belong to another window, which must keep it.
        if (GetCapture() == window) ReleaseCapture();
    }
    set_pushed(window, b, false);
}

// Tells the dialog code which buttons can take or give up the default frame, and which are radio
// buttons or mere labels.
LRESULT dialog_code(UINT kind) {
    if (kind == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (kind == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    if (is_radio(kind)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (kind == BS_GROUPBOX) return DLGC_STATIC;
    return DLGC_BUTTON;
}

void set_check(HWND window, Button& b, WPARAM check) {
    UINT kind = kind_of(window);
    if (!is_radio(kind) && !is_check(kind)) return;
    UINT limit = (kind == BS_3STATE || kind == BS_AUTO3STATE) ? BST_INDETERMINATE : BST_CHECKED;
    // Too large a value is cut to the kind's highest state: 2 on a plain check box becomes 1,
    // while a three-state box keeps it.
    UINT value = check > limit ? limit : check;
    if (b.check == value) return;
    b.check = value;
    redraw(window);
}

void set_style(HWND window, WPARAM style, LPARAM repaint) {
    DWORD s = style_of(window);
    // Replaces the four kind bits alone; visibility, WS_GROUP and the other style bits stay.
    SetWindowLong(window, GWL_STYLE, (LONG)((s & ~0x0FUL) | (style & 0x0F)));
    if (LOWORD(repaint)) redraw(window);
}

LRESULT CALLBACK button_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Handled ahead of ensure, so the state is dropped and not asked for again during this last
    // message.
    if (message == WM_NCDESTROY) {
        buttons.forget(window);
        return DefWindowProc(window, message, wParam, lParam);
    }
    auto b = buttons.ensure(window);
    UINT kind = kind_of(window);
    switch (message) {
    case WM_GETDLGCODE: return dialog_code(kind);
    case WM_NCHITTEST:
        // Lets the mouse through to the controls that the box surrounds.
        if (kind == BS_GROUPBOX) return HTTRANSPARENT;
        return DefWindowProc(window, message, wParam, lParam);
    // Reports the background as erased; painting fills the areas it needs, which avoids a flash
    // between the two steps.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        paint(window, dc, *b);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_SETTEXT: {
        LRESULT r = DefWindowProc(window, message, wParam, lParam);
        redraw(window);
        return r;
    }
    case WM_ENABLE: redraw(window); return 0;
    case WM_SETFONT:
        b->font = wParam;
        if (LOWORD(lParam)) redraw(window);
        return 0;
    case WM_GETFONT: return b->font;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (takes_clicks(kind)) start_tracking(window, *b);
        return 0;
    case WM_MOUSEMOVE: track(window, lParam); return 0;
    case WM_LBUTTONUP: end_tracking(window, lParam); return 0;
    case WM_KEYDOWN:
        // Space pushes the button unless a mouse press is already under way. Key repeats change
        // nothing, as set_pushed sees no difference.
        if (wParam == VK_SPACE && takes_clicks(kind) && !b->tracking) set_pushed(window, *b, true);
        return 0;
    case WM_KEYUP:
        // pushed is cleared when the focus goes, so letting go of the key after that makes no
        // click.
        if (wParam == VK_SPACE && b->pushed && !b->tracking) {
            set_pushed(window, *b, false);
            button_click(window);
        }
        return 0;
    case WM_SETFOCUS:
        b->focused = true;
        redraw(window);
        return 0;
    case WM_KILLFOCUS:
        b->focused = false;
        cancel_press(window, *b);
        redraw(window);
        return 0;
    case WM_CANCELMODE: cancel_press(window, *b); return 0;
    case BM_GETCHECK: return b->check;
    case BM_SETCHECK: set_check(window, *b, wParam); return 0;
    // The check state sits in the low bits, with 4 for pushed and 8 for focused: a checked button
    // held down gives 1 | 4 = 5.
    case BM_GETSTATE: return b->check | (b->pushed ? 4 : 0) | (b->focused ? 8 : 0);
    case BM_SETSTATE: set_pushed(window, *b, wParam != 0); return 0;
    case BM_SETSTYLE: set_style(window, wParam, lParam); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace

bool is_radio_button(HWND window) {
    char name[16];
    // A longer class name is cut to 15 characters, which still cannot equal "BUTTON".
    if (!GetClassName(window, name, sizeof name) || lstrcmpi(name, "BUTTON") != 0) return false;
    return is_radio(kind_of(window));
}

// The common end of mouse and keyboard clicks. Marks change before the parent is told, so a
// BM_GETCHECK in its handler sees the new state. Kinds that are not automatic are only reported,
// and their mark is left to the parent.
void button_click(HWND button) {
    auto b = buttons.get(button);
    UINT kind = kind_of(button);
    if (b) {
        if (kind == BS_AUTOCHECKBOX) set_check(button, *b, b->check ? BST_UNCHECKED : BST_CHECKED);
        // Cycles 0, 1, 2 and back to 0.
        if (kind == BS_AUTO3STATE) set_check(button, *b, (b->check + 1) % 3);
        if (kind == BS_AUTORADIOBUTTON) {
            set_check(button, *b, BST_CHECKED);
            uncheck_group_siblings(button);
        }
    }
    notify_parent(button, BN_CLICKED);
}

WNDPROC button_window_proc() { return button_proc; }

}  // namespace controls
