// The non-client area (borders and captions) and the 3-D edges of the Windows 95
// look, drawn with plain rectangles so that every edge lands on whole pixels.
#include "gdi/gdi.h"
#include "user/controls/scrollbar.h"
#include "user/frame.h"
#include "user/wm.h"

using namespace wm;

namespace wm {

void fill_box(HDC dc, const Rect& r, COLORREF colour) {
    if (r.empty()) return;
    HBRUSH brush = CreateSolidBrush(colour);
    RECT box = to_win_rect(r);
    FillRect(dc, &box, brush);
    DeleteObject(brush);
}

// One ring of an edge: top and left in `light`, bottom and right in `dark`.
void edge_ring(HDC dc, const Rect& r, COLORREF light, COLORREF dark) {
    fill_box(dc, {r.left, r.top, r.right - 1, r.top + 1}, light);
    fill_box(dc, {r.left, r.top, r.left + 1, r.bottom - 1}, light);
    fill_box(dc, {r.left, r.bottom - 1, r.right, r.bottom}, dark);
    fill_box(dc, {r.right - 1, r.top, r.right, r.bottom}, dark);
}

void draw_3d_edge(HDC dc, const Rect& r, bool raised) {
    COLORREF white = RGB(255, 255, 255), light = RGB(192, 192, 192), shadow = RGB(128, 128, 128), black = 0;
    Rect inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    if (raised) {
        edge_ring(dc, r, light, black);
        edge_ring(dc, inner, white, shadow);
    } else {
        edge_ring(dc, r, shadow, white);
        edge_ring(dc, inner, black, light);
    }
}

void draw_caption_bar(HDC dc, const Rect& bar, const char* title, bool active) {
    fill_box(dc, bar, system_colour(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    if (!title || !*title) return;
    HGDIOBJ old_font = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, system_colour(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    RECT text{(int16_t)(bar.left + 4), (int16_t)bar.top, (int16_t)(bar.right - 4), (int16_t)bar.bottom};
    DrawText(dc, title, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old_font);
}

void paint_frame(Window& w) {
    w.frame_dirty = false;
    controls::paint_window_scroll_bars(w.handle);
    bool overlapped = is_top_level(w) && !(w.style & (WS_POPUP | WS_CHILD));
    Rect in = frame_insets(w.style, w.ex_style, overlapped);
    if (in.left == 0 && in.top == 0 && in.right == 0 && in.bottom == 0) return;
    HDC dc = GetWindowDC(w.handle);
    if (!dc) return;
    Rect all{0, 0, w.rect.width(), w.rect.height()};
    if (in.left >= 3) {
        draw_3d_edge(dc, all, true);
        edge_ring(dc, {2, 2, all.right - 2, all.bottom - 2}, RGB(192, 192, 192), RGB(192, 192, 192));
    } else if (in.left == 1) {
        edge_ring(dc, all, RGB(0, 0, 0), RGB(0, 0, 0));
    }
    if ((w.style & WS_CAPTION) == WS_CAPTION) {
        Rect bar{in.left, overlapped ? 0 : in.left, all.right - in.right, in.top - (overlapped ? 0 : 1)};
        draw_caption_bar(dc, bar, w.title.c_str(), GetActiveWindow() == w.handle);
        if (!overlapped) fill_box(dc, {in.left, in.top - 1, all.right - in.right, in.top}, RGB(192, 192, 192));
    }
    ReleaseDC(w.handle, dc);
}

}  // namespace wm
