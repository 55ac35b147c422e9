// The handle table and the stock objects.
#include "gdi/core/objects.h"

#include <array>

#include "gdi/core/dc.h"

namespace gdi {
namespace {

// Handles 0x0100..0xEFFF; the metafile recorder owns 0xF000..0xFEFF.
constexpr HANDLE kFirstHandle = 0x0100;
constexpr HANDLE kLastHandle = 0xEFFF;

struct Table {
    std::vector<std::optional<Object>> slots = std::vector<std::optional<Object>>(kLastHandle - kFirstHandle + 1);
    size_t next = 0;
    std::vector<HDC> dcs;  // live DCs, so that walks over them skip the other objects
    std::array<HGDIOBJ, SYSTEM_FIXED_FONT + 2> stock{};  // the last: the default bitmap
};

Table& table() {
    static Table* t = new Table;  // lives for the process: DCs may be released at exit
    return *t;
}

LOGFONT stock_font(const char* face, int height, BYTE pitch) {
    LOGFONT lf{};
    lf.lfHeight = int16_t(height);
    lf.lfWeight = FW_NORMAL;
    lf.lfPitchAndFamily = pitch;
    for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
    return lf;
}

Object make_stock(int index) {
    auto brush = [](UINT style, COLORREF c) { return BrushObject{LOGBRUSH{style, c, 0}, 0, 0, {}, false}; };
    auto pen = [](UINT style, COLORREF c) { return PenObject{LOGPEN{style, POINT{0, 0}, c}}; };
    switch (index) {
        case WHITE_BRUSH:
            return brush(BS_SOLID, RGB(255, 255, 255));
        case LTGRAY_BRUSH:
            return brush(BS_SOLID, RGB(192, 192, 192));
        case GRAY_BRUSH:
            return brush(BS_SOLID, RGB(128, 128, 128));
        case DKGRAY_BRUSH:
            return brush(BS_SOLID, RGB(64, 64, 64));
        case BLACK_BRUSH:
            return brush(BS_SOLID, RGB(0, 0, 0));
        case NULL_BRUSH:
            return brush(BS_NULL, 0);
        case WHITE_PEN:
            return pen(PS_SOLID, RGB(255, 255, 255));
        case BLACK_PEN:
            return pen(PS_SOLID, RGB(0, 0, 0));
        case NULL_PEN:
            return pen(PS_NULL, 0);
        case OEM_FIXED_FONT:
        case ANSI_FIXED_FONT:
        case SYSTEM_FIXED_FONT:
            return FontObject{stock_font("Courier New", 16, FIXED_PITCH | FF_MODERN)};
        case ANSI_VAR_FONT:
            return FontObject{stock_font("Arial", 13, VARIABLE_PITCH | FF_SWISS)};
        case DEFAULT_PALETTE: {
            static const BYTE system_colours[20][3] = {
                {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
                {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
                {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
                {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
            PaletteObject pal;
            for (const auto& c : system_colours) pal.entries.push_back(PALETTEENTRY{c[0], c[1], c[2], 0});
            return pal;
        }
        default:
            return FontObject{stock_font("Arial", 16, VARIABLE_PITCH | FF_SWISS)};  // SYSTEM_FONT, device font
    }
}

}  // namespace

HANDLE add_object(Object object) {
    Table& t = table();
    for (size_t tries = 0; tries < t.slots.size(); ++tries) {
        size_t slot = t.next;
        t.next = (t.next + 1) % t.slots.size();
        if (t.slots[slot]) continue;
        bool is_dc = std::holds_alternative<std::unique_ptr<Dc>>(object);
        t.slots[slot] = std::move(object);
        HANDLE handle = HANDLE(kFirstHandle + slot);
        if (is_dc) t.dcs.push_back(handle);
        return handle;
    }
    return 0;
}

Object* find_object(HANDLE handle) {
    if (handle < kFirstHandle || handle > kLastHandle) return nullptr;
    auto& slot = table().slots[handle - kFirstHandle];
    return slot ? &*slot : nullptr;
}

Dc* find_dc(HDC dc) {
    auto* owner = find<std::unique_ptr<Dc>>(dc);
    return owner ? owner->get() : nullptr;
}

bool is_stock_object(HANDLE handle) {
    if (!handle) return false;
    for (HGDIOBJ s : table().stock)
        if (s == handle) return true;
    return false;
}

void remove_object(HANDLE handle) {
    Table& t = table();
    if (!find_object(handle)) return;
    if (find_dc(handle)) std::erase(t.dcs, handle);
    t.slots[handle - kFirstHandle].reset();
}

void for_each_dc(void (*fn)(Dc&, void*), void* data) {
    for (HDC handle : table().dcs)
        if (Dc* dc = find_dc(handle)) fn(*dc, data);
}

HBITMAP default_bitmap() {
    Table& t = table();
    HGDIOBJ& slot = t.stock[SYSTEM_FIXED_FONT + 1];
    if (!slot) slot = add_object(BitmapObject{std::make_shared<Surface>(1, 1, true), 0});
    return slot;
}

HGDIOBJ stock_object(int index) {
    if (index < 0 || index > SYSTEM_FIXED_FONT || index == 9) return 0;
    Table& t = table();
    if (!t.stock[index]) t.stock[index] = add_object(make_stock(index));
    return t.stock[index];
}

}  // namespace gdi
