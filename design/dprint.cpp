// The preview and print commands. The preview renders the project once, off screen
// at the display's resolution, and hands the picture and its geometry to the preview
// window: one page reduced to fit, or for banners and growth charts an overview of
// every page side by side. The print command gets a printer the right way for the
// project type, brings the layouts into line with the paper the printer reports,
// prints one sheet (or hands diaries, notepads and calendars to their print
// questions, which print dated sheets in loops of their own) and restores the layouts.
#include "design/dprint.h"

#include <cstring>

#include "base/error.h"
#include "base/globals.h"
#include "design/dpattern.h"
#include "design/dborder.h"
#include "design/design.h"
#include "design/dtextwnd.h"
#include "design/dwrkarea.h"
#include "imaging/bitmap.h"
#include "imaging/palette.h"
#include "print/print.h"
#include "print/query.h"
#include "print/rkprev.h"
#include "render/render.h"
#include "resources/get_inf.h"

int16_t changed = 0;
namespace {

int16_t ask_print_questions(int16_t proj_type) {
    if (proj_type == PROJECT_DIARY) ask_diary_questions();
    else if (proj_type == PROJECT_NOTEPAD) ask_notepad_questions();
    else ask_calendar_questions();
    return 1;
}

}  // namespace

int16_t (*askPrintQuestions)(int16_t proj_type) = ask_print_questions;

namespace {

int16_t current_orientation() {
    int16_t style = masterProject.layoutStyle;
    if (style < 0 || style >= MAX_LAYOUTS) return ORIENTATION_PORTRAIT;
    return masterProject.layout[style].Orientation;
}

void rebuild_layouts(int16_t type, int16_t style) {
    initDefaultlayouts(type);
    masterProject.layoutStyle = style;
    if (printHooks.initDefaultRects) printHooks.initDefaultRects();
}

BOOL load_border_hook(int16_t number, int16_t sub) { return loadBorder(number, sub); }
void load_border_for_print(int16_t number, int16_t sub) { load_border_hook(number, sub); }
void init_text_windows(int16_t defaults) { InitEditTextWindows(defaults); }

}  // namespace

void installDesignPrintHooks() {
    printHooks.updatePatternScale = updatePatternScale;
    printHooks.initEditTextWindows = init_text_windows;
    printHooks.loadBorder = load_border_for_print;
    printHooks.setTextWndsToCurrentLayout = SetTextWndsToCurrentLayout;
    printHooks.setWorkAreaToCurrentLayout = SetWorkAreaToCurrentLayout;
}

HDC SetCurrentEnvelopeLayout(int16_t mode) {
    HDC hPr = GetEnvelopeDC(current_orientation());
    if (!hPr || hPr == PRINT_DC_CANCELLED) {
        if (!hPr) WaitCursor(FALSE);
        EnableWindow(designWnd, TRUE);
        return 0;
    }
    if (mode == 0) Escape(hPr, GETPRINTINGOFFSET, 0, nullptr, &start_of_printable_area);
    POINT totalpage{};
    Escape(hPr, GETPHYSPAGESIZE, 0, nullptr, &totalpage);
    printHorz = int16_t(GetDeviceCaps(hPr, HORZRES));
    printVert = int16_t(GetDeviceCaps(hPr, VERTRES));
    double logpsx = GetDeviceCaps(hPr, LOGPIXELSX), logpsy = GetDeviceCaps(hPr, LOGPIXELSY);
    if (logpsx > 0 && logpsy > 0 && default_envelope_wid > 0 && default_envelope_hi > 0) {
        double master_aspect_ratio = default_envelope_hi / default_envelope_wid;
        double new_wid = totalpage.x / logpsx, new_hi = totalpage.y / logpsy;
        double virtual_hi = new_wid * master_aspect_ratio;
        double top_padding = (new_hi - virtual_hi) / 2;
        double envw_ratio = new_wid / default_envelope_wid, envh_ratio = virtual_hi / default_envelope_hi;
        for (int n = 0; n < masterProject.nLayouts && n < MAX_LAYOUTS; ++n) {
            tagRKLayout& layout = masterProject.layout[n];
            layout.paperDRect = {0.0, 0.0, new_wid, new_hi};
            for (int j = 0; j < MAX_LAYOUT_AREAS; ++j) {
                const tagDOUBLERECT& e = env_layout.rkLayoutArea[j].r;
                tagDOUBLERECT& r = layout.rkLayoutArea[j].r;
                if (layout.rkLayoutArea[j].card_type == CARD_COPYRIGHT) {
                    r.left = e.left * envw_ratio;
                    r.right = r.left + 0.492;
                    r.top = e.top * envh_ratio + top_padding;
                    r.bottom = r.top + 0.125;
                } else {
                    bool return_address = std::strcmp(env_layout.rkLayoutArea[j].desc, "ENVELOPE_LAYOUT_0_TEXT_0") == 0;
                    double pad = return_address ? 0.0 : top_padding;
                    r.left = e.left * envw_ratio;
                    r.right = e.right * envw_ratio;
                    r.top = e.top * envh_ratio + pad;
                    r.bottom = e.bottom * envh_ratio + pad;
                }
            }
        }
    }
    SetTextWndsToCurrentLayout();
    if (mode == 0) return hPr;
    DeleteDC(hPr);
    return HDC(1);
}

#define KV_ERR_BANNER_TOO_LONG 154

namespace {

int width_of(const RECT& r) { return r.right - r.left; }
int height_of(const RECT& r) { return r.bottom - r.top; }

const tagRKLayout& current_layout() {
    int16_t style = masterProject.layoutStyle;
    if (style < 0 || style >= MAX_LAYOUTS) style = 0;
    return masterProject.layout[style];
}

// `r` centred in `within` (integer halves, as the fit view lays it).
RECT centred(RECT r, const RECT& within) {
    int w = width_of(r), h = height_of(r);
    r.left = int16_t(within.left + (width_of(within) - w) / 2);
    r.right = int16_t(r.left + w);
    r.top = int16_t(within.top + (height_of(within) - h) / 2);
    r.bottom = int16_t(r.top + h);
    return r;
}

HDC preview_memory_dc() {
    HDC window = GetDC(designPrevWnd);
    HDC mem = CreateCompatibleDC(window);
    ReleaseDC(designPrevWnd, window);
    return mem;
}

// A page picture in the colours of the device `like` is made for: a bitmap compatible
// with the memory DC itself would take the format of the one-pixel monochrome bitmap
// such a DC starts with, and the preview would show every page in black and white.
HBITMAP white_bitmap(HDC like, const RECT& r, HDC* dc_out) {
    HBITMAP bmp = CreateBitmap(width_of(r), height_of(r), UINT(GetDeviceCaps(like, PLANES)),
                               UINT(GetDeviceCaps(like, BITSPIXEL)), nullptr);
    HDC dc = CreateCompatibleDC(like);
    SelectObject(dc, bmp);
    if (global_pal) {
        SelectPalette(dc, global_pal, FALSE);
        RealizePalette(dc);
    }
    RECT fill = r;
    FillRect(dc, &fill, HBRUSH(GetStockObject(WHITE_BRUSH)));
    *dc_out = dc;
    return bmp;
}

void show_preview() {
    ShowWindow(designWnd, SW_HIDE);
    ShowWindow(designPrevParWnd, SW_SHOW);
    WaitCursor(FALSE);
    SetPreviewCursor(TRUE);
}

// The pages of a several-page project reduced into the overview, page q painted by
// paint(page DC, q + 1); the source band of each page is `band`.
template <class Paint>
void build_overview(HDC pageDC, HDC masterDC, const RECT& band, const RECT& smallDest, POINT step, Paint paint) {
    for (int q = 0; q < prevMaxPage; ++q) {
        RECT paper = rPrPaper;
        FillRect(pageDC, &paper, HBRUSH(GetStockObject(WHITE_BRUSH)));
        paint(q + 1);
        StretchBlt(masterDC, step.x * q, step.y * q, width_of(smallDest), height_of(smallDest), pageDC, band.left,
                   band.top, width_of(band), height_of(band), SRCCOPY);
        if (q < PREVIEW_MAX_PAGES) patternClipArray[q] = iMultiDir == PREVIEW_DOWN ? patternClipHi : patternClipWid;
        loadedPage = q + 1;
    }
}

}  // namespace

void doBannerPreview() {
    HDC mem = preview_memory_dc();
    fType = PREVIEW_SEVERAL_PAGES, prevCurrentPage = 1, loadedPage = 0;
    RECT charRect;
    GetBannerCharRect(mem, &charRect, PAINT_PREVIEW);
    WaitCursor(TRUE);
    int16_t nMaxPages = BANNER_MAX_PAGES;
    prevMaxPage = 2;
    for (int16_t& c : patternClipArray) c = 0;
    const tagRKLayout& layout = current_layout();
    ConvertDRectToRect(mem, &rPrPaper, &layout.paperDRect);
    RECT rPattern{};
    if (iLayerPat >= 0) ConvertDRectToRect(mem, &rPattern, &layout.rkLayoutArea[iLayerPat].r);
    bool down = layout.Orientation == ORIENTATION_PORTRAIT;
    if (PrintContFeed) {
        if (down) rPattern.top = rPrPaper.top, rPattern.bottom = rPrPaper.bottom;
        else rPattern.left = rPrPaper.left, rPattern.right = rPrPaper.right;
    }
    int16_t s = masterProject.currentSubProject;
    HGLOBAL text = (iLayerDefaultTxt >= 0 && s >= 0 && s < MAX_SUBPROJECTS)
                       ? HGLOBAL(masterProject.rkSubProject[s].rkLayer[iLayerDefaultTxt].dataInfo)
                       : 0;
    bannerOffset = 0;
    if (text)
        prevMaxPage += paintBannerTextPages(mem, text, &bannerOffset, int16_t(nMaxPages - prevMaxPage), PAINT_COUNT,
                                            &rPattern, 0);
    if (prevMaxPage > nMaxPages) {
        WaitCursor(FALSE);
        korvelErr(bkgdWnd, p2Instance, ERR_LEVEL_NOTICE, KV_ERR_BANNER_TOO_LONG);
        DeleteDC(mem);
        return;
    }
    ShowWindow(designWnd, SW_HIDE);
    iMultiDir = down ? PREVIEW_DOWN : PREVIEW_ACROSS;
    rPrSmall = down ? RECT{0, 0, rPrPaper.right, int16_t(height_of(rPattern) * prevMaxPage)}
                    : RECT{0, 0, int16_t(width_of(rPattern) * prevMaxPage), rPrPaper.bottom};
    double ratio = scale_rect(&rPrScale, &rPrSmall);
    scaleRatio = ratio;
    RECT smallDest = down ? RECT{0, 0, int16_t(rPrPaper.right * ratio), int16_t(height_of(rPattern) * ratio)}
                          : RECT{0, 0, int16_t(width_of(rPattern) * ratio), int16_t(rPrPaper.bottom * ratio)};
    POINT step = down ? POINT{0, smallDest.bottom} : POINT{smallDest.right, 0};
    rPrSmall = smallDest;
    if (down) rPrSmall.bottom = int16_t(smallDest.bottom * prevMaxPage + smallDest.top);
    else rPrSmall.right = int16_t(smallDest.right * prevMaxPage + smallDest.left);
    RECT all = {0, 0, rPrSmall.right, rPrSmall.bottom};
    rPrSmall = centred(rPrSmall, rPrScale);
    rPrPrev = rPrSmall;
    free_preview_pictures();
    HDC pageDC = 0, masterDC = 0;
    hbmpPrPaper = white_bitmap(mem, rPrPaper, &pageDC);
    hbmpMultiMaster = white_bitmap(mem, all, &masterDC);
    DeleteDC(mem);
    RECT band = down ? RECT{0, rPattern.top, rPrPaper.right, rPattern.bottom}
                     : RECT{rPattern.left, 0, rPattern.right, rPrPaper.bottom};
    patternClipWid = patternClipHi = 0;
    build_overview(pageDC, masterDC, band, smallDest, step, [&](int page) {
        paintBannerPages(pageDC, &charRect, &bannerOffset, nMaxPages, PAINT_ONEPAGE | PAINT_PREVIEW, int16_t(page));
    });
    loadedPage = 0;
    DeleteDC(pageDC);
    DeleteDC(masterDC);
    show_preview();
}

void doGowthChartPreview() {
    WaitCursor(TRUE);
    HDC mem = preview_memory_dc();
    fType = PREVIEW_SEVERAL_PAGES, prevCurrentPage = 1, prevMaxPage = GROWTH_PREVIEW_SHEETS, loadedPage = 0;
    ConvertDRectToRect(mem, &rPrPaper, &current_layout().paperDRect);
    rPrSmall = RECT{0, 0, rPrPaper.right, int16_t(GROWTH_PREVIEW_SHEETS * rPrPaper.bottom)};
    double ratio = scale_rect(&rPrScale, &rPrSmall);
    scaleRatio = ratio;
    iMultiDir = PREVIEW_DOWN;
    RECT smallDest = {int16_t(rPrPaper.left * ratio), int16_t(rPrPaper.top * ratio), int16_t(rPrPaper.right * ratio),
                      int16_t(rPrPaper.bottom * ratio)};
    POINT step = {0, int16_t(height_of(smallDest))};
    rPrSmall.bottom = int16_t(height_of(smallDest) * GROWTH_PREVIEW_SHEETS + smallDest.top);
    RECT all = {0, 0, rPrSmall.right, rPrSmall.bottom};
    rPrSmall = centred(rPrSmall, crPrev);
    rPrPrev = rPrSmall;
    free_preview_pictures();
    HDC pageDC = 0, masterDC = 0;
    hbmpPrPaper = white_bitmap(mem, rPrPaper, &pageDC);
    hbmpMultiMaster = white_bitmap(mem, all, &masterDC);
    DeleteDC(mem);
    build_overview(pageDC, masterDC, rPrPaper, smallDest, step, [&](int page) {
        paintGrowthChartPage(pageDC, &rPrPaper, PAINT_ONEPAGE | PAINT_PREVIEW, int16_t(page), TRUE);
    });
    DeleteDC(pageDC);
    DeleteDC(masterDC);
    show_preview();
}

int16_t do_design_preview(int16_t) {
    start_of_printable_area = POINT{0, 0};
    fType = PREVIEW_ONE_PAGE;
    prevCurrentPage = prevMaxPage = loadedPage = 1;
    hideEditWnd();
    SetTextDataToCurrentSubProject(TRUE);
    SetTextWndsToCurrentLayout();
    FreeSubProjectsWithDibs(masterProject.currentSubProject);
    if (designWorkAreaWnd) {
        InvalidateRect(designWorkAreaWnd, nullptr, TRUE);
        UpdateWindow(designWorkAreaWnd);
    }
    if (masterProject.type == PROJECT_BANNER) {
        doBannerPreview();
        return 0;
    }
    if (masterProject.type == PROJECT_GROWTH) {
        ShowWindow(designWnd, SW_HIDE);
        doGowthChartPreview();
        return 0;
    }
    WaitCursor(TRUE);
    if (masterProject.type == PROJECT_ENVELOPE && !SetCurrentEnvelopeLayout(1)) {
        ShowWindow(designWnd, SW_SHOW);
        WaitCursor(FALSE);
        return 0;
    }
    HDC mem = preview_memory_dc();
    int ppx = GetDeviceCaps(mem, LOGPIXELSX), ppy = GetDeviceCaps(mem, LOGPIXELSY);
    const tagDOUBLERECT& paper = current_layout().paperDRect;
    rPrPaper = RECT{0, 0, int16_t(ppx * (paper.right - paper.left)), int16_t(ppy * (paper.bottom - paper.top))};
    rPrSmall = rPrPaper;
    scaleRatio = scale_rect(&rPrScale, &rPrSmall);
    rPrSmall = centred(rPrSmall, rPrScale);
    rPrPrev = rPrSmall;
    free_preview_pictures();
    HDC pageDC = 0;
    hbmpPrPaper = white_bitmap(mem, rPrPaper, &pageDC);
    DeleteDC(mem);
    // The dated projects preview today's date.
    set_dates_to_today();
    paintMasterProject(pageDC, PAINT_PRINT | PAINT_PREVIEW, TRUE);
    DeleteDC(pageDC);
    show_preview();
    return 0;
}

int16_t do_design_print(int16_t) {
    int16_t type = masterProject.type;
    int16_t save_paper = paper_size;
    int16_t save_layoutStyle = masterProject.layoutStyle;
    hideEditWnd();
    SetTextDataToCurrentSubProject(1);
    SetTextWndsToCurrentLayout();
    invalidate_work_area(TRUE);
    EnableWindow(designWnd, FALSE);

    // Diaries, notepads and calendars ask their questions and print dated sheets in a
    // loop of their own; the question window enables the design screen again.
    if ((type == PROJECT_DIARY || type == PROJECT_NOTEPAD || type == PROJECT_CALENDAR) && askPrintQuestions) {
        askPrintQuestions(type);
        return 1;
    }

    HDC hPr = 0;
    int16_t rebuilt = 0;
    if (type == PROJECT_GROWTH || type == PROJECT_BANNER) {
        hPr = GetBannerDC(current_orientation(), &PrintContFeed);
        if (hPr && hPr != PRINT_DC_CANCELLED && (paper_size != save_paper || changed)) {
            rebuild_layouts(type, save_layoutStyle);
            if (type == PROJECT_GROWTH && printHooks.loadDefaultBackgrounds) printHooks.loadDefaultBackgrounds(type);
            SetTextWndsToCurrentLayout();
            SetWorkAreaToCurrentLayout();
            rebuilt = 1;
            changed = 1;
        }
    } else if (type == PROJECT_ENVELOPE) {
        hPr = SetCurrentEnvelopeLayout(0);
    } else {
        save_paper = paper_size;
        hPr = GetPrinterDC(current_orientation());
        if (hPr) rebuilt = redoLayouts(save_paper);
    }

    int16_t result = PrintMasterProject(hPr);
    if (hPr && hPr != PRINT_DC_CANCELLED) DeleteDC(hPr);

    if (rebuilt) {
        setPrinterPerInch(type);
        if (type != PROJECT_GROWTH) rebuild_layouts(type, save_layoutStyle);
    }
    EnableWindow(designWnd, TRUE);
    UpdateWindow(designWnd);
    return result;
}
