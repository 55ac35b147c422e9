// Painting animated buttons and their text statics.
#include <cstring>

#include "controls/animbutt.h"
#include "controls/animbutt_internal.h"
#include "imaging/bitmap.h"
#include "memory/mem.h"
#include "resources/get_inf.h"

namespace {

HGLOBAL face_image(const ANIM_BUTTON_DATA* but) {
    if (!but->enabled && but->hDisabled) return but->hDisabled;
    return but->hbits[but->state & 1];
}

BOOL is_tab_window(HWND hwnd) {
    for (HWND tab : tabPaintOrder)
        if (tab && tab == hwnd) return TRUE;
    return FALSE;
}

RECT rect_at(POINT pt, const RECT& size) {
    return {pt.x, pt.y, int16_t(pt.x + size.right), int16_t(pt.y + size.bottom)};
}

void draw_and_free(HDC hdc, HGLOBAL* section) {
    if (!*section) return;
    draw_dib_pal_color_xy(hdc, *section, 0, 0, SRCCOPY);
    free_block_or_report(section);
}

// The background under the button with the face composited on it.
void paint_composited_face(HDC hdc, const ANIM_BUTTON_DATA* but) {
    RECT cut = rect_at(but->button_pt, but->rect);
    HGLOBAL section = get_dib_section(but->hbkgd, &cut);
    if (!section) return;
    TransparentDIB(section, face_image(but), 0, 0, but->transparent_indice);
    draw_and_free(hdc, &section);
}

// The design tabs overlap: the whole strip is composed in paint order, then this
// tab's part of it is shown.
void paint_tab_face(HDC hdc, const ANIM_BUTTON_DATA* but) {
    HGLOBAL strip = mem_cpy_hand(tabBkg);
    if (!strip) return;
    for (int16_t i = 0; i < currentNumberTabs && i < DESIGN_MAX_TABS; ++i) {
        HGLOBAL hTab = 0;
        ANIM_BUTTON_DATA* tab = lock_anim_record(tabPaintOrder[i], &hTab);
        if (!tab) continue;
        TransparentDIB(strip, tab->hbits[tab->state & 1], tab->button_pt.x, 0, tab->transparent_indice);
        div_GlobalUnlock(hTab);
    }
    RECT cut = {but->button_pt.x, 0, int16_t(but->button_pt.x + but->rect.right), but->rect.bottom};
    HGLOBAL section = get_dib_section(strip, &cut);
    draw_and_free(hdc, &section);
    free_block_or_report(&strip);
}

void paint_caption(HWND hwnd, HDC hdc, const ANIM_BUTTON_DATA* but) {
    if (!but->buttonText[0]) return;
    const char* text = but->buttonText;
    int length = int(strlen(text));
    int16_t sub = masterProject.currentSubProject;
    if (hwnd == designInSubProjButt && sub >= 0 && sub < MAX_SUBPROJECTS) {
        text = masterProject.rkSubProject[sub].desc;
        length = int(strnlen(text, SUBPROJECT_DESC_SIZE));
    }
    HGDIOBJ old_font = but->buttonFont ? SelectObject(hdc, but->buttonFont) : HGDIOBJ(0);
    SetMapMode(hdc, MM_TEXT);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(0, 0, 0));
    if (PtInRect(&but->rect, but->textPt)) {
        SelectPalette(hdc, but->hPal, FALSE);
        RealizePalette(hdc);
        SetTextColor(hdc, but->myColor ? but->myColor : PALETTEINDEX(43));
        TextOut(hdc, but->textPt.x, but->textPt.y, text, length);
    }
    if (old_font) SelectObject(hdc, old_font);
    if (hwnd == designNewLayoutButt && but->textWnd) InvalidateRect(but->textWnd, nullptr, FALSE);
}

}  // namespace

void paint_anim_button(HWND hwnd, HDC hdc, HGLOBAL hData) {
    auto* but = hData ? static_cast<ANIM_BUTTON_DATA*>(div_GlobalLock(hData)) : nullptr;
    if (!but) return;
    HPALETTE old_pal = SelectPalette(hdc, but->hPal, FALSE);
    RealizePalette(hdc);
    if (is_tab_window(hwnd))
        paint_tab_face(hdc, but);
    else if (but->transparent)
        paint_composited_face(hdc, but);
    else
        draw_dib_pal_color_xy(hdc, face_image(but), 0, 0, SRCCOPY);
    paint_caption(hwnd, hdc, but);
    SelectPalette(hdc, old_pal, FALSE);
    div_GlobalUnlock(hData);
}

void repaint_anim_button(HWND hwnd) {
    HDC hdc = GetDC(hwnd);
    if (!hdc) return;
    paint_anim_button(hwnd, hdc, anim_record_handle(hwnd));
    ReleaseDC(hwnd, hdc);
}

LRESULT rkTextStaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    HGLOBAL hData = 0;
    ANIM_BUTTON_DATA* but = lock_anim_record(hwnd, &hData);
    if (but) {
        HPALETTE old_pal = SelectPalette(hdc, but->hPal, FALSE);
        RealizePalette(hdc);
        HGDIOBJ old_font = but->buttonFont ? SelectObject(hdc, but->buttonFont) : HGDIOBJ(0);
        SetMapMode(hdc, MM_TEXT);
        SetBkMode(hdc, TRANSPARENT);
        char text[ANIM_TEXT_LEN + 8];
        if (but->textWndPar && but->textWndPar == designNewLayoutButt)
            wsprintf(text, "%s%d", but->buttonText, int(masterProject.layoutStyle + 1));
        else
            wsprintf(text, "%s", but->buttonText);
        if (but->textBkg) draw_dib_pal_color_xy(hdc, but->textBkg, 0, 0, SRCCOPY);
        RECT client;
        GetClientRect(hwnd, &client);
        COLORREF old_colour = SetTextColor(hdc, but->myColor);
        DrawText(hdc, text, -1, &client, DT_NOPREFIX | DT_EXPANDTABS);
        SetTextColor(hdc, old_colour);
        if (old_font) SelectObject(hdc, old_font);
        SelectPalette(hdc, old_pal, FALSE);
        div_GlobalUnlock(hData);
    }
    EndPaint(hwnd, &ps);
    return 0;
}
