// Records with variable-length parameters: point lists and text.
#include <vector>

#include "gdi/metafile/player_records.h"

namespace metafile {

namespace {

std::optional<std::vector<POINT>> read_points(const Params& p, size_t first_word, size_t count) {
    if (!p.has(first_word + 2 * count)) return std::nullopt;
    std::vector<POINT> points(count);
    for (size_t i = 0; i < count; ++i) points[i] = {*p.i16(first_word + 2 * i), *p.i16(first_word + 2 * i + 1)};
    return points;
}

template <auto Call>
bool play_point_list(const PlayTarget& t, const Params& p) {
    auto count = p.i16(0);
    if (!count || *count < 0) return false;
    auto points = read_points(p, 1, size_t(*count));
    if (!points) return false;
    Call(t.dc, points->data(), *count);
    return true;
}

LPCSTR text_at(const Params& p, size_t word) { return reinterpret_cast<LPCSTR>(p.bytes_from(word).data()); }

size_t text_words(size_t chars) { return (chars + 1) / 2; }

}  // namespace

bool play_polygon(const PlayTarget& t, const Params& p) { return play_point_list<Polygon>(t, p); }
bool play_polyline(const PlayTarget& t, const Params& p) { return play_point_list<Polyline>(t, p); }

bool play_poly_polygon(const PlayTarget& t, const Params& p) {
    auto polygons = p.u16(0);
    if (!polygons || !p.has(1 + size_t(*polygons))) return false;
    std::vector<int> counts(*polygons);
    size_t total = 0;
    for (size_t i = 0; i < counts.size(); ++i) {
        counts[i] = *p.u16(1 + i);
        total += size_t(counts[i]);
    }
    auto points = read_points(p, 1 + counts.size(), total);
    if (!points) return false;
    PolyPolygon(t.dc, points->data(), counts.data(), int(counts.size()));
    return true;
}

bool play_text_out(const PlayTarget& t, const Params& p) {
    auto count = p.i16(0);
    if (!count || *count < 0) return false;
    size_t after = 1 + text_words(size_t(*count));
    auto y = p.i16(after), x = p.i16(after + 1);
    if (!x || !y) return false;
    TextOut(t.dc, *x, *y, text_at(p, 1), *count);
    return true;
}

bool play_ext_text_out(const PlayTarget& t, const Params& p) {
    auto y = p.i16(0), x = p.i16(1), count = p.i16(2);
    auto options = p.u16(3);
    if (!y || !x || !count || !options || *count < 0) return false;
    size_t chars = size_t(*count);
    size_t at = 4;
    RECT rect{};
    bool has_rect = (*options & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
    if (has_rect) {
        if (!p.has(at + 4)) return false;
        rect = {*p.i16(at), *p.i16(at + 1), *p.i16(at + 2), *p.i16(at + 3)};
        at += 4;
    }
    size_t text = at;
    at += text_words(chars);
    if (!p.has(at)) return false;
    std::vector<int> dx;
    if (chars > 0 && p.has(at + chars)) {
        dx.resize(chars);
        for (size_t i = 0; i < chars; ++i) dx[i] = *p.i16(at + i);
    }
    ExtTextOut(t.dc, *x, *y, *options, has_rect ? &rect : nullptr, chars ? text_at(p, text) : "", UINT(chars),
               dx.empty() ? nullptr : dx.data());
    return true;
}

}  // namespace metafile
