// Metafile pictures: conversion of placeable bytes, fitting, the colour filter and
// playing mirrored, turned and in outline mode.
#include <gtest/gtest.h>

#include "dib_fixture.h"
#include "gdi/device.h"
#include "imaging/wmf.h"
#include "wmf_fixture.h"

namespace {

class ImagingWmf : public fixture::TrackedTest {
protected:
    HMETAFILE quarters(RECT* r) {
        HGLOBAL bytes = wmf_fixture::block_of(wmf_fixture::placeable(wmf_fixture::quarters_metafile(), 100, 100, 100));
        HMETAFILE hmf = make_placeable_mf(bytes, r);
        div_GlobalFree(bytes);
        return keep(hmf);
    }
};

TEST_F(ImagingWmf, ConversionGivesThePictureSizeInThousandthsOfAnInch) {
    const std::vector<uint8_t> metafile = wmf_fixture::quarters_metafile();
    const struct {
        int16_t width, height;
        uint16_t inch;
        int16_t right, bottom;
    } cases[] = {
        {100, 50, 100, 1000, 500}, {3, 2, 0, 3000, 2000}, {3, 2, 1, 3000, 2000}, {1440, 720, 1440, 1000, 500},
        {7, 3, 2, 3500, 1500},
    };
    for (const auto& c : cases) {
        HGLOBAL bytes = keep(wmf_fixture::block_of(wmf_fixture::placeable(metafile, c.width, c.height, c.inch)));
        RECT r{9, 9, 9, 9};
        HMETAFILE hmf = keep(make_placeable_mf(bytes, &r));
        ASSERT_NE(hmf, 0);
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.right, c.right) << c.inch;
        EXPECT_EQ(r.bottom, c.bottom) << c.inch;
        EXPECT_EQ(GlobalSize(hmf), metafile.size()) << "the metafile is the bytes after the header";
    }
}

TEST_F(ImagingWmf, ConversionInPrinterPixelsIs32Bit) {
    // 200 x 150 units at 2 per inch on a 300 x 600 dpi printer: 30000 x 45000 pixels.
    HGLOBAL bytes = keep(wmf_fixture::block_of(wmf_fixture::placeable(wmf_fixture::quarters_metafile(), 200, 150, 2)));
    LRECT r{7, 7, 7, 7};
    HMETAFILE hmf = keep(make_placeable_mf_ppi(bytes, 300, 600, &r, "test"));
    ASSERT_NE(hmf, 0);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 30000);
    EXPECT_EQ(r.bottom, 45000);
}

TEST_F(ImagingWmf, BlocksTooShortOrNotMetafilesGiveNothing) {
    std::vector<uint8_t> garbage(80, 0x5A);
    for (const auto& bytes : {std::vector<uint8_t>(10, 0), wmf_fixture::placeable({1, 0, 9, 0}, 10, 10, 10),
                              wmf_fixture::placeable(garbage, 10, 10, 10)}) {
        HGLOBAL block = keep(wmf_fixture::block_of(bytes));
        RECT r{1, 2, 3, 4};
        EXPECT_EQ(make_placeable_mf(block, &r), 0);
        EXPECT_EQ(r.right, 3) << "the rectangle is left alone";
    }
    RECT r;
    EXPECT_EQ(make_placeable_mf(0, &r), 0);
}

TEST_F(ImagingWmf, FittingKeepsTheAspectAndLargePicturesFillTheHeight) {
    HDC dc = device_create_page_dc(10, 10, 96);
    const struct {
        RECT in;
        int16_t wid, hi;
        RECT fit;
        LRECT big;
    } cases[] = {
        {{0, 0, 2, 1}, 100, 100, {0, 0, 100, 50}, {0, 0, 100, 100}},
        {{0, 0, 1, 2}, 100, 100, {0, 0, 50, 100}, {0, 0, 50, 100}},
        {{5, 5, 15, 10}, 40, 100, {0, 0, 40, 20}, {0, 0, 40, 100}},
    };
    for (const auto& c : cases) {
        RECT r = c.in;
        EXPECT_TRUE(wmf_scale(dc, &r, c.wid, c.hi));
        EXPECT_EQ(r.right, c.fit.right);
        EXPECT_EQ(r.bottom, c.fit.bottom);
        LRECT big{c.in.left, c.in.top, c.in.right, c.in.bottom};
        EXPECT_TRUE(big_wmf_scale(&big, c.wid, c.hi));
        EXPECT_EQ(big.right, c.big.right);
        EXPECT_EQ(big.bottom, c.big.bottom);
    }
    RECT empty{5, 5, 5, 9};
    EXPECT_FALSE(wmf_scale(dc, &empty, 100, 100));
    EXPECT_EQ(empty.right, 5);
    LRECT inverted{5, 5, 1, 9};
    EXPECT_FALSE(big_wmf_scale(&inverted, 100, 100));
    EXPECT_EQ(inverted.right, 1);
    DeleteDC(dc);
}

// Calls the record filter on one hand-made record and reports the colour the created
// object got and whether the record came back unchanged.
struct Filtered {
    COLORREF colour;
    bool restored;
};

Filtered filter_record(WORD function, COLORREF colour, int16_t mode) {
    std::vector<uint8_t> record(6 + 10, 0);
    bool pen = function == META_CREATEPENINDIRECT;
    byteorder::put_u32(record.data(), pen ? 8 : 7);
    byteorder::put_u16(record.data() + 4, function);
    byteorder::put_u32(record.data() + 6 + (pen ? 6 : 2), colour);
    std::vector<uint8_t> before = record;
    HDC dc = CreateCompatibleDC(0);
    HANDLETABLE table[2] = {};
    wmf_color = mode;
    EXPECT_EQ(EnumMetaFileProc(dc, table, reinterpret_cast<METARECORD*>(record.data()), 1, 0), 1);
    Filtered result{CLR_INVALID, record == before};
    if (pen) {
        LOGPEN lp;
        if (GetObject(table[0].objectHandle[0], sizeof lp, &lp)) result.colour = lp.lopnColor;
    } else {
        LOGBRUSH lb;
        if (GetObject(table[0].objectHandle[0], sizeof lb, &lb)) result.colour = lb.lbColor;
    }
    DeleteObject(table[0].objectHandle[0]);
    DeleteDC(dc);
    return result;
}

TEST_F(ImagingWmf, RecordFilterMakesColoursPaletteRelativeOrOutlines) {
    const struct {
        WORD function;
        COLORREF in;
        int16_t mode;
        COLORREF out;
    } cases[] = {
        {META_CREATEBRUSHINDIRECT, RGB(255, 0, 0), 1, 0x020000FF},
        {META_CREATEBRUSHINDIRECT, RGB(255, 0, 0), 0, 0x02FFFFFF},
        {META_CREATEPENINDIRECT, RGB(0, 0, 0), 0, 0},
        {META_CREATEPENINDIRECT, RGB(0, 1, 0), 0, 0x02FFFFFF},
        {META_CREATEPENINDIRECT, RGB(10, 20, 30), 1, 0x021E140A},
    };
    for (const auto& c : cases) {
        Filtered f = filter_record(c.function, c.in, c.mode);
        EXPECT_EQ(f.colour, c.out) << std::hex << c.function << " " << c.in << " mode " << c.mode;
        EXPECT_TRUE(f.restored) << "the record is unchanged after playing";
    }
}

// The colours at the centres of the four quarters of a 100 x 100 page after playing.
struct Quarters {
    COLORREF top_left, top_right, bottom_left, bottom_right;
    bool operator==(const Quarters&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Quarters& q) {
    return os << std::hex << q.top_left << " " << q.top_right << " " << q.bottom_left << " " << q.bottom_right;
}

template <class Draw>
Quarters play(Draw draw) {
    HDC page = device_create_page_dc(100, 100, 96);
    draw(page);
    Quarters q{GetPixel(page, 25, 25), GetPixel(page, 75, 25), GetPixel(page, 25, 75), GetPixel(page, 75, 75)};
    DeleteDC(page);
    return q;
}

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);

TEST_F(ImagingWmf, PlayingMirroredTurnedAndInOutline) {
    RECT r;
    HMETAFILE hmf = quarters(&r);
    ASSERT_NE(hmf, 0);
    const struct {
        const char* name;
        void (*draw)(HDC, HMETAFILE, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t);
        int16_t color, flip;
        Quarters expected;
    } cases[] = {
        {"as drawn", draw_WMF, 1, 0, {kRed, kWhite, kWhite, kBlue}},
        {"mirrored", draw_WMF, 1, 1, {kWhite, kRed, kBlue, kWhite}},
        {"turned by 180", draw_WMF_over, 1, 0, {kBlue, kWhite, kWhite, kRed}},
        {"upside down", draw_WMF_over, 1, 1, {kWhite, kBlue, kRed, kWhite}},
        {"outline", draw_WMF, 0, 0, {kWhite, kWhite, kWhite, kWhite}},
        {"colour again after the outline", draw_WMF, 1, 0, {kRed, kWhite, kWhite, kBlue}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(play([&](HDC page) { c.draw(page, hmf, 100, 100, 0, 0, c.color, c.flip); }), c.expected) << c.name;
    Quarters outline_edges = play([&](HDC page) { draw_WMF(page, hmf, 100, 100, 0, 0, 0, 0); });
    (void)outline_edges;
    HDC page = device_create_page_dc(100, 100, 96);
    draw_WMF(page, hmf, 100, 100, 0, 0, 0, 0);
    EXPECT_EQ(GetPixel(page, 0, 25), RGB(0, 0, 0)) << "the outline stays black";
    draw_WMF(page, 0, 100, 100, 0, 0, 1, 0);
    DeleteDC(page);
}

TEST_F(ImagingWmf, FreeingMetafileRecords) {
    RECT r;
    for (BOOL free_record : {FALSE, TRUE}) {
        HGLOBAL bytes = wmf_fixture::block_of(wmf_fixture::placeable(wmf_fixture::quarters_metafile(), 100, 100, 100));
        HMETAFILE hmf = make_placeable_mf(bytes, &r);
        div_GlobalFree(bytes);
        HGLOBAL record = fixture::alloc(14);
        byteorder::put_u16(fixture::lock(record), hmf);
        fixture::unlock(record);
        HGLOBAL handle = record;
        freeRKProjectWmf(&handle, free_record);
        EXPECT_EQ(handle, free_record ? 0 : record);
        if (!free_record) {
            EXPECT_EQ(byteorder::get_u16(fixture::lock(record)), 0);
            fixture::unlock(record);
            div_GlobalFree(record);
        }
    }
    free_character_wmf(0);
}

}  // namespace
