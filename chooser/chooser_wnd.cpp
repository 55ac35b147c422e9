// The chooser's window procedures: painting, clicks on the track (gallop toward the
// point, or pick the character up and drag it), and the character's timers.
#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "base/globals.h"
#include "chooser/chooser.h"
#include "controls/animbutt.h"
#include "imaging/bitmap.h"
#include "imaging/palette.h"

namespace {

int16_t half_width() { return int16_t(scrollObjectWid / 2); }
int16_t left_target_limit() { return int16_t(hScrollMin + half_width()); }
int16_t right_target_limit() { return int16_t(hScrollMax + half_width()); }

void paint_character_now(HWND hwnd) {
    HDC hdc = GetDC(hwnd);
    paintScrollObject(hdc);
    ReleaseDC(hwnd, hdc);
}

void on_track_press(HWND hwnd, POINT pt) {
    if (pt.y <= chooser_bkg_scroll_pt.y || pt.y >= chooser_bkg_scroll_pt.y + scrollObjectHi) return;
    if (pt.x > hScrollMin && pt.x < hScrollPos) {
        curXPos = pt.x > left_target_limit() ? pt.x : left_target_limit();
        curYPos = pt.y;
        TurnFromHomeToLeftQuickly();
        SetCapture(hwnd);
        chooserPageing = TRUE;
    } else if (pt.x > hScrollPos + scrollObjectWid && pt.x < hScrollMax + scrollObjectWid) {
        curXPos = pt.x < right_target_limit() ? pt.x : right_target_limit();
        curYPos = pt.y;
        TurnFromHomeToRightQuickly();
        SetCapture(hwnd);
        chooserPageing = TRUE;
    } else if (pt.x > hScrollPos && pt.x < hScrollPos + scrollObjectWid && !chooserPageing) {
        CursorOffset = int16_t(pt.x - hScrollPos);
        SetCapture(hwnd);
        chooserScrollMoving = TRUE;
        ShowCursor(FALSE);
        PickUp();
    }
}

// The strip's visible width as a distance along the track.
int16_t page_on_track() {
    int32_t range = hScrollMax - hScrollMin, travel = chooser_bkg_wh.x - CHOOSER_VISIBLE_WIDTH;
    if (range <= 0) return 0;
    return int16_t(travel > 0 ? std::min<int32_t>(range, int32_t(CHOOSER_VISIBLE_WIDTH) * range / travel) : range);
}

void on_track_move(HWND hwnd, POINT pt) {
    if (chooserPageing) {
        if (current_dir == CHOOSER_DIR_RIGHT)
            curXPos = pt.x < right_target_limit() ? pt.x : right_target_limit();
        else
            curXPos = pt.x > left_target_limit() ? pt.x : left_target_limit();
    }
    if (!chooserScrollMoving) return;
    int32_t pos = int32_t(pt.x) - CursorOffset;
    hScrollPos = int16_t(pos < hScrollMin ? hScrollMin : pos > hScrollMax ? hScrollMax : pos);
    chooser_follow_scroll_pos();
    chooser_drag_flap(hwnd);
}

// Presses already queued when a release is handled are dropped: their message time
// is not after the release's handling.
DWORD release_handled_at = 0;
BOOL release_handled = FALSE;

BOOL press_queued_before_release() {
    return release_handled && int32_t(GetMessageTime() - release_handled_at) <= 0;
}

void on_track_release() {
    release_handled_at = GetTickCount();
    release_handled = TRUE;
    if (chooserPageing) {
        ReleaseCapture();
        chooserPageing = FALSE;
    }
    if (chooserScrollMoving) {
        chooserScrollMoving = FALSE;
        ShowCursor(TRUE);
        Drop();
    }
    ReleaseCapture();
}

void on_chooser_paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    HPALETTE old_pal = SelectPalette(hdc, global_pal, FALSE);
    RealizePalette(hdc);
    draw_dib_pal_color_xy(hdc, chooser_bkg, 0, 0, SRCCOPY);
    draw_chooser_title(hdc);
    paintScrollObject(hdc);
    SelectPalette(hdc, old_pal, FALSE);
    EndPaint(hwnd, &ps);
    dontAllowClicks = FALSE;
}

// Wing beats of the carried character: frames 4 to 9 over and over.
void next_wing_beat(HWND hwnd, int16_t sound_after, int16_t one_in) {
    if (pick_up_frame > 9) pick_up_frame = 4;
    paint_character_now(hwnd);
    ++pick_up_frame;
    ++sound_count;
    if (sound_count > sound_after && rand() % one_in == 1) {
        play_wave_resource(p2Instance, "pick_up_flap_snd");
        sound_count = 0;
    }
}

// An idle gesture while sitting: nose-pick (frames 2-15) or wing-flap (17-30).
void idle_gesture_step(DWORD now) {
    srand(unsigned(time(nullptr)));
    if (NosePickType == 0) {
        NosePickType = int16_t(rand() % 2 + 1);
        chooserScrollObjectIndice = NosePickType == 1 ? 1 : 16;
    }
    BOOL nose = NosePickType == 1;
    if (chooserScrollObjectIndice == 0) {  // the gesture is over: pause before the next
        last_time_moved = now + DWORD(rand() % 20) * 700;
        NosePickType = 0;
        return;
    }
    ++chooserScrollObjectIndice;
    if (chooserScrollObjectIndice == (nose ? 2 : 17))
        play_wave_resource(p2Instance, nose ? "np_scrape_snd" : "np_flap_snd");
    if (chooserScrollObjectIndice == (nose ? 16 : 31)) chooserScrollObjectIndice = 0;
}

void walk_timer_tick(HWND hwnd) {
    if (IsIconic(bkgdWnd)) return;
    DWORD now = GetTickCount();
    if (current_state == CHOOSER_STATE_WALKING) {
        if (chooserPageing)
            current_dir == CHOOSER_DIR_RIGHT ? do_chooser_page_right() : do_chooser_page_left();
        else if (now >= last_time_moved + 200)
            SitDown();
    } else if (current_state == CHOOSER_STATE_SITTING && now > last_time_moved + 10000) {
        idle_gesture_step(now);
        paint_character_now(hwnd);
    }
}

}  // namespace

void chooser_page_key(int16_t dir) {
    if (chooserScrollMoving || current_state == CHOOSER_STATE_CARRIED) return;
    BOOL right = dir == CHOOSER_DIR_RIGHT;
    if (right ? hScrollPos >= hScrollMax : hScrollPos <= hScrollMin) {
        right ? do_chooser_right(0) : do_chooser_left(0);  // at the end: the arrows' turn and sit
        return;
    }
    // The gallop heads a page on from where the character is (or from where a gallop
    // already heads) and sits down there, as after a press on the track.
    int32_t from = chooserPageing ? curXPos : hScrollPos + half_width();
    int32_t target = from + (right ? page_on_track() : -page_on_track());
    curXPos = int16_t(std::clamp<int32_t>(target, left_target_limit(), right_target_limit()));
    if (!chooserPageing || current_dir != dir) {
        right ? TurnFromHomeToRightQuickly() : TurnFromHomeToLeftQuickly();
        chooserPageing = TRUE;
    }
}

void chooser_drag_flap(HWND hwnd) {
    paint_character_now(hwnd);
    next_wing_beat(hwnd, 4, 5);
}

void chooser_timer_tick(HWND hwnd, UINT id) {
    if (id == CHOOSER_WALK_TIMER) walk_timer_tick(hwnd);
    if (id == CHOOSER_CARRY_TIMER && current_state == CHOOSER_STATE_CARRIED) next_wing_beat(hwnd, 5, 4);
}

LRESULT ChooserWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            on_chooser_paint(hwnd);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_SHOWWINDOW:
            if (wParam)
                SetTimer(hwnd, CHOOSER_WALK_TIMER, 80, nullptr);
            else
                KillTimer(hwnd, CHOOSER_WALK_TIMER);
            return 0;
        case WM_TIMER:
            chooser_timer_tick(hwnd, wParam);
            return 0;
        case WM_LBUTTONDOWN:
            if (!anim_clicks_blocked() && !press_queued_before_release()) on_track_press(hwnd, MAKEPOINT(lParam));
            return 0;
        case WM_MOUSEMOVE:
            on_track_move(hwnd, MAKEPOINT(lParam));
            return 0;
        case WM_LBUTTONUP:
            if (!anim_clicks_blocked()) on_track_release();
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT mainMidWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) return 1;
    if (message != WM_PAINT) return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    paintMidSection(hdc);
    EndPaint(hwnd, &ps);
    return 0;
}
