// The caret: one per program, owned by a window, drawn by inverting its rectangle.
// It does not blink, so snapshots and tests see it steadily.
#include "gdi/gdi.h"
#include "user/wm.h"

namespace {

// Keeps one caret in a static state and draws it by inversion, so inverting the same rectangle a
// second time restores the pixels under it. ShowCaret and HideCaret change a hide count, and
// refresh then compares what should be on screen with the drawn flag and inverts if they differ. A
// caret shows while its owner is visible and the count is zero. CreateCaret leaves the count at 1,
// so one ShowCaret must follow it, and each further HideCaret needs a ShowCaret of its own.
struct CaretState {
    HWND owner = 0;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    int hide_count = 1;  // a new caret starts hidden
    bool drawn = false;
    UINT blink_ms = 530;
};

CaretState& caret() {
    static CaretState state;
    return state;
}

// A toggle, not a draw: drawn flips along with the pixels. Position and size must stay the same
// between drawing and erasing, or stray inverted pixels remain.
void invert_caret() {
    CaretState& c = caret();
    HDC dc = GetDC(c.owner);
    if (!dc) return;
    RECT r;
    SetRect(&r, c.x, c.y, c.x + c.width, c.y + c.height);
    InvertRect(dc, &r);
    ReleaseDC(c.owner, dc);
    c.drawn = !c.drawn;
}

void refresh() {
    CaretState& c = caret();
    bool want = c.owner && IsWindowVisible(c.owner) && c.hide_count == 0;
    if (want != c.drawn && IsWindow(c.owner)) invert_caret();
    if (!IsWindow(c.owner)) c.drawn = false;
}

}  // namespace

void CreateCaret(HWND window, HBITMAP, int width, int height) {
    DestroyCaret();
    if (!IsWindow(window)) return;
    CaretState& c = caret();
    c.owner = window;
    c.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
    c.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER) * 16;
    c.x = c.y = 0;
    c.hide_count = 1;
    c.drawn = false;
}

void DestroyCaret() {
    CaretState& c = caret();
    if (c.drawn && IsWindow(c.owner)) invert_caret();
    // The blink time is carried over because it is a setting that outlives any one caret.
    c = CaretState{0, 0, 0, 0, 0, 1, false, c.blink_ms};
}

void ShowCaret(HWND window) {
    CaretState& c = caret();
    if (!c.owner || (window && window != c.owner) || c.hide_count == 0) return;
    c.hide_count--;
    refresh();
}

void HideCaret(HWND window) {
    CaretState& c = caret();
    if (!c.owner || (window && window != c.owner)) return;
    c.hide_count++;
    refresh();
}

void SetCaretPos(int x, int y) {
    CaretState& c = caret();
    bool was = c.drawn;
    // Erase at the old place before x and y change, then invert again at the new one.
    if (was) invert_caret();
    c.x = x;
    c.y = y;
    if (was) invert_caret();
}

void GetCaretPos(LPPOINT point) {
    if (!point) return;
    point->x = (int16_t)caret().x;
    point->y = (int16_t)caret().y;
}

void SetCaretBlinkTime(UINT ms) { caret().blink_ms = ms; }
UINT GetCaretBlinkTime() { return caret().blink_ms; }

void wm_caret_hide_for_paint(HWND window) {
    if (caret().owner == window) HideCaret(window);
}
void wm_caret_show_after_paint(HWND window) {
    if (caret().owner == window) ShowCaret(window);
}
