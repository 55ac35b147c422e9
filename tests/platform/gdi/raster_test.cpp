// Raster operations: the 256 ternary codes and 16 binary ones against their truth
// tables, and the named codes against their boolean formulas.
#include <gtest/gtest.h>

#include "gdi/core/raster.h"
#include "gdi_fixture.h"

using gdi::Rop3;
using gdi_test::Canvas;

namespace {

constexpr uint32_t kOn = 0xFFFFFF;

uint32_t value(int bit) { return bit ? kOn : 0; }

TEST(RasterOps, EveryTernaryCodeFollowsItsTruthTable) {
    for (int index = 0; index < 256; ++index) {
        Rop3 rop(static_cast<uint8_t>(index));
        for (int k = 0; k < 8; ++k) {
            int p = (k >> 2) & 1, s = (k >> 1) & 1, d = k & 1;
            uint32_t expected = value((index >> k) & 1);
            ASSERT_EQ(rop.apply(value(p), value(s), value(d)), expected) << "rop " << index << " pattern " << k;
        }
    }
}

TEST(RasterOps, NamedCodesMatchTheirFormulas) {
    struct Case {
        const char* name;
        DWORD code;
        uint32_t (*formula)(uint32_t p, uint32_t s, uint32_t d);
    };
    const Case cases[] = {
        {"SRCCOPY", SRCCOPY, [](uint32_t, uint32_t s, uint32_t) { return s; }},
        {"SRCPAINT", SRCPAINT, [](uint32_t, uint32_t s, uint32_t d) { return s | d; }},
        {"SRCAND", SRCAND, [](uint32_t, uint32_t s, uint32_t d) { return s & d; }},
        {"SRCINVERT", SRCINVERT, [](uint32_t, uint32_t s, uint32_t d) { return s ^ d; }},
        {"SRCERASE", SRCERASE, [](uint32_t, uint32_t s, uint32_t d) { return s & ~d; }},
        {"NOTSRCCOPY", NOTSRCCOPY, [](uint32_t, uint32_t s, uint32_t) { return ~s; }},
        {"MERGEPAINT", MERGEPAINT, [](uint32_t, uint32_t s, uint32_t d) { return ~s | d; }},
        {"MERGECOPY", MERGECOPY, [](uint32_t p, uint32_t s, uint32_t) { return p & s; }},
        {"PATPAINT", PATPAINT, [](uint32_t p, uint32_t s, uint32_t d) { return p | ~s | d; }},
        {"PATINVERT", PATINVERT, [](uint32_t p, uint32_t, uint32_t d) { return p ^ d; }},
        {"DSTINVERT", DSTINVERT, [](uint32_t, uint32_t, uint32_t d) { return ~d; }},
        {"BLACKNESS", BLACKNESS, [](uint32_t, uint32_t, uint32_t) { return 0u; }},
        {"PSDPxax", 0x00B8074AL, [](uint32_t p, uint32_t s, uint32_t d) { return ((d ^ p) & s) ^ p; }},
    };
    const uint32_t samples[] = {0x000000, 0xFFFFFF, 0x123456, 0xA5C3F0};
    for (const Case& c : cases) {
        Rop3 rop = Rop3::from_code(c.code);
        for (uint32_t p : samples)
            for (uint32_t s : samples)
                for (uint32_t d : samples) EXPECT_EQ(rop.apply(p, s, d), c.formula(p, s, d) & 0xFFFFFF) << c.name;
    }
}

TEST(RasterOps, BinaryOperationsFollowTheirTruthTables) {
    for (int rop2 = R2_BLACK; rop2 <= R2_WHITE; ++rop2)
        for (int pen = 0; pen < 2; ++pen)
            for (int d = 0; d < 2; ++d) {
                uint32_t expected = value(((rop2 - 1) >> (pen * 2 + d)) & 1);
                EXPECT_EQ(gdi::rop2_masks(rop2, value(pen)).apply(value(d)), expected) << "rop2 " << rop2;
            }
}

TEST(RasterOps, SourceAndPatternUseIsDerivedFromTheCode) {
    EXPECT_TRUE(Rop3::from_code(SRCCOPY).uses_source());
    EXPECT_FALSE(Rop3::from_code(SRCCOPY).uses_pattern());
    EXPECT_FALSE(Rop3::from_code(SRCCOPY).uses_dest());
    EXPECT_FALSE(Rop3::from_code(PATINVERT).uses_source());
    EXPECT_TRUE(Rop3::from_code(PATINVERT).uses_pattern());
    EXPECT_TRUE(Rop3::from_code(DSTINVERT).uses_dest());
    EXPECT_FALSE(Rop3::from_code(WHITENESS).uses_dest());
}

TEST(RasterOps, SetRop2AppliesToPenDrawing) {
    Canvas c(4, 1, false, RGB(0x0F, 0xF0, 0x55));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0xFF, 0x00, 0xFF));
    HGDIOBJ old = SelectObject(c.dc(), pen);
    SetROP2(c.dc(), R2_XORPEN);
    MoveTo(c.dc(), 0, 0);
    LineTo(c.dc(), 2, 0);
    EXPECT_EQ(c.at(0, 0), RGB(0xF0, 0xF0, 0xAA));
    EXPECT_EQ(c.at(1, 0), RGB(0xF0, 0xF0, 0xAA));
    EXPECT_EQ(c.at(2, 0), RGB(0x0F, 0xF0, 0x55));  // the last pixel of a line is not drawn
    SelectObject(c.dc(), old);
    DeleteObject(pen);
}

}  // namespace
