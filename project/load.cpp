// Opening project files. The whole file is read and checked first; only a file that
// passes replaces the current project, and then every layer is rebuilt from its
// stored record: pictures fetched again from the albums by their index, text boxes
// rebuilt from their stored blocks, backgrounds made anew.
#include "project/load.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/error.h"
#include "base/globals.h"
#include "controls/animbutt.h"
#include "design/design.h"
#include "design/dimage.h"
#include "design/dborder.h"
#include "design/dpattern.h"
#include "design/dtextwnd.h"
#include "design/dwrkarea.h"
#include "imaging/bitmap.h"
#include "imaging/wmf.h"
#include "memory/mem.h"
#include "memory/records.h"
#include "print/resolution.h"
#include "project/projfile.h"
#include "project/save.h"
#include "resources/loaddll.h"
#include "project/setup.h"
#include "project/undo.h"
#include "render/render.h"
#include "byteorder.h"
#include "imaging/dibview.h"
#include "resources/album.h"
#include "resources/file.h"
#include "resources/texts.h"
#include "text/rkedfile.h"
#include "text/rkeinfo.h"

namespace {

// Larger than any project can be: ten sub-projects of ten text blocks of 32 KB.
constexpr LONG kMaxProjectFile = PROJ_LAYERS_OFFSET + 100 * 32768;
const RECT kEmptyDibRect = {0, 0, 1, 1};

bool read_whole_file(LPCSTR path, std::vector<uint8_t>* bytes) {
    HFILE file = _lopen(path, OF_READ);
    if (file == HFILE_ERROR) return false;
    LONG size = _llseek(file, 0, 2);
    bool ok = size >= 0 && size <= kMaxProjectFile && _llseek(file, 0, 0) == 0;
    if (ok) {
        bytes->resize(size_t(size));
        ok = _hread(file, bytes->data(), size) == size;
    }
    _lclose(file);
    return ok;
}

void report(int16_t message, LPCSTR path) {
    if (message == KV_MSG_OTHER_PRODUCT)
        korvelErr(bkgdWnd, p2Instance, ERR_LEVEL_NOTICE, message, path, (LPCSTR)korvelName);
    else if (message == KV_MSG_TEXT_READ_FAILED || message == KV_MSG_TEXT_STORE_FAILED)
        korvelErr(bkgdWnd, p2Instance, ERR_LEVEL_NOTICE, message);
    else
        korvelErr(bkgdWnd, p2Instance, ERR_LEVEL_NOTICE, message, path);
}

// ---- Album indices -------------------------------------------------------------

bool character_index_valid(int16_t k) {
    if (k < 0) return false;
    if (k < characterImgsDisplayedSizes[0]) return k < total_char1_entries;
    int third = k - characterImgsDisplayedSizes[0] - characterImgsDisplayedSizes[1];
    return third >= 0 && third < total_char3_entries;
}

// Every picture the file names lies inside the albums now open, so that fetching
// cannot fail half-way through for a bad index.
bool album_indices_valid(std::span<const uint8_t> bytes, const tagStoredProject& stored) {
    for (const tagStoredLayer& layer : stored.layers) {
        // Records without bytes (backgrounds and the kinds that store nothing) name no picture.
        if (layer.size < PROJ_BORD_SIZE) continue;
        const uint8_t* at = bytes.data() + layer.at;
        int16_t index = byteorder::get_i16(at + 2);
        if (layer.card_type == CARD_WMF && !character_index_valid(index)) return false;
        if (layer.card_type == CARD_IMAGE && layer.hasObject && layer.obj_type == OBJ_WMF &&
            !character_index_valid(byteorder::get_i16(at + PROJ_OBJECT_SIZE + 2)))
            return false;
        if (layer.card_type == CARD_PATTERN && layer.hasObject && layer.obj_type == OBJ_WMF) {
            int16_t k = byteorder::get_i16(at + PROJ_OBJECT_SIZE + 2);
            int16_t total = stored.saved_type == PROJECT_FAX ? total_stickerpattern_entries : total_pattern_entries;
            if (k >= total) return false;
        }
        if (layer.card_type == CARD_BORDER) {
            int16_t total = stored.saved_type == PROJECT_COLORINGPAGE ? total_bwborder_entries : total_border_entries;
            if (index >= total) return false;
        }
    }
    return true;
}

// ---- Fetching pictures -------------------------------------------------------------

HGLOBAL fetch_character(int16_t k) {
    char name[32];
    int16_t iswmf = 0;
    if (masterProject.type == 0) {
        std::snprintf(name, sizeof name, "character1_%d", k);
        return load_stickerimages(name, &iswmf, k, stickerimagesDllName, FALSE);
    }
    if (k < characterImgsDisplayedSizes[0]) {
        std::snprintf(name, sizeof name, "character1_%d", k);
        return load_character(name, &iswmf, k, char1DllName, FALSE);
    }
    std::snprintf(name, sizeof name, "character3_%d", k - characterImgsDisplayedSizes[0] - characterImgsDisplayedSizes[1]);
    return load_character(name, &iswmf, k, char3DllName, FALSE);
}

HGLOBAL fetch_pattern(int16_t k) {
    char name[32];
    std::snprintf(name, sizeof name, "pattern_%d", k);
    return masterProject.type == PROJECT_FAX ? load_stickerpattern(name, FALSE) : load_pattern(name, FALSE);
}

// The metafile of a fetched picture (released), its rectangle in *r; 0 when missing.
HMETAFILE metafile_of(HGLOBAL raw, RECT* r, bool pattern) {
    if (!raw) return 0;
    HMETAFILE hmf = pattern ? make_placeable_mfpat(raw, r) : make_placeable_mf(raw, r);
    div_GlobalFree(raw);
    return hmf;
}

enum class Picture { character, pattern, border };

// Which stored pictures are fetched again from the albums: every one (a file), none
// (the patterns and images of the dated types' defaults), or those whose record held
// one when the history took its snapshot (their handle word is 1).
enum class Fetch { all, none, marked };

bool fetches(Fetch fetch, uint16_t handle_word) {
    return fetch == Fetch::all || (fetch == Fetch::marked && handle_word != 0);
}

// A picture of the project being replaced by a snapshot, kept for a record that names
// it again: a step of the history mostly puts back pictures that are there already,
// and fetching one from its album reads the album's library.
struct Spare {
    Picture kind;
    int16_t index;
    int16_t orientation;  // borders: the page's orientation it was fetched for
    HMETAFILE hmf;
};

int16_t layout_orientation() {
    int16_t style = masterProject.layoutStyle;
    return masterProject.layout[style >= 0 && style < MAX_LAYOUTS ? style : 0].Orientation;
}

HMETAFILE take_spare(std::vector<Spare>* spares, Picture kind, int16_t index) {
    if (!spares) return 0;
    int16_t orientation = kind == Picture::border ? layout_orientation() : 0;
    for (auto it = spares->begin(); it != spares->end(); ++it) {
        if (it->kind != kind || it->index != index || it->orientation != orientation) continue;
        HMETAFILE hmf = it->hmf;
        spares->erase(it);
        return hmf;
    }
    return 0;
}

// The layer's picture moved into `spares` (the record keeps no picture).
void spare_picture(std::vector<Spare>* spares, const tagRkLayer& layer) {
    Picture kind = layer.card_type == CARD_PATTERN ? Picture::pattern : Picture::character;
    HGLOBAL picture = layer.dataInfo;
    if (layer.card_type == CARD_PATTERN || layer.card_type == CARD_IMAGE) {
        tagRKImg obj;
        if (!read_block_record(layer.dataInfo, &obj) || obj.obj_type != OBJ_WMF) return;
        picture = obj.rkImg;
    } else if (layer.card_type == CARD_BORDER) {
        tagRKBord bord;
        if (!read_block_record(picture, &bord) || !bord.rkWmf) return;
        spares->push_back({Picture::border, bord.rkWmfIndex, layout_orientation(), bord.rkWmf});
        bord.rkWmf = 0;
        write_block_record(picture, bord);
        return;
    } else if (layer.card_type != CARD_WMF) {
        return;
    }
    tagRKWmf wmf;
    if (!read_block_record(picture, &wmf) || !wmf.rkWmf) return;
    spares->push_back({kind, wmf.rkWmfIndex, 0, wmf.rkWmf});
    wmf.rkWmf = 0;
    write_block_record(picture, wmf);
}

// A picture's metafile: a spare one when there is, else fetched from its album.
HMETAFILE picture_of(std::vector<Spare>* spares, Picture kind, int16_t index, RECT* r) {
    if (HMETAFILE hmf = take_spare(spares, kind, index)) return hmf;
    switch (kind) {
    case Picture::character: return metafile_of(fetch_character(index), r, false);
    case Picture::pattern: return metafile_of(fetch_pattern(index), r, true);
    case Picture::border: return metafile_of(fetch_border(index, layout_orientation()), r, false);
    }
    return 0;
}

// A tagRKWmf / tagRKDib record from its stored bytes; a metafile is fetched again
// (unless `fetch` says not: the record keeps no picture), a bitmap comes back empty.
// A snapshot keeps the record's rectangle as it was; a file takes the picture's own.
HGLOBAL picture_record(const uint8_t* in, bool dib, Picture kind, Fetch fetch, std::vector<Spare>* spares) {
    tagRKWmf wmf;
    kvUnpackWmf(in, &wmf);
    uint16_t held = wmf.rkWmf;
    wmf.rkWmf = 0;
    if (dib) {
        wmf.rkWmfRect = kEmptyDibRect;
    } else if (fetches(fetch, held)) {
        RECT r = {0, 0, 0, 0};
        HMETAFILE hmf = picture_of(spares, kind, wmf.rkWmfIndex, &r);
        if (!hmf) return 0;
        wmf.rkWmf = hmf;
        if (fetch != Fetch::marked) wmf.rkWmfRect = r;
    }
    HGLOBAL h = new_block_record(wmf, "loadKVProject");
    if (!h) free_character_wmf(wmf.rkWmf);
    return h;
}

void free_picture_record(HGLOBAL h) {
    if (!h) return;
    free_layer_record(&h, TRUE);
}

// Releases what one rebuilt layer holds, by the kind it was rebuilt as.
void free_loaded_layer(int16_t card_type, HGLOBAL h) {
    if (!h) return;
    switch (card_type) {
    case CARD_WMF:
    case CARD_DIB: free_picture_record(h); return;
    case CARD_PATTERN:
    case CARD_IMAGE: {
        tagRKImg obj;
        if (read_block_record(h, &obj) && (obj.obj_type == OBJ_WMF || obj.obj_type == OBJ_DIB)) free_picture_record(obj.rkImg);
        div_GlobalFree(h);
        return;
    }
    case CARD_BORDER: {
        tagRKBord bord;
        if (read_block_record(h, &bord)) free_character_wmf(bord.rkWmf);
        div_GlobalFree(h);
        return;
    }
    case CARD_TEXT: FreeEditInfo(h); div_GlobalFree(h); return;
    default: div_GlobalFree(h); return;
    }
}

// ---- Rebuilding the layers ----------------------------------------------------------

// A text of the project being replaced that a snapshot holds unchanged at its place:
// it stays as it is instead of being rebuilt (laying out a text is the dearest part).
struct SpareText {
    int16_t sub, layer;
    HGLOBAL info;
};

struct Rebuild {
    std::span<const uint8_t> bytes;
    Fetch fetch;     // the pictures of patterns, images and borders
    HDC hdc;
    int16_t failed;  // the message of a failed text, 0 when a picture could not be fetched
    std::vector<Spare>* spares;  // pictures to take before fetching (a snapshot's), or none
    std::vector<SpareText>* texts;  // texts to keep (a snapshot's), or none
};

HGLOBAL take_spare_text(std::vector<SpareText>* texts, const tagStoredLayer& layer) {
    if (!texts) return 0;
    for (auto it = texts->begin(); it != texts->end(); ++it) {
        if (it->sub != layer.sub || it->layer != layer.layer) continue;
        HGLOBAL info = it->info;
        texts->erase(it);
        return info;
    }
    return 0;
}

// Whether a text in memory is the stored text of a snapshot.
bool same_text(HGLOBAL hInfo, std::span<const uint8_t> stored) {
    HGLOBAL hData = 0;
    DWORD size = 0;
    if (!rkeConvertEditToPlainBlocks(hInfo, &hData, &size)) return false;
    const auto* data = static_cast<const uint8_t*>(div_GlobalLock(hData));
    bool same = data && size == stored.size() && std::memcmp(data, stored.data(), size) == 0;
    if (data) div_GlobalUnlock(hData);
    div_GlobalFree(hData);
    return same;
}

HGLOBAL object_record(Rebuild& rb, const tagStoredLayer& layer, Picture kind) {
    const uint8_t* at = rb.bytes.data() + layer.at;
    tagRKImg obj = {layer.obj_type, 0};
    if (layer.hasObject) {
        bool dib = layer.obj_type == OBJ_DIB;
        obj.rkImg = picture_record(at + PROJ_OBJECT_SIZE, dib, kind, rb.fetch, rb.spares);
        if (!obj.rkImg) return 0;
        tagRKWmf wmf;
        kvUnpackWmf(at + PROJ_OBJECT_SIZE, &wmf);
        if (kind == Picture::character && designImageFlipBut) set_anim_button_state(designImageFlipBut, wmf.rkWmfFlip);
    }
    HGLOBAL h = new_block_record(obj, "loadKVProject");
    if (!h) free_picture_record(obj.rkImg);
    return h;
}

HGLOBAL border_record(Rebuild& rb, const tagStoredLayer& layer) {
    tagRKBord bord;
    kvUnpackBord(rb.bytes.data() + layer.at, &bord);
    uint16_t held = bord.rkWmf;
    bord.rkWmf = 0;
    // A border that could not be fetched when the layout turned stays without one.
    if (rb.fetch != Fetch::marked || held) {
        RECT r = {0, 0, 0, 0};
        HMETAFILE hmf = picture_of(rb.spares, Picture::border, bord.rkWmfIndex, &r);
        if (!hmf) return 0;
        bord.rkWmf = hmf;
        if (rb.fetch != Fetch::marked) bord.rkWmfRect = r;
    }
    HGLOBAL h = new_block_record(bord, "loadKVProject");
    if (!h) free_character_wmf(bord.rkWmf);
    return h;
}

HGLOBAL text_record(Rebuild& rb, const tagStoredLayer& layer) {
    if (HGLOBAL kept = take_spare_text(rb.texts, layer)) return kept;
    rb.failed = KV_MSG_TEXT_READ_FAILED;
    HGLOBAL block = div_GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, DWORD(layer.size), "ReadBlock");
    void* p = block ? div_GlobalLock(block) : nullptr;
    if (!p) {
        if (block) div_GlobalFree(block);
        return 0;
    }
    std::memcpy(p, rb.bytes.data() + layer.at, layer.size);
    div_GlobalUnlock(block);
    HGLOBAL hInfo = 0;
    rb.failed = KV_MSG_TEXT_STORE_FAILED;
    if (!rkeCreateEditInfoFromBlocks(rb.hdc, &hInfo, block, nullptr)) {
        free_loaded_layer(CARD_TEXT, hInfo);
        hInfo = 0;
    }
    div_GlobalFree(block);
    if (hInfo) rb.failed = 0;
    return hInfo;
}

// The layer's new record; 0 when it could not be rebuilt (rb.failed says why).
HGLOBAL rebuild_layer(Rebuild& rb, const tagStoredLayer& layer) {
    rb.failed = 0;
    const uint8_t* at = rb.bytes.data() + layer.at;
    switch (layer.card_type) {
    // A character picture of its own layer: fetched for every file, and for a snapshot
    // where its record held one.
    case CARD_WMF:
        return picture_record(at, false, Picture::character, rb.fetch == Fetch::marked ? Fetch::marked : Fetch::all,
                              rb.spares);
    case CARD_DIB: return picture_record(at, true, Picture::character, Fetch::all, nullptr);
    case CARD_PATTERN: return object_record(rb, layer, Picture::pattern);
    case CARD_IMAGE: return object_record(rb, layer, Picture::character);
    case CARD_BORDER: return border_record(rb, layer);
    case CARD_TEXT: return text_record(rb, layer);
    default: return 0;
    }
}

bool kind_is_rebuilt(int16_t card_type) {
    return card_type == CARD_WMF || card_type == CARD_DIB || card_type == CARD_PATTERN || card_type == CARD_IMAGE ||
           card_type == CARD_BORDER || card_type == CARD_TEXT;
}

// The image over the master project with every stored handle cleared (they belong
// to the program run that saved the file), then the layers rebuilt one by one.
// FALSE when one could not be: the layers rebuilt so far stay, the rest are empty.
bool install_image(const tagStoredProject& stored, std::span<const uint8_t> bytes, Fetch fetch, int16_t* message,
                   std::vector<Spare>* spares = nullptr, std::vector<SpareText>* texts = nullptr) {
    masterProject = stored.image;
    for (tagRKSubProject& sub : masterProject.rkSubProject)
        for (tagRkLayer& layer : sub.rkLayer) layer.dataInfo = 0;
    Rebuild rb = {bytes, fetch, GetDC(designWnd), 0, spares, texts};
    bool ok = true, backgrounds = false;
    for (int16_t i = 0; i < masterProject.nSubProjects; ++i)
        for (const tagRkLayer& layer : stored.image.rkSubProject[i].rkLayer)
            backgrounds = backgrounds || (layer.dataInfo && layer.card_type == CARD_BACKGROUND);
    for (const tagStoredLayer& layer : stored.layers) {
        if (!kind_is_rebuilt(layer.card_type)) continue;
        HGLOBAL h = rebuild_layer(rb, layer);
        if (!h) {
            *message = rb.failed;
            ok = false;
            break;
        }
        masterProject.rkSubProject[layer.sub].rkLayer[layer.layer].dataInfo = h;
    }
    ReleaseDC(designWnd, rb.hdc);
    if (ok && backgrounds) loadDefaultBackgrounds(masterProject.type);
    return ok;
}

// Definitions read again for a loaded file (they may have changed since it was
// saved): a layer keeps its record only where the definitions still give its kind.
void reread_definitions() {
    tagRKSubProject kept[MAX_SUBPROJECTS];
    std::memcpy(kept, masterProject.rkSubProject, sizeof kept);
    int16_t style = masterProject.layoutStyle, subs = masterProject.nSubProjects, inUse = masterProject.borderInUse;
    initDefaultlayouts(masterProject.type);
    initDefaultRects();
    if (style < masterProject.nLayouts) masterProject.layoutStyle = style;
    masterProject.borderInUse = inUse;
    for (int16_t i = 0; i < subs; ++i) {
        for (int16_t j = 0; j < MAX_LAYERS; ++j) {
            const tagRkLayer& was = kept[i].rkLayer[j];
            if (!was.dataInfo) continue;
            tagRkLayer& now = masterProject.rkSubProject[i].rkLayer[j];
            if (i < masterProject.nSubProjects && now.card_type == was.card_type)
                now.dataInfo = was.dataInfo;
            else
                free_loaded_layer(was.card_type, was.dataInfo);
        }
    }
}

void set_up_from_chooser(int16_t type) {
    initProject(type, FALSE);
    ShowWindow(chooserWnd, SW_HIDE);
    WaitCursor(TRUE);
    bEditWnd = FALSE;
    curEditLayer = iLayerDefaultTxt;
    setViewableCards(type);
    initMasterProjectStruct(type, TRUE);
    initDefaultRects();
    SetWorkAreaToCurrentLayout();
    initImageWndScroll();
    initPatternWndScroll();
    initBorderWndScroll();
}

void show_loaded(int16_t proj_type) {
    SetWorkAreaToCurrentLayout();
    if (proj_type) {
        SetTextDataToCurrentSubProject(FALSE);
        SetTextWndsToCurrentLayout();
    } else {
        InitEditTextWindows(TRUE);
        ShowWindow(designWnd, SW_SHOW);
    }
    ShowDesignWindows(FALSE);
    masterProjectModified = FALSE;
    invalidate_work_area(FALSE);
    if (designNewLayoutButt) InvalidateRect(designNewLayoutButt, nullptr, TRUE);
    WaitCursor(FALSE);
}

}  // namespace

void kvDefaultProjectPath(int16_t proj_type, LPSTR path, int size) {
    char ext[RK_PROJECT_EXT_SIZE] = "";
    rkGetProjectDefaultExtension(proj_type, ext);
    char drive[4] = "";
    kvProgramDrive(drive, sizeof drive);
    char name[_MAX_PATH];
    std::snprintf(name, sizeof name, "%s%sdefault\\%08d%s", drive, kvDir, int(proj_type), ext);
    lstrcpyn(path, name, size);
}

// The checks an open makes before it changes anything: the file read whole, checked
// record by record, made by this product and version, and (proj_type non-zero) of that
// type with album pictures it holds. 0 when it passes, else the message to show.
int16_t refusal_of(LPCSTR path, int16_t proj_type, std::vector<uint8_t>* bytes, tagStoredProject* stored) {
    if (!read_whole_file(path, bytes)) return KV_MSG_FILE_NOT_FOUND;
    int16_t message = 0;
    if (!kvCheckProject(*bytes, stored, &message)) return message;
    if (std::strcmp(stored->product.product, productInfo.product) != 0 ||
        std::strcmp(stored->product.version, productInfo.version) != 0)
        return KV_MSG_OTHER_PRODUCT;
    // From the design screen only files of the current type are offered; one that
    // claims another type is not what its name says.
    if (proj_type && (stored->saved_type != proj_type || !album_indices_valid(*bytes, *stored)))
        return KV_MSG_PROJECT_DAMAGED;
    return 0;
}

BOOL kvProjectFileWouldOpen(LPCSTR path) {
    std::vector<uint8_t> bytes;
    tagStoredProject stored;
    return refusal_of(path, 0, &bytes, &stored) == 0;
}

BOOL kvOpenProjectFile(LPCSTR path, int16_t proj_type) {
    std::vector<uint8_t> bytes;
    tagStoredProject stored;
    int16_t message = refusal_of(path, proj_type, &bytes, &stored);
    if (message) {
        report(message, path);
        return FALSE;
    }
    int16_t type = stored.saved_type;
    WaitCursor(TRUE);
    freeMasterProject(type);
    if (proj_type) {
        initProject(type, FALSE);
        WaitCursor(TRUE);
    } else {
        set_up_from_chooser(type);
        if (!album_indices_valid(bytes, stored)) {
            WaitCursor(FALSE);
            report(KV_MSG_PROJECT_DAMAGED, path);
            return FALSE;
        }
    }
    hideEditWnd();
    // Set-up may have started the type's default project (calendars, diaries); the
    // file takes its place.
    freeMasterProject(type);
    message = 0;
    bool built = install_image(stored, bytes, Fetch::all, &message);
    masterProject.currentSubProject = 0;
    lstrcpyn(currentSaveName, path, KV_SAVE_NAME_SIZE);
    if (built && type != PROJECT_ENVELOPE) reread_definitions();
    show_loaded(proj_type);
    // The steps of the project that was there belong to it.
    clearHistory();
    if (!built) {
        // The album loaders have reported a picture they could not give.
        if (message) report(message, path);
        return FALSE;
    }
    return TRUE;
}

BOOL kvRestoreProjectBytes(std::span<const uint8_t> bytes) {
    tagStoredProject stored;
    int16_t message = 0;
    if (!kvCheckProject(bytes, &stored, &message) || stored.saved_type != masterProject.type ||
        !album_indices_valid(bytes, stored))
        return FALSE;
    // The layouts are the type's and the printer's (an envelope's fit the printer's
    // paper), not the child's: they stay. The layout chosen, the frame switch, the page
    // shown and the layers are the snapshot's.
    tagMasterProject image = masterProject;
    image.layoutStyle = stored.image.layoutStyle;
    image.borderInUse = stored.image.borderInUse;
    image.currentSubProject = stored.image.currentSubProject;
    std::memcpy(image.rkSubProject, stored.image.rkSubProject, sizeof image.rkSubProject);
    stored.image = image;
    // The text boxes let go of their texts first: a text kept may not be used after all.
    DetachCurTextData();
    std::vector<SpareText> texts;
    for (const tagStoredLayer& l : stored.layers) {
        if (l.card_type != CARD_TEXT || l.sub >= masterProject.nSubProjects) continue;
        tagRkLayer& now = masterProject.rkSubProject[l.sub].rkLayer[l.layer];
        if (now.card_type != CARD_TEXT || !now.dataInfo || !same_text(now.dataInfo, bytes.subspan(l.at, l.size))) continue;
        texts.push_back({l.sub, l.layer, now.dataInfo});
        now.dataInfo = 0;
    }
    std::vector<Spare> spares;
    for (int16_t i = 0; i < masterProject.nSubProjects && i < MAX_SUBPROJECTS; ++i)
        for (const tagRkLayer& layer : masterProject.rkSubProject[i].rkLayer)
            if (layer.dataInfo) spare_picture(&spares, layer);
    freeProjectLayers();
    bool built = install_image(stored, bytes, Fetch::marked, &message, &spares, &texts);
    for (const Spare& spare : spares) free_character_wmf(spare.hmf);
    for (const SpareText& text : texts) free_loaded_layer(CARD_TEXT, text.info);
    return built ? TRUE : FALSE;
}

BOOL loadDefaultProjectInfo(int16_t proj_type) {
    char path[_MAX_PATH];
    kvDefaultProjectPath(proj_type, path, sizeof path);
    std::vector<uint8_t> bytes;
    if (!read_whole_file(path, &bytes)) return FALSE;
    tagStoredProject stored;
    int16_t message = 0;
    // A default project of another type or with pictures outside the albums is not
    // used: the project starts as the definitions set it up.
    if (!kvCheckProject(bytes, &stored, &message) || stored.saved_type != proj_type ||
        !album_indices_valid(bytes, stored))
        return FALSE;
    freeMasterProject(proj_type);
    bool built = install_image(stored, bytes, loadIMG ? Fetch::all : Fetch::none, &message);
    if (!loadIMG) {
        // Dated types keep the records of their pictures, not the pictures.
        for (int16_t i = 0; i < masterProject.nSubProjects; ++i)
            for (tagRkLayer& layer : masterProject.rkSubProject[i].rkLayer)
                if (layer.dataInfo && layer.card_type == CARD_IMAGE) {
                    tagRKImg obj;
                    if (read_block_record(layer.dataInfo, &obj) && obj.obj_type == OBJ_WMF && obj.rkImg)
                        free_layer_record(&obj.rkImg, FALSE);
                }
    }
    currentSaveName[0] = 0;
    masterProject.currentSubProject = 0;
    initDefaultRects();
    SetWorkAreaToCurrentLayout();
    SetTextDataToCurrentSubProject(TRUE);
    SetTextWndsToCurrentLayout();
    masterProjectModified = FALSE;
    invalidate_work_area(FALSE);
    return built ? TRUE : FALSE;
}

BOOL loadKVProject(int16_t proj_type) {
    char ext[RK_PROJECT_EXT_SIZE] = "";
    if (proj_type) rkGetProjectExtension(proj_type, ext, TRUE);
    char filter[RK_FILTER_SIZE];
    rkGetProjectExts(proj_type, filter);
    char file[KV_SAVE_NAME_SIZE] = "";
    char folder[_MAX_PATH] = "";
    kvProjectsFolder(folder, sizeof folder, FALSE);
    BOOL chosen = kvRunFileDialog(KV_DIALOG_LOAD, filter, file, sizeof file - 1, folder[0] ? folder : nullptr);
    changeBackToKVDir();
    if (!chosen) return FALSE;
    char path[_MAX_PATH];
    lstrcpyn(path, file, sizeof path);
    if (proj_type) {
        char drive[_MAX_DRIVE + 1] = "", dir[_MAX_DIR] = "", fname[_MAX_FNAME] = "", typed[_MAX_EXT] = "";
        platform_splitpath(file, drive, dir, fname, typed);
        platform_makepath(path, drive, dir, fname, ext);
    }
    OFSTRUCT info;
    if (OpenFile(path, &info, OF_EXIST) == HFILE_ERROR) {
        report(KV_MSG_FILE_NOT_FOUND, path);
        return FALSE;
    }
    return kvOpenProjectFile(path, proj_type);
}
