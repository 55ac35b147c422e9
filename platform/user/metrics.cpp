// System metrics and the system colours, in the Windows 95 look.
#include "gdi/gdi.h"
#include "user/wm.h"

namespace {

constexpr COLORREF kSystemColours[] = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(0, 128, 128),    // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
};
constexpr int kColourCount = sizeof kSystemColours / sizeof kSystemColours[0];

struct Metric {
    int index;
    int value;
};

constexpr Metric kMetrics[] = {
    {SM_CXSCREEN, wm::kScreenWidth}, {SM_CYSCREEN, wm::kScreenHeight}, {SM_CXVSCROLL, 16}, {SM_CYHSCROLL, 16},
    {SM_CYCAPTION, wm::kCaptionHeight}, {SM_CXBORDER, 1}, {SM_CYBORDER, 1}, {SM_CXDLGFRAME, 3}, {SM_CYDLGFRAME, 3},
    {SM_CYVTHUMB, 16}, {SM_CXHTHUMB, 16}, {SM_CXICON, 32}, {SM_CYICON, 32}, {SM_CXCURSOR, 32}, {SM_CYCURSOR, 32},
    {SM_CYMENU, 18}, {SM_CXFULLSCREEN, wm::kClientWidth}, {SM_CYFULLSCREEN, wm::kClientHeight},
    {SM_MOUSEPRESENT, 1}, {SM_CYVSCROLL, 16}, {SM_CXHSCROLL, 16}, {SM_DEBUG, 0}, {SM_SWAPBUTTON, 0},
    {SM_CXMIN, 100}, {SM_CYMIN, 24}, {SM_CXSIZE, 18}, {SM_CYSIZE, 18}, {SM_CXFRAME, 3}, {SM_CYFRAME, 3},
    {SM_CXMINTRACK, 100}, {SM_CYMINTRACK, 24}, {SM_CXDOUBLECLK, 4}, {SM_CYDOUBLECLK, 4},
};

}  // namespace

DWORD wm::system_colour(int index) { return index >= 0 && index < kColourCount ? kSystemColours[index] : 0; }

HBRUSH wm::system_colour_brush(int index) {
    static HBRUSH brushes[kColourCount] = {};
    if (index < 0 || index >= kColourCount) return (HBRUSH)GetStockObject(NULL_BRUSH);
    if (!brushes[index]) brushes[index] = CreateSolidBrush(kSystemColours[index]);
    return brushes[index];
}

int GetSystemMetrics(int index) {
    for (const Metric& m : kMetrics)
        if (m.index == index) return m.value;
    return 0;
}

DWORD GetSysColor(int index) { return wm::system_colour(index); }

void MessageBeep(UINT) {}
