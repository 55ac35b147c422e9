// Windows 95 drawing primitives of the controls: bevels, focus rectangles, embossed
// text and the small pictures of check boxes, radio buttons and arrows.
#include <array>
#include <map>

#include "user/controls/controls.h"

namespace controls {

HBRUSH solid_brush(COLORREF c) {
    static std::map<COLORREF, HBRUSH> brushes;
    // The reference is to the map's own slot, so a new brush is cached by the assignment below. If
    // creation fails the slot stays 0 and the next call tries again.
    HBRUSH& b = brushes[c];
    if (!b) b = CreateSolidBrush(c);
    return b;
}

void fill(HDC dc, const RECT& r, COLORREF c) { FillRect(dc, &r, solid_brush(c)); }

namespace {

// RECT holds 16-bit fields, hence the casts. Right and bottom are exclusive, so a line one pixel
// thick has right = left + 1 or bottom = top + 1.
void fill_span(HDC dc, int left, int top, int right, int bottom, COLORREF c) {
    RECT r{(int16_t)left, (int16_t)top, (int16_t)right, (int16_t)bottom};
    fill(dc, r, c);
}

// One ring of a bevel: top and left lines in one colour, bottom and right in another.
void draw_ring(HDC dc, const RECT& r, COLORREF top_left, COLORREF bottom_right) {
    // An empty rectangle draws nothing; a small control can shrink to this once draw_edge has
    // taken a pixel off each side.
    if (r.right - r.left < 1 || r.bottom - r.top < 1) return;
    // The top and left lines stop one pixel short, which leaves the top-right and bottom-left
    // corners to the second colour. In a 13 x 13 ring at (0, 0) the top line covers x 0 to 11 and
    // the right line covers x = 12 from y 0 to 12.
    fill_span(dc, r.left, r.top, r.right - 1, r.top + 1, top_left);
    fill_span(dc, r.left, r.top, r.left + 1, r.bottom - 1, top_left);
    fill_span(dc, r.left, r.bottom - 1, r.right, r.bottom, bottom_right);
    fill_span(dc, r.right - 1, r.top, r.right, r.bottom, bottom_right);
}

struct EdgeColours {
    COLORREF outer_top_left, outer_bottom_right, inner_top_left, inner_bottom_right;
};

// Values come in field order: outer pair, then inner pair. Pushed is Raised with both pairs
// swapped, and Etched reverses its outer pair on the inside, which gives a groove.
EdgeColours edge_colours(Edge edge) {
    using namespace colour;
    switch (edge) {
    case Edge::Raised: return {highlight, dark, face, shadow};
    case Edge::Pushed: return {dark, highlight, shadow, face};
    case Edge::Sunken: return {shadow, highlight, dark, face};
    case Edge::Etched: return {shadow, highlight, highlight, shadow};
    }
    return {};
}

}  // namespace

// The two rings together take two pixels from each side of `r` and leave the inside untouched, so
// the caller fills it separately.
void draw_edge(HDC dc, const RECT& r, Edge edge) {
    EdgeColours c = edge_colours(edge);
    draw_ring(dc, r, c.outer_top_left, c.outer_bottom_right);
    RECT inner = r;
    InflateRect(&inner, -1, -1);
    draw_ring(dc, inner, c.inner_top_left, c.inner_bottom_right);
}

// Pixels are set to a fixed colour, not inverted, so a second call does not remove the rectangle;
// the area has to be repainted. With left = 0 and right = 7, the dots fall on x = 0, 2, 4 and 6.
void draw_focus_rect(HDC dc, const RECT& r) {
    for (int x = r.left; x < r.right; x += 2) {
        SetPixel(dc, x, r.top, colour::dark);
        SetPixel(dc, x, r.bottom - 1, colour::dark);
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        SetPixel(dc, r.left, y, colour::dark);
        SetPixel(dc, r.right - 1, y, colour::dark);
    }
}

void draw_text(HDC dc, const std::string& text, RECT r, UINT format, bool enabled) {
    int old_mode = SetBkMode(dc, TRANSPARENT);
    if (enabled) {
        DrawText(dc, text.c_str(), (int)text.size(), &r, format);
    } else {
        // The white copy goes first, one pixel down and right, so that the grey text drawn after
        // it stays on top where they overlap. The caller's text colour is put back at the end;
        // enabled text simply uses it.
        COLORREF old = SetTextColor(dc, colour::highlight);
        RECT emboss = r;
        OffsetRect(&emboss, 1, 1);
        DrawText(dc, text.c_str(), (int)text.size(), &emboss, format);
        SetTextColor(dc, colour::shadow);
        DrawText(dc, text.c_str(), (int)text.size(), &r, format);
        SetTextColor(dc, old);
    }
    SetBkMode(dc, old_mode);
}

// ---- Pictures as character maps ------------------------------------------------------
// Each character names a colour role; '.' leaves the pixel alone.
namespace {

using Picture = std::array<const char*, 12>;

// 12 x 12 radio button: d dark grey, k black, w white, f face, i interior, m mark.
constexpr Picture kRadio = {
    "....dddd....",
    "..ddkkkkdd..",
    ".dkkiiiikkw.",
    ".dkiiiiiifw.",
    "dkiiiiiiiifw",
    "dkiiimmiiifw",
    "dkiiimmiiifw",
    "dkiiiiiiiifw",
    ".dkiiiiiifw.",
    ".dffiiiiffw.",
    "..wwffffww..",
    "....wwww....",
};

// 7 x 7 pictures: x marks a pixel.
using Cell = std::array<const char*, 7>;
constexpr Cell kCheck = {"......x", ".....xx", "x...xxx", "xx.xxx.", "xxxxx..", ".xxx...", "..x...."};
constexpr Cell kArrowUp = {".......", "...x...", "..xxx..", ".xxxxx.", "xxxxxxx", ".......", "......."};
constexpr Cell kArrowDown = {".......", ".......", "xxxxxxx", ".xxxxx.", "..xxx..", "...x...", "......."};
constexpr Cell kArrowLeft = {"....x..", "...xx..", "..xxx..", ".xxxx..", "..xxx..", "...xx..", "....x.."};
constexpr Cell kArrowRight = {"..x....", "..xx...", "..xxx..", "..xxxx.", "..xxx..", "..xx...", "..x...."};

const Cell& cell_of(Glyph glyph) {
    switch (glyph) {
    case Glyph::Check: return kCheck;
    case Glyph::ArrowUp: return kArrowUp;
    case Glyph::ArrowDown: return kArrowDown;
    case Glyph::ArrowLeft: return kArrowLeft;
    case Glyph::ArrowRight: return kArrowRight;
    }
    return kCheck;
}

struct RadioColours {
    COLORREF interior;
    COLORREF mark;
};

// CLR_INVALID stands for "leave this pixel alone", which is how the corners outside the circle
// keep the background. An unchecked button paints its 'm' pixels as interior.
COLORREF radio_colour(char role, const RadioColours& c, bool checked) {
    switch (role) {
    case 'd': return colour::shadow;
    case 'k': return colour::dark;
    case 'w': return colour::highlight;
    case 'f': return colour::face;
    case 'i': return c.interior;
    case 'm': return checked ? c.mark : c.interior;
    default: return CLR_INVALID;
    }
}

}  // namespace

void draw_glyph(HDC dc, Glyph glyph, int x, int y, COLORREF c) {
    const Cell& cell = cell_of(glyph);
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 7; ++col)
            if (cell[row][col] == 'x') SetPixel(dc, x + col, y + row, c);
}

void draw_radio(HDC dc, int x, int y, bool checked, bool pressed, bool enabled) {
    // The interior turns grey while pressed or disabled, but the mark depends on `enabled` alone,
    // so a pressed button keeps a black dot.
    RadioColours c{pressed || !enabled ? colour::face : colour::window, enabled ? colour::dark : colour::shadow};
    for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 12; ++col) {
            COLORREF pixel = radio_colour(kRadio[row][col], c, checked);
            if (pixel != CLR_INVALID) SetPixel(dc, x + col, y + row, pixel);
        }
    // The mark is a 4 x 4 dot: widen the 2 x 2 core of the map.
    if (checked) fill_span(dc, x + 4, y + 4, x + 8, y + 8, c.mark);
}

void draw_check_box(HDC dc, int x, int y, UINT check, bool pressed, bool enabled) {
    RECT box{(int16_t)x, (int16_t)y, (int16_t)(x + 13), (int16_t)(y + 13)};
    draw_edge(dc, box, Edge::Sunken);
    // Skips the two-pixel bevel: a 13 x 13 box leaves a 9 x 9 inside. The 7 x 7 mark starts at
    // offset 3, so it has one free pixel on each side.
    InflateRect(&box, -2, -2);
    bool grey_inside = pressed || !enabled || check == BST_INDETERMINATE;
    fill(dc, box, grey_inside ? colour::face : colour::window);
    // Both checked and indeterminate show the mark; it is black only when the box is enabled and
    // fully checked, otherwise grey.
    if (check != BST_UNCHECKED) draw_glyph(dc, Glyph::Check, x + 3, y + 3, enabled && check == BST_CHECKED ? colour::dark : colour::shadow);
}

RECT client_rect(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return r;
}

}  // namespace controls
