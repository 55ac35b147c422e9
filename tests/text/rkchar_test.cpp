// The character walker over a styled text.
#include "memory/mem.h"
#include "text/rkchar.h"
#include "text/rkfont.h"
#include "text_fixture.h"

namespace {

using TextWalker = TextTest;

struct Visit {
    BYTE ch;
    int16_t pointSize;
    uint32_t color;
};

std::vector<Visit> walk(HDC hdc, HGLOBAL hInfo, int16_t first, int16_t next) {
    std::vector<Visit> out;
    EDITBLOCK run;
    BYTE ch;
    for (int16_t flags = first; WalkTroughTextSring(hdc, hInfo, &run, &ch, flags) == WALK_DELIVERED; flags = next) {
        out.push_back({ch, run.PointSize, run.Color});
        if (out.size() > 100) break;
    }
    return out;
}

TEST_F(TextWalker, PrintableWalkDeliversLettersAndBlanksWithTheirRunsAtBannerSize) {
    new_state(1000);
    type("A B\n");
    EDITBLOCK big{};
    big.PointSize = 25;
    big.Color = 0x020000FF;
    SetBlock(hdc, info, &big, BLOCK_CHANGE_SIZE | BLOCK_CHANGE_COLOR);
    type("C");
    div_GlobalUnlock(hInfo);
    std::vector<Visit> visits = walk(hdc, hInfo, WALK_BANNER_START, WALK_BANNER_NEXT);
    info = static_cast<LPEDITINFO>(div_GlobalLock(hInfo));
    ASSERT_EQ(visits.size(), 4u);
    const char expected[] = "A BC";
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(visits[k].ch, BYTE(expected[k])) << k;
    EXPECT_EQ(visits[0].pointSize, 120);
    EXPECT_EQ(visits[3].pointSize, 250);
    EXPECT_EQ(visits[3].color, 0x020000FFu);
}

TEST_F(TextWalker, WalkOfEveryByteIncludesLineEndsAndTheNul) {
    new_state(1000);
    type("a\nb");
    div_GlobalUnlock(hInfo);
    std::vector<Visit> visits = walk(hdc, hInfo, WALK_START, WALK_NEXT);
    info = static_cast<LPEDITINFO>(div_GlobalLock(hInfo));
    const BYTE expected[] = {'a', 13, 10, 'b', 0};
    ASSERT_EQ(visits.size(), 5u);
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(visits[k].ch, expected[k]) << k;
    EXPECT_EQ(WalkTroughTextSring(hdc, 0, nullptr, nullptr, WALK_START), WALK_OVER);
}

}  // namespace
