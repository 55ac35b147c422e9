// DC state: mapping modes, clipping and regions, SaveDC / RestoreDC, objects,
// palettes and device capabilities.
#include <gtest/gtest.h>

#include "gdi/device.h"
#include "gdi_fixture.h"

using gdi_test::Canvas;
using gdi_test::kBlack;
using gdi_test::kWhite;
using gdi_test::rows;

namespace {

POINT to_device(HDC dc, int x, int y) {
    POINT p{int16_t(x), int16_t(y)};
    LPtoDP(dc, &p, 1);
    return p;
}

TEST(Mapping, AnisotropicExtentsScaleAndNegativeExtentsMirror) {
    Canvas c(8, 4);
    SetMapMode(c.dc(), MM_ANISOTROPIC);
    SetWindowExt(c.dc(), 10, 10);
    SetViewportExt(c.dc(), -20, 20);
    SetViewportOrg(c.dc(), 40, 0);
    POINT p = to_device(c.dc(), 1, 1);
    EXPECT_EQ(p.x, 38);
    EXPECT_EQ(p.y, 2);
    POINT back = p;
    DPtoLP(c.dc(), &back, 1);
    EXPECT_EQ(back.x, 1);
    EXPECT_EQ(back.y, 1);
}

TEST(Mapping, MirroredFillLandsOnTheSamePixels) {
    Canvas c(6, 2);
    SetMapMode(c.dc(), MM_ANISOTROPIC);
    SetWindowExt(c.dc(), 1, 1);
    SetViewportExt(c.dc(), -1, 1);
    SetViewportOrg(c.dc(), 6, 0);
    RECT r{1, 0, 3, 1};  // device columns 3..4
    FillRect(c.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(c.bw(), rows({"...##.", "......"}));
}

TEST(Mapping, IsotropicKeepsTheAspect) {
    Canvas c(4, 4);
    SetMapMode(c.dc(), MM_ISOTROPIC);
    SetWindowExt(c.dc(), 100, 100);
    SetViewportExt(c.dc(), 200, 50);
    SIZE ext;
    GetViewportExtEx(c.dc(), &ext);
    EXPECT_EQ(ext.cx, 50);
    EXPECT_EQ(ext.cy, 50);
}

TEST(Mapping, FixedModesUseTheDeviceResolutionWithYUp) {
    HDC page = device_create_page_dc(850, 1100, 100);
    SetMapMode(page, MM_LOENGLISH);
    POINT p = to_device(page, 100, -200);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 200);
    SetMapMode(page, MM_TEXT);
    EXPECT_EQ(to_device(page, 7, 9).x, 7);
    DeleteDC(page);
}

TEST(Mapping, MulDivRoundsHalfAwayFromZeroAndFlagsOverflow) {
    struct Case {
        int a, b, c, expected;
    };
    for (const Case& k : {Case{10, 3, 2, 15}, Case{-5, 1, 2, -3}, Case{5, 1, 2, 3}, Case{12, 96, 72, 16},
                          Case{7, 1, 0, -32768}, Case{30000, 2, 1, -32768}})
        EXPECT_EQ(MulDiv(k.a, k.b, k.c), k.expected) << k.a << "*" << k.b << "/" << k.c;
}

TEST(Clipping, IntersectAndExcludeLimitDrawing) {
    Canvas c(6, 3);
    IntersectClipRect(c.dc(), 1, 0, 5, 3);
    EXPECT_EQ(ExcludeClipRect(c.dc(), 2, 1, 4, 2), COMPLEXREGION);
    PatBlt(c.dc(), 0, 0, 6, 3, BLACKNESS);
    EXPECT_EQ(c.bw(), rows({".####.", ".#..#.", ".####."}));
    RECT box;
    GetClipBox(c.dc(), &box);
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.right, 5);
}

TEST(Clipping, SelectedRegionIsCopiedAndCanBeMoved) {
    Canvas c(6, 2);
    HRGN a = CreateRectRgn(0, 0, 2, 1);
    HRGN b = CreateRectRgn(4, 1, 6, 2);
    HRGN both = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(both, a, b, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(both, 5, 1));
    EXPECT_FALSE(PtInRegion(both, 3, 0));
    SelectClipRgn(c.dc(), both);
    DeleteObject(both);  // the DC keeps its own copy
    OffsetClipRgn(c.dc(), 1, 0);
    PatBlt(c.dc(), 0, 0, 6, 2, BLACKNESS);
    EXPECT_EQ(c.bw(), rows({".##...", ".....#"}));
    SelectClipRgn(c.dc(), 0);
    PatBlt(c.dc(), 0, 0, 6, 2, WHITENESS);
    EXPECT_EQ(c.bw(), rows({"......", "......"}));
    DeleteObject(a);
    DeleteObject(b);
}

TEST(Regions, CombineModesGiveTheExpectedKinds) {
    struct Case {
        int mode;
        int result;
        bool in_overlap;
        bool in_left_only;
    };
    const Case cases[] = {{RGN_AND, SIMPLEREGION, true, false},
                          {RGN_OR, SIMPLEREGION, true, true},
                          {RGN_XOR, COMPLEXREGION, false, true},
                          {RGN_DIFF, SIMPLEREGION, false, true}};
    for (const Case& c : cases) {
        HRGN left = CreateRectRgn(0, 0, 4, 4), right = CreateRectRgn(2, 0, 6, 4), out = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(CombineRgn(out, left, right, c.mode), c.result) << c.mode;
        EXPECT_EQ(PtInRegion(out, 3, 1) != 0, c.in_overlap) << c.mode;
        EXPECT_EQ(PtInRegion(out, 0, 0) != 0, c.in_left_only) << c.mode;
        DeleteObject(left);
        DeleteObject(right);
        DeleteObject(out);
    }
    HRGN empty = CreateRectRgn(0, 0, 0, 0), a = CreateRectRgn(0, 0, 2, 2), b = CreateRectRgn(5, 5, 6, 6);
    EXPECT_EQ(CombineRgn(empty, a, b, RGN_AND), NULLREGION);
    EXPECT_EQ(CombineRgn(empty, a, 0, RGN_OR), ERROR);
    DeleteObject(empty);
    DeleteObject(a);
    DeleteObject(b);
}

TEST(SaveRestore, NestedAndRelativeLevelsRestoreTheState) {
    Canvas c(4, 4);
    HDC dc = c.dc();
    SetTextColor(dc, RGB(1, 2, 3));
    int first = SaveDC(dc);
    SetTextColor(dc, RGB(4, 5, 6));
    SetMapMode(dc, MM_ANISOTROPIC);
    IntersectClipRect(dc, 0, 0, 1, 1);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
    SelectObject(dc, pen);
    int second = SaveDC(dc);
    SetTextColor(dc, RGB(7, 8, 9));
    EXPECT_EQ(second, first + 1);
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetTextColor(dc), RGB(4, 5, 6));
    EXPECT_TRUE(RestoreDC(dc, first));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    PatBlt(dc, 0, 0, 4, 4, BLACKNESS);  // the clip went with the restore
    EXPECT_EQ(c.at(3, 3), kBlack);
    EXPECT_FALSE(RestoreDC(dc, 1));  // nothing saved any more
    EXPECT_FALSE(RestoreDC(dc, -1));
    EXPECT_TRUE(DeleteObject(pen));
}

TEST(Objects, SelectedObjectsAreNotDeleted) {
    Canvas c(2, 2);
    HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
    SelectObject(c.dc(), brush);
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(c.bitmap()));
    SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(IsGDIObject(brush));
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));  // stock objects stay
    EXPECT_TRUE(IsGDIObject(GetStockObject(BLACK_PEN)));
}

TEST(Objects, BitmapGoesIntoOneDcAtATime) {
    Canvas c(2, 2);
    HDC other = CreateCompatibleDC(0);
    EXPECT_EQ(SelectObject(other, c.bitmap()), 0);
    DeleteDC(other);
}

TEST(Objects, MemoryDcsShareTheirStartingBitmapAndItOutlivesDeletes) {
    HDC a = CreateCompatibleDC(0), b = CreateCompatibleDC(0);
    HBITMAP mine = CreateBitmap(3, 3, 1, 32, nullptr);
    HGDIOBJ first = SelectObject(a, mine);
    HGDIOBJ second = GetCurrentObject(b, OBJ_BITMAP);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(DeleteObject(first));  // a stock object: nothing happens
    EXPECT_TRUE(IsGDIObject(first));
    EXPECT_EQ(SelectObject(a, first), mine);
    DeleteDC(a);
    DeleteDC(b);
    EXPECT_TRUE(DeleteObject(mine));
}

TEST(Objects, GetObjectDescribesWhatWasCreated) {
    HPEN pen = CreatePen(PS_DASH, 3, RGB(10, 20, 30));
    LOGPEN lp{};
    EXPECT_EQ(GetObject(pen, sizeof lp, &lp), int(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, PS_DASH);
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(lp.lopnColor, RGB(10, 20, 30));
    HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(1, 2, 3));
    LOGBRUSH lb{};
    GetObject(hatch, sizeof lb, &lb);
    EXPECT_EQ(lb.lbStyle, BS_HATCHED);
    EXPECT_EQ(lb.lbHatch, HS_CROSS);
    HFONT font = CreateFont(-12, 0, 0, 0, FW_BOLD, 1, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    LOGFONT lf{};
    GetObject(font, sizeof lf, &lf);
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    HBITMAP bitmap = CreateBitmap(17, 3, 1, 1, nullptr);
    BITMAP bm{};
    GetObject(bitmap, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 17);
    EXPECT_EQ(bm.bmWidthBytes, 4);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    for (HGDIOBJ o : {HGDIOBJ(pen), HGDIOBJ(hatch), HGDIOBJ(font), HGDIOBJ(bitmap)}) EXPECT_TRUE(DeleteObject(o));
    EXPECT_EQ(CreatePen(42, 1, 0), 0);
    EXPECT_EQ(CreateHatchBrush(9, 0), 0);
}

HPALETTE three_colour_palette() {
    alignas(LOGPALETTE) uint8_t storage[sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY)];
    auto* lp = reinterpret_cast<LOGPALETTE*>(storage);
    lp->palVersion = 0x300;
    lp->palNumEntries = 3;
    lp->palPalEntry[0] = {10, 10, 10, 0};
    lp->palPalEntry[1] = {200, 0, 0, 0};
    lp->palPalEntry[2] = {0, 0, 250, 0};
    return CreatePalette(lp);
}

TEST(Palettes, PaletteIndexColoursResolveThroughTheSelectedPalette) {
    Canvas c(2, 1);
    HPALETTE pal = three_colour_palette();
    HPALETTE old = SelectPalette(c.dc(), pal, FALSE);
    EXPECT_EQ(RealizePalette(c.dc()), 0u);  // nothing to map on a device without a palette
    SetPixel(c.dc(), 0, 0, PALETTEINDEX(2));
    SetPixel(c.dc(), 1, 0, PALETTERGB(1, 2, 3));
    EXPECT_EQ(c.at(0, 0), RGB(0, 0, 250));
    EXPECT_EQ(c.at(1, 0), RGB(1, 2, 3));
    EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(190, 20, 0)), 1u);
    PALETTEENTRY e[3];
    EXPECT_EQ(GetPaletteEntries(pal, 1, 5, e), 2u);
    EXPECT_EQ(e[0].peRed, 200);
    WORD count = 0;
    GetObject(pal, sizeof count, &count);
    EXPECT_EQ(count, 3);
    SelectPalette(c.dc(), old, FALSE);
    EXPECT_TRUE(DeleteObject(pal));
}

TEST(DeviceCaps, DisplayAndPrinterPageDescribeThemselves) {
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(screen, SIZEPALETTE), 0);
    EXPECT_EQ(GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE, 0);
    EXPECT_EQ(GetSystemPaletteEntries(screen, 0, 256, nullptr), 0u);
    DeleteDC(screen);
    HDC page = device_create_page_dc(2550, 3300, 300);
    EXPECT_EQ(GetDeviceCaps(page, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(GetDeviceCaps(page, LOGPIXELSY), 300);
    EXPECT_EQ(GetDeviceCaps(page, HORZRES), 2550);
    EXPECT_EQ(GetDeviceCaps(page, HORZSIZE), 216);
    EXPECT_EQ(GetDeviceCaps(page, VERTSIZE), 279);
    EXPECT_EQ(device_page_pixels(page)[0], 0xFFFFFFu);
    HDC memory = CreateCompatibleDC(page);
    EXPECT_EQ(GetDeviceCaps(memory, LOGPIXELSX), 300);
    DeleteDC(memory);
    DeleteDC(page);
    EXPECT_EQ(device_create_page_dc(0, 10, 300), 0);
}

}  // namespace
