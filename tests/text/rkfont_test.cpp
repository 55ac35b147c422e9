// Fonts of the text engine: LOGFONTs for a device, character measuring, the
// printing white, and the face list's exclusions.
#include <cstring>

#include "memory/mem.h"
#include "text/rkchar.h"
#include "text/rkfont.h"
#include "text_fixture.h"

namespace {

using TextFont = TextTest;

TEST_F(TextFont, LogFontFollowsTheStyleBits) {
    struct Case {
        int16_t style;
        int16_t height, weight, escapement;
        BYTE italic, underline, strike;
    } cases[] = {
        {0, -16, 0, 0, 0, 0, 0},
        {RKSTYLE_BOLD | RKSTYLE_ITALIC, -16, 700, 0, 2, 0, 0},
        {RKSTYLE_UNDERLINE | RKSTYLE_STRIKEOUT, -16, 0, 0, 0, 4, 8},
        {RKSTYLE_DEVICE_UNITS, -12, 0, 0, 0, 0, 0},
        {RKSTYLE_UPSIDE_DOWN, -16, 0, 1800, 0, 0, 0},
    };
    for (const Case& c : cases) {
        LOGFONT lf = {};
        SetLF(hdc, &lf, "Arial", 12, c.style);
        EXPECT_STREQ(lf.lfFaceName, "Arial");
        EXPECT_EQ(lf.lfHeight, c.height) << c.style;
        EXPECT_EQ(lf.lfWeight, c.weight) << c.style;
        EXPECT_EQ(lf.lfEscapement, c.escapement) << c.style;
        EXPECT_EQ(lf.lfItalic, c.italic) << c.style;
        EXPECT_EQ(lf.lfUnderline, c.underline) << c.style;
        EXPECT_EQ(lf.lfStrikeOut, c.strike) << c.style;
        EXPECT_EQ(lf.lfCharSet, 1);
        EXPECT_EQ(lf.lfPitchAndFamily, 2);
        EXPECT_EQ(DetermineStyle(&lf), c.style & 15) << c.style;
    }
    LOGFONT kept = {};
    SetLF(hdc, &kept, "Arial", 12, RKSTYLE_BOLD);
    SetLF(hdc, &kept, kept.lfFaceName, 24, RKSTYLE_KEEP);
    EXPECT_EQ(kept.lfWeight, 700);
    EXPECT_EQ(kept.lfHeight, -32);
    EXPECT_STREQ(kept.lfFaceName, "Arial");
}

TEST_F(TextFont, LineEndsMeasureSixAndMarksNothing) {
    new_state(300);
    HFONT original = SetHdcTextParms(hdc, info, 0);
    ABC abc;
    EXPECT_EQ(rkeGetCharWidth(hdc, 10, &abc), 6);
    EXPECT_EQ(abc.abcC, 6);
    EXPECT_EQ(rkeGetCharWidth(hdc, 13, nullptr), 0);
    EXPECT_EQ(rkeGetCharWidth(hdc, 0, nullptr), 0);
    char w = 'W';
    EXPECT_EQ(rkeGetCharWidth(hdc, 'W', &abc), LOWORD(GetTextExtent(hdc, &w, 1)));
    EXPECT_EQ(abc.abcA + int(abc.abcB) + abc.abcC, LOWORD(GetTextExtent(hdc, &w, 1)));
    SetTextFont(hdc, original);
}

TEST_F(TextFont, NearWhiteIsPrintedWhite) {
    EDITBLOCK run{};
    SetLF(hdc, &run.lf, "Arial", 12, 0);
    run.Color = 0x02EEEEEE;
    for (BOOL printing : {FALSE, TRUE}) {
        bHackWhite = printing;
        HFONT original = SetDCTextFromBlock(hdc, &run);
        COLORREF colour = GetTextColor(hdc);
        EXPECT_EQ(GetRValue(colour), printing ? 255 : 238);
        EXPECT_EQ(GetBValue(colour), printing ? 255 : 238);
        SetTextFont(hdc, original);
    }
    bHackWhite = FALSE;
}

TEST_F(TextFont, FaceListLeavesOutTheExcludedFaces) {
    struct Case {
        const char* face;
        int type;
        BOOL offered;
    } cases[] = {
        {"Arial", TRUETYPE_FONTTYPE, TRUE},
        {"Arial", RASTER_FONTTYPE, FALSE},
        {"Arial", DEVICE_FONTTYPE, FALSE},
        {"Signet Roundhand ATT", TRUETYPE_FONTTYPE, FALSE},
        {"Signet Round", TRUETYPE_FONTTYPE, TRUE},
        {"OCR-A", TRUETYPE_FONTTYPE, FALSE},
        {"ocr-a", TRUETYPE_FONTTYPE, TRUE},
        {"Marlett Sans", TRUETYPE_FONTTYPE, FALSE},
        {"Phyllis", TRUETYPE_FONTTYPE, FALSE},
        {"Lucida Sans", TRUETYPE_FONTTYPE, FALSE},
        {"Lucida Sans Typewriter", TRUETYPE_FONTTYPE, TRUE},
        {"Hyena", TRUETYPE_FONTTYPE, FALSE},
        {"Coronet", TRUETYPE_FONTTYPE, FALSE},
        {"Coronet Bold", TRUETYPE_FONTTYPE, TRUE},
    };
    for (const Case& c : cases) EXPECT_EQ(rkeFaceOffered(c.face, c.type), c.offered) << c.face << " " << c.type;
}

TEST_F(TextFont, EnumerationGathersOfferedFacesInOrder) {
    ENUMER list = {div_GlobalAlloc(GMEM_MOVEABLE, 1, "test"), 0};
    LPARAM token = platform_pointer_to_lparam(&list);
    const char* faces[] = {"Arial", "Lucida Sans", "DejaVu Serif", "OCR B"};
    for (const char* face : faces) {
        LOGFONT lf = {};
        std::strcpy(lf.lfFaceName, face);
        EXPECT_EQ(EnumAllFaces(&lf, nullptr, TRUETYPE_FONTTYPE, token), 1);
    }
    ASSERT_EQ(list.nCount, 2);
    auto* entries = static_cast<const char*>(div_GlobalLock(list.hGMem));
    EXPECT_STREQ(entries, "Arial");
    EXPECT_STREQ(entries + RKE_FACE_ENTRY, "DejaVu Serif");
    div_GlobalUnlock(list.hGMem);
    div_GlobalFree(list.hGMem);

    ENUMER real = {div_GlobalAlloc(GMEM_MOVEABLE, 1, "test"), 0};
    EXPECT_NE(EnumFontFamilies(hdc, nullptr, EnumAllFaces, platform_pointer_to_lparam(&real)), 0);
    EXPECT_GT(real.nCount, 0);
    div_GlobalFree(real.hGMem);
}

}  // namespace
