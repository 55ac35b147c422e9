// Transparent blits: an 8-bit foreground, plain or RLE8, copied onto an 8-bit
// background in the same palette order, leaving out the transparent index.
#include "imaging/bitmap.h"
#include "imaging/compose.h"
#include "imaging/dibview.h"
#include "memory/mem.h"

void TransparentBlt(BITMAPINFOHEADER* lpBack, const BITMAPINFOHEADER* lpFore, int16_t XDest, int16_t YDest,
                    uint8_t TransparentColor) {
    auto back = dib_view_8bit(lpBack);
    auto fore = dib_view_8bit(lpFore);
    if (back && fore) compose_onto(*back, *fore, XDest, YDest, TransparentColor);
}

void TransparentDIB(HGLOBAL hBack, HGLOBAL hFore, int16_t x, int16_t y, uint8_t bTransInd) {
    if (!hBack || !hFore) return;
    auto* back = static_cast<BITMAPINFOHEADER*>(div_GlobalLock(hBack));
    auto* fore = static_cast<const BITMAPINFOHEADER*>(div_GlobalLock(hFore));
    if (back && fore) TransparentBlt(back, fore, x, y, bTransInd);
    if (fore) div_GlobalUnlock(hFore);
    if (back) div_GlobalUnlock(hBack);
}
