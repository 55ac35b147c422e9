// Cursor shapes for the back ends. Platform-internal.
#pragma once

#include <cstdint>
#include <vector>

#include "user/user.h"

namespace wm {

enum class SystemCursorShape { Arrow, IBeam, Wait, Cross, UpArrow, Size, SizeNWSE, SizeNESW, SizeWE, SizeNS };

// A cursor or icon from a resource library: a packed DIB with its AND mask below.
struct CursorImage {
    std::vector<uint8_t> dib;
    int16_t width;
    int16_t height;
    int16_t hotspot_x;
    int16_t hotspot_y;
};

bool system_cursor_shape(HCURSOR cursor, SystemCursorShape* shape);
const CursorImage* cursor_image(HCURSOR cursor);

}  // namespace wm
