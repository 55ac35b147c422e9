// The design screen's shell: background, title, banner edge, its buttons and child
// windows, its commands, and the release of the project and of the screen.
#include "design/design.h"

#include <cstring>

#include "base/globals.h"
#include "controls/animbutt.h"
#include "controls/vscroll.h"
#include "design/dborder.h"
#include "design/dhistory.h"
#include "design/dimage.h"
#include "design/dlayers.h"
#include "design/dpattern.h"
#include "print/rkprev.h"
#include "design/dprint.h"
#include "design/dtext.h"
#include "design/dtextwnd.h"
#include "design/dwrkarea.h"
#include "imaging/bitmap.h"
#include "imaging/palette.h"
#include "imaging/wmf.h"
#include "memory/mem.h"
#include "render/render.h"
#include "resources/album.h"
#include "resources/get_inf.h"
#include "resources/texts.h"
#include "text/rkeinfo.h"

HGLOBAL design_bkg = 0;
tagTEXTINFOREAD designSubDescFontInfo = {};
RECT rPaintDesc = {0, 0, 0, 0};
COLORREF rkDibTrans = 0;
uint8_t rkDibTransInd = 0;
HWND designNewButt = 0, designSaveButt = 0, designLoadButt = 0, designMainButt = 0, designPreviewButt = 0,
     designPrintButt = 0;
HWND designQuitButt = 0, designPhotoTabButt = 0;
HWND designBorderTabButt = 0, designBWBorderTabButt = 0, designStickerImageTabButt = 0, designImagesTabButt = 0,
     designPatternTabButt = 0, designStickerPatternTabButt = 0, designTextTabButt = 0;
POINT tabBkgPt = {0, 0};
RECT tabButtonRect = {0, 0, 0, 0};
HWND designPhotoCardWnd = 0;
HGLOBAL hdibBannerEdge = 0, hdibBannerEdgeV = 0;
EDITBLOCK curEditInfo = {};

namespace {

constexpr int kTitleRaise = 10;  // the title's baseline lies this far above the records' y

// One button of the screen: its record, its global, its action.
struct ButtonEntry {
    LPCSTR key;
    HWND* button;
    ANIMBUTTONPROC action;
    BOOL toggle;
    BOOL tab;
};

const ButtonEntry kButtons[] = {
    {"KORVEL_DESIGN_NEW_XY", &designNewButt, do_design_new, FALSE, FALSE},
    {"KORVEL_DESIGN_SAVE_XY", &designSaveButt, do_design_save, FALSE, FALSE},
    {"KORVEL_DESIGN_LOAD_XY", &designLoadButt, do_design_load, FALSE, FALSE},
    {"KORVEL_DESIGN_MAIN_XY", &designMainButt, do_design_main, FALSE, FALSE},
    {"KORVEL_DESIGN_LAYOUT_XY", &designNewLayoutButt, do_design_layout, FALSE, FALSE},
    {"KORVEL_DESIGN_PREVIEW_XY", &designPreviewButt, do_design_preview, FALSE, FALSE},
    {"KORVEL_DESIGN_PRINT_XY", &designPrintButt, do_design_print, FALSE, FALSE},
    {"KORVEL_DESIGN_UNDO_XY", &designUndoButt, do_design_undo, FALSE, FALSE},
    {"KORVEL_DESIGN_LEFT_SUB_PRJ_XY", &designLeftSubProjButt, do_design_left_sub_project, FALSE, FALSE},
    {"KORVEL_DESIGN_RIGHT_SUB_PRJ_XY", &designRightSubProjButt, do_design_right_sub_project, FALSE, FALSE},
    {"KORVEL_DESIGN_INOUT_SUB_PRJ_XY", &designInSubProjButt, do_design_toggle_sub_project, TRUE, FALSE},
    {"KORVEL_DESIGN_BORDER_TAB_XY", &designBorderTabButt, do_design_border_tab, FALSE, TRUE},
    {"KORVEL_DESIGN_BWBORDER_TAB_XY", &designBWBorderTabButt, do_design_bwborder_tab, FALSE, TRUE},
    {"KORVEL_DESIGN_STICKERIMAGE_TAB_XY", &designStickerImageTabButt, do_design_stickerimage_tab, FALSE, TRUE},
    {"KORVEL_DESIGN_IMAGE_TAB_XY", &designImagesTabButt, do_design_images_tab, FALSE, TRUE},
    {"KORVEL_DESIGN_PATTERN_TAB_XY", &designPatternTabButt, do_design_pattern_tab, FALSE, TRUE},
    {"KORVEL_DESIGN_STICKERPAT_TAB_XY", &designStickerPatternTabButt, do_design_sticker_pattern_tab, FALSE, TRUE},
    {"KORVEL_DESIGN_TEXT_TAB_XY", &designTextTabButt, do_design_text_tab, FALSE, TRUE},
};
constexpr LPCSTR kPhotoTabKey = "KORVEL_DESIGN_PHOTO_TAB_XY";

HFONT title_font(int16_t height) {
    return CreateFont(height, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, DESIGN_TITLE_FACE);
}

UINT nearest_index(COLORREF colour) { return GetNearestPaletteIndex(global_pal, colour); }

// Draws the part of design_bkg under r again.
void restore_background(HDC hdc, RECT r) {
    HGLOBAL section = get_dib_section(design_bkg, &r);
    if (!section) return;
    draw_dib_pal_color_xy(hdc, section, int16_t(r.left), int16_t(r.top), SRCCOPY);
    free_block_or_report(&section);
}

void draw_title_text(HDC hdc, LPCSTR title, int len) {
    SetTextAlign(hdc, TA_BASELINE);
    SetTextColor(hdc, PALETTEINDEX(nearest_index(DESIGN_TITLE_SHADOW_RGB)));
    TextOut(hdc, projDescBack.x, projDescBack.y - kTitleRaise, title, len);
    SetTextColor(hdc, PALETTEINDEX(nearest_index(DESIGN_TITLE_FACE_RGB)));
    TextOut(hdc, projDescFront.x, projDescFront.y - kTitleRaise, title, len);
    SetTextAlign(hdc, TA_TOP | TA_LEFT);
}

LRESULT on_paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    paintDesign(hdc);
    EndPaint(hwnd, &ps);
    dontAllowClicks = FALSE;
    HDC design_dc = GetDC(hwnd);
    HPALETTE old = SelectPalette(design_dc, global_pal, FALSE);
    RealizePalette(design_dc);
    paintRKWrkAreaDesc(design_dc);
    SelectPalette(design_dc, old, FALSE);
    ReleaseDC(hwnd, design_dc);
    return 0;
}

// The smallest and largest x of the tab records and the strip's row.
struct TabRow {
    int16_t min_x = 0x7fff, max_x = -0x7fff, y = 0;
    void note(const tagBUTINFO& bi) {
        if (bi.x < min_x) min_x = bi.x;
        if (bi.x > max_x) max_x = bi.x;
    }
};

HWND create_button(HINSTANCE hinst, const ButtonEntry& entry, const tagBUTINFO& bi) {
    POINT pt = {bi.x, bi.y};
    return create_button_anim(hinst, designWnd, bi.dib_str, bi.wave_str, entry.action, &pt, bi.num_states,
                              design_bkg, global_pal, FALSE, bi.buttonText, bi.strX, bi.strY, bi.buttonFont,
                              bi.buttonFontSize, bi.trans, bi.trans_ind, entry.toggle, TRUE, entry.tab,
                              int16_t(nearest_index(DESIGN_CAPTION_RGB)));
}

// The strip of background behind the tabs and the leftmost tab slot, measured on the
// picture of the text tab.
BOOL cut_tab_strip(HINSTANCE hinst, const TabRow& row) {
    HGLOBAL sample = load_dib_resource(hinst, "text_tab_0");
    if (!sample) return FALSE;
    int16_t w = 0, h = 0;
    rkGetDibWidHeight(sample, &w, &h);
    free_block_or_report(&sample);
    RECT strip = {0, row.y, int16_t(2 * w + row.max_x), int16_t(row.y + h)};
    free_block_or_report(&tabBkg);
    tabBkg = get_dib_section(design_bkg, &strip);
    tabBkgPt = POINT{0, row.y};
    tabButtonRect = RECT{row.min_x, row.y, int16_t(row.min_x + w), int16_t(row.y + h)};
    return tabBkg != 0;
}

void set_initial_tab_order() {
    for (HWND& tab : tabPaintOrder) tab = 0;
    tabPaintOrder[0] = masterProject.type == PROJECT_COLORINGPAGE ? designBWBorderTabButt : designBorderTabButt;
    tabPaintOrder[1] = designImagesTabButt;
    tabPaintOrder[2] = masterProject.type == PROJECT_FAX ? designStickerPatternTabButt : designPatternTabButt;
    tabPaintOrder[3] = designTextTabButt;
    currentNumberTabs = 4;
}

// The work area's records: the sub-project description's style and rectangle, and
// the photo colour with its palette index.
BOOL load_work_area_records() {
    tagCOLORINFOREAD photo{};
    if (!GetTextInfo(p2Instance, "KORVEL_DESIGN_DESCR_INFO", &designSubDescFontInfo)) return FALSE;
    if (!GetColorInfo(p2Instance, "KORVEL_PHOTO_COLOR", &photo)) return FALSE;
    if (!GetRKRectStruct(p2Instance, "KORVEL_DESCR_RECT", &rPaintDesc)) return FALSE;
    rkDibTrans = RGB(photo.red, photo.green, photo.blue);
    rkDibTransInd = uint8_t(GetNearestPaletteIndex(global_pal, rkDibTrans));
    return TRUE;
}

void free_layer(tagRkLayer& layer) {
    HGLOBAL record = layer.dataInfo;
    if (!record) return;
    switch (layer.card_type) {
    case CARD_BACKGROUND:
        freeRKProjectBkg(record);
        break;
    case CARD_PATTERN:
        freeRKProjectPattern(record);
        break;
    case CARD_BORDER:
        freeRKProjectBorder(record);
        break;
    case CARD_TEXT:
        FreeEditInfo(record);
        break;
    case CARD_IMAGE:
        freeRKProjectImg(record);
        break;
    case CARD_WMF:
        freeRKProjectWmf(&record, FALSE);
        break;
    case CARD_DIB:
        freeRKProjectDIB(&record, FALSE);
        break;
    default:
        break;
    }
    free_record_or_report(&record);
    layer.dataInfo = 0;
}

// The banner's edge beside the work area: the picture composited over the desk and
// cropped to the work area's side.
void draw_banner_edge(HDC hdc, HGLOBAL picture, const RECT& area, bool below) {
    int16_t w = 0, h = 0;
    rkGetDibWidHeight(picture, &w, &h);
    int16_t area_w = int16_t(area.right - area.left), area_h = int16_t(area.bottom - area.top);
    if (below && area_w < w) w = area_w;
    if (!below && area_h < h) h = area_h;
    RECT place = below ? RECT{area.left, area.bottom, int16_t(area.left + w), int16_t(area.bottom + h)}
                       : RECT{area.right, area.top, int16_t(area.right + w), int16_t(area.top + h)};
    HGLOBAL under = get_dib_section(design_bkg, &place);
    if (!under) return;
    TransparentDIB(under, picture, 0, 0, uint8_t(nearest_index(RGB(0, 255, 255))));
    draw_dib_pal_color_xy(hdc, under, place.left, place.top, SRCCOPY);
    free_block_or_report(&under);
}

void on_command(HWND hwnd, WPARAM id, LPARAM lParam) {
    switch (id) {
    case 2:
    case 17:
    case DESIGNCMD_CLOSE_PREVIEW:
        ShowWindow(designPrevParWnd, SW_HIDE);
        free_preview_pictures();
        if (masterProject.type == PROJECT_ENVELOPE) SetWorkAreaToCurrentLayout();
        ShowWindow(hwnd, SW_SHOW);
        break;
    case EDITNOTIFY_CHANGED:
        paintCurrentEditText();
        masterProjectModified = TRUE;
        break;
    case EDITNOTIFY_CONTROL_KEY:
        design_history_key(UINT(LOWORD(lParam)), TRUE, HIWORD(lParam) != 0);
        break;
    case EDITNOTIFY_STYLE: {
        const void* block = platform_lparam_to_pointer(lParam);
        if (block) std::memcpy(&curEditInfo, block, EDIT_STYLE_SIZE);
        if (designTextCardWnd) PostMessage(designTextCardWnd, WM_COMMAND, EDITNOTIFY_STYLE, lParam);
        break;
    }
    case DESIGNCMD_END_EDIT:
        hideEditWnd();
        break;
    case DESIGNCMD_EDIT_TEXT:
        editTextWindow(int16_t(lParam));
        break;
    case EDITNOTIFY_MARK_BEGIN:
    case EDITNOTIFY_MARK_END:
        paintCurrentEditText();
        break;
    case DESIGNCMD_FOCUS_CHECK:
        windowIsOpen = FALSE;
        if (bEditWnd) enableCurrentEditControl();
        break;
    case DESIGNCMD_FOCUS_EDIT:
        if (bEditWnd) enableCurrentEditControl();
        break;
    default:
        break;
    }
}

}  // namespace

BOOL register_design_classes(HINSTANCE hInstance) {
    const struct {
        LPCSTR name;
        WNDPROC proc;
        BOOL arrow;
    } classes[] = {
        {"DESIGNBORDER", designBorderWndProc, TRUE},     {"DESIGNIMAGES", designImagesWndProc, TRUE},
        {"DESIGNPATTERN", designPatternWndProc, TRUE},   {DESIGN_TEXT_CLASS, designTextWndProc, TRUE},
        {"IMAGETHUMBWND", ImageThumbWndProc, TRUE},      {"BORDERTHUMBWND", BorderThumbWndProc, TRUE},
        {"PATTERNTHUMBWND", PatternThumbWndProc, TRUE},  {DESIGN_WORK_AREA_CLASS, DesignWorkAreaWndProc, FALSE},
    };
    for (const auto& entry : classes) {
        WNDCLASS wc{};
        wc.lpfnWndProc = entry.proc;
        wc.hInstance = hInstance;
        wc.hCursor = entry.arrow ? LoadCursor(0, IDC_ARROW) : 0;
        wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
        wc.lpszClassName = entry.name;
        if (!RegisterClass(&wc)) return FALSE;
    }
    return register_text_box_classes(hInstance);
}

const LPCSTR kDesignClassNames[DESIGN_CLASS_COUNT] = {"DESIGNBORDER",   "DESIGNIMAGES",    "DESIGNPATTERN",
                                                    DESIGN_TEXT_CLASS, "IMAGETHUMBWND",   "BORDERTHUMBWND",
                                                    "PATTERNTHUMBWND", DESIGN_WORK_AREA_CLASS};

int16_t design_title_height(HDC hdc, LPCSTR text) {
    int len = lstrlen(text);
    for (int16_t height = DESIGN_TITLE_MAX_HEIGHT; height > DESIGN_TITLE_MIN_HEIGHT; --height) {
        HFONT font = title_font(height);
        HGDIOBJ old = SelectObject(hdc, font);
        int width = LOWORD(GetTextExtent(hdc, text, len));
        SelectObject(hdc, old);
        DeleteObject(font);
        if (width < DESIGN_TITLE_MAX_WIDTH) return height;
    }
    return DESIGN_TITLE_MIN_HEIGHT;
}

void draw_design_title(HDC hdc) {
    LPCSTR title = kvProjectName(masterProject.type);
    int len = lstrlen(title);
    HGDIOBJ old_font = SelectObject(hdc, project_desc_font);
    SetMapMode(hdc, MM_TEXT);
    SetBkMode(hdc, TRANSPARENT);
    HFONT font = title_font(design_title_height(hdc, title));
    SelectObject(hdc, font);
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    int width = LOWORD(GetTextExtent(hdc, title, len));
    RECT under = {projDescFront.x, projDescFront.y, int16_t(projDescBack.x + width),
                  int16_t(projDescBack.y + tm.tmHeight + tm.tmExternalLeading)};
    restore_background(hdc, under);
    draw_title_text(hdc, title, len);
    SelectObject(hdc, old_font);
    DeleteObject(font);
}

void paintBannerEdge(HDC hdc) {
    if (!designWorkAreaWnd || !design_bkg) return;
    RECT area;
    GetWindowRect(designWorkAreaWnd, &area);
    POINT tl = {area.left, area.top}, br = {area.right, area.bottom};
    ScreenToClient(designWnd, &tl);
    ScreenToClient(designWnd, &br);
    area = RECT{tl.x, tl.y, br.x, br.y};
    int16_t style = masterProject.layoutStyle >= 0 && masterProject.layoutStyle < MAX_LAYOUTS ? masterProject.layoutStyle : 0;
    int16_t orientation = masterProject.layout[style].Orientation;
    if (orientation == ORIENTATION_PORTRAIT && hdibBannerEdgeV)
        draw_banner_edge(hdc, hdibBannerEdgeV, area, true);
    else if (orientation == ORIENTATION_LANDSCAPE && hdibBannerEdge)
        draw_banner_edge(hdc, hdibBannerEdge, area, false);
}

void paintDesign(HDC hdc) {
    HPALETTE old = SelectPalette(hdc, global_pal, FALSE);
    RealizePalette(hdc);
    draw_dib_pal_color_xy(hdc, design_bkg, 0, 0, SRCCOPY);
    draw_design_title(hdc);
    paintRKWrkAreaDesc(hdc);
    if (masterProject.type == PROJECT_BANNER) paintBannerEdge(hdc);
    SelectPalette(hdc, old, FALSE);
}

int16_t CreateDesignButtons(HINSTANCE hinst) {
    TabRow row;
    for (const ButtonEntry& entry : kButtons) {
        tagBUTINFO bi;
        if (!GetButtonInfo(hinst, dib_pal, entry.key, &bi)) return 0;
        if (entry.tab) row.note(bi);
        *entry.button = create_button(hinst, entry, bi);
        if (!*entry.button) return 0;
    }
    tagBUTINFO photo;
    if (!GetButtonInfo(hinst, dib_pal, kPhotoTabKey, &photo)) return 0;
    row.note(photo);
    row.y = photo.y;
    if (!cut_tab_strip(hinst, row)) return 0;
    showHistoryState(FALSE);
    set_initial_tab_order();
    return 1;
}

int16_t CreateDesignWindows() {
    if (!vscroll_init()) return 0;
    if (!LoadDesignWorkAreaWnd()) return 0;
    if (!LoadDesignBorderWindows() || !LoadDesignImageWindows() || !LoadDesignPatternWindows()) return 0;
    return LoadDesignTextWindows() ? 1 : 0;
}

int16_t loadDesignInfo() {
    freeBkgPatternObject = freeRKProjectPattern;
    freeBkgBorderObject = freeRKProjectBorder;
    paintRKWrkAreaDescHook = paintRKWrkAreaDesc;
    installDesignPrintHooks();
    design_bkg = load_dib_resource(p2Instance, "design_bkg_graphic");
    if (!design_bkg) return 0;
    set_dib_pal(design_bkg);
    if (!CreateDesignButtons(p2Instance)) return 0;
    if (!CreateDesignWindows()) return 0;
    return load_work_area_records() ? 1 : 0;
}

LRESULT DesignWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        return on_paint(hwnd);
    case WM_ERASEBKGND:
    case WM_TIMER:
        return 0;
    case WM_COMMAND:
        on_command(hwnd, wParam, lParam);
        return 0;
    case WM_KEYDOWN:
        // The screen holds the focus after a text box was closed: its keys are the
        // main window's, as when the main window holds the focus.
        if (bkgdWnd) return SendMessage(bkgdWnd, message, wParam, lParam);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

namespace {

void free_all_layers() {
    for (int16_t sub = 0; sub < masterProject.nSubProjects && sub < MAX_SUBPROJECTS; ++sub)
        for (tagRkLayer& layer : masterProject.rkSubProject[sub].rkLayer) free_layer(layer);
}

}  // namespace

void freeProjectLayers() {
    FreeCurTextData();
    free_all_layers();
}

void freeMasterProject(int16_t proj_type) {
    free_all_layers();
    freeTextWnds();
    std::memset(&masterProject, 0, sizeof masterProject);
    masterProject.type = proj_type;
}

void FreeSubProjectsWithDibs(int16_t SubProj) {
    if (iLayerImg < 0) return;
    for (int16_t s = 0; s < masterProject.nSubProjects && s < MAX_SUBPROJECTS; ++s) {
        if (s == SubProj) continue;
        tagRkLayer* layer = project_layer(s, iLayerImg);
        tagRKImg img{};
        if (!layer || !read_block_record(layer->dataInfo, &img) || img.obj_type != OBJ_DIB) continue;
        tagRKDib dib{};
        if (!read_block_record(img.rkImg, &dib)) continue;
        HGLOBAL bits = dib.rkDib;
        free_record_or_report(&bits);
        dib.rkDib = 0;
        dib.rkDibRect = RECT{0, 0, 1, 1};
        write_block_record(img.rkImg, dib);
    }
}

void initDesignDibs() { hdibBannerEdge = hdibBannerEdgeV = 0; }

int16_t loadDesignDibs() {
    if (masterProject.type != PROJECT_BANNER) return 1;
    if (!hdibBannerEdge) hdibBannerEdge = load_palette_dib(p2Instance, "design_banner_tear_graphic", FALSE);
    if (!hdibBannerEdgeV) hdibBannerEdgeV = load_palette_dib(p2Instance, "design_banner_tear_graphic_v", FALSE);
    return hdibBannerEdge && hdibBannerEdgeV ? 1 : 0;
}

void freeDesignDibs() {
    free_block_or_report(&hdibBannerEdge);
    free_block_or_report(&hdibBannerEdgeV);
}

void freeDesign() {
    free_block_or_report(&design_bkg);
    free_block_or_report(&tabBkg);
    if (hbmpBkgdWorkArea) DeleteObject(hbmpBkgdWorkArea);
    hbmpBkgdWorkArea = 0;
    for (const ButtonEntry& entry : kButtons) {
        if (*entry.button) free_anim_button(*entry.button);
        *entry.button = 0;
    }
    for (HWND& tab : tabPaintOrder) tab = 0;
    currentNumberTabs = 0;
    freeBkgPatternObject = nullptr;
    freeBkgBorderObject = nullptr;
    paintRKWrkAreaDescHook = nullptr;
}
