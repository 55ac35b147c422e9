// 16-bit DIALOG templates: the header (style, item count, position and size in
// dialog units, menu, class, caption, and with DS_SETFONT the point size and face)
// followed by the items (position, size, id, style, class, text, creation data).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "user/user.h"

namespace dialogs {

struct DialogItemTemplate {
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    WORD id = 0;
    DWORD style = 0;
    std::string class_name;  // "BUTTON" ... for the predefined class bytes
    std::string text;
    bool text_is_ordinal = false;  // 0xFF then a WORD (an icon or bitmap resource)
    WORD text_ordinal = 0;
    std::vector<uint8_t> creation_data;
};

struct DialogTemplate {
    DWORD style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    bool has_menu = false;
    std::string menu;
    WORD menu_ordinal = 0;
    std::string class_name;  // empty: the standard dialog class
    std::string caption;
    WORD point_size = 0;  // DS_SETFONT only
    std::string face;
    std::vector<DialogItemTemplate> items;
};

// Fails (nullopt) on a template that runs past `bytes`, a negative size, or an
// item class byte that names no predefined class.
std::optional<DialogTemplate> parse_dialog_template(std::span<const uint8_t> bytes);

// The class a predefined class byte (0x80 button ... 0x85 combo box) stands for, or
// nullptr.
const char* predefined_class_name(uint8_t code);

}  // namespace dialogs
