// The screen surface and the DCs the window manager draws windows through.
#include "gdi/display.h"

#include <cstring>
#include <optional>

#include "gdi/core/dc.h"
#include "gdi/core/objects.h"

using namespace gdi;

namespace {

constexpr int kDisplayDpi = 96;

struct Screen {
    SurfacePtr surface = std::make_shared<Surface>(640, 480, false);
    uint32_t generation = 0;
    SystemColourSource system_colours = nullptr;
};

Screen& screen() {
    static Screen* s = new Screen;  // display DCs may outlive static destruction order
    return *s;
}

void place(Dc& dc, POINT origin, HRGN visible) {
    dc.origin = {origin.x, origin.y};
    dc.visible.reset();
    if (RegionObject* r = find<RegionObject>(visible)) dc.visible = r->region;
    dc.invalidate_clip();
}

void refresh_display_dc(Dc& dc, void*) {
    if (dc.kind != DcKind::Display) return;
    dc.device_width = screen().surface->width;
    dc.device_height = screen().surface->height;
    dc.invalidate_clip();
}

}  // namespace


namespace gdi {
SurfacePtr display_surface() { return screen().surface; }
void display_touched() { ++screen().generation; }
std::optional<COLORREF> system_colour(int index) {
    if (!screen().system_colours) return std::nullopt;
    return screen().system_colours(index);
}
}  // namespace gdi

void display_set_system_colours(SystemColourSource source) { screen().system_colours = source; }

void display_set_size(int width, int height) {
    if (width <= 0 || height <= 0) return;
    screen().surface->resize(width, height);
    ++screen().generation;
    for_each_dc(refresh_display_dc, nullptr);
}

int display_width() { return screen().surface->width; }
int display_height() { return screen().surface->height; }
uint32_t* display_pixels() { return screen().surface->pixels.data(); }
int display_stride() { return screen().surface->width; }
uint32_t display_generation() { return screen().generation; }

HDC display_create_dc(POINT origin, HRGN visible) {
    HDC handle = create_dc(DcKind::Display, screen().surface, kDisplayDpi);
    Dc* dc = find_dc(handle);
    if (!dc) return 0;
    dc->device_kind = DcKind::Display;
    refresh_display_dc(*dc, nullptr);
    place(*dc, origin, visible);
    return handle;
}

void display_update_dc(HDC hdc, POINT origin, HRGN visible) {
    Dc* dc = find_dc(hdc);
    if (dc && dc->kind == DcKind::Display) place(*dc, origin, visible);
}

void display_release_dc(HDC hdc) {
    if (display_is_dc(hdc)) DeleteDC(hdc);
}

BOOL display_is_dc(HDC hdc) {
    Dc* dc = find_dc(hdc);
    return dc && dc->kind == DcKind::Display;
}

void display_scroll(RECT area, int dx, int dy) {
    Surface& s = *screen().surface;
    Rect from = Rect{area.left, area.top, area.right, area.bottom}.normalized().intersected(s.bounds());
    Rect to = from.offset(dx, dy).intersected(s.bounds());
    if (to.empty()) return;
    Rect src = to.offset(-dx, -dy);
    Surface copy(src.width(), src.height(), false);
    for (int y = 0; y < src.height(); ++y)
        std::memcpy(copy.row(y), s.row(src.top + y) + src.left, sizeof(uint32_t) * size_t(src.width()));
    for (int y = 0; y < to.height(); ++y)
        std::memcpy(s.row(to.top + y) + to.left, copy.row(y), sizeof(uint32_t) * size_t(to.width()));
    ++screen().generation;
}
