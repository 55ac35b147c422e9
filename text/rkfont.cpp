// Fonts of the text engine: a run's LOGFONT for a device, selecting a run's font
// and colour into a DC, and the measuring of single characters.
#include "text/rkfont.h"

#include <cstring>

#include "text/rkchar.h"

BOOL bHackWhite = FALSE;

namespace {

constexpr int kScreenPixelsPerInch = 96;
constexpr BYTE kNearWhite = 238;
constexpr int16_t kUpsideDown = 1800;
constexpr int16_t kLineFeedWidth = 6;

int device_pixels_per_inch(HDC hdc) {
    int ppi = hdc ? GetDeviceCaps(hdc, LOGPIXELSY) : 0;
    return ppi > 0 ? ppi : rkeScreenPixelsPerInch();
}

COLORREF drawing_colour(COLORREF colour) {
    bool nearWhite = GetRValue(colour) == kNearWhite && GetGValue(colour) == kNearWhite &&
                     GetBValue(colour) == kNearWhite;
    return bHackWhite && nearWhite ? RGB(255, 255, 255) : colour;
}

void read_metrics(HDC hdc, EDITBLOCK* lpBlock) {
    TEXTMETRIC tm;
    if (!GetTextMetrics(hdc, &tm)) return;
    lpBlock->BaseHi = int16_t(tm.tmAscent + tm.tmExternalLeading);
    lpBlock->BelowBase = tm.tmDescent;
}

}  // namespace

int16_t rkePointsToPixels(int points, int pixelsPerInch) {
    long product = long(points) * pixelsPerInch;
    long half = RKE_POINTS_PER_INCH / 2;
    return int16_t(product >= 0 ? (product + half) / RKE_POINTS_PER_INCH : (product - half) / RKE_POINTS_PER_INCH);
}

int16_t rkeScreenPixelsPerInch() {
    static int16_t cached = 0;
    if (cached) return cached;
    HDC screen = CreateCompatibleDC(0);
    int ppi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) DeleteDC(screen);
    cached = int16_t(ppi > 0 ? ppi : kScreenPixelsPerInch);
    return cached;
}

void SetLF(HDC hdc, LOGFONT* lf, LPCSTR face, int16_t size, int16_t style) {
    char name[LF_FACESIZE] = {};
    if (face) lstrcpyn(name, face, LF_FACESIZE);  // face may be lf's own name
    std::memcpy(lf->lfFaceName, name, LF_FACESIZE);
    lf->lfHeight = (style & RKSTYLE_DEVICE_UNITS) ? int16_t(-size)
                                                  : int16_t(-rkePointsToPixels(size, device_pixels_per_inch(hdc)));
    lf->lfWidth = 0;
    lf->lfPitchAndFamily = VARIABLE_PITCH;
    lf->lfOutPrecision = 0;
    lf->lfClipPrecision = 0;
    lf->lfQuality = 0;
    lf->lfCharSet = DEFAULT_CHARSET;
    lf->lfEscapement = 0;
    lf->lfOrientation = 0;
    if (!(style & RKSTYLE_KEEP)) {
        lf->lfWeight = (style & RKSTYLE_BOLD) ? FW_BOLD : 0;
        lf->lfItalic = BYTE(style & RKSTYLE_ITALIC);
        lf->lfUnderline = BYTE(style & RKSTYLE_UNDERLINE);
        lf->lfStrikeOut = BYTE(style & RKSTYLE_STRIKEOUT);
    }
    if (style & RKSTYLE_UPSIDE_DOWN) lf->lfEscapement = kUpsideDown;
}

int16_t DetermineStyle(const LOGFONT* lf) {
    int16_t style = 0;
    if (lf->lfWeight >= FW_BOLD) style |= RKSTYLE_BOLD;
    if (lf->lfItalic) style |= RKSTYLE_ITALIC;
    if (lf->lfUnderline) style |= RKSTYLE_UNDERLINE;
    if (lf->lfStrikeOut) style |= RKSTYLE_STRIKEOUT;
    return style;
}

HFONT SetDCTextFromBlock(HDC hdc, const EDITBLOCK* lpBlock) {
    SetTextColor(hdc, drawing_colour(lpBlock->Color));
    HFONT font = CreateFontIndirect(&lpBlock->lf);
    HFONT previous = SelectObject(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    return previous;
}

HFONT SetHdcTextFont(HDC hdcWork, LPEDITINFO lpInfo, int16_t tStart, int16_t nStyle) {
    EDITBLOCK& block = lpInfo->CurBlock;
    SetLF(hdcWork, &block.lf, block.lf.lfFaceName, block.PointSize, int16_t(nStyle | RKSTYLE_KEEP));
    HFONT previous = SetDCTextFromBlock(hdcWork, &block);
    read_metrics(hdcWork, &block);
    return previous;
}

HFONT SetHdcTextParms(HDC hdcWork, LPEDITINFO lpInfo, int16_t tStart) {
    return SetHdcTextFont(hdcWork, lpInfo, tStart, 0);
}

void SetTextFont(HDC hdc, HFONT origFont) {
    HFONT created = SelectObject(hdc, origFont);
    if (created && created != origFont) DeleteObject(created);
}

void rkeMeasureBlockFont(HDC hdc, EDITBLOCK* lpBlock) {
    if (!hdc) return;
    HFONT font = CreateFontIndirect(&lpBlock->lf);
    if (!font) return;
    HFONT previous = SelectObject(hdc, font);
    read_metrics(hdc, lpBlock);
    SelectObject(hdc, previous);
    DeleteObject(font);
}

int16_t rkeGetCharWidth(HDC hdc, BYTE ch, ABC* lpabc) {
    ABC abc = {0, 0, 0};
    int extent = 0;
    int16_t type = rkeGetCharType(ch);
    if (type == RKCH_PRINTABLE) {
        char text = char(ch);
        extent = LOWORD(GetTextExtent(hdc, &text, 1));
        if (!GetCharABCWidths(hdc, ch, ch, &abc)) abc = {0, 0, 0};
        abc.abcC = int16_t(extent - abc.abcA - int(abc.abcB));
    } else if (type == RKCH_LF) {
        abc.abcC = kLineFeedWidth;
    }
    int width = abc.abcA + int(abc.abcB) + abc.abcC;
    if (width == 0 && extent != 0) {
        abc.abcB = UINT(extent - abc.abcA - abc.abcC);
        width = extent;
    }
    if (lpabc) *lpabc = abc;
    return int16_t(width);
}

void rkeFontWalkBegin(RKFONTWALK* walk, HDC hdc, LPEDITINFO lpInfo) {
    walk->hdc = hdc;
    walk->origFont = SetHdcTextParms(hdc, lpInfo, lpInfo->CurPos.i);
    walk->bSelected = TRUE;
    walk->BaseHi = lpInfo->CurBlock.BaseHi;
    walk->BelowBase = lpInfo->CurBlock.BelowBase;
}

void rkeFontWalkSwitch(RKFONTWALK* walk, LPEDITINFO lpInfo) {
    HFONT previous = SetHdcTextParms(walk->hdc, lpInfo, lpInfo->CurPos.i);
    if (previous && previous != walk->origFont) DeleteObject(previous);
    walk->BaseHi = lpInfo->CurBlock.BaseHi;
    walk->BelowBase = lpInfo->CurBlock.BelowBase;
}

void rkeFontWalkEnd(RKFONTWALK* walk) {
    if (!walk->bSelected) return;
    SetTextFont(walk->hdc, walk->origFont);
    walk->bSelected = FALSE;
}
