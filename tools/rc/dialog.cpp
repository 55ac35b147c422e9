// DIALOG templates in the 16-bit layout: the dialog header, then each control.
#include <array>

#include "byteorder.h"
#include "compiler.h"

namespace rc {
namespace {

constexpr uint32_t kDsSetFont = 0x40;
constexpr size_t kMaxControls = 255;

struct PredefinedClass {
    const char* name;
    uint8_t code;
};
constexpr std::array<PredefinedClass, 6> kClasses{{
    {"BUTTON", 0x80}, {"EDIT", 0x81}, {"STATIC", 0x82}, {"LISTBOX", 0x83}, {"SCROLLBAR", 0x84}, {"COMBOBOX", 0x85}}};

struct Writer {
    std::vector<uint8_t> bytes;
    void u8(uint8_t v) { bytes.push_back(v); }
    void u16(uint16_t v) {
        u8(uint8_t(v));
        u8(uint8_t(v >> 8));
    }
    void u32(uint32_t v) {
        u16(uint16_t(v));
        u16(uint16_t(v >> 16));
    }
    void sz(const std::string& s) {
        bytes.insert(bytes.end(), s.begin(), s.end());
        u8(0);
    }
};

struct Header {
    std::array<int16_t, 4> rect{};
    uint32_t style = 0x80C80000;  // popup, caption, system menu
    std::string caption, class_name, menu, face;
    int16_t point_size = 0;
    bool has_font = false;
};

int16_t coordinate(const script::Token& t, const script::Location& where) {
    return int16_t(script::parse_integer(t, where, -32768, 32767));
}

void read_rect(const script::Field& f, Header& h) {
    if (f.values.size() != 4) script::fail(f.where, "rect takes x, y, cx, cy");
    for (size_t i = 0; i < 4; ++i) h.rect[i] = coordinate(f.values[i], f.where);
}

void read_font(const script::Field& f, Header& h) {
    if (f.values.size() != 2 || f.values[1].kind != script::TokenKind::text)
        script::fail(f.where, "font takes a point size and a quoted face name");
    h.point_size = int16_t(script::parse_integer(f.values[0], f.where, 1, 32767));
    h.face = f.values[1].text;
    h.has_font = true;
}

void write_class(Writer& out, const script::Token& t) {
    if (t.kind == script::TokenKind::word)
        for (const PredefinedClass& c : kClasses)
            if (script::equal_ignoring_case(t.text, c.name)) {
                out.u8(c.code);
                return;
            }
    out.sz(t.text);
}

// control = class, id, x, y, cx, cy, style, "text"
void write_control(Writer& out, const script::Field& f) {
    if (f.values.size() != 8) script::fail(f.where, "control takes class, id, x, y, cx, cy, style, \"text\"");
    if (f.values[0].kind == script::TokenKind::word) {
        bool known = false;
        for (const PredefinedClass& c : kClasses) known = known || script::equal_ignoring_case(f.values[0].text, c.name);
        if (!known) script::fail(f.where, "unknown control class " + f.values[0].text + " (quote a custom class name)");
    }
    if (f.values[7].kind != script::TokenKind::text) script::fail(f.where, "the control's text must be quoted");
    for (size_t i = 2; i < 6; ++i) out.u16(uint16_t(coordinate(f.values[i], f.where)));
    out.u16(uint16_t(script::parse_integer(f.values[1], f.where, 0, 65535)));
    out.u32(uint32_t(script::parse_integer(f.values[6], f.where, 0, 0xFFFFFFFFL)));
    write_class(out, f.values[0]);
    out.sz(f.values[7].text);
    out.u8(0);  // no creation data
}

}  // namespace

std::vector<uint8_t> build_dialog(const script::Line& header, const std::vector<script::Field>& fields) {
    Header h;
    std::vector<const script::Field*> controls;
    for (const script::Field& f : fields) {
        std::string key = script::upper(f.key);
        if (key == "RECT") read_rect(f, h);
        else if (key == "STYLE") h.style = uint32_t(script::integer_value(f, 0, 0xFFFFFFFFL));
        else if (key == "CAPTION") h.caption = script::text_value(f);
        else if (key == "CLASS") h.class_name = script::text_value(f);
        else if (key == "MENU") h.menu = script::text_value(f);
        else if (key == "FONT") read_font(f, h);
        else if (key == "CONTROL") controls.push_back(&f);
        else script::fail(f.where, "DIALOG has no field " + f.key);
    }
    if (controls.size() > kMaxControls) script::fail(header.where, "a dialog holds at most 255 controls");
    if (h.has_font) h.style |= kDsSetFont;
    Writer out;
    out.u32(h.style);
    out.u8(uint8_t(controls.size()));
    for (int16_t v : h.rect) out.u16(uint16_t(v));
    out.sz(h.menu);
    out.sz(h.class_name);
    out.sz(h.caption);
    if (h.style & kDsSetFont) {
        out.u16(uint16_t(h.point_size));
        out.sz(h.face);
    }
    for (const script::Field* f : controls) write_control(out, *f);
    return out.bytes;
}

}  // namespace rc
