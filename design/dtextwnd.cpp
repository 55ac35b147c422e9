// The text boxes of the design screen: their editing windows, binding, placing,
// opening and closing.
#include "design/dtextwnd.h"

#include <algorithm>
#include <cstring>

#include "base/error.h"
#include "base/globals.h"
#include "controls/animbutt.h"
#include "design/design.h"
#include "design/dhistory.h"
#include "design/dlayers.h"
#include "design/dtext.h"
#include "design/dwrkarea.h"
#include "imaging/palette.h"
#include "memory/mem.h"
#include "render/render.h"
#include "resources/get_inf.h"
#include "text/editwrap.h"
#include "text/rkecntl.h"

HGLOBAL hEditWrap[MAX_TEXT_BOXES] = {};
int16_t numTextBoxes = 0;
int16_t curEditWnd = 0;
BOOL UseBetterScale = TRUE;

BOOL doing_text = FALSE;
EDITBLOCK defaultEditBlocks[MAX_DEFAULT_TEXT_STYLES] = {};
RECT rEditInput = {0, 0, 0, 0};

namespace {

HWND wrap_window(int16_t n) {
    if (n < 0 || n >= numTextBoxes || !hEditWrap[n]) return 0;
    auto* info = static_cast<WRAPINFO*>(div_GlobalLock(hEditWrap[n]));
    if (!info) return 0;
    HWND w = info->hWrapWnd;
    div_GlobalUnlock(hEditWrap[n]);
    return w;
}

LRESULT to_edit(int16_t n, WPARAM cmd, LPARAM lParam) {
    HWND edit = textBoxEditControl(n);
    return edit ? SendMessage(edit, WM_COMMAND, cmd, lParam) : 0;
}

const tagRKLayout& current_layout() {
    int16_t style = std::clamp<int16_t>(masterProject.layoutStyle, 0, MAX_LAYOUTS - 1);
    return masterProject.borderInUse ? masterProject.rkBorderLayout[style] : masterProject.layout[style];
}

int16_t current_sub() { return std::clamp<int16_t>(masterProject.currentSubProject, 0, MAX_SUBPROJECTS - 1); }

BOOL state_read_only(HGLOBAL hInfo) {
    auto* info = hInfo && GlobalSize(hInfo) >= EDITINFO_SIZE ? static_cast<LPEDITINFO>(div_GlobalLock(hInfo)) : nullptr;
    if (!info) return FALSE;
    BOOL ro = info->bReadOnly != 0;
    div_GlobalUnlock(hInfo);
    return ro;
}

void set_read_only(HGLOBAL hInfo, BOOL ro) {
    auto* info = hInfo ? static_cast<LPEDITINFO>(div_GlobalLock(hInfo)) : nullptr;
    if (!info) return;
    info->bReadOnly = int16_t(ro ? 1 : 0);
    div_GlobalUnlock(hInfo);
}

// The text tab's lists hold the focus.
bool focus_on_text_lists() {
    HWND f = GetFocus();
    return f && designTextCardWnd && (f == designTextFaceLBox || f == designTextSizeLBox || f == designTextColorLBox ||
                                      IsChild(designTextFaceLBox, f) || IsChild(designTextSizeLBox, f) ||
                                      IsChild(designTextColorLBox, f));
}

HWND make_close_button(HINSTANCE inst, HWND wrap, HPALETTE pal, const tagBUTINFO* b, HGLOBAL hWrapInfo) {
    POINT at = {b->x, b->y};
    return create_button_anim_ex(inst, wrap, b->dib_str, b->wave_str, anim_proc_ex(do_wrap_close), &at, b->num_states,
                                 0, pal, FALSE, b->buttonText, b->strX, b->strY, b->buttonFont, b->buttonFontSize,
                                 b->trans, b->trans_ind, FALSE, TRUE, 1, DWORD(hWrapInfo), FALSE, 0);
}

void repaint_current_text() { paintCurrentEditText(); }

}  // namespace

BOOL register_text_box_classes(HINSTANCE hInstance) {
    rkwrapMakeCloseButton = make_close_button;
    rkwrapFreeCloseButton = free_anim_button;
    WNDCLASS wc{};
    if (!GetClassInfo(hInstance, RKEDIT_CLASS, &wc) && !rkeInitEditClass(hInstance)) return FALSE;
    if (!GetClassInfo(hInstance, RKWRAP_CLASS, &wc) && !initWrapClass(hInstance)) return FALSE;
    return TRUE;
}

HWND textBoxEditControl(int16_t n) {
    if (n < 0 || n >= numTextBoxes) return 0;
    return wrapEditWindow(hEditWrap[n]);
}

BOOL textIsSpecialDraw(HGLOBAL hInfo) {
    auto* info = hInfo && GlobalSize(hInfo) >= EDITINFO_SIZE ? static_cast<LPEDITINFO>(div_GlobalLock(hInfo)) : nullptr;
    if (!info) return FALSE;
    BOOL special = info->fSpecialDraw == 1;
    div_GlobalUnlock(hInfo);
    return special;
}

namespace {

// One editing window per text box of the project's layouts (up to the most any layout
// has), made when they are missing.
void make_text_windows() {
    int16_t boxes = 0;
    for (int16_t l = 0; l < std::min<int16_t>(masterProject.nLayouts, MAX_LAYOUTS); ++l)
        boxes = std::max(boxes, masterProject.layout[l].nText);
    boxes = std::min<int16_t>(boxes, MAX_TEXT_BOXES);
    for (int16_t n = numTextBoxes; n < boxes; ++n) {
        hEditWrap[n] = loadWrapInfo(designWnd, global_pal, p2Instance, &rEditInput);
        if (!hEditWrap[n]) break;
        numTextBoxes = int16_t(n + 1);
    }
}

}  // namespace

void InitEditTextWindows(BOOL bLoadDefaults) {
    FreeTextWindows();
    make_text_windows();
    SetTextDataToCurrentSubProject(bLoadDefaults);
    SetTextWndsToCurrentLayout();
    if (HWND edit = textBoxEditControl(curEditWnd)) {
        PostMessage(edit, WM_COMMAND, EDITCMD_SET_SERVER, designWnd);
        SendMessage(edit, WM_COMMAND, EDITCMD_GET_STYLE, platform_pointer_to_lparam(&curEditInfo));
        if (designTextCardWnd)
            PostMessage(designTextCardWnd, WM_COMMAND, EDITNOTIFY_STYLE, platform_pointer_to_lparam(&curEditInfo));
    }
}

void FreeTextWindows() {
    for (int16_t n = 0; n < MAX_TEXT_BOXES; ++n) {
        if (hEditWrap[n]) {
            to_edit(n, EDITCMD_DETACH, 0);
            freeWrap(hEditWrap[n]);
        }
        hEditWrap[n] = 0;
    }
    numTextBoxes = 0;
}

void freeTextWnds() { FreeTextWindows(); }

void SetTextDataToCurrentSubProject(BOOL) {
    // A project read over the released one (a default project, a file) binds its texts
    // here: the editing windows that went with the old project are made again.
    if (numTextBoxes == 0) make_text_windows();
    curEditWnd = 0;
    curEditLayer = iLayerDefaultTxt;
    tagRKSubProject& sub = masterProject.rkSubProject[current_sub()];
    int16_t w = 0;
    for (int16_t n = 0; n < MAX_LAYERS && w < numTextBoxes; ++n) {
        tagRkLayer& layer = sub.rkLayer[n];
        if (layer.card_type != CARD_TEXT) continue;
        if (!wrap_window(w)) break;
        if (n == iLayerDefaultTxt) curEditWnd = w;
        bool diaryDate = masterProject.type == PROJECT_DIARY && w == 1;
        bool calendarTitle = masterProject.type == PROJECT_CALENDAR && w == 0;
        bool calendarGrid = masterProject.type == PROJECT_CALENDAR && w == 1;
        EDITBLOCK style = defaultEditBlocks[std::min<int16_t>(w, MAX_DEFAULT_TEXT_STYLES - 1)];
        // A record too small to be an edit state (a damaged project) is released: the
        // box starts empty instead of reading past the record.
        if (layer.dataInfo && GlobalSize(layer.dataInfo) < EDITINFO_SIZE) {
            HGLOBAL bad = layer.dataInfo;
            free_record_or_report(&bad);
            layer.dataInfo = 0;
        }
        if (layer.dataInfo) {
            to_edit(w, EDITCMD_SET_INFO, layer.dataInfo);
            if (!diaryDate && !calendarTitle && !calendarGrid && style.PointSize > 0)
                to_edit(w, EDITCMD_SET_EMPTY_STYLE, platform_pointer_to_lparam(&style));
        } else {
            HGLOBAL made = 0;
            to_edit(w, EDITCMD_NEW_INFO, platform_pointer_to_lparam(&made));
            layer.dataInfo = made;
            if (made && style.PointSize > 0) {
                curEditInfo = style;
                MSG_SET_BLOCK msg{curEditInfo, BLOCK_CHANGE_ALL};
                to_edit(w, EDITCMD_SET_STYLE, platform_pointer_to_lparam(&msg));
                to_edit(w, EDITCMD_SET_EMPTY_STYLE, platform_pointer_to_lparam(&curEditInfo));
                if (designTextCardWnd)
                    PostMessage(designTextCardWnd, WM_COMMAND, EDITNOTIFY_STYLE,
                                platform_pointer_to_lparam(&curEditInfo));
            }
        }
        // The diary's date and the calendar's month title are written whether the box
        // came with a text or was made empty just now (a type without a default
        // project), so that the diary's date box never shows an empty, editable text.
        if (diaryDate) {
            SetTextToDate(1, &cur_date, DATE_TEXT_FULL);
            set_read_only(layer.dataInfo, TRUE);
        } else if (calendarTitle) {
            SetTextToDate(0, &cur_date, DATE_TEXT_MONTH_TITLE);
        }
        ++w;
    }
}

void SetTextWndsToCurrentLayout() {
    if (!designWnd) return;
    HDC hdc = GetDC(designWnd);
    const tagRKLayout& layout = current_layout();
    POINT origin = {0, 0};
    ClientToScreen(bkgdWnd ? bkgdWnd : designWnd, &origin);
    int16_t w = 0;
    for (int16_t n = 0; n < MAX_LAYOUT_AREAS && w < numTextBoxes; ++n) {
        const tagRkLayoutArea& area = layout.rkLayoutArea[n];
        if (area.card_type != CARD_TEXT) continue;
        RECT r = rEditInput;
        OffsetRect(&r, origin.x, origin.y);
        RECT a;
        ConvertDRectToRect(hdc, &a, &area.r);
        int inW = rEditInput.right - rEditInput.left, inH = rEditInput.bottom - rEditInput.top;
        int aW = a.right - a.left, aH = a.bottom - a.top;
        int height = std::min(inH, aH) + 2 * GetSystemMetrics(SM_CYBORDER) + TEXT_WINDOW_CAPTION;
        if (inW < aW) height += GetSystemMetrics(SM_CYHSCROLL);
        int width = std::min(inW, aW) + 2 * GetSystemMetrics(SM_CXBORDER);
        if (inH < aH) width += GetSystemMetrics(SM_CXVSCROLL);
        if (HWND wrap = wrap_window(w)) MoveWindow(wrap, r.left, r.top, width, height, TRUE);
        tagDOUBLERECT inches = area.r;
        to_edit(w, EDITCMD_SET_RECT_INCHES, platform_pointer_to_lparam(&inches));
        // The same text box of the other sub-projects is laid out for the new size.
        if (masterProject.nSubProjects > 1) {
            for (int16_t s = 0; s < std::min<int16_t>(masterProject.nSubProjects, MAX_SUBPROJECTS); ++s) {
                if (s == current_sub()) continue;
                HGLOBAL h = masterProject.rkSubProject[s].rkLayer[n].dataInfo;
                if (!h || masterProject.rkSubProject[s].rkLayer[n].card_type != CARD_TEXT) continue;
                auto* info = GlobalSize(h) >= EDITINFO_SIZE ? static_cast<LPEDITINFO>(div_GlobalLock(h)) : nullptr;
                if (!info) continue;
                info->rEdit = RECT{0, 0, int16_t(aW), int16_t(aH)};
                ReformatAllText(hdc, info);
                if (info->hbmpScrn) DeleteObject(info->hbmpScrn);
                info->hbmpScrn = 0;
                div_GlobalUnlock(h);
            }
        }
        ++w;
    }
    ReleaseDC(designWnd, hdc);
}

void FreeCurTextData() {
    tagRKSubProject& sub = masterProject.rkSubProject[current_sub()];
    int16_t w = 0;
    for (tagRkLayer& layer : sub.rkLayer) {
        if (layer.card_type != CARD_TEXT) continue;
        if (layer.dataInfo) {
            to_edit(w, EDITCMD_DETACH, 0);
            HGLOBAL h = layer.dataInfo;
            FreeEditInfo(h);
            free_record_or_report(&h);
            layer.dataInfo = 0;
        }
        ++w;
    }
}

void DetachCurTextData() {
    const tagRKSubProject& sub = masterProject.rkSubProject[current_sub()];
    int16_t w = 0;
    for (const tagRkLayer& layer : sub.rkLayer) {
        if (layer.card_type != CARD_TEXT) continue;
        to_edit(w, EDITCMD_DETACH, 0);
        ++w;
    }
}

void loadDefaultEditBlocks() {
    const tagRKSubProject& sub = masterProject.rkSubProject[current_sub()];
    int16_t w = 0;
    for (const tagRkLayer& layer : sub.rkLayer) {
        if (layer.card_type != CARD_TEXT) continue;
        auto* info = layer.dataInfo && GlobalSize(layer.dataInfo) >= EDITINFO_SIZE
                         ? static_cast<LPEDITINFO>(div_GlobalLock(layer.dataInfo))
                         : nullptr;
        if (info && w < MAX_DEFAULT_TEXT_STYLES) {
            EDITINFO copy = *info;
            copy.CurPos.i = 0;
            if (SyncCurPos(&copy, SYNC_ALL) == SYNC_OK) defaultEditBlocks[w] = copy.CurBlock;
        }
        if (info) div_GlobalUnlock(layer.dataInfo);
        ++w;
    }
}

void GrowRect(HDC hdc, const RECT* lprSt, const RECT* lprFn) {
    int fw = std::max(1, lprFn->right - lprFn->left), fh = std::max(1, lprFn->bottom - lprFn->top);
    HDC mem = CreateCompatibleDC(hdc);
    HBITMAP mono = CreateBitmap(fw, fh, 1, 1, nullptr);
    if (!mem || !mono) {
        if (mono) DeleteObject(mono);
        if (mem) DeleteDC(mem);
        return;
    }
    HGDIOBJ oldBmp = SelectObject(mem, mono);
    PatBlt(mem, 0, 0, fw, fh, BLACKNESS);
    HGDIOBJ oldPen = SelectObject(mem, GetStockObject(WHITE_PEN));
    HGDIOBJ oldBrush = SelectObject(mem, GetStockObject(BLACK_BRUSH));
    RECT r = *lprSt;
    for (int i = 0; i < 6; ++i) {
        int w = std::clamp<int>(r.right - r.left, 1, fw), h = std::clamp<int>(r.bottom - r.top, 1, fh);
        PatBlt(mem, 0, 0, fw, fh, BLACKNESS);
        Rectangle(mem, 0, 0, w, h);
        BitBlt(hdc, r.left, r.top, w, h, mem, 0, 0, SRCINVERT);
        if (!platform_clock_is_virtual()) {
            DWORD start = timeGetTime();
            while (timeGetTime() - start < 10) {
            }
        }
        BitBlt(hdc, r.left, r.top, w, h, mem, 0, 0, SRCINVERT);
        auto step = [&](LONG s, LONG f) { return LONG(s + (f - s) * (i + 1) / 6); };
        r = RECT{int16_t(step(lprSt->left, lprFn->left)), int16_t(step(lprSt->top, lprFn->top)),
                 int16_t(step(lprSt->right, lprFn->right)), int16_t(step(lprSt->bottom, lprFn->bottom))};
    }
    SelectObject(mem, oldPen);
    SelectObject(mem, oldBrush);
    SelectObject(mem, oldBmp);
    DeleteObject(mono);
    DeleteDC(mem);
}

void ShowEditWindow(int16_t nWnd) {
    const tagRkLayer* layer = current_layer(curEditLayer);
    bEditIsReadOnly = layer && layer->dataInfo ? state_read_only(layer->dataInfo) : FALSE;
    if (bEditIsReadOnly) {
        UseBetterScale = TRUE;
    } else if (HWND wrap = wrap_window(nWnd)) {
        note_text_editing(KV_TEXT_OPENED);
        HDC hdcWork = GetDC(designWorkAreaWnd);
        RECT start;
        ConvertDRectToRect(hdcWork, &start, &current_layout().rkLayoutArea[curEditLayer].r);
        ReleaseDC(designWorkAreaWnd, hdcWork);
        ShrinkRectToFitDesignWorkArea(&start);
        MapWindowPoints(designWorkAreaWnd, designWnd, reinterpret_cast<LPPOINT>(&start), 2);
        RECT end;
        GetWindowRect(wrap, &end);
        MapWindowPoints(0, designWnd, reinterpret_cast<LPPOINT>(&end), 2);
        HDC hdc = GetDC(designWnd);
        GrowRect(hdc, &start, &end);
        ReleaseDC(designWnd, hdc);
        ShowWindow(wrap, SW_SHOW);
        if (HWND edit = textBoxEditControl(nWnd)) SetFocus(edit);
        bEditWnd = TRUE;
        UseBetterScale = FALSE;
    }
    setTextCardState(bEditIsReadOnly);
    if (designWorkAreaWnd) UpdateWindow(designWorkAreaWnd);
}

void editTextWindow(int16_t n) {
    if (n < 0 || n >= numTextBoxes) return;
    if (bEditWnd && n != curEditWnd) {
        if (!bEditIsReadOnly) {
            if (HWND wrap = wrap_window(curEditWnd)) ShowWindow(wrap, SW_HIDE);
            to_edit(curEditWnd, EDITCMD_DEACTIVATE, 0);
        }
        bEditWnd = FALSE;
        UseBetterScale = TRUE;
        invalidate_work_area(TRUE);
        bEditWnd = TRUE;
    }
    repaint_current_text();
    curEditWnd = n;
    ShowEditWindow(curEditWnd);
    doing_text = currentNumberTabs > 0 && tabPaintOrder[currentNumberTabs - 1] == designTextTabButt;
    do_design_text_tab(0);
}

void hideEditWnd() {
    if (bEditIsReadOnly) {
        bEditIsReadOnly = FALSE;
        setTextCardState(FALSE);
        repaint_current_text();
        if (focus_on_text_lists()) {
            SetFocus(designWnd);
            windowIsOpen = TRUE;
        } else {
            windowIsOpen = FALSE;
        }
    }
    if (!bEditWnd) return;
    SetFocus(designWnd);
    bEditWnd = FALSE;
    setTextCardState(FALSE);
    if (currentNumberTabs > 1 && tabPaintOrder[currentNumberTabs - 1] == designTextTabButt && !doing_text)
        ResetTabs(tabPaintOrder[currentNumberTabs - 2], FALSE);
    if (HWND wrap = wrap_window(curEditWnd)) {
        InvalidateRect(wrap, nullptr, TRUE);
        ShowWindow(wrap, SW_HIDE);
    }
    to_edit(curEditWnd, EDITCMD_DEACTIVATE, 0);
    UseBetterScale = TRUE;
    invalidate_work_area(TRUE);
    repaint_current_text();
    note_text_editing(KV_TEXT_CLOSED);
}

void enableCurrentEditControl() {
    if (HWND edit = textBoxEditControl(curEditWnd)) {
        EnableWindow(edit, TRUE);
        if (bEditWnd && !focus_on_text_lists()) SetFocus(edit);
    }
}
