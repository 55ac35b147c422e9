// Reading 16-bit DIALOG templates field by field, never past the block.
#include "user/dialogs/dialog_template.h"

#include "byteorder.h"

namespace dialogs {
namespace {

// A cursor over the template bytes; every read fails once the block is exhausted.
class Reader {
public:
    // The bytes are viewed, not copied, so they must outlive the reader.
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    // Failure is permanent: once a read fails this stays false, so callers can read several fields
    // and check once at the end.
    bool ok() const { return ok_; }
    uint8_t byte() {
        auto v = byteorder::read_u8(bytes_, offset_);
        return take(v, 1);
    }
    uint16_t word() {
        auto v = byteorder::read_u16le(bytes_, offset_);
        return take(v, 2);
    }
    uint32_t dword() {
        auto v = byteorder::read_u32le(bytes_, offset_);
        return take(v, 4);
    }
    // Reinterprets the word as signed: 0xFFFF becomes -1.
    int16_t coordinate() { return (int16_t)word(); }
    std::string string() {
        std::string s;
        for (;;) {
            // A string without a terminator before the end of the block is a failure, although the
            // characters read so far are returned.
            if (offset_ >= bytes_.size()) {
                ok_ = false;
                return s;
            }
            char c = (char)bytes_[offset_++];
            if (c == '\0') return s;
            s.push_back(c);
        }
    }
    // Returns 0 at the end without marking a failure. That value selects the plain string branch
    // in the callers, and the string read then reports the failure.
    uint8_t peek() const { return offset_ < bytes_.size() ? bytes_[offset_] : 0; }
    std::vector<uint8_t> block(size_t n) {
        // Comparing with the remaining length avoids an overflowing sum. The subtraction can't
        // wrap, because offset_ only advances over bytes known to exist.
        if (!ok_ || n > bytes_.size() - offset_) {
            ok_ = false;
            return {};
        }
        std::vector<uint8_t> out(bytes_.begin() + offset_, bytes_.begin() + offset_ + n);
        offset_ += n;
        return out;
    }

private:
    template <class T>
    T take(const std::optional<T>& v, size_t size) {
        // A failed read yields 0 and leaves the offset where it was.
        if (!v || !ok_) {
            ok_ = false;
            return 0;
        }
        offset_ += size;
        return *v;
    }

    std::span<const uint8_t> bytes_;
    size_t offset_ = 0;
    bool ok_ = true;
};

void read_menu(Reader& r, DialogTemplate& t) {
    // 0xFF announces a menu given by number. Otherwise a string follows, and an empty one, a
    // single zero byte, means no menu.
    if (r.peek() == 0xFF) {
        r.byte();
        t.has_menu = true;
        t.menu_ordinal = r.word();
        return;
    }
    t.menu = r.string();
    t.has_menu = !t.menu.empty();
}

bool read_item(Reader& r, DialogItemTemplate& item) {
    item.x = r.coordinate();
    item.y = r.coordinate();
    item.cx = r.coordinate();
    item.cy = r.coordinate();
    item.id = r.word();
    item.style = r.dword();
    // A set high bit marks a one-byte class code, such as 0x82 for "STATIC"; otherwise the class
    // name is spelled out.
    if (r.peek() & 0x80) {
        const char* name = predefined_class_name(r.byte());
        if (!name) return false;
        item.class_name = name;
    } else {
        item.class_name = r.string();
        if (item.class_name.empty()) return false;
    }
    if (r.peek() == 0xFF) {
        r.byte();
        item.text_is_ordinal = true;
        item.text_ordinal = r.word();
    } else {
        item.text = r.string();
    }
    // One length byte precedes the creation data, so it holds at most 255 bytes; a length of 0
    // gives an empty vector.
    item.creation_data = r.block(r.byte());
    // Checks all the reads above at once. Zero sizes are accepted, negative ones are not.
    return r.ok() && item.cx >= 0 && item.cy >= 0;
}

}  // namespace

const char* predefined_class_name(uint8_t code) {
    static const char* const kNames[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};
    // The range check must match the table, since the code becomes its index.
    if (code < 0x80 || code > 0x85) return nullptr;
    return kNames[code - 0x80];
}

std::optional<DialogTemplate> parse_dialog_template(std::span<const uint8_t> bytes) {
    Reader r(bytes);
    DialogTemplate t;
    t.style = r.dword();
    // The count is a single byte, so a damaged template can't ask for more than 255 items.
    int count = r.byte();
    t.x = r.coordinate();
    t.y = r.coordinate();
    t.cx = r.coordinate();
    t.cy = r.coordinate();
    if (!r.ok() || t.cx < 0 || t.cy < 0) return std::nullopt;
    read_menu(r, t);
    t.class_name = r.string();
    t.caption = r.string();
    // The font fields are in the block only with this style; reading them without it would take
    // bytes from the first item.
    if (t.style & DS_SETFONT) {
        t.point_size = r.word();
        t.face = r.string();
    }
    if (!r.ok()) return std::nullopt;
    t.items.resize(count);
    for (DialogItemTemplate& item : t.items)
        if (!read_item(r, item)) return std::nullopt;
    return t;
}

}  // namespace dialogs
