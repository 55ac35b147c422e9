#include "raster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace art {

namespace {

std::string render_handle(RsvgHandle* handle, const std::string& svg_path, int width, int height, Pixels* out);

}  // namespace

std::string render_svg(const std::string& svg_path, int width, int height, Pixels* out) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(svg_path.c_str(), &error);
    if (!handle) {
        std::string message = svg_path + ": " + (error ? error->message : "cannot be read");
        if (error) g_error_free(error);
        return message;
    }
    return render_handle(handle, svg_path, width, height, out);
}

std::string render_svg_text(const std::string& svg_text, const std::string& label, int width, int height,
                            Pixels* out) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg_text.data()),
                                                   gsize(svg_text.size()), &error);
    if (!handle) {
        std::string message = label + ": " + (error ? error->message : "cannot be read");
        if (error) g_error_free(error);
        return message;
    }
    return render_handle(handle, label, width, height, out);
}

namespace {

std::string render_handle(RsvgHandle* handle, const std::string& svg_path, int width, int height, Pixels* out) {
    GError* error = nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // Edges are kept hard: the palette has no in-between colours for anti-aliasing.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    RsvgRectangle viewport = {0, 0, double(width), double(height)};
    bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
    std::string message;
    if (!drawn) {
        message = svg_path + ": " + (error ? error->message : "cannot be drawn");
        if (error) g_error_free(error);
    } else {
        cairo_surface_flush(surface);
        out->width = width;
        out->height = height;
        out->argb.resize(size_t(width) * height);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out->argb[size_t(y) * width + x] = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return message;
}

}  // namespace

}  // namespace art
