// Playing hand-assembled metafiles onto a memory DC: objects through the handle
// table, mapping, text, DIB records, and what playback leaves behind.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/metafile/canvas.h"
#include "platform/gdi/metafile/wmf_builder.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlue = RGB(0, 0, 255);

void solid_brush(WmfBuilder& b, COLORREF c) { b.record(META_CREATEBRUSHINDIRECT, {BS_SOLID, lo(c), hi(c), 0}); }
void null_pen(WmfBuilder& b) { b.record(META_CREATEPENINDIRECT, {PS_NULL, 0, 0, 0, 0}); }
void rectangle(WmfBuilder& b, int l, int t, int r, int bottom) { b.record(META_RECTANGLE, {bottom, r, t, l}); }

bool play(const WmfBuilder& b, Canvas& canvas) {
    HMETAFILE mf = b.metafile();
    EXPECT_NE(mf, 0);
    BOOL ok = PlayMetaFile(canvas.dc(), mf);
    DeleteMetaFile(mf);
    return ok;
}

// A 2 x 2 24-bit bottom-up DIB: bottom row blue, green; top row red, white.
std::vector<int> dib_2x2_words() {
    std::vector<uint8_t> dib(40 + 16, 0);
    byteorder::put_u32(&dib[0], 40);
    byteorder::put_i32(&dib[4], 2);
    byteorder::put_i32(&dib[8], 2);
    byteorder::put_u16(&dib[12], 1);
    byteorder::put_u16(&dib[14], 24);
    const uint8_t rows[16] = {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0};
    std::copy(rows, rows + 16, dib.begin() + 40);
    std::vector<int> words;
    for (size_t i = 0; i < dib.size(); i += 2) words.push_back(byteorder::get_u16(&dib[i]));
    return words;
}

TEST(MetafilePlayer, FillsWithTheSelectedBrushAndMapsWindowToViewport) {
    WmfBuilder b(2);
    solid_brush(b, kRed);
    b.record(META_SELECTOBJECT, {0});
    null_pen(b);
    b.record(META_SELECTOBJECT, {1});
    b.record(META_SETMAPMODE, {MM_ANISOTROPIC});
    b.record(META_SETWINDOWEXT, {100, 100});
    b.record(META_SETVIEWPORTEXT, {20, 20});
    rectangle(b, 0, 0, 50, 50);  // 0..10 device pixels
    Canvas canvas(20, 20);
    EXPECT_TRUE(play(b, canvas));
    EXPECT_EQ(canvas.at(4, 4), kRed);
    EXPECT_EQ(canvas.at(15, 15), kWhite);
}

// The offset and scale forms of the mapping records, each followed by a red
// rectangle of logical (0,0)-(4,4) on a 20 x 20 canvas.
TEST(MetafilePlayer, OffsetAndScaleRecordsMoveTheDrawing) {
    struct Case {
        const char* name;
        std::vector<std::pair<uint16_t, std::vector<int>>> mapping;
        POINT inside, outside;
    };
    const Case cases[] = {
        {"offset window origin", {{META_OFFSETWINDOWORG, {-3, -10}}}, {12, 5}, {2, 2}},
        {"offset viewport origin", {{META_OFFSETVIEWPORTORG, {10, 0}}}, {2, 12}, {2, 2}},
        {"scale window extent",
         {{META_SETMAPMODE, {MM_ANISOTROPIC}},
          {META_SETVIEWPORTEXT, {4, 4}},
          {META_SETWINDOWEXT, {4, 4}},
          {META_SCALEWINDOWEXT, {1, 1, 4, 1}}},  // x extent 4 -> 1: four times wider
         {12, 1},
         {2, 12}},
        {"scale viewport extent",
         {{META_SETMAPMODE, {MM_ANISOTROPIC}}, {META_SCALEVIEWPORTEXT, {1, 4, 1, 1}}},  // y x 4
         {1, 12},
         {12, 2}},
    };
    for (const Case& c : cases) {
        WmfBuilder b(2);
        solid_brush(b, kRed);
        b.record(META_SELECTOBJECT, {0});
        null_pen(b);
        b.record(META_SELECTOBJECT, {1});
        for (const auto& [function, words] : c.mapping) b.raw(function, words);
        rectangle(b, 0, 0, 4, 4);
        Canvas canvas(20, 20);
        EXPECT_TRUE(play(b, canvas)) << c.name;
        EXPECT_EQ(canvas.at(c.inside.x, c.inside.y), kRed) << c.name;
        EXPECT_EQ(canvas.at(c.outside.x, c.outside.y), kWhite) << c.name;
    }
}

// Shape, mode and clipping records no other test plays, each after a red brush and a
// null pen (a black pen where the record draws a line) on a 20 x 20 canvas: where the
// drawing must land and where it must not. Arguments are stored last to first.
TEST(MetafilePlayer, ShapeModeAndClipRecordsDrawWhereTheySay) {
    struct Step {
        uint16_t function;
        std::vector<int> words;
    };
    struct Case {
        const char* name;
        bool black_pen;
        std::vector<Step> steps;
        POINT inside;
        COLORREF inside_colour;
        POINT outside;
    };
    const Case cases[] = {
        {"ellipse", false, {{META_ELLIPSE, {18, 18, 2, 2}}}, {10, 10}, kRed, {3, 3}},
        {"chord: the flat side across the middle",
         false,
         {{META_CHORD, {10, 0, 10, 20, 20, 20, 0, 0}}},  // from (20,10) to (0,10): the upper half
         {10, 4},
         kRed,
         {10, 16}},
        {"arc draws only its curve", true, {{META_ARC, {10, 0, 10, 20, 20, 20, 0, 0}}}, {10, 0}, RGB(0, 0, 0), {10, 10}},
        {"viewport origin moves the drawing",
         false,
         {{META_SETVIEWPORTORG, {10, 10}}, {META_RECTANGLE, {5, 5, 0, 0}}},
         {12, 12},
         kRed,
         {2, 2}},
        {"offset clip region moves the clip",
         false,
         {{META_INTERSECTCLIPRECT, {5, 5, 0, 0}}, {META_OFFSETCLIPRGN, {10, 10}}, {META_RECTANGLE, {20, 20, 0, 0}}},
         {12, 12},
         kRed,
         {2, 2}},
        {"raster operation 2 turns white black",
         false,
         {{META_SETROP2, {R2_NOT}}, {META_RECTANGLE, {10, 10, 0, 0}}},
         {5, 5},
         RGB(0, 0, 0),
         {15, 15}},
    };
    for (const Case& c : cases) {
        WmfBuilder b(2);
        solid_brush(b, kRed);
        b.record(META_SELECTOBJECT, {0});
        if (c.black_pen)
            b.record(META_CREATEPENINDIRECT, {PS_SOLID, 1, 0, 0, 0});
        else
            null_pen(b);
        b.record(META_SELECTOBJECT, {1});
        for (const Step& step : c.steps) b.raw(step.function, step.words);
        Canvas canvas(20, 20);
        EXPECT_TRUE(play(b, canvas)) << c.name;
        EXPECT_EQ(canvas.at(c.inside.x, c.inside.y), c.inside_colour) << c.name;
        EXPECT_EQ(canvas.at(c.outside.x, c.outside.y), kWhite) << c.name;
    }
}

TEST(MetafilePlayer, FontRecordDrawsTextInTheTextColour) {
    WmfBuilder b(1);
    // LOGFONT: height -16, weight 700, "Arial" after the eight flag bytes.
    b.record(META_CREATEFONTINDIRECT,
             {-16, 0, 0, 0, 700, 0, 0, 0, 0, 'A' | ('r' << 8), 'i' | ('a' << 8), 'l', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
              0, 0, 0});
    b.record(META_SELECTOBJECT, {0});
    b.record(META_SETTEXTCOLOR, {lo(kBlue), hi(kBlue)});
    b.record(META_SETBKMODE, {TRANSPARENT});
    b.record(META_TEXTOUT, {2, 'H' | ('H' << 8), 2, 2});
    Canvas canvas(40, 24);
    EXPECT_TRUE(play(b, canvas));
    int blue = 0, other = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) {
            COLORREF c = canvas.at(x, y);
            blue += c == kBlue;
            other += c != kBlue && c != kWhite;
        }
    EXPECT_GT(blue, 20);
    EXPECT_EQ(other, 0);  // aliased: only the text colour
}

TEST(MetafilePlayer, NewObjectTakesTheLowestFreeSlot) {
    WmfBuilder b(3);
    null_pen(b);                       // slot 0
    b.record(META_SELECTOBJECT, {0});
    solid_brush(b, kRed);              // slot 1
    solid_brush(b, kGreen);            // slot 2
    b.record(META_SELECTOBJECT, {2});
    b.record(META_DELETEOBJECT, {1});  // frees slot 1
    solid_brush(b, kBlue);             // takes slot 1 again
    b.record(META_SELECTOBJECT, {1});
    rectangle(b, 0, 0, 10, 10);
    Canvas canvas(10, 10);
    EXPECT_TRUE(play(b, canvas));
    EXPECT_EQ(canvas.at(5, 5), kBlue);
}

struct TableWatch {
    std::vector<HGDIOBJ> made;
};

TableWatch* g_watch = nullptr;  // LPARAM is too narrow for a pointer

int CALLBACK play_and_watch(HDC dc, HANDLETABLE* table, METARECORD* record, int objects, LPARAM) {
    PlayMetaFileRecord(dc, table, record, UINT(objects));
    TableWatch* watch = g_watch;
    for (int i = 0; i < objects; ++i)
        if ((&table->objectHandle[0])[i]) watch->made.push_back((&table->objectHandle[0])[i]);
    return 1;
}

TEST(MetafilePlayer, DeletesItsObjectsAndRestoresTheDc) {
    WmfBuilder b(2);
    solid_brush(b, kRed);
    b.record(META_SELECTOBJECT, {0});
    b.record(META_CREATEPENINDIRECT, {PS_SOLID, 3, 0, lo(kBlue), hi(kBlue)});
    b.record(META_SELECTOBJECT, {1});
    b.record(META_DELETEOBJECT, {0});  // still selected: deleted only after playback
    b.record(META_SETTEXTCOLOR, {lo(kGreen), hi(kGreen)});
    b.record(META_SETMAPMODE, {MM_ANISOTROPIC});
    rectangle(b, 1, 1, 8, 8);
    Canvas canvas(10, 10);
    HGDIOBJ brush_before = GetCurrentObject(canvas.dc(), OBJ_BRUSH);
    HGDIOBJ pen_before = GetCurrentObject(canvas.dc(), OBJ_PEN);

    for (bool enumerate : {false, true}) {
        HMETAFILE mf = b.metafile();
        TableWatch watch;
        g_watch = &watch;
        if (enumerate)
            EXPECT_TRUE(EnumMetaFile(canvas.dc(), mf, play_and_watch, 0));
        else
            EXPECT_TRUE(PlayMetaFile(canvas.dc(), mf));
        DeleteMetaFile(mf);
        EXPECT_EQ(canvas.at(4, 4), kRed) << enumerate;  // the deleted brush still painted
        EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_BRUSH), brush_before);
        EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_PEN), pen_before);
        for (HGDIOBJ made : watch.made) {
            EXPECT_FALSE(IsGDIObject(made)) << enumerate;
        }
        if (enumerate) {
            EXPECT_FALSE(watch.made.empty());
        } else {  // PlayMetaFile saves and restores the DC around the records
            EXPECT_EQ(GetTextColor(canvas.dc()), RGB(0, 0, 0));
            EXPECT_EQ(GetMapMode(canvas.dc()), MM_TEXT);
        }
    }
}

int g_calls = 0;

int CALLBACK stop_after_first(HDC, HANDLETABLE*, METARECORD*, int, LPARAM data) {
    g_calls += int(data);
    return 0;
}

TEST(MetafilePlayer, EnumerationStopsWhenTheCallbackSaysSo) {
    WmfBuilder b;
    b.record(META_SAVEDC).record(META_SAVEDC).record(META_SAVEDC);
    HMETAFILE mf = b.metafile();
    Canvas canvas(2, 2);
    g_calls = 0;
    EXPECT_FALSE(EnumMetaFile(canvas.dc(), mf, stop_after_first, 1));  // the client data arrives
    EXPECT_EQ(g_calls, 1);
    DeleteMetaFile(mf);
}

TEST(MetafilePlayer, UnknownRecordsAreSkippedByTheirSize) {
    WmfBuilder b(1);
    b.record(0x0999, {1, 2, 3, 4, 5});
    b.record(META_ESCAPE, {15, 4, 0, 0});
    solid_brush(b, kGreen);
    b.record(META_SELECTOBJECT, {0});
    rectangle(b, 0, 0, 6, 6);
    Canvas canvas(6, 6);
    EXPECT_TRUE(play(b, canvas));
    EXPECT_EQ(canvas.at(3, 3), kGreen);
}

TEST(MetafilePlayer, StretchDibScalesTheBitmapOntoTheTarget) {
    WmfBuilder b;
    std::vector<int> words = {lo(SRCCOPY), hi(SRCCOPY), DIB_RGB_COLORS, 2, 2, 0, 0, 10, 10, 0, 0};
    std::vector<int> dib = dib_2x2_words();
    words.insert(words.end(), dib.begin(), dib.end());
    b.raw(META_STRETCHDIB, words);
    Canvas canvas(10, 10);
    EXPECT_TRUE(play(b, canvas));
    EXPECT_EQ(canvas.at(2, 2), kRed);
    EXPECT_EQ(canvas.at(7, 2), kWhite);
    EXPECT_EQ(canvas.at(2, 7), kBlue);
    EXPECT_EQ(canvas.at(7, 7), kGreen);
}

TEST(MetafilePlayer, DibPatternBrushPaintsItsTile) {
    WmfBuilder b(1);
    std::vector<int> words = {BS_DIBPATTERN, DIB_RGB_COLORS};
    std::vector<int> dib = dib_2x2_words();
    words.insert(words.end(), dib.begin(), dib.end());
    b.raw(META_DIBCREATEPATTERNBRUSH, words);
    b.record(META_SELECTOBJECT, {0});
    b.record(META_PATBLT, {lo(PATCOPY), hi(PATCOPY), 4, 4, 0, 0});
    Canvas canvas(4, 4);
    EXPECT_TRUE(play(b, canvas));
    std::vector<COLORREF> seen = {canvas.at(0, 0), canvas.at(1, 0), canvas.at(0, 1), canvas.at(1, 1)};
    EXPECT_EQ(seen, (std::vector<COLORREF>{kRed, kWhite, kBlue, kGreen}));
    EXPECT_EQ(canvas.at(2, 2), kRed);  // the tile repeats
}

TEST(MetafilePlayer, ExtTextOutOpaqueRectangleTakesTheBackgroundColour) {
    WmfBuilder b;
    b.record(META_SETBKCOLOR, {lo(kBlue), hi(kBlue)});
    b.record(META_EXTTEXTOUT, {2, 2, 1, ETO_OPAQUE, 0, 0, 30, 20, 'i'});
    Canvas canvas(40, 30);
    EXPECT_TRUE(play(b, canvas));
    EXPECT_EQ(canvas.at(28, 18), kBlue);
    EXPECT_EQ(canvas.at(35, 25), kWhite);
}

TEST(MetafilePlayer, RegionRecordClipsTheDrawing) {
    WmfBuilder b(2);
    // A region of two bands: x 0..4 on rows 0..4, and x 6..10 on rows 6..10.
    b.record(META_CREATEREGION, {0, 6, 0, 0, 42, 2, 2, 0, 0, 10, 10, 2, 0, 4, 0, 4, 2, 2, 6, 10, 6, 10, 2});
    b.record(META_SELECTCLIPREGION, {0});
    solid_brush(b, kRed);
    b.record(META_SELECTOBJECT, {1});
    b.record(META_PATBLT, {lo(PATCOPY), hi(PATCOPY), 10, 10, 0, 0});
    Canvas canvas(10, 10);
    EXPECT_TRUE(play(b, canvas));
    EXPECT_EQ(canvas.at(2, 2), kRed);
    EXPECT_EQ(canvas.at(8, 8), kRed);
    EXPECT_EQ(canvas.at(8, 2), kWhite);
    EXPECT_EQ(canvas.at(5, 5), kWhite);
}

TEST(MetafilePlayer, PaletteRecordsSelectAndRealize) {
    for (int entries : {0, 2}) {
        WmfBuilder b(1);
        std::vector<int> words = {0x300, entries};
        for (int i = 0; i < entries; ++i) words.insert(words.end(), {0x00FF, 0});  // red
        b.raw(META_CREATEPALETTE, words);
        b.record(META_SELECTPALETTE, {0});
        b.record(META_REALIZEPALETTE);
        b.record(META_SETPALENTRIES, {0, 1, 0xFF00, 0});  // entry 0 becomes green
        Canvas canvas(2, 2);
        EXPECT_TRUE(play(b, canvas)) << entries;
    }
}

TEST(MetafilePlayer, AcceptsAPlaceableHeaderInFront) {
    WmfBuilder b(1);
    solid_brush(b, kRed);
    b.record(META_SELECTOBJECT, {0});
    rectangle(b, 0, 0, 4, 4);
    std::vector<uint8_t> bytes(22, 0);
    byteorder::put_u32(bytes.data(), 0x9AC6CDD7u);
    std::vector<uint8_t> standard = b.bytes();
    bytes.insert(bytes.end(), standard.begin(), standard.end());
    HMETAFILE mf = SetMetaFileBits(WmfBuilder::to_global(bytes));
    ASSERT_NE(mf, 0);
    Canvas canvas(4, 4);
    EXPECT_TRUE(PlayMetaFile(canvas.dc(), mf));
    EXPECT_EQ(canvas.at(2, 2), kRed);
    DeleteMetaFile(mf);
}

TEST(MetafilePlayer, HandleIsTheGlobalBlock) {
    HGLOBAL mem = WmfBuilder::to_global(WmfBuilder().bytes());
    HMETAFILE mf = SetMetaFileBits(mem);
    EXPECT_EQ(mf, mem);
    EXPECT_EQ(GetMetaFileBits(mf), mem);
    EXPECT_TRUE(DeleteMetaFile(mf));
    EXPECT_EQ(GlobalSize(mem), 0u);
}

}  // namespace
