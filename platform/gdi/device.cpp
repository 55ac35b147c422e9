// Printer pages as white 32-bit surfaces at the printer's resolution.
#include "gdi/device.h"

#include <algorithm>

#include "gdi/core/dc.h"
#include "gdi/core/objects.h"

using namespace gdi;

namespace {

PrinterDcMaker& printer_maker() {
    static PrinterDcMaker maker = nullptr;
    return maker;
}

Dc* page_dc(HDC hdc) {
    Dc* dc = find_dc(hdc);
    return dc && dc->kind == DcKind::Page ? dc : nullptr;
}

}  // namespace

HDC device_create_page_dc(int width_px, int height_px, int dpi) {
    if (width_px <= 0 || height_px <= 0 || dpi <= 0 || int64_t(width_px) * height_px > (int64_t(1) << 26)) return 0;
    HDC handle = create_dc(DcKind::Page, std::make_shared<Surface>(width_px, height_px, false, kWhite), dpi);
    if (Dc* dc = find_dc(handle)) {
        dc->device_kind = DcKind::Page;
        dc->device_width = width_px;
        dc->device_height = height_px;
    }
    return handle;
}

BOOL device_is_page_dc(HDC hdc) { return page_dc(hdc) != nullptr; }

const uint32_t* device_page_pixels(HDC hdc) {
    Dc* dc = page_dc(hdc);
    return dc ? dc->surface->pixels.data() : nullptr;
}

int device_page_stride(HDC hdc) {
    Dc* dc = page_dc(hdc);
    return dc ? dc->surface->width : 0;
}

void device_clear_page(HDC hdc) {
    Dc* dc = page_dc(hdc);
    if (!dc) return;
    std::fill(dc->surface->pixels.begin(), dc->surface->pixels.end(), kWhite);
    reset_state(*dc);
}

void device_set_printer_dc_maker(PrinterDcMaker maker) { printer_maker() = maker; }

HDC device_create_printer_dc(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init_data) {
    PrinterDcMaker maker = printer_maker();
    return maker ? maker(driver, device, output, init_data) : HDC(0);
}
