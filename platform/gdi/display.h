// The screen as one 32-bit surface (pixels 0x00RRGGBB), for the window manager and
// the back ends. Not part of the program's interface.
#pragma once

#include <cstdint>

#include "gdi.h"

// Resizes the screen surface; its contents are kept where they overlap and the
// rest is black. The display starts at 640 x 480.
void display_set_size(int width, int height);
int display_width();
int display_height();
uint32_t* display_pixels();
int display_stride();  // in pixels

// A DC whose logical (0,0) is at screen point `origin`, clipped to `visible` (a
// region in screen coordinates, copied; 0 means the whole screen). The window
// manager makes one per GetDC / BeginPaint and releases it with display_release_dc.
HDC display_create_dc(POINT origin, HRGN visible);
// Moves a DC made by display_create_dc and replaces its visible region (e.g. after
// the window moved or its covering changed); the DC's own clip region is kept.
void display_update_dc(HDC dc, POINT origin, HRGN visible);
void display_release_dc(HDC dc);
BOOL display_is_dc(HDC dc);

// Moves the pixels of `area` (screen coordinates, clipped to the screen) by dx, dy;
// what is uncovered keeps its old pixels.
void display_scroll(RECT area, int dx, int dy);

// Counts changes of the screen surface (drawing through display DCs, resizes,
// scrolls); back ends present when it moves on.
uint32_t display_generation();

// The brush calls accept (HBRUSH)(COLOR_xxx + 1), as on the 16-bit platform; the
// window manager supplies the system colours those stand for.
using SystemColourSource = COLORREF (*)(int index);
void display_set_system_colours(SystemColourSource source);
