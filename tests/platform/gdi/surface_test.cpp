// The screen surface and its window DCs, printer pages and PNG files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "gdi/device.h"
#include "gdi/display.h"
#include "gdi/png.h"
#include "gdi_fixture.h"

namespace {

TEST(Display, WindowDcDrawsAtItsOriginInsideItsVisibleRegion) {
    display_set_size(64, 48);
    std::fill(display_pixels(), display_pixels() + 64 * 48, 0xFFFFFFu);
    HRGN visible = CreateRectRgn(10, 20, 14, 22);
    HDC dc = display_create_dc(POINT{10, 20}, visible);
    DeleteObject(visible);
    PatBlt(dc, 0, 0, 8, 8, BLACKNESS);
    const uint32_t* px = display_pixels();
    int stride = display_stride();
    EXPECT_EQ(px[20 * stride + 10], 0u);
    EXPECT_EQ(px[21 * stride + 13], 0u);
    EXPECT_EQ(px[22 * stride + 10], 0xFFFFFFu);  // below the visible region
    EXPECT_EQ(px[20 * stride + 14], 0xFFFFFFu);
    POINT p{0, 0};
    LPtoDP(dc, &p, 1);  // device coordinates stay window-relative
    EXPECT_EQ(p.x, 0);
    display_update_dc(dc, POINT{0, 0}, 0);
    SetPixel(dc, 1, 1, RGB(255, 0, 0));
    EXPECT_EQ(px[1 * stride + 1], 0xFF0000u);
    display_release_dc(dc);
    EXPECT_FALSE(display_is_dc(dc));
}

TEST(Display, DrawingMovesTheChangeCounterOnAndSystemColourBrushesPaint) {
    HDC dc = display_create_dc(POINT{0, 0}, 0);
    uint32_t before = display_generation();
    EXPECT_EQ(display_generation(), before);  // reading does not count as a change
    display_set_system_colours([](int index) -> COLORREF { return index == 5 ? RGB(1, 2, 3) : RGB(0, 0, 0); });
    RECT r{0, 0, 2, 2};
    FillRect(dc, &r, HBRUSH(5 + 1));
    EXPECT_NE(display_generation(), before);
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(1, 2, 3));
    display_set_system_colours(nullptr);
    display_release_dc(dc);
}

TEST(Display, ScrollMovesPixelsWithinTheArea) {
    display_set_size(8, 4);
    uint32_t* px = display_pixels();
    std::fill(px, px + 32, 0u);
    px[1 * 8 + 2] = 0x123456;
    display_scroll(RECT{0, 0, 8, 4}, 3, 1);
    EXPECT_EQ(px[2 * 8 + 5], 0x123456u);
    EXPECT_EQ(px[1 * 8 + 2], 0x123456u);  // uncovered pixels keep their old value
    display_set_size(640, 480);
}

TEST(Device, PageDcIsWhiteAndClears) {
    HDC page = device_create_page_dc(30, 20, 300);
    PatBlt(page, 0, 0, 5, 5, BLACKNESS);
    SetTextColor(page, RGB(1, 2, 3));
    EXPECT_EQ(device_page_pixels(page)[0], 0u);
    device_clear_page(page);
    EXPECT_EQ(device_page_pixels(page)[0], 0xFFFFFFu);
    EXPECT_EQ(GetTextColor(page), RGB(0, 0, 0));
    EXPECT_EQ(device_page_stride(page), 30);
    DeleteDC(page);
    EXPECT_EQ(CreateDC("WINSPOOL", "Nothing", "LPT1:", nullptr), 0);  // no printer maker installed
}

TEST(Png, WritesAndReadsBackPixels) {
    std::string path = ::testing::TempDir() + "gdi_png_test.png";
    const uint32_t pixels[6] = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000};
    ASSERT_TRUE(write_png(path.c_str(), pixels, 3, 2, 3));
    PngImage image;
    ASSERT_TRUE(read_png(path.c_str(), image));
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(std::vector<uint32_t>(pixels, pixels + 6), image.pixels);
    std::remove(path.c_str());
    EXPECT_FALSE(read_png("/nonexistent/none.png", image));
}

}  // namespace
