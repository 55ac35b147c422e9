// Text drawing over the font engine: the DC's font at device size and one run of
// text drawn with alignment, background and clipping.
#pragma once

#include <optional>

#include "gdi/core/dc.h"
#include "gdi/font/font_engine.h"

namespace gdi {

// The selected font, opened at the DC's device scale (null when it cannot be).
platform::font::FontPtr dc_font(const Dc& dc);

struct TextRun {
    int x = 0;  // logical reference point
    int y = 0;
    const char* text = nullptr;
    size_t count = 0;
    UINT align = TA_LEFT | TA_TOP;
    const int* dx = nullptr;     // logical advances, or null
    std::optional<Rect> clip;    // surface pixels (ETO_CLIPPED)
    std::optional<Rect> opaque;  // surface pixels painted with the background first
};

// Draws a run; returns its advance in logical units (for the current position).
int draw_text_run(Dc& dc, const platform::font::Font& font, const TextRun& run);

// Tab stops every this many average character widths when none are given.
inline constexpr int kTabColumns = 8;
int default_tab_width(const platform::font::Font& font);

// Width in device pixels of text whose tabs (when expand_tabs) jump to multiples
// of `tab`; bytes equal to `skip` take no room.
int tabbed_width(const Dc& dc, const platform::font::Font& font, const char* text, size_t count, bool expand_tabs,
                 int tab, char skip = 0);

// Width of a run in device pixels, character extra included.
int run_width(const Dc& dc, const platform::font::Font& font, const char* text, size_t count, const int* dx);

}  // namespace gdi
