// The preview on the built data: a page reduced to fit and at full size under the
// magnifier's click, a banner's overview of all its pages with one page at a time at
// full size and the arrows paging through them, a growth chart's seven sheets, the
// calendar grid and diary lines drawn sharply on the window, and a banner too long to
// preview refused with its message.
#include <gtest/gtest.h>

#include <string>

#include "print/print_session.h"

namespace {

using print_session::expect_like_stored;
using print_session::preview_picture;
using print_session::pump;
using print_session::title_picture;

int width_of(const RECT& r) { return r.right - r.left; }
int height_of(const RECT& r) { return r.bottom - r.top; }
LPARAM at(int x, int y) { return LPARAM(uint32_t(uint16_t(x)) | uint32_t(uint16_t(y)) << 16); }

TEST(ScaleRect, FitsKeepingTheAspect) {
    struct Case {
        RECT target, source, fitted;
        double ratio;
    } cases[] = {
        {{0, 0, 100, 100}, {0, 0, 200, 100}, {0, 0, 100, 50}, 0.5},
        {{10, 10, 110, 60}, {0, 0, 100, 100}, {0, 0, 50, 50}, 0.5},
        {{0, 0, 300, 300}, {5, 5, 105, 55}, {0, 0, 300, 150}, 3.0},
        {{0, 0, 100, 100}, {0, 0, 0, 50}, {0, 0, 0, 50}, 0.0},  // empty: unchanged
        {{0, 0, 100, 100}, {0, 50, 10, 40}, {0, 50, 10, 40}, 0.0},
    };
    for (const Case& c : cases) {
        RECT s = c.source;
        EXPECT_DOUBLE_EQ(scale_rect(&c.target, &s), c.ratio);
        EXPECT_EQ(s.right, c.fitted.right);
        EXPECT_EQ(s.bottom, c.fitted.bottom);
        EXPECT_EQ(s.left, c.fitted.left);
    }
}

class Preview : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.open()) << "the built data or a screen part is missing"; }
    void TearDown() override {
        if (designPrevWnd) SendMessage(designPrevWnd, WM_CLOSE, 0, 0);
        session.close();
    }
    static bool visible(HWND hwnd) { return hwnd && IsWindowVisible(hwnd); }
    void click(int x, int y) {
        SendMessage(designPrevWnd, WM_LBUTTONUP, 0, at(x, y));
        pump();
    }
    print_session::Session session;
};

TEST_F(Preview, PageFitsAndTheMagnifierOpensFullSizeAtTheClick) {
    design_session::Session::start(PROJECT_LETTERHEAD);
    do_design_preview(0);
    pump();
    EXPECT_TRUE(visible(designPrevParWnd));
    EXPECT_FALSE(visible(designWnd));
    EXPECT_EQ(fType, PREVIEW_ONE_PAGE);
    EXPECT_EQ(start_of_printable_area.x, 0);
    // Letter at the display's 96 pixels per inch, reduced into the fit area and centred.
    EXPECT_EQ(width_of(rPrPaper), int(8.5 * 96));
    EXPECT_EQ(height_of(rPrPaper), 11 * 96);
    EXPECT_LE(height_of(rPrSmall), height_of(rPrScale));
    EXPECT_NEAR(rPrSmall.left - rPrScale.left, rPrScale.right - rPrSmall.right, 1);
    expect_like_stored(preview_picture(), "preview_letterhead_fit");
    expect_like_stored(title_picture(), "preview_title_all");
    // The page's centre clicked: full size with the centre in the middle of the window.
    click((rPrSmall.left + rPrSmall.right) / 2, (rPrSmall.top + rPrSmall.bottom) / 2);
    EXPECT_EQ(fSize, 1);
    int hPos, hMax, vPos, vMax;
    preview_scroll_state(&hPos, &hMax, &vPos, &vMax);
    EXPECT_EQ(vMax, rPrPaper.bottom - crPrev.bottom);
    EXPECT_NEAR(vPos + height_of(crPrev) / 2, height_of(rPrPaper) / 2, 3);
    EXPECT_NEAR(hPos + width_of(crPrev) / 2, std::min(width_of(rPrPaper) / 2, hMax + width_of(crPrev) / 2), 3);
    expect_like_stored(preview_picture(), "preview_letterhead_full");
    // Scrolling stays within the page.
    SendMessage(designPrevWnd, WM_VSCROLL, SB_BOTTOM, 0);
    preview_scroll_state(&hPos, &hMax, &vPos, &vMax);
    EXPECT_EQ(vPos, vMax);
    SendMessage(designPrevWnd, WM_VSCROLL, SB_PAGEDOWN, 0);
    preview_scroll_state(nullptr, nullptr, &vPos, nullptr);
    EXPECT_EQ(vPos, vMax);
    SendMessage(designPrevWnd, WM_VSCROLL, SB_TOP, 0);
    preview_scroll_state(nullptr, nullptr, &vPos, nullptr);
    EXPECT_EQ(vPos, 0);
    // Another click goes back to the fit view.
    click(100, 100);
    EXPECT_EQ(fSize, 0);
    // Closing shows the design screen again and lets the pictures go.
    do_preview_close(0);
    pump();
    EXPECT_FALSE(visible(designPrevParWnd));
    EXPECT_TRUE(visible(designWnd));
    EXPECT_EQ(hbmpPrPaper, 0);
}

// The page shows the project's own colours, as it prints: the first picture and paper
// of the pickers on a greeting card (a page picture made in the memory DC's one-bit
// format showed every project in black and white, and coloured words not at all).
TEST_F(Preview, ThePageKeepsTheProjectsColours) {
    design_session::Session::start(PROJECT_GREETINGCARD);
    design_session::Session::place_first_pictures();
    do_design_preview(0);
    pump();
    PngImage page = preview_picture();
    int coloured = 0;
    for (uint32_t px : page.pixels) {
        int r = int(px >> 16 & 0xFF), g = int(px >> 8 & 0xFF), b = int(px & 0xFF);
        coloured += r > g + 60 && r > b + 60;
    }
    EXPECT_GT(coloured, 400) << "red and orange pixels of the paper and the cat: " << coloured;
    do_preview_close(0);
    pump();
}

TEST_F(Preview, BannerShowsAllItsPagesAndOnePageAtATimeAtFullSize) {
    design_session::Session::start(PROJECT_BANNER);
    print_session::type_text(iLayerDefaultTxt, "HAPPY BIRTHDAY SAM", 20);
    do_design_preview(0);
    pump();
    ASSERT_TRUE(visible(designPrevParWnd));
    EXPECT_EQ(fType, PREVIEW_SEVERAL_PAGES);
    EXPECT_GE(prevMaxPage, 5);
    EXPECT_LE(prevMaxPage, 20);
    int pages = prevMaxPage;
    expect_like_stored(preview_picture(), "preview_banner_overview");
    expect_like_stored(title_picture(), "preview_banner_title_all");
    // The second page of the overview clicked: page 2 at full size, arrows and caption.
    RECT one = rPrSmall;
    if (iMultiDir == PREVIEW_DOWN)
        click((one.left + one.right) / 2, one.top + height_of(one) * 3 / (2 * pages));
    else
        click(one.left + width_of(one) * 3 / (2 * pages), (one.top + one.bottom) / 2);
    EXPECT_EQ(fSize, 1);
    EXPECT_EQ(prevCurrentPage, 2);
    expect_like_stored(preview_picture(), "preview_banner_page2");
    EXPECT_EQ(loadedPage, 2) << "the page was rendered for the full-size view";
    expect_like_stored(title_picture(), "preview_banner_title_page2");
    EXPECT_TRUE(visible(previewLeftBut) && visible(previewRightBut));
    struct Step {
        int16_t (*arrow)(int16_t);
        int page;
    } steps[] = {{do_preview_left, 1}, {do_preview_left, 1}, {do_preview_right, 2}, {do_preview_right, 3}};
    for (const Step& s : steps) {
        s.arrow(0);
        preview_picture();
        EXPECT_EQ(prevCurrentPage, s.page);
        EXPECT_EQ(loadedPage, s.page);
    }
    for (int i = 0; i < pages + 2; ++i) do_preview_right(0);
    EXPECT_EQ(prevCurrentPage, pages) << "the right arrow keeps the last page";
    expect_like_stored(preview_picture(), "preview_banner_last_page");
    click(50, 50);
    EXPECT_EQ(fSize, 0);
    prevPaintTitle(GetDC(designPrevParWnd), &one);
    EXPECT_FALSE(visible(previewLeftBut)) << "the arrows belong to the full-size view";
}

TEST_F(Preview, BannerOfMoreThanTwentyPagesIsNotPreviewed) {
    design_session::Session::start(PROJECT_BANNER);
    print_session::type_text(iLayerDefaultTxt, std::string(70, 'W'), 20);
    platform_messagebox_clear_log();
    do_design_preview(0);
    pump();
    EXPECT_FALSE(visible(designPrevParWnd));
    EXPECT_TRUE(visible(designWnd)) << "the design screen stays";
    ASSERT_EQ(platform_messagebox_count(), 1);
    EXPECT_NE(std::string(platform_messagebox_text(0)).find("20 pages"), std::string::npos);
}

TEST_F(Preview, GrowthChartShowsSevenSheets) {
    design_session::Session::start(PROJECT_GROWTH);
    do_design_preview(0);
    pump();
    EXPECT_EQ(prevMaxPage, 7);
    EXPECT_EQ(iMultiDir, PREVIEW_DOWN);
    expect_like_stored(preview_picture(), "preview_growth_overview");
    click((rPrSmall.left + rPrSmall.right) / 2, rPrSmall.top + height_of(rPrSmall) * 3 / 14);
    EXPECT_EQ(prevCurrentPage, 2);
    expect_like_stored(preview_picture(), "preview_growth_sheet2");
}

TEST_F(Preview, CalendarGridAndDiaryLinesAreDrawnOnTheWindow) {
    design_session::Session::start(PROJECT_CALENDAR);
    print_session::give_texts();
    do_design_preview(0);
    pump();
    EXPECT_GT(width_of(lastLineRect), 0) << "the grid's place in the page";
    PngImage fit = preview_picture();
    expect_like_stored(fit, "preview_calendar_fit");
    // A vertical grid line at the reduced place, one pixel wide and black.
    int x = rPrPrev.left + int(lastLineRect.left * scaleRatio);
    int y = rPrPrev.top + int((lastLineRect.top + lastLineRect.bottom) / 2 * scaleRatio);
    EXPECT_EQ(fit.pixels[size_t(y) * fit.width + x] & 0xFFFFFF, 0u);
    do_preview_close(0);
    pump();
    design_session::Session::start(PROJECT_DIARY);
    print_session::give_texts();
    print_session::type_text(iLayerDefaultTxt, "Dear diary", 12);
    lastLineRect = lastLineRect2 = RECT{0, 0, 0, 0};
    do_design_preview(0);
    pump();
    if (masterProject.nMultiPageLayout > 1) EXPECT_GT(width_of(lastLineRect2), 0);
    EXPECT_GT(width_of(lastLineRect), 0);
    EXPECT_EQ(print_date.day, cur_date.day) << "the preview ends at today";
    expect_like_stored(preview_picture(), "preview_diary_fit");
}

}  // namespace
