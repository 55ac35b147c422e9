// The pickers' shared card: three cells, the owl scroller and the remove button.
#include "design/dpicker.h"

#include <cstdio>

#include "base/globals.h"
#include "design/dhistory.h"
#include "design/dwrkarea.h"
#include "imaging/bitmap.h"
#include "imaging/palette.h"
#include "memory/mem.h"
#include "resources/loaddll.h"

namespace {

constexpr COLORREF kCaptionColour = RGB(255, 156, 0);

// P + suffix, the record names of one picker.
struct Name {
    char text[64];
    Name(LPCSTR prefix, LPCSTR suffix) { std::snprintf(text, sizeof text, "%s%s", prefix, suffix); }
    operator LPCSTR() const { return text; }
};

void fill_white(HDC hdc, const RECT& r) {
    HBRUSH white = CreateSolidBrush(PALETTEINDEX(GetNearestPaletteIndex(global_pal, RGB(255, 255, 255))));
    FillRect(hdc, &r, white);
    DeleteObject(white);
}

BOOL create_cells(Picker& p) {
    static const char* const kWindows[PICKER_CELLS] = {"_WINDOW_1", "_WINDOW_2", "_WINDOW_3"};
    for (int16_t n = 0; n < PICKER_CELLS; ++n) {
        POINT at;
        if (!GetDIBXY(p2Instance, Name(p.kind->records, kWindows[n]), &at)) return FALSE;
        p.cells[n] = CreateWindow(p.kind->cell_class, "", WS_CHILD | WS_VISIBLE, at.x, at.y, p.cell_size.x,
                                  p.cell_size.y, p.card, HMENU(n), hInst, nullptr);
        if (!p.cells[n]) return FALSE;
    }
    return TRUE;
}

BOOL create_remove_button(Picker& p) {
    tagBUTINFO bi;
    if (!GetButtonInfo(p2Instance, dib_pal, Name(p.kind->buttons, "_REMOVE_XY"), &bi)) return FALSE;
    POINT pt = {bi.x, bi.y};
    p.remove = create_button_anim(p2Instance, p.card, bi.dib_str, bi.wave_str, p.kind->remove, &pt, bi.num_states,
                                  p.card_dib, global_pal, FALSE, bi.buttonText, bi.strX, bi.strY, bi.buttonFont,
                                  bi.buttonFontSize, bi.trans, bi.trans_ind, FALSE, TRUE, FALSE,
                                  int16_t(GetNearestPaletteIndex(global_pal, kCaptionColour)));
    return p.remove != 0;
}

}  // namespace

HGLOBAL album_thumbnail(HGLOBAL album, int16_t entries, int16_t k) {
    if (!album || k < 0 || k >= entries) return 0;
    auto* thumbnails = static_cast<HGLOBAL*>(div_GlobalLock(album));
    if (!thumbnails) return 0;
    HGLOBAL dib = size_t(k) < GlobalSize(album) / sizeof(HGLOBAL) ? thumbnails[k] : 0;
    div_GlobalUnlock(album);
    return dib;
}

BOOL picker_create(Picker& p) {
    p.card_dib = load_dib_resource(p2Instance, p.kind->card_dib);
    if (!p.card_dib) return FALSE;
    set_dib_pal(p.card_dib);
    int16_t w = 0, h = 0;
    rkGetDibWidHeight(p.card_dib, &w, &h);
    POINT at;
    if (!GetDIBXY(p2Instance, Name(p.kind->records, "_BKG_XY"), &at)) return FALSE;
    p.card = CreateWindow(p.kind->card_class, "", WS_CHILD, at.x, at.y, w, h, designWnd, 0, hInst, nullptr);
    if (!p.card) return FALSE;
    p.track_dib = load_dib_resource(p2Instance, p.kind->track_dib);
    if (!p.track_dib) return FALSE;
    set_dib_pal(p.track_dib);
    if (!GetDIBXY(p2Instance, Name(p.kind->records, "_SCROLL_BKG_XY"), &p.scroll_pt)) return FALSE;
    if (!GetDIBXY(p2Instance, Name(p.kind->records, "_RECT_SIZE"), &p.cell_size)) return FALSE;
    if (!create_cells(p)) return FALSE;
    p.scroll = vscroll_create(p.card, p.track_dib, Name(p.kind->buttons, "_UP_XY"), Name(p.kind->buttons, "_DOWN_XY"),
                              int16_t(p.scroll_pt.x), int16_t(p.scroll_pt.y), p.kind->scroll, p.kind->scroll,
                              p.kind->scroll, 0, p.kind->count(), PICKER_CELLS, 0);
    if (!p.scroll) return FALSE;
    return create_remove_button(p);
}

void picker_paint_card(Picker& p, HDC hdc) {
    HPALETTE old = SelectPalette(hdc, global_pal, FALSE);
    RealizePalette(hdc);
    if (p.card_dib) ZarbTransBlt(hdc, p.card_dib);
    SelectPalette(hdc, old, FALSE);
    for (HWND cell : p.cells)
        if (cell) InvalidateRect(cell, nullptr, FALSE);
}

void picker_paint_cell(Picker& p, HDC hdc, int16_t id) {
    HPALETTE old = SelectPalette(hdc, global_pal, FALSE);
    RealizePalette(hdc);
    fill_white(hdc, RECT{0, 0, PICKER_CELL_WIDTH, PICKER_CELL_HEIGHT});
    HGLOBAL thumb = p.kind->thumbnail(int16_t(id + p.pos));
    if (thumb) {
        int16_t w = 0, h = 0;
        rkGetDibWidHeight(thumb, &w, &h);
        draw_dib_pal_color_xy(hdc, thumb, int16_t((PICKER_CELL_WIDTH - w) / 2), int16_t((PICKER_CELL_HEIGHT - h) / 2),
                              SRCCOPY);
    }
    SelectPalette(hdc, old, FALSE);
}

int16_t picker_scroll(Picker& p, int16_t sPos) {
    if (sPos == p.pos) return 0;
    p.pos = sPos;
    for (int16_t n = 0; n < PICKER_CELLS; ++n) {
        if (!p.cells[n]) continue;
        HDC hdc = GetDC(p.cells[n]);
        picker_paint_cell(p, hdc, n);
        ReleaseDC(p.cells[n], hdc);
        ValidateRect(p.cells[n], nullptr);
    }
    return 0;
}

LRESULT picker_card_proc(Picker& p, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        picker_paint_card(p, hdc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT picker_cell_proc(Picker& p, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        picker_paint_cell(p, hdc, int16_t(GetDlgCtrlID(hwnd)));
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
        if (!shutdown_korvel && !dontAllowClicks) button_picked = TRUE;
        return 0;
    case WM_LBUTTONUP:
        if (shutdown_korvel) return 0;
        play_wave_resource(p2Instance, PICKER_CLICK_SOUND);
        if (p.kind->modified_by_any_release) masterProjectModified = TRUE;
        if (button_picked) {
            button_picked = FALSE;
            // A white cell (past the album's end, or no album) holds nothing to place.
            int16_t dex = int16_t(GetDlgCtrlID(hwnd) + p.pos);
            if (dex < p.kind->count()) {
                note_design_change();
                p.kind->picked(dex);
            }
        }
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

void picker_init_scroll(Picker& p) {
    vscroll_set_minmax(p.scroll, 0, p.kind->count(), PICKER_CELLS);
    p.pos = 0;
}

void picker_show_scroll(Picker& p, BOOL show) {
    if (p.scroll) ShowWindow(p.scroll, show ? SW_SHOW : SW_HIDE);
}

void picker_free(Picker& p) {
    free_block_or_report(&p.card_dib);
    free_block_or_report(&p.track_dib);
    if (p.remove) free_anim_button(p.remove);
    p.remove = 0;
    if (p.scroll) vscroll_destroy(p.scroll);
    p.scroll = 0;
}
