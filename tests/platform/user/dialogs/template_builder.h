// Builds 16-bit DIALOG templates byte by byte for the tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "windows.h"

namespace dialog_test {

class TemplateBuilder {
public:
    TemplateBuilder(DWORD style, int x, int y, int cx, int cy, const std::string& caption,
                    const std::string& face = "", int points = 8) {
        dword(style | (face.empty() ? 0 : DS_SETFONT));
        count_at_ = bytes_.size();
        byte(0);
        word(x), word(y), word(cx), word(cy);
        byte(0);  // no menu
        string("");  // the standard class
        string(caption);
        if (!face.empty()) {
            word(points);
            string(face);
        }
    }
    // `cls` 0x80..0x85 for the predefined classes; 0 uses `class_name`. Items are
    // visible, as the resource compiler makes them.
    TemplateBuilder& item(int x, int y, int cx, int cy, int id, DWORD style, uint8_t cls, const std::string& text,
                          const std::string& class_name = "") {
        word(x), word(y), word(cx), word(cy), word(id);
        dword(style | WS_VISIBLE);
        if (cls)
            byte(cls);
        else
            string(class_name);
        string(text);
        byte(0);
        bytes_[count_at_]++;
        return *this;
    }
    TemplateBuilder& set_count(int n) {
        bytes_[count_at_] = (uint8_t)n;
        return *this;
    }
    std::vector<uint8_t> bytes() const { return bytes_; }
    // The template in a global block, as DialogBoxIndirect takes it (caller frees).
    HGLOBAL block() const {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (DWORD)bytes_.size());
        auto* p = static_cast<uint8_t*>(GlobalLock(h));
        std::copy(bytes_.begin(), bytes_.end(), p);
        GlobalUnlock(h);
        return h;
    }

private:
    void byte(uint8_t v) { bytes_.push_back(v); }
    void word(int v) {
        bytes_.push_back((uint8_t)(v & 0xFF));
        bytes_.push_back((uint8_t)((v >> 8) & 0xFF));
    }
    void dword(DWORD v) {
        word((int)(v & 0xFFFF));
        word((int)(v >> 16));
    }
    void string(const std::string& s) {
        bytes_.insert(bytes_.end(), s.begin(), s.end());
        bytes_.push_back(0);
    }

    std::vector<uint8_t> bytes_;
    size_t count_at_ = 0;
};

constexpr uint8_t kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kListBox = 0x83, kScrollBar = 0x84, kComboBox = 0x85;

}  // namespace dialog_test
