// The product's nineteen project definitions: each loads without a report, and its
// geometry makes a printable product.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "memory/mem.h"
#include "resources/get_inf.h"
#include "shell/main.h"
#include "support/product_libraries.h"

namespace {

constexpr double kEps = 1e-9;

bool inside(const tagDOUBLERECT& r, double width, double height) {
    return r.left >= -kEps && r.top >= -kEps && r.right <= width + kEps && r.bottom <= height + kEps &&
           r.left < r.right && r.top < r.bottom;
}

bool overlap(const tagDOUBLERECT& a, const tagDOUBLERECT& b) {
    return a.left < b.right - kEps && b.left < a.right - kEps && a.top < b.bottom - kEps && b.top < a.bottom - kEps;
}

int area_count(const tagRKLayout& l) { return l.nBkgs + l.nPatterns + l.nBorders + l.nImgs + l.nText + l.nCopyRight; }

class ProjectDefinitions : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ASSERT_TRUE(init_div_mem_basher());
        libraries.load();
        ASSERT_NE(p1Instance, 0);
        ASSERT_NE(kv4Instance, 0);
        std::memset(&masterProject, 0, sizeof masterProject);
        platform_messagebox_clear_log();
        ASSERT_TRUE(initDefaultlayouts(int16_t(GetParam())));
        ASSERT_EQ(platform_messagebox_count(), 0) << platform_messagebox_text(0);
    }
    void TearDown() override {
        libraries.free();
        shutdown_div_mem_basher();
        mem_bashed = FALSE;
    }
    // The paper a layout is designed on (envelopes: the smaller of the two envelopes).
    static void paper(const tagRKLayout& layout, double* width, double* height) {
        if (masterProject.type == PROJECT_ENVELOPE) {
            *width = 8.66, *height = 4.125;
        } else if (layout.Orientation == ORIENTATION_PORTRAIT) {
            *width = 8.5, *height = 11.0;
        } else {
            *width = 11.0, *height = 8.5;
        }
    }
    support::ProductLibraries libraries;
};

TEST_P(ProjectDefinitions, LayoutsFitTheirPaperWithEqualCounts) {
    ASSERT_GE(masterProject.nLayouts, 1);
    ASSERT_LE(masterProject.nLayouts, MAX_LAYOUTS);
    ASSERT_GE(masterProject.nSubProjects, 1);
    const tagRKLayout& first = masterProject.layout[0];
    for (int n = 0; n < masterProject.nLayouts; ++n) {
        const tagRKLayout& layout = masterProject.layout[n];
        SCOPED_TRACE(testing::Message() << "layout " << n);
        EXPECT_EQ(layout.nBkgs, first.nBkgs);
        EXPECT_EQ(layout.nPatterns, first.nPatterns);
        EXPECT_EQ(layout.nBorders, first.nBorders);
        EXPECT_EQ(layout.nImgs, first.nImgs);
        EXPECT_EQ(layout.nText, first.nText);
        EXPECT_EQ(layout.nCopyRight, first.nCopyRight);
        double width, height;
        paper(layout, &width, &height);
        for (int a = 0; a < area_count(layout); ++a) {
            EXPECT_TRUE(inside(layout.rkLayoutArea[a].r, width, height)) << layout.rkLayoutArea[a].desc;
            if (masterProject.border) {
                EXPECT_TRUE(inside(masterProject.rkBorderLayout[n].rkLayoutArea[a].r, width, height))
                    << masterProject.rkBorderLayout[n].rkLayoutArea[a].desc;
            }
        }
    }
    for (int s = 0; s < masterProject.nSubProjects; ++s) EXPECT_STRNE(masterProject.rkSubProject[s].desc, "");
}

TEST_P(ProjectDefinitions, SheetRectanglesFitTheSheetWithoutOverlapping) {
    double width, height;
    paper(masterProject.layout[0], &width, &height);
    if (masterProject.type == PROJECT_ENVELOPE) width = 9.5, height = 4.33;
    bool separate_sheets = masterProject.type == PROJECT_INVITATION || masterProject.type == PROJECT_GROWTH;
    ASSERT_GE(masterProject.nMultiPageLayout, 1);
    for (int k = 0; k < masterProject.nMultiPageLayout; ++k) {
        const tagDOUBLERECT& r = masterProject.multiPageLayout[k];
        EXPECT_TRUE(inside(r, width, height)) << "sheet rectangle " << k;
        for (int j = 0; j < k && !separate_sheets; ++j)
            EXPECT_FALSE(overlap(r, masterProject.multiPageLayout[j])) << k << " and " << j;
    }
}

INSTANTIATE_TEST_SUITE_P(AllTypes, ProjectDefinitions, ::testing::Range(1, NUM_PROJECT_TYPES + 1));

class GreetingCardDefinition : public ProjectDefinitions {};

// The front is printed upside down in the top-right quarter: each print rectangle is its
// area turned by 180 degrees about the centre of that quarter.
TEST_P(GreetingCardDefinition, PrintRectanglesAreTheFrontTurned) {
    for (int n = 0; n < MAX_GREET_PRINT_LAYOUTS && n < masterProject.nLayouts; ++n) {
        const tagRKLayout& layout = masterProject.layout[n];
        for (int a = 0; a < area_count(layout); ++a) {
            const tagDOUBLERECT& r = layout.rkLayoutArea[a].r;
            const tagDOUBLERECT& p = rkLayoutGreetPrintArea[n][a].r;
            SCOPED_TRACE(rkLayoutGreetPrintArea[n][a].desc);
            EXPECT_NEAR(p.left, 8.5 - r.right, 1e-6);
            EXPECT_NEAR(p.right, 8.5 - r.left, 1e-6);
            EXPECT_NEAR(p.top, 5.5 - r.bottom, 1e-6);
            EXPECT_NEAR(p.bottom, 5.5 - r.top, 1e-6);
        }
    }
    EXPECT_FALSE(overlap(greetMultiPage[0], greetMultiPage[1]));
}

INSTANTIATE_TEST_SUITE_P(GreetingCard, GreetingCardDefinition, ::testing::Values(int(PROJECT_GREETINGCARD)));

}  // namespace
