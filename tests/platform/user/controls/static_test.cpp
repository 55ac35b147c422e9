// Static controls: text repaints when set, frames and rectangles in their colours.
#include "controls_fixture.h"

using namespace controls_test;

namespace {

class Static : public ControlTest {};

TEST_F(Static, SettingTheTextRepaintsIt) {
    HWND s = make("STATIC", "", SS_LEFT, 10, 10, 100, 20, 50);
    auto dark_pixels = [&] {
        int n = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 100; ++x) n += pixel(s, x, y) == RGB(0, 0, 0);
        return n;
    };
    EXPECT_EQ(dark_pixels(), 0);
    SetWindowText(s, "Hello");
    EXPECT_EQ(text_of(s), "Hello");
    EXPECT_GT(dark_pixels(), 10);
}

TEST_F(Static, FramesAndRectanglesUseTheirColours) {
    struct Case {
        DWORD style;
        COLORREF edge;
        COLORREF inside;
    };
    COLORREF background = pixel(parent, 300, 300);
    const Case cases[] = {
        {SS_BLACKRECT, RGB(0, 0, 0), RGB(0, 0, 0)},
        {SS_GRAYRECT, RGB(128, 128, 128), RGB(128, 128, 128)},
        {SS_BLACKFRAME, RGB(0, 0, 0), background},
        {SS_WHITEFRAME, RGB(255, 255, 255), background},
    };
    for (const Case& c : cases) {
        HWND s = make("STATIC", "", c.style, 10, 10, 30, 30, 51);
        EXPECT_EQ(pixel(s, 0, 0), c.edge) << c.style;
        EXPECT_EQ(pixel(s, 15, 15), c.inside) << c.style;
        DestroyWindow(s);
        pump();
    }
}

}  // namespace
