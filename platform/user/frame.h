// Drawing helpers of the Windows 95 look shared by frames, message boxes and the
// standard controls. Platform-internal.
#pragma once

#include "user/wm.h"

namespace wm {

void fill_box(HDC dc, const Rect& r, COLORREF colour);
// One ring: top and left in `light`, bottom and right in `dark`.
void edge_ring(HDC dc, const Rect& r, COLORREF light, COLORREF dark);
// The two-ring edge of buttons and frames: raised (a button at rest) or sunken (pressed).
void draw_3d_edge(HDC dc, const Rect& r, bool raised);
void draw_caption_bar(HDC dc, const Rect& bar, const char* title, bool active);

}  // namespace wm
