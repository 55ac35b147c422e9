#include "sheet.h"

#include <algorithm>
#include <cairo.h>

namespace artgen {

std::string write_sheet(const std::string& path, const std::vector<std::vector<Picture>>& rows,
                        const art::Palette& palette, int zoom, int gap) {
    int width = gap, height = gap;
    for (const auto& row : rows) {
        int row_width = gap, row_height = 0;
        for (const auto& p : row) {
            row_width += p.width * zoom + gap;
            row_height = std::max(row_height, p.height * zoom);
        }
        width = std::max(width, row_width);
        height += row_height + gap;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    auto pixel = [&](int x, int y) { return reinterpret_cast<uint32_t*>(data + y * stride) + x; };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) *pixel(x, y) = ((x / 8 + y / 8) % 2) ? 0xB0B0B0 : 0x909090;
    int top = gap;
    for (const auto& row : rows) {
        int left = gap, row_height = 0;
        for (const auto& p : row) {
            for (int y = 0; y < p.height * zoom; ++y)
                for (int x = 0; x < p.width * zoom; ++x) {
                    uint8_t v = p.indices[size_t(y / zoom) * size_t(p.width) + size_t(x / zoom)];
                    if (v == 253) continue;
                    const art::Rgb& c = palette[v];
                    *pixel(left + x, top + y) = uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | c.blue;
                }
            left += p.width * zoom + gap;
            row_height = std::max(row_height, p.height * zoom);
        }
        top += row_height + gap;
    }
    cairo_surface_mark_dirty(surface);
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    return status == CAIRO_STATUS_SUCCESS ? std::string() : path + ": cannot be written";
}

}  // namespace artgen
