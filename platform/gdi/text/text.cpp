// Aliased glyph masks drawn in the text colour, the cell background in opaque mode,
// alignment about the reference point (turned round for text at 180 degrees) and
// the underline and strike-out bars.
#include "gdi/text/text.h"

#include <cstdlib>
#include <cstring>

#include "gdi/core/objects.h"
#include "gdi/core/paint.h"

namespace gdi {
namespace {

using platform::font::Font;
using platform::font::GlyphMask;

int device_advance(const Dc& dc, const Font& font, const char* text, size_t i, const int* dx) {
    if (dx) return scale_x(dc, dx[i]);
    return font.advance(uint8_t(text[i])) + scale_x(dc, dc.state.char_extra);
}

// Where the pen starts on the baseline for the run's alignment; dir is +1 for
// upright text and -1 for text turned by 180 degrees.
Point pen_start(const Dc& dc, const Font& font, const TextRun& run, int width, int dir) {
    Point ref = to_surface(dc, run.x, run.y);
    const auto& m = font.metrics();
    UINT horizontal = run.align & (TA_CENTER | TA_RIGHT | TA_LEFT);
    UINT vertical = run.align & (TA_BASELINE | TA_BOTTOM | TA_TOP);
    int x = ref.x;
    if (horizontal == TA_CENTER)
        x -= dir * width / 2;
    else if (horizontal == TA_RIGHT)
        x -= dir * width;
    int y = ref.y;
    if (vertical == TA_TOP)
        y += dir * m.ascent;
    else if (vertical == TA_BOTTOM)
        y -= dir * m.descent;
    return {x, y};
}

void draw_mask(Surface& s, const Region& clip, const GlyphMask& g, int left, int top, uint32_t colour) {
    for (int gy = 0; gy < g.height; ++gy) {
        int y = top + gy;
        for_each_clipped_span(clip, y, left, left + g.width, [&](int a, int b) {
            uint32_t* row = s.row(y);
            for (int x = a; x < b; ++x)
                if (g.at(x - left, gy)) row[x] = colour;
        });
    }
}

// A horizontal bar of the run: `offset` pixels below the baseline in the text's frame.
Rect bar(int x0, int x1, int baseline, int offset, int thickness, int dir) {
    int top = dir > 0 ? baseline + offset : baseline - offset - thickness + 1;
    return Rect{std::min(x0, x1), top, std::max(x0, x1), top + std::max(thickness, 1)};
}

}  // namespace

platform::font::FontPtr dc_font(const Dc& dc) {
    const FontObject* f = find<FontObject>(dc.state.font);
    if (!f) return nullptr;
    const LOGFONT& lf = f->font;
    platform::font::FontRequest r;
    r.face.assign(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    r.height = lf.lfHeight < 0 ? -scale_y(dc, -lf.lfHeight) : scale_y(dc, lf.lfHeight);
    r.width = scale_x(dc, std::abs(lf.lfWidth));
    r.escapement = lf.lfEscapement;
    r.orientation = lf.lfOrientation;
    r.weight = lf.lfWeight;
    r.italic = lf.lfItalic != 0;
    r.underline = lf.lfUnderline != 0;
    r.strike_out = lf.lfStrikeOut != 0;
    r.charset = lf.lfCharSet;
    r.pitch_and_family = lf.lfPitchAndFamily;
    return platform::font::open_font(r);
}

int default_tab_width(const Font& font) { return kTabColumns * std::max(font.metrics().ave_char_width, 1); }

int tabbed_width(const Dc& dc, const Font& font, const char* text, size_t count, bool expand_tabs, int tab,
                 char skip) {
    int x = 0;
    int extra = scale_x(dc, dc.state.char_extra);
    for (size_t i = 0; i < count; ++i) {
        char c = text[i];
        if (skip && c == skip) continue;
        if (c == '\t' && expand_tabs && tab > 0)
            x = (x / tab + 1) * tab;
        else
            x += font.advance(uint8_t(c)) + extra;
    }
    return x;
}

int run_width(const Dc& dc, const Font& font, const char* text, size_t count, const int* dx) {
    int width = 0;
    for (size_t i = 0; i < count; ++i) width += device_advance(dc, font, text, i, dx);
    return width;
}

int draw_text_run(Dc& dc, const Font& font, const TextRun& run) {
    if (!dc.surface) return 0;
    mark_drawn(dc);
    int dir = font.turned() ? -1 : 1;
    int width = run_width(dc, font, run.text, run.count, run.dx);
    Point pen = pen_start(dc, font, run, width, dir);
    const auto& m = font.metrics();
    Region clip = dc.effective_clip();
    if (run.clip) clip = clip.combined(Region(*run.clip), RegionOp::And);
    uint32_t bk = resolve_colour(dc, dc.state.bk_colour);
    if (run.opaque) paint_rect(dc, *run.opaque, solid_paint(bk), R2_COPYPEN);
    int x_end = pen.x + dir * width;
    if (dc.state.bk_mode == OPAQUE) {
        Rect cell = dir > 0 ? Rect{pen.x, pen.y - m.ascent, x_end, pen.y + m.descent}
                            : Rect{x_end, pen.y - m.descent, pen.x, pen.y + m.ascent};
        for_each_clipped_rect(clip, cell, [&](const Rect& part) {
            for (int y = part.top; y < part.bottom; ++y)
                std::fill(dc.surface->row(y) + part.left, dc.surface->row(y) + part.right, bk);
        });
    }
    uint32_t ink = resolve_colour(dc, dc.state.text_colour);
    int x = pen.x;
    for (size_t i = 0; i < run.count; ++i) {
        const GlyphMask& g = font.glyph(uint8_t(run.text[i]));
        if (!g.empty()) draw_mask(*dc.surface, clip, g, x + g.left, pen.y - g.top, ink);
        x += dir * device_advance(dc, font, run.text, i, run.dx);
    }
    const auto& d = font.decorations();
    auto paint_bar = [&](int offset, int thickness) {
        for_each_clipped_rect(clip, bar(pen.x, x_end, pen.y, offset, thickness, dir), [&](const Rect& part) {
            for (int y = part.top; y < part.bottom; ++y)
                std::fill(dc.surface->row(y) + part.left, dc.surface->row(y) + part.right, ink);
        });
    };
    if (font.request().underline) paint_bar(d.underline_offset, d.underline_thickness);
    if (font.request().strike_out) paint_bar(d.strike_out_offset, d.strike_out_thickness);
    return dir * unscale_x(dc, width);
}

}  // namespace gdi
