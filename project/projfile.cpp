// The project file's records, field by field at their offsets:
//   0      product record: product, string version, version (256 each), saved type
//   770    master project: type 0, layoutStyle 2, nLayouts 4, nSubProjects 6,
//          currentSubProject 8, layout[5] 10, nMultiPageLayout 3950,
//          multiPageLayout[15] 3952, border 4432, borderInUse 4434,
//          rkBorderLayout[10] 4436, rkSubProject[10] 12316
//   13886  the records of the filled layers, sub-project by sub-project, layer by layer
// A layout (788): ten areas (rectangle 32, kind 2, name 40), Orientation 740,
// bPaperRectLoaded 742, paperDRect 744, nText 776, nBkgs 778, nPatterns 780,
// nBorders 782, nCopyRight 784, nImgs 786. A sub-project (80): ten layers (kind,
// handle), then its description (40).
#include "project/projfile.h"

#include <cstring>

#include "byteorder.h"
#include "memory/mem.h"
#include "memory/records.h"
#include "text/rkedfile.h"

namespace {

using byteorder::get_i16;
using byteorder::get_u16;
using byteorder::put_i16;
using byteorder::put_u16;

constexpr size_t kInfoText = KV_INFO_SIZE;
constexpr size_t kLayoutsAt = 10;
constexpr size_t kMultiCountAt = 3950;
constexpr size_t kMultiAt = 3952;
constexpr size_t kBorderAt = 4432;
constexpr size_t kBorderInUseAt = 4434;
constexpr size_t kBorderLayoutsAt = 4436;
constexpr size_t kSubProjectsAt = 12316;
constexpr size_t kAreaKindAt = 32;
constexpr size_t kAreaDescAt = 34;
constexpr size_t kOrientationAt = 740;
constexpr size_t kPaperLoadedAt = 742;
constexpr size_t kPaperAt = 744;
constexpr size_t kCountsAt = 776;  // nText, nBkgs, nPatterns, nBorders, nCopyRight, nImgs
constexpr size_t kSubDescAt = 40;
// The file calls move 16-bit counts compared as signed numbers: a text block must
// stay below 32,768 bytes to be read back.
constexpr size_t kMaxTextBlock = 32767;
constexpr double kMaxInches = 1000.0;

void put_double(uint8_t* p, double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    byteorder::put_u32(p, uint32_t(bits));
    byteorder::put_u32(p + 4, uint32_t(bits >> 32));
}
double get_double(const uint8_t* p) {
    uint64_t bits = uint64_t(byteorder::get_u32(p)) | (uint64_t(byteorder::get_u32(p + 4)) << 32);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

void put_drect(uint8_t* p, const tagDOUBLERECT& r) {
    put_double(p, r.left);
    put_double(p + 8, r.top);
    put_double(p + 16, r.right);
    put_double(p + 24, r.bottom);
}
void get_drect(const uint8_t* p, tagDOUBLERECT* r) {
    r->left = get_double(p);
    r->top = get_double(p + 8);
    r->right = get_double(p + 16);
    r->bottom = get_double(p + 24);
}

// A fixed text field: copied as stored; the last byte is always 0 in memory.
void put_text(uint8_t* p, const char* text, size_t size) {
    std::memset(p, 0, size);
    std::memcpy(p, text, strnlen(text, size));
}
void get_text(const uint8_t* p, char* text, size_t size) {
    std::memcpy(text, p, size);
    text[size - 1] = 0;
}

int16_t* layout_counts(tagRKLayout* l) { return &l->nText; }

void pack_layout(const tagRKLayout& l, uint8_t* p) {
    for (int a = 0; a < MAX_LAYOUT_AREAS; ++a) {
        uint8_t* area = p + size_t(a) * PROJ_AREA_SIZE;
        put_drect(area, l.rkLayoutArea[a].r);
        put_i16(area + kAreaKindAt, l.rkLayoutArea[a].card_type);
        put_text(area + kAreaDescAt, l.rkLayoutArea[a].desc, AREA_DESC_SIZE);
    }
    put_i16(p + kOrientationAt, l.Orientation);
    put_i16(p + kPaperLoadedAt, l.bPaperRectLoaded);
    put_drect(p + kPaperAt, l.paperDRect);
    const int16_t counts[6] = {l.nText, l.nBkgs, l.nPatterns, l.nBorders, l.nCopyRight, l.nImgs};
    for (int k = 0; k < 6; ++k) put_i16(p + kCountsAt + 2 * k, counts[k]);
}

void unpack_layout(const uint8_t* p, tagRKLayout* l) {
    for (int a = 0; a < MAX_LAYOUT_AREAS; ++a) {
        const uint8_t* area = p + size_t(a) * PROJ_AREA_SIZE;
        get_drect(area, &l->rkLayoutArea[a].r);
        l->rkLayoutArea[a].card_type = get_i16(area + kAreaKindAt);
        get_text(area + kAreaDescAt, l->rkLayoutArea[a].desc, AREA_DESC_SIZE);
    }
    l->Orientation = get_i16(p + kOrientationAt);
    l->bPaperRectLoaded = get_i16(p + kPaperLoadedAt);
    get_drect(p + kPaperAt, &l->paperDRect);
    int16_t* counts[6] = {&l->nText, &l->nBkgs, &l->nPatterns, &l->nBorders, &l->nCopyRight, &l->nImgs};
    for (int k = 0; k < 6; ++k) *counts[k] = get_i16(p + kCountsAt + 2 * k);
}

// How handles are written. A saved file holds the values of the run that saved it
// (only zero or not zero counts on reading); a snapshot of the history holds 1 for a
// handle and 0 for none, and its texts without their caret and handles, so that the
// same project always gives the same bytes and a record whose picture was not kept
// stays without it.
enum class Handles { values, marks };

uint16_t handle_word(uint16_t h, Handles handles) { return handles == Handles::marks ? (h ? 1 : 0) : h; }

void pack_sub(const tagRKSubProject& s, uint8_t* p, Handles handles) {
    for (int k = 0; k < MAX_LAYERS; ++k) {
        put_i16(p + 4 * k, s.rkLayer[k].card_type);
        put_u16(p + 4 * k + 2, handle_word(s.rkLayer[k].dataInfo, handles));
    }
    put_text(p + kSubDescAt, s.desc, SUBPROJECT_DESC_SIZE);
}

void unpack_sub(const uint8_t* p, tagRKSubProject* s) {
    for (int k = 0; k < MAX_LAYERS; ++k) {
        s->rkLayer[k].card_type = get_i16(p + 4 * k);
        s->rkLayer[k].dataInfo = get_u16(p + 4 * k + 2);
    }
    get_text(p + kSubDescAt, s->desc, SUBPROJECT_DESC_SIZE);
}

// ---- Writing the layers ---------------------------------------------------------

void append(std::vector<uint8_t>* out, const uint8_t* bytes, size_t size) {
    out->insert(out->end(), bytes, bytes + size);
}

bool append_picture(std::vector<uint8_t>* out, HGLOBAL h, Handles handles) {
    tagRKWmf wmf;
    if (!read_block_record(h, &wmf)) return false;
    wmf.rkWmf = handle_word(wmf.rkWmf, handles);
    uint8_t bytes[PROJ_WMF_SIZE];
    kvPackWmf(&wmf, bytes);
    append(out, bytes, sizeof bytes);
    return true;
}

// Patterns and images: the object record, then its picture when it has one.
bool append_object(std::vector<uint8_t>* out, HGLOBAL h, Handles handles) {
    tagRKImg obj;
    if (!read_block_record(h, &obj)) return false;
    uint8_t bytes[PROJ_OBJECT_SIZE];
    put_i16(bytes, obj.obj_type);
    put_u16(bytes + 2, handle_word(obj.rkImg, handles));
    append(out, bytes, sizeof bytes);
    if (obj.rkImg && (obj.obj_type == OBJ_WMF || obj.obj_type == OBJ_DIB)) return append_picture(out, obj.rkImg, handles);
    return true;
}

bool append_border(std::vector<uint8_t>* out, HGLOBAL h, Handles handles) {
    tagRKBord bord;
    if (!read_block_record(h, &bord)) return false;
    bord.rkWmf = handle_word(bord.rkWmf, handles);
    uint8_t bytes[PROJ_BORD_SIZE];
    kvPackBord(&bord, bytes);
    append(out, bytes, sizeof bytes);
    return true;
}

bool append_text(std::vector<uint8_t>* out, HGLOBAL hInfo, Handles handles) {
    HGLOBAL hData = 0;
    DWORD size = 0;
    int16_t made = handles == Handles::marks ? rkeConvertEditToPlainBlocks(hInfo, &hData, &size)
                                             : rkeConvertEditToBlocks(hInfo, &hData, &size);
    if (!made) return false;
    const auto* data = static_cast<const uint8_t*>(div_GlobalLock(hData));
    bool ok = data && size <= kMaxTextBlock && size <= GlobalSize(hData);
    if (ok) append(out, data, size);
    if (data) div_GlobalUnlock(hData);
    div_GlobalFree(hData);
    return ok;
}

// FALSE with the message when the layer's record cannot be written.
bool append_layer(std::vector<uint8_t>* out, const tagRkLayer& layer, Handles handles, int16_t* message) {
    *message = KV_MSG_WRITE_FAILED;
    switch (layer.card_type) {
    case CARD_WMF:
    case CARD_DIB: return append_picture(out, layer.dataInfo, handles);
    case CARD_PATTERN:
    case CARD_IMAGE: return append_object(out, layer.dataInfo, handles);
    case CARD_BORDER: return append_border(out, layer.dataInfo, handles);
    case CARD_TEXT: *message = KV_MSG_TEXT_STORE_FAILED; return append_text(out, layer.dataInfo, handles);
    default: return true;  // backgrounds are rebuilt on loading; nothing else is stored
    }
}

BOOL project_to_bytes(int16_t proj_type, Handles handles, std::vector<uint8_t>* out, int16_t* message) {
    out->assign(PROJ_LAYERS_OFFSET, 0);
    kvPackProduct(&productInfo, proj_type, out->data());
    uint8_t* image = out->data() + PROJ_PRODUCT_SIZE;
    kvPackMasterProject(&masterProject, image);
    if (handles == Handles::marks)
        for (int s = 0; s < MAX_SUBPROJECTS; ++s)
            pack_sub(masterProject.rkSubProject[s], image + kSubProjectsAt + size_t(s) * PROJ_SUBPROJECT_SIZE, handles);
    int16_t subs = masterProject.nSubProjects;
    for (int16_t i = 0; i < subs && i < MAX_SUBPROJECTS; ++i)
        for (const tagRkLayer& layer : masterProject.rkSubProject[i].rkLayer)
            if (layer.dataInfo && !append_layer(out, layer, handles, message)) return FALSE;
    return TRUE;
}

// ---- Checking a file ---------------------------------------------------------------

bool counts_valid(const tagRKLayout& l) {
    tagRKLayout copy = l;
    int sum = 0;
    for (int k = 0; k < 6; ++k) {
        int16_t c = layout_counts(&copy)[k];
        if (c < 0 || c > MAX_LAYOUT_AREAS) return false;
        sum += c;
    }
    return sum <= MAX_LAYOUT_AREAS;
}

// Inches on a page: finite and within a few yards, so that every conversion to
// device pixels stays in range.
bool inches_valid(const tagDOUBLERECT& r) {
    const double v[4] = {r.left, r.top, r.right, r.bottom};
    for (double x : v)
        if (!(x >= -kMaxInches && x <= kMaxInches)) return false;
    return true;
}

bool layout_valid(const tagRKLayout& l) {
    if (!counts_valid(l) || !inches_valid(l.paperDRect)) return false;
    for (const tagRkLayoutArea& area : l.rkLayoutArea)
        if (!inches_valid(area.r)) return false;
    return true;
}

bool image_valid(const tagMasterProject& m, int16_t saved_type) {
    if (saved_type < 1 || saved_type > NUM_PROJECT_TYPES || m.type != saved_type) return false;
    if (m.nLayouts < 1 || m.nLayouts > MAX_LAYOUTS) return false;
    if (m.layoutStyle < 0 || m.layoutStyle >= m.nLayouts) return false;
    if (m.nSubProjects < 1 || m.nSubProjects > MAX_SUBPROJECTS) return false;
    if (m.currentSubProject < 0 || m.currentSubProject >= m.nSubProjects) return false;
    if (m.nMultiPageLayout < 0 || m.nMultiPageLayout > MAX_MULTI_PAGE) return false;
    for (int n = 0; n < m.nLayouts; ++n) {
        const tagRKLayout& l = m.layout[n];
        if (l.Orientation != ORIENTATION_PORTRAIT && l.Orientation != ORIENTATION_LANDSCAPE) return false;
        if (!layout_valid(l) || !layout_valid(m.rkBorderLayout[n])) return false;
    }
    for (int k = 0; k < m.nMultiPageLayout; ++k)
        if (!inches_valid(m.multiPageLayout[k])) return false;
    return true;
}

bool fits(std::span<const uint8_t> bytes, size_t at, size_t size) { return byteorder::fits(bytes, at, size); }

// A stored picture record: the album index of a metafile is never negative.
bool picture_valid(std::span<const uint8_t> bytes, size_t at) {
    return fits(bytes, at, PROJ_WMF_SIZE) && get_i16(bytes.data() + at + 2) >= 0;
}

// The record of one filled layer at `at`; false when it does not fit or is impossible.
bool check_layer(std::span<const uint8_t> bytes, tagStoredLayer* layer, int16_t* message) {
    size_t at = layer->at;
    switch (layer->card_type) {
    case CARD_WMF:
        layer->size = PROJ_WMF_SIZE;
        return picture_valid(bytes, at);
    case CARD_DIB:
        layer->size = PROJ_WMF_SIZE;
        return fits(bytes, at, PROJ_WMF_SIZE);
    case CARD_PATTERN:
    case CARD_IMAGE: {
        if (!fits(bytes, at, PROJ_OBJECT_SIZE)) return false;
        layer->obj_type = get_i16(bytes.data() + at);
        uint16_t handle = get_u16(bytes.data() + at + 2);
        layer->hasObject = handle && (layer->obj_type == OBJ_WMF || layer->obj_type == OBJ_DIB);
        layer->size = PROJ_OBJECT_SIZE + (layer->hasObject ? PROJ_WMF_SIZE : 0);
        if (!layer->hasObject) return true;
        return layer->obj_type == OBJ_DIB ? fits(bytes, at + PROJ_OBJECT_SIZE, PROJ_WMF_SIZE)
                                          : picture_valid(bytes, at + PROJ_OBJECT_SIZE);
    }
    case CARD_BORDER:
        layer->size = PROJ_BORD_SIZE;
        return fits(bytes, at, PROJ_BORD_SIZE) && get_i16(bytes.data() + at + 2) >= 0;
    case CARD_TEXT: {
        *message = KV_MSG_TEXT_READ_FAILED;
        if (!fits(bytes, at, RKBLOCK_HEADER_SIZE)) return false;
        uint32_t rest = byteorder::get_u32(bytes.data() + at + RKBLOCK_SIZE_OFFSET);
        if (rest > kMaxTextBlock - RKBLOCK_HEADER_SIZE || !fits(bytes, at, RKBLOCK_HEADER_SIZE + rest)) return false;
        layer->size = RKBLOCK_HEADER_SIZE + rest;
        if (!rkeCheckStoredBlock(bytes.subspan(at, layer->size))) return false;
        *message = KV_MSG_PROJECT_DAMAGED;
        return true;
    }
    case CARD_BACKGROUND:
    case CARD_PHOTO:
    case CARD_COPYRIGHT:
        layer->size = 0;
        return true;
    default:
        return false;  // a kind this program does not know
    }
}

}  // namespace

void kvPackProduct(const tagPRODUCTINFO* info, int16_t saved_type, uint8_t* out) {
    put_text(out, info->product, kInfoText);
    put_text(out + kInfoText, info->stringVersion, kInfoText);
    put_text(out + 2 * kInfoText, info->version, kInfoText);
    put_i16(out + PROJ_SAVED_TYPE_OFFSET, saved_type);
}

void kvUnpackProduct(const uint8_t* in, tagPRODUCTINFO* info, int16_t* saved_type) {
    get_text(in, info->product, kInfoText);
    get_text(in + kInfoText, info->stringVersion, kInfoText);
    get_text(in + 2 * kInfoText, info->version, kInfoText);
    *saved_type = get_i16(in + PROJ_SAVED_TYPE_OFFSET);
}

void kvPackMasterProject(const tagMasterProject* m, uint8_t* out) {
    std::memset(out, 0, PROJ_MASTER_SIZE);
    const int16_t head[5] = {m->type, m->layoutStyle, m->nLayouts, m->nSubProjects, m->currentSubProject};
    for (int k = 0; k < 5; ++k) put_i16(out + 2 * k, head[k]);
    for (int n = 0; n < MAX_LAYOUTS; ++n) pack_layout(m->layout[n], out + kLayoutsAt + size_t(n) * PROJ_LAYOUT_SIZE);
    put_i16(out + kMultiCountAt, m->nMultiPageLayout);
    for (int k = 0; k < MAX_MULTI_PAGE; ++k) put_drect(out + kMultiAt + size_t(k) * PROJ_DOUBLERECT_SIZE, m->multiPageLayout[k]);
    put_i16(out + kBorderAt, m->border);
    put_i16(out + kBorderInUseAt, m->borderInUse);
    for (int n = 0; n < MAX_BORDER_LAYOUTS; ++n)
        pack_layout(m->rkBorderLayout[n], out + kBorderLayoutsAt + size_t(n) * PROJ_LAYOUT_SIZE);
    for (int s = 0; s < MAX_SUBPROJECTS; ++s)
        pack_sub(m->rkSubProject[s], out + kSubProjectsAt + size_t(s) * PROJ_SUBPROJECT_SIZE, Handles::values);
}

void kvUnpackMasterProject(const uint8_t* in, tagMasterProject* m) {
    std::memset(m, 0, sizeof *m);
    int16_t* head[5] = {&m->type, &m->layoutStyle, &m->nLayouts, &m->nSubProjects, &m->currentSubProject};
    for (int k = 0; k < 5; ++k) *head[k] = get_i16(in + 2 * k);
    for (int n = 0; n < MAX_LAYOUTS; ++n) unpack_layout(in + kLayoutsAt + size_t(n) * PROJ_LAYOUT_SIZE, &m->layout[n]);
    m->nMultiPageLayout = get_i16(in + kMultiCountAt);
    for (int k = 0; k < MAX_MULTI_PAGE; ++k) get_drect(in + kMultiAt + size_t(k) * PROJ_DOUBLERECT_SIZE, &m->multiPageLayout[k]);
    m->border = get_i16(in + kBorderAt);
    m->borderInUse = get_i16(in + kBorderInUseAt);
    for (int n = 0; n < MAX_BORDER_LAYOUTS; ++n)
        unpack_layout(in + kBorderLayoutsAt + size_t(n) * PROJ_LAYOUT_SIZE, &m->rkBorderLayout[n]);
    for (int s = 0; s < MAX_SUBPROJECTS; ++s)
        unpack_sub(in + kSubProjectsAt + size_t(s) * PROJ_SUBPROJECT_SIZE, &m->rkSubProject[s]);
}

void kvPackWmf(const tagRKWmf* w, uint8_t* out) {
    put_u16(out, w->rkWmf);
    put_i16(out + 2, w->rkWmfIndex);
    put_i16(out + 4, w->rkWmfRect.left);
    put_i16(out + 6, w->rkWmfRect.top);
    put_i16(out + 8, w->rkWmfRect.right);
    put_i16(out + 10, w->rkWmfRect.bottom);
    put_i16(out + 12, w->rkWmfFlip);
}

void kvUnpackWmf(const uint8_t* in, tagRKWmf* w) {
    w->rkWmf = get_u16(in);
    w->rkWmfIndex = get_i16(in + 2);
    w->rkWmfRect = {get_i16(in + 4), get_i16(in + 6), get_i16(in + 8), get_i16(in + 10)};
    w->rkWmfFlip = get_i16(in + 12);
}

void kvPackBord(const tagRKBord* b, uint8_t* out) {
    put_u16(out, b->rkWmf);
    put_i16(out + 2, b->rkWmfIndex);
    put_i16(out + 4, b->rkWmfRect.left);
    put_i16(out + 6, b->rkWmfRect.top);
    put_i16(out + 8, b->rkWmfRect.right);
    put_i16(out + 10, b->rkWmfRect.bottom);
}

void kvUnpackBord(const uint8_t* in, tagRKBord* b) {
    b->rkWmf = get_u16(in);
    b->rkWmfIndex = get_i16(in + 2);
    b->rkWmfRect = {get_i16(in + 4), get_i16(in + 6), get_i16(in + 8), get_i16(in + 10)};
}

BOOL kvProjectToBytes(int16_t proj_type, std::vector<uint8_t>* out, int16_t* message) {
    return project_to_bytes(proj_type, Handles::values, out, message);
}

BOOL kvProjectSnapshot(std::vector<uint8_t>* out) {
    int16_t message = 0;
    return project_to_bytes(masterProject.type, Handles::marks, out, &message);
}

BOOL kvCheckProject(std::span<const uint8_t> bytes, tagStoredProject* out, int16_t* message) {
    *message = KV_MSG_PROJECT_DAMAGED;
    out->layers.clear();
    if (bytes.size() < PROJ_LAYERS_OFFSET) return FALSE;
    kvUnpackProduct(bytes.data(), &out->product, &out->saved_type);
    kvUnpackMasterProject(bytes.data() + PROJ_PRODUCT_SIZE, &out->image);
    if (!image_valid(out->image, out->saved_type)) return FALSE;
    size_t at = PROJ_LAYERS_OFFSET;
    for (int16_t i = 0; i < out->image.nSubProjects; ++i) {
        for (int16_t j = 0; j < MAX_LAYERS; ++j) {
            const tagRkLayer& stored = out->image.rkSubProject[i].rkLayer[j];
            if (!stored.dataInfo) continue;
            tagStoredLayer layer = {i, j, stored.card_type, at, 0, 0, FALSE};
            if (!check_layer(bytes, &layer, message)) return FALSE;
            at += layer.size;
            out->layers.push_back(layer);
        }
    }
    return at == bytes.size() ? TRUE : FALSE;
}
