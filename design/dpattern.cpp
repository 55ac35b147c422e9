// The pattern picker and the pattern tiles' printer resolution.
#include "design/dpattern.h"

#include <cstdio>

#include "base/globals.h"
#include "design/dborder.h"
#include "design/dhistory.h"
#include "design/dlayers.h"
#include "design/dwrkarea.h"
#include "imaging/bitmap.h"
#include "imaging/wmf.h"
#include "print/resolution.h"
#include "resources/album.h"
#include "resources/get_inf.h"

HWND designPatternCardWnd = 0;
HWND patternThumbWnds[PICKER_CELLS] = {};
HWND designPatRemBut = 0;

namespace {

bool sticker_patterns() { return masterProject.type == PROJECT_FAX; }

HGLOBAL pattern_thumbnail(int16_t k) {
    if (sticker_patterns()) return album_thumbnail(hStickerPatternAlbum, total_stickerpattern_entries, k);
    return album_thumbnail(hPatternAlbum, total_pattern_entries, k);
}

int16_t pattern_count() { return sticker_patterns() ? total_stickerpattern_entries : total_pattern_entries; }

void pattern_picked(int16_t dex) {
    masterProjectModified = TRUE;
    if (loadPattern(dex, masterProject.currentSubProject)) invalidate_work_area(FALSE);
}

const PickerKind kPatternKind = {"DESIGNPATTERN",      "PATTERNTHUMBWND",     "design_bkg_pattern",
                                 "designPatScrlBkg",   "KORVEL_DESIGN_PATTERN", "KORVEL_DESIGN_PATTERN",
                                 scroll_patterns,      do_design_pat_remove,  pattern_thumbnail,
                                 pattern_count,        pattern_picked,        FALSE};

int16_t scaled(int16_t value, double ratio) { return int16_t(value * ratio + 0.5); }

}  // namespace

Picker patternPicker = {&kPatternKind, 0, 0, 0, {0, 0}, {0, 0}, {}, 0, 0, 0};

BOOL LoadDesignPatternWindows() {
    BOOL ok = picker_create(patternPicker);
    designPatternCardWnd = patternPicker.card;
    for (int n = 0; n < PICKER_CELLS; ++n) patternThumbWnds[n] = patternPicker.cells[n];
    designPatRemBut = patternPicker.remove;
    return ok;
}

LRESULT designPatternWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return picker_card_proc(patternPicker, hwnd, message, wParam, lParam);
}
LRESULT PatternThumbWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return picker_cell_proc(patternPicker, hwnd, message, wParam, lParam);
}
void paintDesignPattern(HDC hdc) { picker_paint_card(patternPicker, hdc); }
void paint_pattern_thumb_wnd(HDC hdc, int16_t id) { picker_paint_cell(patternPicker, hdc, id); }
int16_t scroll_patterns(int16_t sPos, int16_t, int16_t, DWORD) { return picker_scroll(patternPicker, sPos); }

BOOL loadPattern(int16_t dex, int16_t subProject) {
    tagRkLayer* layer = project_layer(subProject, iLayerPat);
    if (!layer) return FALSE;
    HGLOBAL record = layer->dataInfo;
    if (record) {
        freeRKProjectPattern(record);
    } else {
        record = new_block_record(tagRKPattern{}, "loadPattern");
        if (!record) return FALSE;
        layer->dataInfo = record;
    }
    char name[32];
    std::snprintf(name, sizeof name, "pattern_%d", dex);
    HGLOBAL raw = sticker_patterns() ? load_stickerpattern(name, FALSE) : load_pattern(name, FALSE);
    if (!raw) return FALSE;
    RECT r = {0, 0, 0, 0};
    HMETAFILE hmf = make_placeable_mfpat(raw, &r);
    free_record_or_report(&raw);
    if (!hmf) return FALSE;
    HGLOBAL wmf = wmf_record_of(hmf, dex, r, "loadPattern");
    if (!wmf) {
        free_character_wmf(hmf);
        return FALSE;
    }
    write_block_record(record, tagRKPattern{OBJ_WMF, wmf});
    return TRUE;
}

int16_t do_design_pat_remove(int16_t) {
    masterProjectModified = TRUE;
    tagRkLayer* layer = current_layer(iLayerPat);
    if (layer && layer->dataInfo) {
        note_design_change();
        HGLOBAL record = layer->dataInfo;
        freeRKProjectPattern(record);
        free_record_or_report(&record);
        layer->dataInfo = 0;
    }
    invalidate_work_area(FALSE);
    return 0;
}

void freeRKProjectPattern(HGLOBAL hInfo) {
    tagRKPattern rec{};
    if (!read_block_record(hInfo, &rec) || !rec.rkPattern) return;
    HGLOBAL object = rec.rkPattern;
    switch (rec.obj_type) {
    case OBJ_WMF:
        freeRKProjectWmf(&object, FALSE);
        break;
    case OBJ_DIB:
        freeRKProjectDIB(&object, FALSE);
        break;
    case OBJ_BORDER:
        freeRKProjectBorder(object);
        break;
    default:
        break;
    }
    free_record_or_report(&object);
    rec.rkPattern = 0;
    write_block_record(hInfo, rec);
}

void updatePatternScale(HDC hdc) {
    updatePatternScaleTo(int16_t(GetDeviceCaps(hdc, LOGPIXELSX)), int16_t(GetDeviceCaps(hdc, LOGPIXELSY)));
}

void updatePatternScaleTo(int16_t x, int16_t y) {
    if (y == printerPPIPortraitHi && x == printerPPIPortraitWid) return;
    int16_t old_x = printerPPIPortraitWid, old_y = printerPPIPortraitHi;
    if (old_x <= 0 && old_y <= 0) return;
    if (old_x <= 0) old_x = old_y;
    if (old_y <= 0) old_y = old_x;
    printerPPIPortraitWid = x;
    printerPPIPortraitHi = y;
    printerPPILandscapeHi = x;
    printerPPILandscapeWid = y;
    double rx = double(x) / old_x, ry = double(y) / old_y;
    for (int16_t s = 0; s < masterProject.nSubProjects && s < MAX_SUBPROJECTS; ++s) {
        tagRkLayer* layer = project_layer(s, iLayerPat);
        tagRKPattern pat{};
        if (!layer || !read_block_record(layer->dataInfo, &pat) || !pat.rkPattern) continue;
        tagRKWmf tile{};
        if (!read_block_record(pat.rkPattern, &tile)) continue;
        tile.rkWmfRect.left = scaled(tile.rkWmfRect.left, rx);
        tile.rkWmfRect.right = scaled(tile.rkWmfRect.right, rx);
        tile.rkWmfRect.top = scaled(tile.rkWmfRect.top, ry);
        tile.rkWmfRect.bottom = scaled(tile.rkWmfRect.bottom, ry);
        write_block_record(pat.rkPattern, tile);
    }
}

void updatePatternRes() {
    int16_t landscape_w = printerPPILandscapeWid, landscape_h = printerPPILandscapeHi;
    printerPPIPortraitWid = landscape_w;
    printerPPIPortraitHi = landscape_h;
    printerPPILandscapeHi = landscape_w;
    printerPPILandscapeWid = landscape_h;
}

void initPatternWnd() { patternPicker.pos = 0; }
void initPatternWndScroll() { picker_init_scroll(patternPicker); }
void ShowPatternScroll(BOOL show) { picker_show_scroll(patternPicker, show); }
void freeDPattern() {
    picker_free(patternPicker);
    freePatternAlbums();
    designPatRemBut = 0;
}
