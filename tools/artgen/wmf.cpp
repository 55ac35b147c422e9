#include "wmf.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "byteorder.h"

namespace artgen {

namespace {

constexpr uint8_t kOutlineIndex = 1;

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    // The transform that applies this one first and then m.
    Matrix then(const Matrix& m) const {
        return {m.a * a + m.c * b, m.b * a + m.d * b, m.a * c + m.c * d, m.b * c + m.d * d,
                m.a * e + m.c * f + m.e, m.b * e + m.d * f + m.f};
    }
};

struct Point {
    double x, y;
};

using Attributes = std::map<std::string, std::string>;

struct Style {
    std::string fill = "#000000";
    std::string stroke = "none";
    double stroke_width = 1;
};

// ---- parsing helpers -------------------------------------------------------------

std::vector<double> numbers_in(const std::string& text) {
    std::vector<double> out;
    const char* p = text.c_str();
    while (*p) {
        if (std::strchr("0123456789.-+", *p)) {
            char* end = nullptr;
            double v = std::strtod(p, &end);
            if (end == p) { ++p; continue; }
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

Matrix parse_transform(const std::string& text) {
    Matrix total;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t open = text.find('(', pos);
        size_t close = text.find(')', open == std::string::npos ? pos : open);
        if (open == std::string::npos || close == std::string::npos) break;
        std::string name = text.substr(pos, open - pos);
        name.erase(0, name.find_first_not_of(" ,\t\n"));
        std::vector<double> v = numbers_in(text.substr(open + 1, close - open - 1));
        Matrix m;
        if (name == "translate" && !v.empty()) {
            m.e = v[0];
            m.f = v.size() > 1 ? v[1] : 0;
        } else if (name == "scale" && !v.empty()) {
            m.a = v[0];
            m.d = v.size() > 1 ? v[1] : v[0];
        } else if (name == "rotate" && !v.empty()) {
            double r = v[0] * M_PI / 180, cx = v.size() > 2 ? v[1] : 0, cy = v.size() > 2 ? v[2] : 0;
            m = {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
            m.e = cx - m.a * cx - m.c * cy;
            m.f = cy - m.b * cx - m.d * cy;
        } else if (name == "matrix" && v.size() == 6) {
            m = {v[0], v[1], v[2], v[3], v[4], v[5]};
        }
        total = m.then(total);  // later transforms apply first
        pos = close + 1;
    }
    return total;
}

// Splits "<name a="1" b='2' ...>" into a name and attributes; returns false at the end.
bool next_tag(const std::string& svg, size_t* pos, std::string* name, Attributes* attributes, bool* closing,
              bool* self_closing) {
    while (true) {
        size_t open = svg.find('<', *pos);
        if (open == std::string::npos) return false;
        if (svg.compare(open, 4, "<!--") == 0) {
            size_t end = svg.find("-->", open);
            *pos = end == std::string::npos ? svg.size() : end + 3;
            continue;
        }
        size_t close = svg.find('>', open);
        if (close == std::string::npos) return false;
        *pos = close + 1;
        if (svg[open + 1] == '?' || svg[open + 1] == '!') continue;
        std::string tag = svg.substr(open + 1, close - open - 1);
        *closing = !tag.empty() && tag[0] == '/';
        *self_closing = !tag.empty() && tag.back() == '/';
        if (*closing) tag.erase(0, 1);
        if (*self_closing) tag.pop_back();
        size_t i = 0;
        while (i < tag.size() && !std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        *name = tag.substr(0, i);
        attributes->clear();
        while (i < tag.size()) {
            size_t eq = tag.find('=', i);
            if (eq == std::string::npos) break;
            std::string key = tag.substr(i, eq - i);
            key.erase(0, key.find_first_not_of(" \t\r\n"));
            key.erase(key.find_last_not_of(" \t\r\n") + 1);
            size_t q = tag.find_first_of("\"'", eq);
            if (q == std::string::npos) break;
            size_t qe = tag.find(tag[q], q + 1);
            if (qe == std::string::npos) break;
            (*attributes)[key] = tag.substr(q + 1, qe - q - 1);
            i = qe + 1;
        }
        return true;
    }
}

// ---- geometry -----------------------------------------------------------------------

using Polyline = std::vector<Point>;

struct Shape {
    std::vector<Polyline> parts;
    bool closed = true;
};

void ellipse_points(double cx, double cy, double rx, double ry, Shape* shape) {
    Polyline ring;
    int steps = std::max(16, int(std::max(rx, ry) / 2));
    steps = std::min(steps, 72);
    for (int i = 0; i < steps; ++i) {
        double t = 2 * M_PI * i / steps;
        ring.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
    shape->parts.push_back(ring);
}

void rounded_rect(double x, double y, double w, double h, double r, Shape* shape) {
    Polyline ring;
    r = std::min({r, w / 2, h / 2});
    if (r <= 0) {
        ring = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    } else {
        const Point centres[4] = {{x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
        for (int corner = 0; corner < 4; ++corner)
            for (int i = 0; i <= 6; ++i) {
                double t = (corner - 1) * M_PI / 2 + i * M_PI / 12;
                ring.push_back({centres[corner].x + r * std::cos(t), centres[corner].y + r * std::sin(t)});
            }
    }
    shape->parts.push_back(ring);
}

void parse_path(const std::string& d, Shape* shape) {
    Polyline current;
    Point pen{0, 0}, start{0, 0};
    char command = 'M';
    size_t i = 0;
    auto flush = [&] {
        if (current.size() > 1) shape->parts.push_back(current);
        current.clear();
    };
    auto read = [&](double* v) {
        while (i < d.size() && (std::isspace(static_cast<unsigned char>(d[i])) || d[i] == ',')) ++i;
        if (i >= d.size() || !std::strchr("0123456789.-+", d[i])) return false;
        char* end = nullptr;
        *v = std::strtod(d.c_str() + i, &end);
        i = size_t(end - d.c_str());
        return true;
    };
    while (i < d.size()) {
        while (i < d.size() && (std::isspace(static_cast<unsigned char>(d[i])) || d[i] == ',')) ++i;
        if (i >= d.size()) break;
        if (std::isalpha(static_cast<unsigned char>(d[i]))) command = d[i++];
        bool rel = std::islower(static_cast<unsigned char>(command));
        double ox = rel ? pen.x : 0, oy = rel ? pen.y : 0;
        double v[6];
        switch (std::toupper(static_cast<unsigned char>(command))) {
        case 'M':
            if (!read(&v[0]) || !read(&v[1])) return;
            flush();
            pen = start = {ox + v[0], oy + v[1]};
            current.push_back(pen);
            command = rel ? 'l' : 'L';
            break;
        case 'L':
            if (!read(&v[0]) || !read(&v[1])) return;
            pen = {ox + v[0], oy + v[1]};
            current.push_back(pen);
            break;
        case 'H':
            if (!read(&v[0])) return;
            pen.x = ox + v[0];
            current.push_back(pen);
            break;
        case 'V':
            if (!read(&v[0])) return;
            pen.y = oy + v[0];
            current.push_back(pen);
            break;
        case 'C':
        case 'Q': {
            bool cubic = std::toupper(static_cast<unsigned char>(command)) == 'C';
            int n = cubic ? 6 : 4;
            for (int k = 0; k < n; ++k)
                if (!read(&v[k])) return;
            Point p0 = pen, p1{ox + v[0], oy + v[1]}, p2{ox + v[2], oy + v[3]};
            Point p3 = cubic ? Point{ox + v[4], oy + v[5]} : p2;
            for (int s = 1; s <= 10; ++s) {
                double t = s / 10.0, u = 1 - t;
                Point q = cubic ? Point{u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                                        u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y}
                                : Point{u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x,
                                        u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y};
                current.push_back(q);
            }
            pen = p3;
            break;
        }
        case 'Z':
            if (!current.empty()) current.push_back(start);
            flush();
            pen = start;
            break;
        default:
            return;  // unsupported command: the rest of the path is left out
        }
    }
    flush();
}

double attr(const Attributes& a, const char* key, double fallback = 0) {
    auto it = a.find(key);
    return it == a.end() ? fallback : std::atof(it->second.c_str());
}

bool shape_of(const std::string& name, const Attributes& a, Shape* shape) {
    if (name == "rect") {
        rounded_rect(attr(a, "x"), attr(a, "y"), attr(a, "width"), attr(a, "height"), attr(a, "rx", attr(a, "ry")), shape);
    } else if (name == "circle") {
        ellipse_points(attr(a, "cx"), attr(a, "cy"), attr(a, "r"), attr(a, "r"), shape);
    } else if (name == "ellipse") {
        ellipse_points(attr(a, "cx"), attr(a, "cy"), attr(a, "rx"), attr(a, "ry"), shape);
    } else if (name == "polygon" || name == "polyline") {
        auto it = a.find("points");
        std::vector<double> v = numbers_in(it == a.end() ? "" : it->second);
        Polyline line;
        for (size_t k = 0; k + 1 < v.size(); k += 2) line.push_back({v[k], v[k + 1]});
        shape->parts.push_back(line);
        shape->closed = name == "polygon";
    } else if (name == "line") {
        shape->parts.push_back({{attr(a, "x1"), attr(a, "y1")}, {attr(a, "x2"), attr(a, "y2")}});
        shape->closed = false;
    } else if (name == "path") {
        auto it = a.find("d");
        if (it != a.end()) parse_path(it->second, shape);
        shape->closed = false;
        for (const auto& part : shape->parts)
            if (part.size() > 2 && std::hypot(part.front().x - part.back().x, part.front().y - part.back().y) < 0.01)
                shape->closed = true;
    } else {
        return false;
    }
    return true;
}

// "#rrggbb", "#rgb", "none", "black", "white"
bool parse_colour(const std::string& text, art::Rgb* out) {
    if (text == "none" || text.empty()) return false;
    if (text == "black") { *out = {0, 0, 0}; return true; }
    if (text == "white") { *out = {255, 255, 255}; return true; }
    if (text[0] != '#') return false;
    unsigned v = unsigned(std::strtoul(text.c_str() + 1, nullptr, 16));
    if (text.size() == 4)
        *out = {uint8_t(((v >> 8) & 15) * 17), uint8_t(((v >> 4) & 15) * 17), uint8_t((v & 15) * 17)};
    else
        *out = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    return true;
}

void apply_style(const Attributes& a, Style* style) {
    if (auto it = a.find("fill"); it != a.end()) style->fill = it->second;
    if (auto it = a.find("stroke"); it != a.end()) style->stroke = it->second;
    if (auto it = a.find("stroke-width"); it != a.end()) style->stroke_width = std::atof(it->second.c_str());
}

// ---- clipping to a window ----------------------------------------------------------

using Window = WmfOptions::Window;

bool inside(const Window& w, const Point& p) {
    return p.x >= w.left && p.x <= w.right && p.y >= w.top && p.y <= w.bottom;
}

// The part of a filled ring inside the window (Sutherland-Hodgman, one edge at a time;
// a concave ring may keep zero-width bridges along an edge, which fill nothing).
Polyline clip_ring(const Polyline& ring, const Window& w) {
    Polyline out = ring;
    for (int edge = 0; edge < 4 && !out.empty(); ++edge) {
        bool vertical = edge < 2;
        double bound = edge == 0 ? w.left : edge == 1 ? w.right : edge == 2 ? w.top : w.bottom;
        double sign = edge % 2 == 0 ? 1 : -1;  // kept: sign * (coordinate - bound) >= 0
        auto keep = [&](const Point& p) { return sign * ((vertical ? p.x : p.y) - bound) >= 0; };
        auto cross = [&](const Point& a, const Point& b) {
            double t = vertical ? (bound - a.x) / (b.x - a.x) : (bound - a.y) / (b.y - a.y);
            return vertical ? Point{bound, a.y + t * (b.y - a.y)} : Point{a.x + t * (b.x - a.x), bound};
        };
        Polyline in = std::move(out);
        out.clear();
        for (size_t i = 0; i < in.size(); ++i) {
            const Point& prev = in[(i + in.size() - 1) % in.size()];
            const Point& cur = in[i];
            if (keep(cur) != keep(prev)) out.push_back(cross(prev, cur));
            if (keep(cur)) out.push_back(cur);
        }
    }
    return out;
}

// The runs of a line inside the window (Liang-Barsky for each segment).
std::vector<Polyline> clip_line(const Polyline& line, const Window& w) {
    std::vector<Polyline> runs;
    Polyline run;
    auto flush = [&] {
        if (run.size() > 1) runs.push_back(run);
        run.clear();
    };
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Point a = line[i], b = line[i + 1];
        double dx = b.x - a.x, dy = b.y - a.y, t0 = 0, t1 = 1;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {a.x - w.left, w.right - a.x, a.y - w.top, w.bottom - a.y};
        bool visible = true;
        for (int k = 0; k < 4 && visible; ++k) {
            if (p[k] == 0) {
                visible = q[k] >= 0;
                continue;
            }
            double t = q[k] / p[k];
            if (p[k] < 0) t0 = std::max(t0, t);
            else t1 = std::min(t1, t);
            visible = t0 <= t1;
        }
        if (!visible) {
            flush();
            continue;
        }
        if (t0 > 0) flush();
        if (run.empty()) run.push_back({a.x + t0 * dx, a.y + t0 * dy});
        run.push_back({a.x + t1 * dx, a.y + t1 * dy});
        if (t1 < 1) flush();
    }
    flush();
    return runs;
}

// ---- metafile records --------------------------------------------------------------

class Writer {
public:
    explicit Writer(const art::Palette& palette, const WmfOptions& options) : palette_(palette), options_(options) {}

    void record(uint16_t function, const std::vector<int16_t>& params) {
        uint32_t size = 3 + uint32_t(params.size());
        max_record_ = std::max(max_record_, size);
        put32(size);
        put16(function);
        for (int16_t p : params) put16(uint16_t(p));
    }

    uint32_t colorref(art::Rgb c) const {
        uint8_t index = art::nearest_index(palette_, c, {252, 253, 254});
        if (index == kOutlineIndex && options_.outline_black) index = 0;
        const art::Rgb& p = palette_[index];
        return uint32_t(p.red) | uint32_t(p.green) << 8 | uint32_t(p.blue) << 16;
    }

    void draw(const Shape& shape, const Style& style, const Matrix& m) {
        art::Rgb fill{}, stroke{};
        bool has_fill = shape.closed && parse_colour(style.fill, &fill);
        bool has_stroke = parse_colour(style.stroke, &stroke);
        if (options_.black_and_white) {
            fill = {255, 255, 255};
            stroke = {0, 0, 0};
        }
        if (!has_fill && !has_stroke) return;
        double scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c)) * options_.units_per_svg_unit;
        Paint paint{colorref(fill), colorref(stroke), int16_t(std::max(1.0, std::round(style.stroke_width * scale)))};
        std::vector<Polyline> parts;
        bool all_inside = true;
        for (const auto& part : shape.parts) {
            Polyline moved;
            for (const Point& p : part) {
                moved.push_back({m.a * p.x + m.c * p.y + m.e, m.b * p.x + m.d * p.y + m.f});
                if (options_.clip) all_inside = all_inside && inside(*options_.clip, moved.back());
            }
            parts.push_back(std::move(moved));
        }
        if (all_inside) return emit(parts, shape.closed, has_fill, has_stroke, paint);
        const WmfOptions::Window& window = *options_.clip;
        if (has_fill) {
            std::vector<Polyline> rings;
            for (const auto& part : parts)
                if (Polyline ring = clip_ring(part, window); ring.size() >= 3) rings.push_back(std::move(ring));
            if (!rings.empty()) emit(rings, true, true, false, paint);
        }
        if (has_stroke) {
            std::vector<Polyline> lines;
            for (Polyline outline : parts) {
                if (shape.closed && outline.size() > 1 &&
                    std::hypot(outline.front().x - outline.back().x, outline.front().y - outline.back().y) > 1e-9)
                    outline.push_back(outline.front());
                for (Polyline& run : clip_line(outline, window)) lines.push_back(std::move(run));
            }
            if (!lines.empty()) emit(lines, false, false, true, paint);
        }
    }

    std::vector<uint8_t> finish(double view_w, double view_h) {
        record(0, {});
        int16_t right = clamp16(view_w * options_.units_per_svg_unit);
        int16_t bottom = clamp16(view_h * options_.units_per_svg_unit);
        std::vector<uint8_t> out(22 + 18);
        byteorder::put_u32(out.data() + 0, 0x9AC6CDD7u);
        byteorder::put_u16(out.data() + 4, 0);
        byteorder::put_u16(out.data() + 6, 0);
        byteorder::put_u16(out.data() + 8, 0);
        byteorder::put_u16(out.data() + 10, uint16_t(right));
        byteorder::put_u16(out.data() + 12, uint16_t(bottom));
        byteorder::put_u16(out.data() + 14, uint16_t(options_.units_per_inch));
        byteorder::put_u32(out.data() + 16, 0);
        uint16_t checksum = 0;
        for (size_t k = 0; k < 20; k += 2) checksum ^= uint16_t(out[k] | out[k + 1] << 8);
        byteorder::put_u16(out.data() + 20, checksum);
        // Window origin and extent first, then the drawing.
        std::vector<uint8_t> head = std::move(body_);
        body_.clear();
        uint32_t body_max = max_record_;
        record(0x020B, {0, 0});                    // SETWINDOWORG (y, x)
        record(0x020C, {bottom, right});           // SETWINDOWEXT (y, x)
        record(0x0102, {1});                       // SETBKMODE transparent
        record(0x0106, {1});                       // SETPOLYFILLMODE alternate
        body_.insert(body_.end(), head.begin(), head.end());
        max_record_ = std::max(max_record_, body_max);
        uint32_t total_words = uint32_t((18 + body_.size()) / 2);
        byteorder::put_u16(out.data() + 22, 1);       // memory metafile
        byteorder::put_u16(out.data() + 24, 9);       // header words
        byteorder::put_u16(out.data() + 26, 0x0300);  // version
        byteorder::put_u32(out.data() + 28, total_words);
        byteorder::put_u16(out.data() + 32, 2);  // objects: one brush and one pen at a time
        byteorder::put_u32(out.data() + 34, max_record_);
        byteorder::put_u16(out.data() + 38, 0);
        out.insert(out.end(), body_.begin(), body_.end());
        return out;
    }

private:
    struct Paint {
        uint32_t fill, stroke;
        int16_t width;
    };

    // One shape's records: its brush and pen, the figure, and the objects' release.
    void emit(const std::vector<Polyline>& shape, bool closed, bool fill, bool stroke, const Paint& paint) {
        record(0x02FC, {int16_t(fill ? 0 : 1), int16_t(paint.fill & 0xFFFF), int16_t(paint.fill >> 16), 0});  // brush
        record(0x02FA, {int16_t(stroke ? 0 : 5), paint.width, 0, int16_t(paint.stroke & 0xFFFF),
                        int16_t(paint.stroke >> 16)});  // pen
        record(0x012D, {0});
        record(0x012D, {1});
        std::vector<std::vector<int16_t>> parts;
        for (const auto& part : shape) {
            std::vector<int16_t> points;
            for (const Point& p : part) {
                points.push_back(clamp16(p.x * options_.units_per_svg_unit));
                points.push_back(clamp16(p.y * options_.units_per_svg_unit));
            }
            if (points.size() >= 4) parts.push_back(points);
        }
        if (closed && parts.size() == 1) {
            std::vector<int16_t> params{int16_t(parts[0].size() / 2)};
            params.insert(params.end(), parts[0].begin(), parts[0].end());
            record(0x0324, params);  // META_POLYGON
        } else if (closed && !parts.empty()) {
            std::vector<int16_t> params{int16_t(parts.size())};
            for (const auto& p : parts) params.push_back(int16_t(p.size() / 2));
            for (const auto& p : parts) params.insert(params.end(), p.begin(), p.end());
            record(0x0538, params);  // META_POLYPOLYGON
        } else {
            for (const auto& p : parts) {
                std::vector<int16_t> params{int16_t(p.size() / 2)};
                params.insert(params.end(), p.begin(), p.end());
                record(0x0325, params);  // META_POLYLINE
            }
        }
        record(0x01F0, {0});
        record(0x01F0, {1});
    }

    static int16_t clamp16(double v) { return int16_t(std::lround(std::clamp(v, -32000.0, 32000.0))); }
    void put16(uint16_t v) {
        body_.push_back(uint8_t(v));
        body_.push_back(uint8_t(v >> 8));
    }
    void put32(uint32_t v) {
        put16(uint16_t(v));
        put16(uint16_t(v >> 16));
    }

    const art::Palette& palette_;
    WmfOptions options_;
    std::vector<uint8_t> body_;
    uint32_t max_record_ = 0;
};

}  // namespace

std::string svg_to_wmf(const std::string& svg, const art::Palette& palette, const WmfOptions& options,
                       std::vector<uint8_t>* out) {
    Writer writer(palette, options);
    std::vector<std::pair<Matrix, Style>> stack{{Matrix{}, Style{}}};
    double view_w = 0, view_h = 0;
    size_t pos = 0;
    std::string name;
    Attributes a;
    bool closing = false, self_closing = false;
    while (next_tag(svg, &pos, &name, &a, &closing, &self_closing)) {
        if (closing) {
            if ((name == "g" || name == "svg") && stack.size() > 1) stack.pop_back();
            continue;
        }
        if (name == "svg") {
            std::vector<double> box = numbers_in(a.count("viewBox") ? a["viewBox"] : "");
            if (box.size() == 4 && view_w == 0) {
                view_w = box[2];
                view_h = box[3];
            }
        }
        Matrix m = stack.back().first;
        Style style = stack.back().second;
        if (auto it = a.find("transform"); it != a.end()) m = parse_transform(it->second).then(m);
        apply_style(a, &style);
        if (name == "g" || name == "svg") {
            if (!self_closing) stack.push_back({m, style});
            continue;
        }
        Shape shape;
        if (shape_of(name, a, &shape)) writer.draw(shape, style, m);
    }
    if (view_w <= 0 || view_h <= 0) return "the drawing has no viewBox";
    *out = writer.finish(view_w, view_h);
    return {};
}

}  // namespace artgen
