// The image picker: the characters of the first and third sets as one album (stickers
// for type 0), placed as placeable metafiles in the image layer.
#include "design/dimage.h"

#include <cstdio>

#include "base/globals.h"
#include "design/dhistory.h"
#include "design/dlayers.h"
#include "design/dtextwnd.h"
#include "design/dwrkarea.h"
#include "imaging/wmf.h"
#include "resources/album.h"
#include "resources/get_inf.h"

HWND designImagesCardWnd = 0;
HWND imageThumbWnds[PICKER_CELLS] = {};
HWND designImageRemBut = 0;
HWND designImageFlipBut = 0;
int16_t savedImageScrollPos = 0;

namespace {

bool stickers() { return masterProject.type == 0; }

HGLOBAL image_thumbnail(int16_t k) {
    if (stickers()) return album_thumbnail(hStickerImagesAlbum, total_stickerimage_entries, k);
    int16_t first = characterImgsDisplayedSizes[0];
    if (k < first) return album_thumbnail(hCharacter1Album, total_char1_entries, k);
    return album_thumbnail(hCharacter3Album, total_char3_entries, int16_t(k - first));
}

int16_t image_count() { return stickers() ? total_stickerimage_entries : totalProjectCharEntries; }

void image_picked(int16_t dex) {
    if (loadImage(dex, masterProject.currentSubProject)) invalidate_work_area(FALSE);
}

// The raw picture of entry dex, or 0.
HGLOBAL fetch_image(int16_t dex) {
    char name[32];
    int16_t iswmf = 0;
    if (stickers()) {
        std::snprintf(name, sizeof name, "character1_%d", dex);
        return load_stickerimages(name, &iswmf, dex, stickerimagesDllName, FALSE);
    }
    int16_t first = characterImgsDisplayedSizes[0];
    if (dex < first) {
        std::snprintf(name, sizeof name, "character1_%d", dex);
        return load_character(name, &iswmf, dex, char1DllName, FALSE);
    }
    std::snprintf(name, sizeof name, "character3_%d", dex - first);
    return load_character(name, &iswmf, dex, char3DllName, FALSE);
}

const PickerKind kImageKind = {"DESIGNIMAGES",       "IMAGETHUMBWND", "design_bkg_images",
                               "designImgScrlBkg",   "KORVEL_DESIGN_IMAGES",
                               "KORVEL_DESIGN_IMAGE", scroll_images, do_design_image_remove,
                               image_thumbnail,      image_count,   image_picked,
                               TRUE};

}  // namespace

Picker imagePicker = {&kImageKind, 0, 0, 0, {0, 0}, {0, 0}, {}, 0, 0, 0};

BOOL LoadDesignImageWindows() {
    BOOL ok = picker_create(imagePicker);
    designImagesCardWnd = imagePicker.card;
    for (int n = 0; n < PICKER_CELLS; ++n) imageThumbWnds[n] = imagePicker.cells[n];
    designImageRemBut = imagePicker.remove;
    return ok;
}

LRESULT designImagesWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return picker_card_proc(imagePicker, hwnd, message, wParam, lParam);
}
LRESULT ImageThumbWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return picker_cell_proc(imagePicker, hwnd, message, wParam, lParam);
}
void paintDesignImages(HDC hdc) { picker_paint_card(imagePicker, hdc); }
void paint_image_thumb_wnd(HDC hdc, int16_t id) { picker_paint_cell(imagePicker, hdc, id); }
int16_t scroll_images(int16_t sPos, int16_t, int16_t, DWORD) { return picker_scroll(imagePicker, sPos); }

BOOL loadImage(int16_t dex, int16_t subProject) {
    tagRkLayer* layer = project_layer(subProject, iLayerImg);
    if (!layer) return FALSE;
    HGLOBAL record = layer->dataInfo;
    if (record) {
        freeRKProjectImg(record);
    } else {
        record = new_block_record(tagRKImg{}, "loadImage");
        if (!record) return FALSE;
        layer->dataInfo = record;
    }
    HGLOBAL raw = fetch_image(dex);
    if (!raw) return FALSE;
    RECT r = {0, 0, 0, 0};
    HMETAFILE hmf = make_placeable_mf(raw, &r);
    free_record_or_report(&raw);
    if (!hmf) return FALSE;
    HGLOBAL wmf = wmf_record_of(hmf, dex, r, "loadImage");
    if (!wmf) {
        free_character_wmf(hmf);
        return FALSE;
    }
    write_block_record(record, tagRKImg{OBJ_WMF, wmf});
    return TRUE;
}

int16_t do_design_image_remove(int16_t) {
    tagRkLayer* layer = current_layer(iLayerImg);
    if (layer && layer->dataInfo) {
        note_design_change();
        HGLOBAL record = layer->dataInfo;
        freeRKProjectImg(record);
        free_record_or_report(&record);
        layer->dataInfo = 0;
    }
    SetTextWndsToCurrentLayout();
    invalidate_work_area(FALSE);
    masterProjectModified = TRUE;
    return 0;
}

void initImageWnd() { imagePicker.pos = 0; }
void initImageWndScroll() { picker_init_scroll(imagePicker); }
void ShowImageScroll(BOOL show) { picker_show_scroll(imagePicker, show); }
void set_image_scroll_pos() {
    if (!imagePicker.scroll) return;
    vscroll_set_minmax(imagePicker.scroll, 0, image_count(), PICKER_CELLS);
    imagePicker.pos = 0;
}
void freeDImage() {
    picker_free(imagePicker);
    freeCharacterAlbums();
    designImageRemBut = 0;
}
