// The message-box icons: a red disc with a white cross (stop), a white disc with a
// blue question mark, a yellow triangle with an exclamation mark, a white disc with
// a blue "i".
#include "gdi/gdi.h"
#include "user/msgbox_icons.h"

namespace {

struct IconLook {
    UINT icon;
    COLORREF fill;
    COLORREF mark;
    const char* glyph;  // null: the stop cross
    bool triangle;
};

constexpr IconLook kLooks[] = {
    {MB_ICONHAND, RGB(255, 0, 0), RGB(255, 255, 255), nullptr, false},
    {MB_ICONQUESTION, RGB(255, 255, 255), RGB(0, 0, 255), "?", false},
    {MB_ICONEXCLAMATION, RGB(255, 255, 0), RGB(0, 0, 0), "!", true},
    {MB_ICONASTERISK, RGB(255, 255, 255), RGB(0, 0, 255), "i", false},
};

void draw_shape(HDC dc, int x, int y, const IconLook& look) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HBRUSH brush = CreateSolidBrush(look.fill);
    HGDIOBJ old_pen = SelectObject(dc, pen);
    HGDIOBJ old_brush = SelectObject(dc, brush);
    if (look.triangle) {
        POINT p[3] = {{(int16_t)(x + 16), (int16_t)(y + 1)}, {(int16_t)(x + 31), (int16_t)(y + 30)},
                      {(int16_t)(x + 1), (int16_t)(y + 30)}};
        Polygon(dc, p, 3);
    } else {
        Ellipse(dc, x + 1, y + 1, x + 31, y + 31);
    }
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(pen);
    DeleteObject(brush);
}

void draw_cross(HDC dc, int x, int y, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 3, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveTo(dc, x + 10, y + 10);
    LineTo(dc, x + 22, y + 22);
    MoveTo(dc, x + 22, y + 10);
    LineTo(dc, x + 10, y + 22);
    SelectObject(dc, old);
    DeleteObject(pen);
}

void draw_glyph(HDC dc, int x, int y, const IconLook& look) {
    HFONT font = CreateFont(-22, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, "Arial");
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, look.mark);
    RECT r{(int16_t)x, (int16_t)(y + (look.triangle ? 6 : 2)), (int16_t)(x + 32), (int16_t)(y + 32)};
    DrawText(dc, look.glyph, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(font);
}

}  // namespace

void draw_message_icon(HDC dc, int x, int y, UINT icon) {
    for (const IconLook& look : kLooks) {
        if (look.icon != icon) continue;
        draw_shape(dc, x, y, look);
        if (look.glyph) draw_glyph(dc, x, y, look);
        else draw_cross(dc, x, y, look.mark);
        return;
    }
}
