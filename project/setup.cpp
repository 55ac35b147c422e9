// Setting up a project: the master project rebuilt for a type, its default paper
// rectangles, the albums its pickers show and the fixed backgrounds of three types.
#include "project/setup.h"

#include "project/load.h"
#include "project/save.h"
#include "project/undo.h"

#include <cstdio>
#include <cstring>

#include "base/globals.h"
#include "print/query.h"
#include "byteorder.h"
#include "design/dborder.h"
#include "design/design.h"
#include "design/dimage.h"
#include "design/dpattern.h"
#include "print/print.h"
#include "design/dtext.h"
#include "design/dtextwnd.h"
#include "design/dwrkarea.h"
#include "imaging/bitmap.h"
#include "imaging/dibview.h"
#include "imaging/wmf.h"
#include "memory/mem.h"
#include "print/resolution.h"
#include "render/render.h"
#include "resources/album.h"
#include "resources/texts.h"

BOOL loadIMG = TRUE;

namespace {

// tagRKBkg: obj_type int16 @0, object handle @2.
constexpr DWORD kBkgSize = 4;
// tagRKWmf: metafile @0, index @2, RECT (4 x int16) @4, flip @12.
constexpr DWORD kWmfSize = 14;

const tagDOUBLERECT kPortraitPaper = {0.0, 0.0, 8.5, 11.0};
const tagDOUBLERECT kLandscapePaper = {0.0, 0.0, 11.0, 8.5};

// A tracked record of `size` bytes filled by `fill`, or 0.
template <class Fill>
HGLOBAL new_record(DWORD size, LPCSTR label, Fill fill) {
    HGLOBAL h = div_GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size, label);
    if (!h) return 0;
    auto* bytes = static_cast<uint8_t*>(div_GlobalLock(h));
    if (!bytes) {
        div_GlobalFree(h);
        return 0;
    }
    fill(bytes);
    div_GlobalUnlock(h);
    return h;
}

HGLOBAL new_background(int16_t obj_type, HGLOBAL object) {
    return new_record(kBkgSize, "loadDefaultBackgrounds", [&](uint8_t* b) {
        byteorder::put_i16(b, obj_type);
        byteorder::put_u16(b + 2, object);
    });
}

// The metafile layer record of a placeable "WMF" resource, or 0.
HGLOBAL make_wmf_record(HINSTANCE library, LPCSTR name) {
    HGLOBAL raw = load_wmf_resource(library, name);
    if (!raw) return 0;
    RECT r = {0, 0, 0, 0};
    HMETAFILE hmf = make_placeable_mf(raw, &r);
    free_block_or_report(&raw);
    if (!hmf) return 0;
    HGLOBAL record = new_record(kWmfSize, "loadDefaultBackgrounds", [&](uint8_t* b) {
        byteorder::put_u16(b, hmf);
        byteorder::put_i16(b + 4, r.left);
        byteorder::put_i16(b + 6, r.top);
        byteorder::put_i16(b + 8, r.right);
        byteorder::put_i16(b + 10, r.bottom);
    });
    if (!record) free_block_or_report(&hmf);
    return record;
}

void set_background_layer(int16_t sub, int16_t layer, int16_t obj_type, HGLOBAL object) {
    if (!object || layer < 0 || layer >= MAX_LAYERS) return;
    HGLOBAL bkg = new_background(obj_type, object);
    if (!bkg) {
        free_layer_record(&object, TRUE);
        return;
    }
    tagRkLayer& slot = masterProject.rkSubProject[sub].rkLayer[layer];
    slot.card_type = CARD_BACKGROUND;
    slot.dataInfo = bkg;
}

// The large metafile record of a growth-chart piece, sized for the printer, or 0.
HGLOBAL make_big_wmf_record(LPCSTR name) {
    HGLOBAL raw = load_wmf_resource(kv4Instance, name);
    if (!raw) return 0;
    LRECT r = {0, 0, 0, 0};
    HMETAFILE hmf = make_placeable_BIG_mf(raw, &r);
    free_block_or_report(&raw);
    if (!hmf) return 0;
    tagRKBIGWmf rec{};
    rec.rkWmf = hmf;
    rec.left = r.left, rec.top = r.top, rec.right = r.right, rec.bottom = r.bottom;
    HGLOBAL record = new_record(sizeof rec, "loadDefaultBackgrounds", [&](uint8_t* b) { std::memcpy(b, &rec, sizeof rec); });
    if (!record) free_block_or_report(&hmf);
    return record;
}

void load_growth_backgrounds() {
    int16_t pieces = masterProject.layout[0].nBkgs;
    for (int16_t sub = 0; sub < masterProject.nSubProjects && sub < MAX_SUBPROJECTS; ++sub)
        for (int16_t j = 0; j < pieces; ++j) {
            char name[64];
            std::snprintf(name, sizeof name, KV_GROWTH_BACKGROUND_FMT, int(j));
            set_background_layer(sub, int16_t(iLayerBkg + j), OBJ_BIG_WMF, make_big_wmf_record(name));
        }
}

void load_single_backgrounds(LPCSTR name) {
    for (int16_t sub = 0; sub < masterProject.nSubProjects && sub < MAX_SUBPROJECTS; ++sub)
        set_background_layer(sub, iLayerBkg, OBJ_WMF, make_wmf_record(p1Instance, name));
}

void set_paper(int16_t n, const tagDOUBLERECT& paper) {
    masterProject.layout[n].paperDRect = paper;
    if (iLayerBrd >= 0 && n < MAX_BORDER_LAYOUTS) masterProject.rkBorderLayout[n].paperDRect = paper;
}

void set_envelope_paper(int16_t n) {
    char name[64];
    std::snprintf(name, sizeof name, KV_ENVELOPE_RECT_FMT, int(default_env_size));
    tagDOUBLERECT& paper = masterProject.layout[n].paperDRect;
    GetDoubleRectStruct(p1Instance, name, &paper);
    default_envelope_wid = paper.right - paper.left;
    default_envelope_hi = paper.bottom - paper.top;
}

// Loads one album into *album (count in *entries); FALSE when it could not be loaded.
BOOL load_album_into(HGLOBAL* album, LPCSTR file, int16_t* entries) {
    if (!*album) *album = load_album(file, entries);
    return *album != 0;
}

}  // namespace

void initDefaultRects() {
    for (int16_t n = 0; n < masterProject.nLayouts && n < MAX_LAYOUTS; ++n) {
        if (masterProject.layout[n].bPaperRectLoaded) continue;
        if (masterProject.layout[n].Orientation == ORIENTATION_PORTRAIT)
            set_paper(n, kPortraitPaper);
        else if (masterProject.type == PROJECT_ENVELOPE)
            set_envelope_paper(n);
        else
            set_paper(n, kLandscapePaper);
    }
}

void loadDefaultBackgrounds(int16_t proj_type) {
    if (proj_type == PROJECT_GROWTH)
        load_growth_backgrounds();
    else if (proj_type == PROJECT_PHOTOCD)
        load_single_backgrounds(KV_PHOTOCD_BACKGROUND);
    else if (proj_type == PROJECT_PLACEMAT)
        load_single_backgrounds(KV_PLACEMAT_BACKGROUND);
}

void InitImageDllDisplay(int16_t proj_type, BOOL bLoadDefaults) {
    if (!bLoadDefaults) return;
    characterImgsDisplayed[0] = 1, characterImgsDisplayed[1] = 0, characterImgsDisplayed[2] = 1;
    for (int16_t& size : characterImgsDisplayedSizes) size = 0;
    totalProjectCharEntries = 0;
    if (borderCardVisible) {
        BOOL ok = proj_type == PROJECT_COLORINGPAGE
                      ? load_album_into(&hBWBorderAlbum, bwborderAbmName, &total_bwborder_entries)
                      : load_album_into(&hBorderAlbum, borderAbmName, &total_border_entries);
        if (!ok) return;
    }
    if (patternCardVisible) {
        BOOL ok = proj_type == PROJECT_FAX
                      ? load_album_into(&hStickerPatternAlbum, stickerpatternAbmName, &total_stickerpattern_entries)
                      : load_album_into(&hPatternAlbum, patternAbmName, &total_pattern_entries);
        if (!ok) return;
    }
    if (imagesCardVisible) {
        if (proj_type == 0) {
            load_album_into(&hStickerImagesAlbum, stickerimagesAbmName, &total_stickerimage_entries);
        } else {
            if (!load_album_into(&hCharacter1Album, chrs1AbmName, &total_char1_entries)) return;
            load_album_into(&hCharacter3Album, chrs3AbmName, &total_char3_entries);
        }
    }
    const int16_t counts[3] = {total_char1_entries, total_char2_entries, total_char3_entries};
    for (int k = 0; k < 3; ++k) {
        if (!characterImgsDisplayed[k]) continue;
        characterImgsDisplayedSizes[k] = counts[k];
        totalProjectCharEntries = int16_t(totalProjectCharEntries + counts[k]);
    }
}

void initMasterProjectStruct(int16_t proj_type, BOOL bLoadDefaults) {
    std::memset(&masterProject, 0, sizeof masterProject);
    initDefaultlayouts(proj_type);
    masterProject.borderInUse = FALSE;
    for (tagRKSubProject& sub : masterProject.rkSubProject)
        for (tagRkLayer& layer : sub.rkLayer) layer.dataInfo = 0;
    InitImageDllDisplay(proj_type, bLoadDefaults);
    if (!mossel_kv_running) return;  // the user gave up a missing album file
    loadFontSizes(proj_type);  // a banner's sizes differ from every other type's
    if (proj_type == PROJECT_ENVELOPE) env_layout = masterProject.layout[0];
}

void initProject(int16_t proj_type, BOOL bLoadDefaults) {
    if (masterProject.type == PROJECT_FAX) noStickerClicks = TRUE;
    dontAllowClicks = TRUE;
    BOOL dated = proj_type == PROJECT_CALENDAR || proj_type == PROJECT_DIARY;
    loadIMG = !dated;
    if (dated) bLoadDefaults = TRUE;
    if (bLoadDefaults) currentSaveName[0] = 0;
    ShowWindow(chooserWnd, SW_HIDE);
    WaitCursor(TRUE);
    discard_one_mouse_message();
    printHooks.initDefaultRects = initDefaultRects;
    printHooks.loadDefaultBackgrounds = loadDefaultBackgrounds;
    setPrinterPerInch(proj_type);
    curEditInfo = EDITBLOCK{};
    setViewableCards(proj_type);
    initMasterProjectStruct(proj_type, bLoadDefaults);
    bEditWnd = bEditIsReadOnly = FALSE;
    curEditLayer = iLayerDefaultTxt;
    initDefaultRects();
    InitEditTextWindows(TRUE);
    initImageWnd();
    initBorderWnd();
    initPatternWnd();
    SetWorkAreaToCurrentLayout();
    initImageWndScroll();
    initPatternWndScroll();
    initBorderWndScroll();
    if (bLoadDefaults) {
        loadDesignDibs();
        // A type without a default project starts with its fixed backgrounds alone.
        if (!loadDefaultProjectInfo(proj_type)) loadDefaultBackgrounds(proj_type);
    }
    setTextCardState(bEditIsReadOnly);
    // The print question of this type (diaries, notepads and calendars have one).
    destroyQueryWindows();
    init_query_info();
    discard_one_mouse_message();
    ShowWindow(designWnd, SW_SHOW);
    ShowDesignWindows(TRUE);
    discard_one_mouse_message();
    masterProjectModified = FALSE;
    clearHistory();
    WaitCursor(FALSE);
}
