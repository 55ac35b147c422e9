// The edit control in a real (headless) window: typing with its modifiers and repeat
// counts, the caret's moves, marking with Shift and the arrows or a mouse drag, the
// style commands, the notifications to the server, painting; and the edit wrapper.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/globals.h"
#include "gdi/display.h"
#include "gdi/png.h"
#include "memory/mem.h"
#include "support/mouse.h"
#include "support/product_libraries.h"
#include "text/editwrap.h"
#include "text/rkchar.h"
#include "text/rkecntl.h"
#include "text/rkfont.h"
#include "backend/backend.h"
#include "windows.h"

namespace {

std::vector<WPARAM> g_notes;  // WM_COMMAND codes the server received

LRESULT ServerProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_COMMAND) g_notes.push_back(wp);
    return DefWindowProc(w, m, wp, lp);
}

class EditControl : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(init_div_mem_basher());
        screen_bits = 32;
        dontAllowClicks = shutdown_korvel = FALSE;
        bEditWnd = TRUE;
        WNDCLASS wc{};
        if (!GetClassInfo(0, RKEDIT_CLASS, &wc)) ASSERT_TRUE(rkeInitEditClass(0));
        if (!GetClassInfo(0, RKWRAP_CLASS, &wc)) ASSERT_TRUE(initWrapClass(0));
        if (!GetClassInfo(0, "EditServer", &wc)) {
            wc = {};
            wc.lpfnWndProc = ServerProc;
            wc.hbrBackground = HBRUSH(GetStockObject(GRAY_BRUSH));
            wc.lpszClassName = "EditServer";
            RegisterClass(&wc);
        }
        server = CreateWindow("EditServer", "Main", WS_VISIBLE | WS_CAPTION, 0, 0, 640,
                              GetSystemMetrics(SM_CYCAPTION) + 460, 0, 0, 0, nullptr);
        edit = CreateWindow(RKEDIT_CLASS, "", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 20, 402, 202, server, 0, 0,
                            nullptr);
        ASSERT_TRUE(edit);
        SendMessage(edit, WM_COMMAND, EDITCMD_SET_SERVER, server);
        SendMessage(edit, WM_COMMAND, EDITCMD_NEW_INFO, platform_pointer_to_lparam(&hInfo));
        ASSERT_TRUE(hInfo);
        RECT r = {0, 0, 400, 200};
        SendMessage(edit, WM_COMMAND, EDITCMD_SET_RECT, platform_pointer_to_lparam(&r));
        SetFocus(edit);
        test_input::pump();
        g_notes.clear();
    }
    void TearDown() override {
        for (HGLOBAL w : wraps) freeWrap(w);
        if (hInfo) {
            SendMessage(edit, WM_COMMAND, EDITCMD_DETACH, 0);
            FreeEditInfo(hInfo);
            div_GlobalFree(hInfo);
        }
        while (HWND top = GetTopWindow(0)) DestroyWindow(top);
        for (UINT vk : {VK_SHIFT, VK_CONTROL, VK_MENU}) wm_input::set_modifier(vk, false);
        test_input::pump();
        bEditWnd = FALSE;
        shutdown_div_mem_basher();
        EXPECT_EQ(dmm_leaked_at_shutdown(), 0);
        mem_bashed = FALSE;
    }

    LPEDITINFO lock() { return static_cast<LPEDITINFO>(div_GlobalLock(hInfo)); }
    void unlock() { div_GlobalUnlock(hInfo); }
    std::string text() {
        LPEDITINFO info = lock();
        std::string s;
        for (int16_t i = 0; i + 1 < info->nCount; ++i) s += char(rkeByteAt(info, i));
        unlock();
        return s;
    }
    std::string typed_text() {  // without the soft breaks
        std::string s = text(), out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s.compare(i, 3, "\r\r\n") == 0) {
                i += 2;
                continue;
            }
            out += s[i];
        }
        return out;
    }
    EDITINFO state() {
        EDITINFO copy = *lock();
        unlock();
        return copy;
    }
    void chars(const std::string& s, WORD repeat = 1) {
        for (char c : s) SendMessage(edit, WM_CHAR, BYTE(c), repeat);
        test_input::pump();
    }
    void key(UINT vk, int times = 1) {
        for (int k = 0; k < times; ++k) {
            wm_input::key(vk, true, 0, false);
            wm_input::key(vk, false, 0, false);
            test_input::pump();
        }
    }
    void shift(bool down) {
        wm_input::set_modifier(VK_SHIFT, down);
        test_input::pump();
    }
    int count(WPARAM code) const { return int(std::count(g_notes.begin(), g_notes.end(), code)); }
    // The client point of a buffer index (caret coordinates).
    POINT point_of(int16_t index) {
        LPEDITINFO info = lock();
        EDITINFO w = *info;
        HDC dc = GetDC(edit);
        w.CurPos.i = index;
        MoveCaretTo_i(dc, &w);
        ReleaseDC(edit, dc);
        unlock();
        return POINT{w.CurPos.x, int16_t(w.CurPos.y + 4)};
    }

    HWND server = 0, edit = 0;
    HGLOBAL hInfo = 0;
    std::vector<HGLOBAL> wraps;
};

TEST_F(EditControl, CharactersEnterWithTheirRepeatCountsAndModifierRules) {
    chars("a", 3);  // one message, three characters
    EXPECT_EQ(text(), "aaa");
    chars("\t");
    EXPECT_EQ(text(), "aaa     ") << "Tab enters five spaces";
    chars("\r");
    chars("b");
    EXPECT_EQ(text(), "aaa     \r\nb") << "Enter starts a paragraph";
    wm_input::set_modifier(VK_CONTROL, true);
    test_input::pump();
    chars("x");
    EXPECT_EQ(text(), "aaa     \r\nb") << "Ctrl alone enters nothing";
    wm_input::set_modifier(VK_MENU, true);
    test_input::pump();
    chars("@");
    EXPECT_EQ(text(), "aaa     \r\nb@") << "Ctrl+Alt (AltGr) enters the character";
    wm_input::set_modifier(VK_CONTROL, false);
    wm_input::set_modifier(VK_MENU, false);
    test_input::pump();
    chars("\xe9\x80");
    EXPECT_EQ(text(), "aaa     \r\nb@\xe9\x80") << "Windows-1252 characters are stored as they are";
    chars("\x01\x7f");
    EXPECT_EQ(text(), "aaa     \r\nb@\xe9\x80") << "control bytes are not stored";
    EXPECT_GE(count(EDITNOTIFY_CHANGED), 1);
    bEditWnd = FALSE;
    chars("z");
    EXPECT_EQ(text(), "aaa     \r\nb@\xe9\x80") << "a text that is only shown takes no characters";
}

TEST_F(EditControl, ShiftArrowsMarkAWordThatBoldThenAppliesTo) {
    chars("Happy Birthday!");
    key(VK_LEFT);  // before "!"
    shift(true);
    key(VK_LEFT, 8);
    shift(false);
    EDITINFO s = state();
    EXPECT_EQ(s.MarkedBlock.firstPos.i, 6);
    EXPECT_EQ(s.MarkedBlock.nCount, 8);
    EXPECT_EQ(count(EDITNOTIFY_MARK_BEGIN), 1) << "one begin for the whole Shift marking";
    EXPECT_EQ(count(EDITNOTIFY_MARK_END), 1);

    MSG_SET_BLOCK bold{};
    bold.eb = s.MarkedBlock;
    bold.eb.lf.lfWeight = FW_BOLD;
    bold.fChanges = BLOCK_CHANGE_WEIGHT;
    g_notes.clear();
    SendMessage(edit, WM_COMMAND, EDITCMD_SET_STYLE, platform_pointer_to_lparam(&bold));
    test_input::pump();
    EXPECT_EQ(count(EDITNOTIFY_CHANGED), 1);
    EXPECT_EQ(typed_text(), "Happy Birthday!");
    EDITINFO after = state();
    std::vector<std::pair<int, int>> runs;  // (count, weight)
    LPEDITINFO info = lock();
    for (int16_t b = 0; b < info->nBlocks; ++b) {
        EDITBLOCK block;
        if (b == info->CurBlock.blockNumber)
            block = info->CurBlock;
        else
            rkeGetBlock(info->hBlocks, b, &block);
        runs.push_back({block.nCount, block.lf.lfWeight >= FW_BOLD});
    }
    unlock();
    ASSERT_EQ(runs.size(), 3u) << after.nBlocks;
    EXPECT_EQ(runs[0], (std::pair<int, int>{6, 0}));
    EXPECT_EQ(runs[1], (std::pair<int, int>{8, 1}));
    EXPECT_EQ(runs[2].second, 0);
    EXPECT_EQ(rkeCheckConsistency(&after), nullptr);

    // Typing over the marking replaces it, in the marked range's style.
    chars("X");
    EXPECT_EQ(typed_text(), "Happy X!");
}

TEST_F(EditControl, AMouseDragMarksBetweenThePressAndTheRelease) {
    chars("Happy Birthday!");
    POINT a = point_of(6), b = point_of(14);
    test_input::press(edit, a.x, a.y);
    test_input::move(edit, (a.x + b.x) / 2, a.y);
    test_input::move(edit, b.x, b.y);
    test_input::release(edit, b.x, b.y);
    EDITINFO s = state();
    EXPECT_EQ(s.MarkedBlock.firstPos.i, 6);
    EXPECT_EQ(s.MarkedBlock.nCount, 8);
    EXPECT_GE(count(EDITNOTIFY_MARK_BEGIN), 1);
    EXPECT_EQ(count(EDITNOTIFY_MARK_END), 1);
    // A plain click removes the marking and puts the caret there.
    test_input::press(edit, a.x, a.y);
    test_input::release(edit, a.x, a.y);
    s = state();
    EXPECT_EQ(s.MarkedBlock.nCount, 0);
    EXPECT_EQ(s.CurPos.i, 6);
    // Below the text rectangle a click does not move the caret.
    RECT shorter = {0, 0, 400, 60};
    SendMessage(edit, WM_COMMAND, EDITCMD_SET_RECT, platform_pointer_to_lparam(&shorter));
    key(VK_END);
    int16_t caret = state().CurPos.i;
    ASSERT_EQ(caret, 15);
    test_input::press(edit, 5, 120);
    test_input::release(edit, 5, 120);
    EXPECT_EQ(state().CurPos.i, caret);
    test_input::press(edit, 5, 10);
    test_input::release(edit, 5, 10);
    EXPECT_EQ(state().CurPos.i, 0) << "above it, the click moves the caret";
}

TEST_F(EditControl, CaretMovesByCharactersAndLinesWithinTheRectangle) {
    chars("one\rtwo two\rthree");
    struct Case {
        std::vector<UINT> keys;
        int16_t expected;
        const char* why;
    };
    // From the end of "three" (index 17).
    // "one" 0-2, CR LF, "two two" 5-11, CR LF, "three" 14-18; from the end (19).
    const Case cases[] = {
        {{VK_HOME}, 14, "Home goes to the line start"},
        {{VK_HOME, VK_END}, 19, "End after the last character"},
        {{VK_UP, VK_UP}, 3, "onto a shorter line: its end"},
        {{VK_HOME, VK_LEFT}, 12, "Left at a line start goes to the end of the line above"},
        {{VK_UP, VK_UP, VK_UP}, 3, "Up on the first line does nothing"},
        {{VK_RIGHT}, 19, "Right at the end of the text does nothing"},
        {{VK_HOME, VK_UP, VK_UP, VK_END, VK_RIGHT}, 5, "Right at a line end: the next line's start"},
        {{VK_HOME, VK_UP, VK_DOWN}, 14, "Down from a line start: the next line's start"},
    };
    for (const Case& c : cases) {
        LPEDITINFO info = lock();
        HDC dc = GetDC(edit);
        info->CurPos.i = 19;
        MoveCaretTo_i(dc, info);
        ReleaseDC(edit, dc);
        unlock();
        for (UINT k : c.keys) key(k);
        EXPECT_EQ(state().CurPos.i, c.expected) << c.why;
    }
}

// A box three times as wide as its window, its centred line beyond the window's right
// edge: when the box takes the focus the window goes to the caret, and typing, Home and
// End keep the caret in sight and off the edge.
TEST_F(EditControl, ABoxWiderThanItsWindowFollowsTheCaretSideways) {
    chars("March 1997");
    RECT wide = {0, 0, 1200, 200};
    SendMessage(edit, WM_COMMAND, EDITCMD_SET_RECT, platform_pointer_to_lparam(&wide));
    SetFocus(server);
    test_input::pump();
    SendMessage(edit, WM_HSCROLL, SB_THUMBPOSITION, MAKELONG(0, 0));
    RECT client;
    GetClientRect(edit, &client);
    ASSERT_EQ(state().nHscrollPos, 0);
    ASSERT_GT(state().CurPos.x, client.right) << "the caret lies beyond the window";
    auto caret_in_sight = [&] {
        EDITINFO s = state();
        int x = s.CurPos.x - s.nHscrollPos;
        return x >= client.right / 8 && x < client.right - client.right / 8;
    };
    SetFocus(edit);
    test_input::pump();
    EXPECT_TRUE(caret_in_sight()) << "the window went to the caret";
    for (UINT k : {UINT(0), UINT(VK_HOME), UINT(VK_END)}) {
        if (k) key(k);
        else chars(std::string(40, 'w'));
        EXPECT_TRUE(caret_in_sight()) << k;
    }
}

// The scroll bar takes the window away from the caret, and a repaint leaves it there:
// only typing, a caret move or the focus bring the window back to the caret.
TEST_F(EditControl, TheScrollBarMayLeaveTheCaretOutOfSight) {
    chars("March 1997");
    RECT wide = {0, 0, 1200, 200};
    SendMessage(edit, WM_COMMAND, EDITCMD_SET_RECT, platform_pointer_to_lparam(&wide));
    test_input::pump();
    ASSERT_GT(state().nHscrollPos, 0) << "the window is at the caret";
    SendMessage(edit, WM_HSCROLL, SB_THUMBPOSITION, MAKELONG(0, 0));
    InvalidateRect(edit, nullptr, TRUE);
    UpdateWindow(edit);
    test_input::pump();
    EXPECT_EQ(state().nHscrollPos, 0) << "the bar's scroll stays";
}

TEST_F(EditControl, BackspaceAtAWrappedLineDeletesTheLastCharacterAbove) {
    std::string words;
    for (int k = 0; k < 20; ++k) words += "word ";
    chars(words);
    EDITINFO s = state();
    ASSERT_GE(s.nLines, 2) << "the text wraps";
    EDITLINE second;
    LPEDITINFO info = lock();
    rkeGetLine(info->hLines, 1, &second);
    HDC dc = GetDC(edit);
    info->CurPos.i = second.firstPos.i;
    MoveCaretTo_i(dc, info);
    ReleaseDC(edit, dc);
    unlock();
    std::string before = typed_text();
    std::string raw = text();
    size_t typedStart = 0;  // typed characters before the second line
    for (size_t i = 0; i < size_t(second.firstPos.i); ++i) {
        if (raw.compare(i, 3, "\r\r\n") == 0) {
            i += 2;
            continue;
        }
        ++typedStart;
    }
    chars("\b");
    std::string expected = before;
    expected.erase(typedStart - 1, 1);
    EXPECT_EQ(typed_text(), expected);
    EDITINFO now = state();
    EXPECT_EQ(rkeCheckConsistency(&now), nullptr);
}

TEST_F(EditControl, DownDoesNotEnterALineThatDoesNotFitTheRectangle) {
    chars("one\rtwo\rthree");
    EDITINFO s = state();
    EDITLINE l1;
    LPEDITINFO info = lock();
    rkeGetLine(info->hLines, 1, &l1);
    unlock();
    RECT r = {0, 0, 400, int16_t(l1.firstPos.y + l1.BaseHi + l1.BelowBase)};  // line 1 reaches the bottom
    SendMessage(edit, WM_COMMAND, EDITCMD_SET_RECT, platform_pointer_to_lparam(&r));
    key(VK_HOME);
    key(VK_UP);
    key(VK_UP);
    ASSERT_EQ(state().CurLine.lineNumber, 0);
    key(VK_DOWN);
    EXPECT_EQ(state().CurLine.lineNumber, 0) << "line 1 is not drawn: the caret stays";
    key(VK_END);
    key(VK_RIGHT);
    EXPECT_EQ(state().CurLine.lineNumber, 0);
    EXPECT_EQ(state().bOverFlow, 1);
    (void)s;
}

TEST_F(EditControl, InsertSwitchesToReplaceUntilPressedAgain) {
    chars("abc");
    key(VK_HOME);
    key(VK_INSERT);
    chars("X");
    EXPECT_EQ(text(), "Xbc");
    key(VK_INSERT);
    chars("Y");
    EXPECT_EQ(text(), "XYbc");
}

TEST_F(EditControl, PaintsItsTextBlackOnWhiteAndTheStateStaysWithTheWindow) {
    chars("Hello");
    InvalidateRect(edit, nullptr, TRUE);
    test_input::pump();
    if (const char* dir = std::getenv("VELK_DEBUG_PNG")) write_png(dir, display_pixels(), display_width(), display_height(), display_stride());
    RECT r;
    GetWindowRect(edit, &r);
    const uint32_t* px = display_pixels();
    int stride = display_stride();
    int dark = 0, white = 0;
    for (int y = r.top + 2; y < r.top + 40; ++y)
        for (int x = r.left + 2; x < r.right - 2; ++x) {
            uint32_t p = px[size_t(y) * stride + x] & 0xFFFFFF;
            if (p == 0xFFFFFF) ++white;
            if ((p & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60) ++dark;
        }
    EXPECT_GT(dark, 20) << "the characters are drawn";
    EXPECT_GT(white, dark) << "on white";
    HGLOBAL got = 0;
    SendMessage(edit, WM_COMMAND, EDITCMD_GET_INFO, platform_pointer_to_lparam(&got));
    EXPECT_EQ(got, hInfo);
    EXPECT_EQ(rkeGetEditInfo(edit), hInfo);
}

TEST_F(EditControl, ABlockTooSmallForAnEditStateIsNotAttached) {
    HGLOBAL small = div_GlobalAlloc(GHND, 16, "test");
    SendMessage(edit, WM_COMMAND, EDITCMD_SET_INFO, small);
    EXPECT_EQ(rkeGetEditInfo(edit), hInfo) << "the control keeps its own state";
    chars("ok");
    EXPECT_EQ(text(), "ok");
    div_GlobalFree(small);
}

TEST_F(EditControl, WrapperClosesThroughItsButtonOnlyAndDragsByItsStrip) {
    support::ProductLibraries libs;
    libs.load();
    ASSERT_TRUE(p2Instance) << "the product libraries are built";
    static int closes_made = 0;
    rkwrapMakeCloseButton = [](HINSTANCE, HWND wrap, HPALETTE, const tagBUTINFO* info, HGLOBAL) -> HWND {
        ++closes_made;
        return CreateWindow("EditServer", "", WS_CHILD | WS_VISIBLE, info->x, info->y, 16, 16, wrap, 0, 0, nullptr);
    };
    rkwrapFreeCloseButton = [](HWND w) -> int16_t { return DestroyWindow(w) ? 1 : 0; };
    RECT at = {100, 100, 400, 260};
    HGLOBAL wrap = loadWrapInfo(server, 0, p2Instance, &at);
    ASSERT_TRUE(wrap);
    wraps.push_back(wrap);
    EXPECT_EQ(closes_made, 1);
    auto* info = static_cast<WRAPINFO*>(div_GlobalLock(wrap));
    HWND wrapWnd = info->hWrapWnd, editWnd = info->hEditWnd;
    div_GlobalUnlock(wrap);
    ShowWindow(wrapWnd, SW_SHOW);
    test_input::pump();
    g_notes.clear();
    do_wrap_close(0, 0, wrap);
    test_input::pump();
    EXPECT_EQ(count(DESIGNCMD_END_EDIT), 1) << "exactly one end-of-editing command";
    EXPECT_TRUE(IsWindowVisible(wrapWnd)) << "the wrapper stays until the server hides it";
    SendMessage(wrapWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(IsWindow(wrapWnd)) << "the system menu's close does nothing";
    RECT wr;
    GetWindowRect(wrapWnd, &wr);
    POINT strip = {int16_t(wr.left + 60), int16_t(wr.top + 8)};
    EXPECT_EQ(SendMessage(wrapWnd, WM_NCHITTEST, 0, MAKELONG(strip.x, strip.y)), HTCAPTION);
    POINT below = {int16_t(wr.left + 60), int16_t(wr.top + 60)};
    EXPECT_NE(SendMessage(wrapWnd, WM_NCHITTEST, 0, MAKELONG(below.x, below.y)), HTCAPTION);
    MoveWindow(wrapWnd, 50, 50, 320, 220, TRUE);
    RECT client, er;
    GetClientRect(wrapWnd, &client);
    GetWindowRect(editWnd, &er);
    POINT origin = {0, 0};
    ClientToScreen(wrapWnd, &origin);
    EXPECT_EQ(er.top - origin.y, RKWRAP_TITLE_HEIGHT) << "the edit control sits just below the strip";
    EXPECT_EQ(er.right - er.left, client.right);
    EXPECT_EQ(er.bottom - er.top, client.bottom - RKWRAP_TITLE_HEIGHT);
    freeWrap(wrap);
    wraps.clear();
    EXPECT_FALSE(IsWindow(wrapWnd));
    rkwrapMakeCloseButton = nullptr;
    rkwrapFreeCloseButton = nullptr;
    libs.free();
}

}  // namespace
