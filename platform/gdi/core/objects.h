// The GDI object table: every pen, brush, font, palette, region, bitmap and DC
// lives here under a 16-bit handle.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "gdi/gdi.h"
#include "gdi/core/region.h"
#include "gdi/core/surface.h"
#include "gdi/font/font_engine.h"

namespace gdi {

struct PenObject {
    LOGPEN pen{};
};

// A brush's tile: the pixels one period of its pattern paints, relative to the brush
// origin. Mono tiles (pattern brushes made from monochrome bitmaps) take the DC's
// text and background colours when drawn; hatch tiles paint only where `ink` is set
// in transparent mode.
struct BrushObject {
    LOGBRUSH brush{};
    int tile_width = 0;
    int tile_height = 0;
    std::vector<uint32_t> tile;  // for BS_PATTERN, BS_DIBPATTERN
    bool mono_tile = false;
};

struct FontObject {
    LOGFONT font{};
};

struct PaletteObject {
    std::vector<PALETTEENTRY> entries;
};

struct RegionObject {
    Region region;
};

struct BitmapObject {
    SurfacePtr surface;
    HDC selected_in = 0;
};

struct Dc;

using Object =
    std::variant<PenObject, BrushObject, FontObject, PaletteObject, RegionObject, BitmapObject, std::unique_ptr<Dc>>;

// Adds an object and returns its new handle (0 when the table is full).
HANDLE add_object(Object object);
// The object a handle names, or null; typed lookups return null for other kinds.
Object* find_object(HANDLE handle);
template <class T>
T* find(HANDLE handle) {
    Object* o = find_object(handle);
    return o ? std::get_if<T>(o) : nullptr;
}
Dc* find_dc(HDC dc);
bool is_stock_object(HANDLE handle);
void remove_object(HANDLE handle);
// Calls fn(Dc&) for every live DC.
void for_each_dc(void (*fn)(Dc&, void*), void* data);

// Stock objects (created on first use).
HGDIOBJ stock_object(int index);
// The 1 x 1 monochrome bitmap every memory DC starts with: a stock object that
// any number of DCs may hold at once.
HBITMAP default_bitmap();

}  // namespace gdi
