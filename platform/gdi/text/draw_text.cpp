// DrawText: lines split at line breaks and, with DT_WORDBREAK, between words;
// tabs, prefix characters, alignment in the rectangle and DT_CALCRECT.
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "gdi/core/objects.h"
#include "gdi/core/paint.h"
#include "gdi/text/text.h"

using namespace gdi;
namespace pf = platform::font;

namespace {

// Stands before the character a prefix '&' underlines, through layout, until drawn.
constexpr char kMnemonic = '\x01';

struct Layout {
    const Dc& dc;
    const pf::Font& font;
    UINT format;
    int tab;  // device pixels

    int width(const std::string& s) const {
        return tabbed_width(dc, font, s.data(), s.size(), (format & DT_EXPANDTABS) != 0, tab, kMnemonic);
    }
};

// Replaces the '&' prefix marks by the underline mark ("&&" stands for one '&').
std::string mark_prefixes(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
        } else if (i + 1 < s.size()) {
            if (s[i + 1] != '&') out += kMnemonic;
            out += s[++i];
        }
    }
    return out;
}

// Takes the underline mark out of a line: the span of the marked character, if any.
std::optional<std::pair<int, int>> take_mnemonic(const Layout& layout, std::string& line) {
    size_t at = line.find(kMnemonic);
    if (at == std::string::npos) return std::nullopt;
    line.erase(at, 1);
    if (at >= line.size()) return std::nullopt;
    int x = layout.width(line.substr(0, at));
    return std::pair{x, x + layout.font.advance(uint8_t(line[at]))};
}

std::vector<std::string> hard_lines(const std::string& text, bool single) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (single) continue;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
            continue;
        }
        lines.back() += c;
    }
    return lines;
}

// Breaks one line between words so that each piece fits `limit`; a word longer
// than the limit keeps a line of its own.
void wrap(const Layout& layout, const std::string& line, int limit, std::vector<std::string>& out) {
    std::string current;
    size_t i = 0;
    while (i < line.size()) {
        size_t end = line.find(' ', i);
        if (end == std::string::npos) end = line.size();
        std::string word = line.substr(i, end - i);
        std::string candidate = current.empty() ? word : current + " " + word;
        if (!current.empty() && layout.width(candidate) > limit) {
            out.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
        i = end + 1;
    }
    out.push_back(current);
}

std::vector<std::string> layout_lines(const Layout& layout, const std::string& text, int limit) {
    bool single = layout.format & DT_SINGLELINE;
    std::vector<std::string> lines;
    for (const std::string& line : hard_lines(text, single)) {
        if (!single && (layout.format & DT_WORDBREAK))
            wrap(layout, line, limit, lines);
        else
            lines.push_back(line);
    }
    return lines;
}

// Tabs become spaces up to the next stop, so the run can be drawn in one piece.
std::string expand_tabs(const Layout& layout, const std::string& line) {
    if (!(layout.format & DT_EXPANDTABS)) return line;
    std::string out;
    int space = std::max(layout.font.advance(' '), 1);
    for (char c : line) {
        if (c != '\t') {
            out += c;
            continue;
        }
        int x = layout.width(out);
        int next = (x / layout.tab + 1) * layout.tab;
        out.append(size_t(std::max((next - x + space - 1) / space, 1)), ' ');
    }
    return out;
}

}  // namespace

int DrawText(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format) {
    Dc* dc = find_dc(hdc);
    if (!dc || !text || !rect) return 0;
    pf::FontPtr font = dc_font(*dc);
    if (!font) return 0;
    std::string source(text, count < 0 ? std::strlen(text) : size_t(count));
    if (!(format & DT_NOPREFIX)) source = mark_prefixes(source);
    const pf::Metrics& m = font->metrics();
    Layout layout{*dc, *font, format, default_tab_width(*font)};
    Rect box = rect_to_surface(*dc, rect->left, rect->top, rect->right, rect->bottom);
    std::vector<std::string> lines = layout_lines(layout, source, box.width());
    int line_height = m.height + ((format & DT_EXTERNALLEADING) ? m.external_leading : 0);
    int total = line_height * int(lines.size());
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const auto& line : lines) widest = std::max(widest, layout.width(line));
        rect->right = int16_t(rect->left + unscale_x(*dc, widest));
        rect->bottom = int16_t(rect->top + unscale_y(*dc, total));
        return unscale_y(*dc, total);
    }
    int y = box.top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = box.top + (box.height() - line_height) / 2;
        else if (format & DT_BOTTOM)
            y = box.bottom - line_height;
    }
    for (const std::string& raw : lines) {
        std::string line = expand_tabs(layout, raw);
        auto mnemonic = take_mnemonic(layout, line);
        int w = layout.width(line);
        int x = box.left;
        if (format & DT_CENTER)
            x = box.left + (box.width() - w) / 2;
        else if (format & DT_RIGHT)
            x = box.right - w;
        // The run is placed in surface pixels: a plain device mapping for this DC.
        Point logical = to_logical(*dc, x - dc->origin.x, y - dc->origin.y);
        TextRun run;
        run.x = logical.x;
        run.y = logical.y;
        run.text = line.data();
        run.count = line.size();
        run.align = TA_LEFT | TA_TOP;
        if (!(format & DT_NOCLIP)) run.clip = box;
        draw_text_run(*dc, *font, run);
        if (mnemonic) {
            Rect bar{x + mnemonic->first, y + m.ascent + 1, x + mnemonic->second, y + m.ascent + 2};
            if (!(format & DT_NOCLIP)) bar = bar.intersected(box);
            paint_rect(*dc, bar, solid_paint(resolve_colour(*dc, dc->state.text_colour)), R2_COPYPEN);
        }
        y += line_height;
    }
    return unscale_y(*dc, total);
}
