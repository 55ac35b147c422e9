// The program palette: building it from the master palette bitmap, and binding
// every loaded 8-bit bitmap to it.
//
// On an 8-bit palette display the program realises an identity palette and rewrites
// the colour table of every bitmap into 16-bit palette indices (drawn with
// DIB_PAL_COLORS). On deeper displays colour tables stay RGB (DIB_RGB_COLORS).
#pragma once

#include <cstdint>

#include "windows.h"

extern uint16_t rkPaletteType;  // DIB_PAL_COLORS when screen_bits is 8, else DIB_RGB_COLORS
extern uint8_t imap[256];       // master colour i -> nearest entry of global_pal
extern HPALETTE global_pal;     // the program palette of the screen
extern HPALETTE dib_pal;        // plain palette of the master colours, for RGB look-ups
extern HPALETTE printer_pal;    // plain palette for printer and preview DCs
extern HGLOBAL hGlobalLogPal;   // LOGPALETTE block of the master colours

// Sets rkPaletteType from screen_bits (shell/main.h).
void set_rk_palette_type();

// Fills the hardware palette with black when the screen is a palette device.
void ClearSystemPalette();
// A LOGPALETTE of the DIB's colours in a tracked block (count * 4 + 8 bytes), or 0.
HGLOBAL make_logPal(HGLOBAL hDib);
// A palette of the DIB's colours, or 0.
HPALETTE make_pal(HGLOBAL hDib);
// Builds the program palette from the master palette bitmap (the identity palette on
// an 8-bit display) and fills imap; 0 for handle 0.
HPALETTE set_system_pal(HDC hdc, HGLOBAL hDib);
// Binds a loaded 8-bit bitmap to the program palette (only when screen_bits <= 8).
void set_dib_pal(HGLOBAL hDib);

// The questions the palette code asks of the screen device. The platform's display
// answers them; tests put a fake palette device in their place.
struct tagPALDEVICE {
    BOOL (*is_palette_device)(HDC hdc);  // RC_PALETTE in RASTERCAPS
    int (*device_caps)(HDC hdc, int index);  // SIZEPALETTE, NUMCOLORS
    UINT (*system_palette_entries)(HDC hdc, UINT start, UINT count, PALETTEENTRY* entries);
    UINT (*set_system_palette_use)(HDC hdc, UINT use);
};
// Replaces the device questions; a null pointer restores the platform's.
void set_palette_device(const tagPALDEVICE* device);
