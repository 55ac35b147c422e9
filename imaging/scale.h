// Scaling DIBs to a requested size: nearest neighbour (scale_dib_ptr) and the text
// reducer that keeps thin dark strokes (scale_dib_lose_white). Both return a new DIB
// handle the caller owns, or 0; neither releases its source.
#pragma once

#include <cstdint>

#include "windows.h"
#include "imaging/bitmap.h"

// Destination sizes below this are raised to it.
#define SCALE_MIN_SIZE 8
// A destination pixel of scale_dib_lose_white turns white above this white share.
#define LOSE_WHITE_THRESHOLD 0.65

// One destination pixel of the 8-bit lose-white reduction.
typedef struct tagPIXBUCK {
    double percent;  // share of the pixel's area covered by white source pixels
    uint8_t dex;     // last white source value that fell into it
    uint8_t otherDex;  // last non-white source value that fell into it
} PIXBUCK;

// Nibble and bit helpers of 4-bit and 1-bit rows (set ORs into a zeroed destination).
uint8_t get_pixel_4(const BYTE* buf, LONG x, LONG y, DWORD row_bytes);
void set_pixel_4(BYTE* buf, LONG x, LONG y, DWORD row_bytes, uint8_t value);
uint8_t get_onebit_pixel(const BYTE* row, LONG x);
void set_onebit_pixel(BYTE* row, LONG x);

// Nearest neighbour scaling of a packed 8- or 24-bit DIB to the rectangle's size.
HGLOBAL scale_dib_ptr(const void* lpDib, LPCRECT r);
// Reduction that turns a destination pixel white only when most of it is white.
HGLOBAL scale_dib_lose_white(HGLOBAL hDib, LPCRECT r);
