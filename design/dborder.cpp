// The border picker.
#include "design/dborder.h"

#include <cstdio>

#include "base/globals.h"
#include "design/dhistory.h"
#include "design/dlayers.h"
#include "design/dtextwnd.h"
#include "design/dwrkarea.h"
#include "imaging/wmf.h"
#include "resources/album.h"
#include "resources/get_inf.h"

HWND designBorderCardWnd = 0;
HWND borderThumbWnds[PICKER_CELLS] = {};
HWND designBrdRemBut = 0;

namespace {

bool black_and_white() { return masterProject.type == PROJECT_COLORINGPAGE; }

HGLOBAL border_thumbnail(int16_t k) {
    if (black_and_white()) return album_thumbnail(hBWBorderAlbum, total_bwborder_entries, k);
    return album_thumbnail(hBorderAlbum, total_border_entries, k);
}

int16_t border_count() { return black_and_white() ? total_bwborder_entries : total_border_entries; }

void border_picked(int16_t dex) {
    if (loadBorder(dex, masterProject.currentSubProject)) invalidate_work_area(FALSE);
}

int16_t current_orientation() {
    int16_t style = masterProject.layoutStyle;
    return masterProject.layout[style >= 0 && style < MAX_LAYOUTS ? style : 0].Orientation;
}

const PickerKind kBorderKind = {"DESIGNBORDER",       "BORDERTHUMBWND",     "design_bkg_border",
                                "designBrdScrlBkg",   "KORVEL_DESIGN_BORDER", "KORVEL_DESIGN_BORDER",
                                scroll_borders,       do_design_brd_remove, border_thumbnail,
                                border_count,         border_picked,        FALSE};

}  // namespace

Picker borderPicker = {&kBorderKind, 0, 0, 0, {0, 0}, {0, 0}, {}, 0, 0, 0};

BOOL LoadDesignBorderWindows() {
    BOOL ok = picker_create(borderPicker);
    designBorderCardWnd = borderPicker.card;
    for (int n = 0; n < PICKER_CELLS; ++n) borderThumbWnds[n] = borderPicker.cells[n];
    designBrdRemBut = borderPicker.remove;
    return ok;
}

LRESULT designBorderWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return picker_card_proc(borderPicker, hwnd, message, wParam, lParam);
}
LRESULT BorderThumbWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return picker_cell_proc(borderPicker, hwnd, message, wParam, lParam);
}
void paintDesignBorder(HDC hdc) { picker_paint_card(borderPicker, hdc); }
void paint_border_thumb_wnd(HDC hdc, int16_t id) { picker_paint_cell(borderPicker, hdc, id); }
int16_t scroll_borders(int16_t sPos, int16_t, int16_t, DWORD) { return picker_scroll(borderPicker, sPos); }

HGLOBAL fetch_border(int16_t dex, int16_t orientation) {
    char name[32];
    const char* side = orientation == ORIENTATION_LANDSCAPE ? "h" : "v";
    if (black_and_white()) {
        std::snprintf(name, sizeof name, "bwborder_%d_%s", dex, side);
        return load_bwborder(name, FALSE);
    }
    std::snprintf(name, sizeof name, "border_%d_%s", dex, side);
    return load_border(name, FALSE);
}

BOOL loadBorder(int16_t dex, int16_t subProject) {
    tagRkLayer* layer = project_layer(subProject, iLayerBrd);
    if (!layer) return FALSE;
    HGLOBAL record = layer->dataInfo;
    if (record) {
        freeRKProjectBorder(record);
    } else {
        record = new_block_record(tagRKBord{}, "loadBorder");
        if (!record) return FALSE;
        layer->dataInfo = record;
    }
    // The border layouts take over before the picture is fetched.
    masterProject.borderInUse = TRUE;
    masterProjectModified = TRUE;
    SetTextWndsToCurrentLayout();
    HGLOBAL raw = fetch_border(dex, current_orientation());
    if (!raw) return FALSE;
    RECT r = {0, 0, 0, 0};
    HMETAFILE hmf = make_placeable_mf(raw, &r);
    free_record_or_report(&raw);
    if (!hmf) return FALSE;
    write_block_record(record, tagRKBord{hmf, dex, r});
    return TRUE;
}

int16_t do_design_brd_remove(int16_t) {
    if (!masterProject.borderInUse) return 0;
    note_design_change();
    tagRkLayer* layer = current_layer(iLayerBrd);
    if (layer && layer->dataInfo) {
        HGLOBAL record = layer->dataInfo;
        freeRKProjectBorder(record);
        free_record_or_report(&record);
        layer->dataInfo = 0;
    }
    masterProject.borderInUse = FALSE;
    SetTextWndsToCurrentLayout();
    invalidate_work_area(FALSE);
    masterProjectModified = TRUE;
    return 0;
}

void freeRKProjectBorder(HGLOBAL hInfo) {
    tagRKBord rec{};
    if (!read_block_record(hInfo, &rec)) return;
    free_character_wmf(rec.rkWmf);
    rec.rkWmf = 0;
    write_block_record(hInfo, rec);
}

void initBorderWnd() { borderPicker.pos = 0; }
void initBorderWndScroll() { picker_init_scroll(borderPicker); }
void ShowBorderScroll(BOOL show) { picker_show_scroll(borderPicker, show); }
void freeDBorder() {
    picker_free(borderPicker);
    freeBorderAlbums();
    designBrdRemBut = 0;
}
