// The STATIC class: text, filled rectangles and frames.
#include "user/controls/control_classes.h"
#include "user/controls/controls.h"

namespace controls {
namespace {

struct Static {
    HFONT font = 0;
    HICON icon = 0;
};

StateTable<Static> statics;

UINT text_format(DWORD kind, DWORD style) {
    UINT format = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    switch (kind) {
    case SS_CENTER: return format | DT_CENTER | DT_WORDBREAK;
    case SS_RIGHT: return format | DT_RIGHT | DT_WORDBREAK;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: return format | DT_LEFT | DT_SINGLELINE;
    default: return format | DT_LEFT | DT_WORDBREAK;
    }
}

// Rectangles and frames in the three colours of the window frame family.
struct Shape {
    DWORD kind;
    COLORREF colour;
    bool frame;
};
constexpr Shape kShapes[] = {
    {SS_BLACKRECT, colour::dark, false},   {SS_GRAYRECT, colour::shadow, false},
    {SS_WHITERECT, colour::highlight, false}, {SS_BLACKFRAME, colour::dark, true},
    {SS_GRAYFRAME, colour::shadow, true},  {SS_WHITEFRAME, colour::highlight, true},
};

const Shape* shape_of(DWORD kind) {
    for (const Shape& s : kShapes)
        if (s.kind == kind) return &s;
    return nullptr;
}

void paint(HWND window, HDC dc, const Static& s) {
    DWORD style = style_of(window);
    DWORD kind = style & 0x0F;
    RECT r = client_rect(window);
    if (const Shape* shape = shape_of(kind)) {
        if (shape->frame)
            FrameRect(dc, &r, solid_brush(shape->colour));
        else
            fill(dc, r, shape->colour);
        return;
    }
    HGDIOBJ old_font = SelectObject(dc, font_or_system(s.font));
    HBRUSH background = control_colours(window, dc, CTLCOLOR_STATIC);
    FillRect(dc, &r, background);
    if (kind == SS_ICON) {
        if (s.icon) DrawIcon(dc, 0, 0, s.icon);
    } else {
        draw_text(dc, window_text(window), r, text_format(kind, style), IsWindowEnabled(window));
    }
    SelectObject(dc, old_font);
}

LRESULT CALLBACK static_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCDESTROY) {
        statics.forget(window);
        return DefWindowProc(window, message, wParam, lParam);
    }
    auto s = statics.ensure(window);
    switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        paint(window, dc, *s);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_SETTEXT: {
        LRESULT r = DefWindowProc(window, message, wParam, lParam);
        InvalidateRect(window, nullptr, TRUE);
        return r;
    }
    case WM_ENABLE: InvalidateRect(window, nullptr, TRUE); return 0;
    case WM_SETFONT:
        s->font = wParam;
        if (LOWORD(lParam)) InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return s->font;
    case STM_SETICON: {
        HICON old = s->icon;
        s->icon = wParam;
        InvalidateRect(window, nullptr, TRUE);
        return old;
    }
    case STM_GETICON: return s->icon;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace

WNDPROC static_window_proc() { return static_proc; }

}  // namespace controls
