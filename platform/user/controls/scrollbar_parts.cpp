// Scroll bar geometry, drawing and the mouse tracking of one press.
#include <algorithm>

#include "user/controls/controls.h"
#include "user/controls/scrollbar.h"

namespace controls {
namespace {

// Coordinates along the bar: `along` picks x for horizontal bars and y for vertical.
int start_of(const RECT& r, bool vertical) { return vertical ? r.top : r.left; }
int end_of(const RECT& r, bool vertical) { return vertical ? r.bottom : r.right; }

// Replaces only the two edges along the bar; the edges across it stay those of `bar`.
RECT span(const RECT& bar, bool vertical, int from, int to) {
    RECT r = bar;
    if (vertical) {
        r.top = (int16_t)from;
        r.bottom = (int16_t)to;
    } else {
        r.left = (int16_t)from;
        r.right = (int16_t)to;
    }
    return r;
}

}  // namespace

ScrollValues scroll_values(HWND window, int bar, bool vertical) {
    ScrollValues v;
    int minimum = 0, maximum = 0;
    GetScrollRange(window, bar, &minimum, &maximum);
    v.minimum = minimum;
    v.maximum = maximum;
    v.position = GetScrollPos(window, bar);
    v.vertical = vertical;
    // An empty range makes enabled() false, which at once greys the arrows, removes the thumb and
    // refuses presses.
    if (!IsWindowEnabled(window)) v.maximum = v.minimum;
    return v;
}

ScrollLayout layout_scroll_bar(const RECT& bar, const ScrollValues& v) {
    ScrollLayout l;
    int from = start_of(bar, v.vertical), to = end_of(bar, v.vertical);
    // On a short bar the arrows share the length: 20 pixels give two arrows of 10 and an empty
    // track.
    int arrow = std::min(kScrollBarSize, (to - from) / 2);
    l.up_arrow = span(bar, v.vertical, from, from + arrow);
    l.down_arrow = span(bar, v.vertical, to - arrow, to);
    l.track = span(bar, v.vertical, from + arrow, to - arrow);
    int track_length = (to - arrow) - (from + arrow);
    // The thumb stays an empty rectangle here, and both hit testing and painting check for that.
    if (!v.enabled() || track_length < kScrollBarSize) return l;
    int range = v.maximum - v.minimum;
    // On a bar from 0 to 132 the track is 100 long, which leaves the thumb 84 pixels to move in.
    // Position 50 of 0 to 100 gives offset 42, so the thumb covers 58 to 74. The wide product
    // avoids overflow with large ranges.
    int offset = (int)((long long)(std::clamp(v.position, v.minimum, v.maximum) - v.minimum) *
                       (track_length - kScrollBarSize) / range);
    int thumb_from = from + arrow + offset;
    l.thumb = span(bar, v.vertical, thumb_from, thumb_from + kScrollBarSize);
    return l;
}

ScrollPart scroll_part_at(const ScrollLayout& l, const ScrollValues& v, POINT p) {
    if (!v.enabled()) return ScrollPart::None;
    if (PtInRect(&l.up_arrow, p)) return ScrollPart::LineUp;
    if (PtInRect(&l.down_arrow, p)) return ScrollPart::LineDown;
    if (!PtInRect(&l.track, p)) return ScrollPart::None;
    // Without a thumb there is no telling page up from page down, so the track does not respond.
    if (IsRectEmpty(&l.thumb)) return ScrollPart::None;
    if (PtInRect(&l.thumb, p)) return ScrollPart::Thumb;
    int at = v.vertical ? p.y : p.x;
    return at < start_of(l.thumb, v.vertical) ? ScrollPart::PageUp : ScrollPart::PageDown;
}

int scroll_position_for_thumb(const ScrollLayout& l, const ScrollValues& v, int edge) {
    int from = start_of(l.track, v.vertical);
    int room = end_of(l.track, v.vertical) - from - kScrollBarSize;
    // Also keeps the division below from dividing by zero when the thumb fills the track.
    if (room <= 0 || !v.enabled()) return v.minimum;
    int offset = std::clamp(edge - from, 0, room);
    // Inverse of the offset in layout_scroll_bar; adding half of `room` rounds to the nearest
    // position. With 84 pixels of room and a range of 0 to 10, position 3 lies at offset 25, and
    // 250 / 84 would truncate to 2, while 292 / 84 gives 3 again.
    return v.minimum + (int)(((long long)offset * (v.maximum - v.minimum) + room / 2) / room);
}

namespace {

void paint_arrow(HDC dc, const RECT& r, Glyph glyph, bool pressed, bool enabled) {
    fill(dc, r, colour::face);
    draw_edge(dc, r, pressed ? Edge::Pushed : Edge::Raised);
    // Centres a 7-pixel glyph, and moves it a pixel right and down while pressed so that it
    // follows the sunken edge.
    int x = (r.left + r.right - 7) / 2 + (pressed ? 1 : 0);
    int y = (r.top + r.bottom - 7) / 2 + (pressed ? 1 : 0);
    // The light copy goes first, one pixel off, so that the darker glyph drawn over it looks
    // engraved.
    if (!enabled) draw_glyph(dc, glyph, x + 1, y + 1, colour::highlight);
    draw_glyph(dc, glyph, x, y, enabled ? colour::dark : colour::shadow);
}

// The track is the light dither of Windows 95: face and white pixels alternating.
void paint_track(HDC dc, const RECT& r) {
    fill(dc, r, colour::highlight);
    // Face pixels fall where x and y are both even or both odd, whatever the rectangle's corner,
    // so the pattern lines up between repaints of differently placed tracks.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left + ((y & 1) ^ (r.left & 1)); x < r.right; x += 2) SetPixel(dc, x, y, colour::face);
}

}  // namespace

void paint_scroll_bar(HDC dc, const RECT& bar, const ScrollValues& v, ScrollPart pressed, int thumb_position) {
    ScrollValues shown = v;
    // During a drag the thumb follows the tracker's position, as the tracker itself does not
    // change the window's stored one.
    if (pressed == ScrollPart::Thumb) shown.position = thumb_position;
    ScrollLayout l = layout_scroll_bar(bar, shown);
    bool enabled = v.enabled();
    paint_arrow(dc, l.up_arrow, v.vertical ? Glyph::ArrowUp : Glyph::ArrowLeft, pressed == ScrollPart::LineUp, enabled);
    paint_arrow(dc, l.down_arrow, v.vertical ? Glyph::ArrowDown : Glyph::ArrowRight, pressed == ScrollPart::LineDown,
                enabled);
    if (IsRectEmpty(&l.track)) return;
    paint_track(dc, l.track);
    if (IsRectEmpty(&l.thumb)) return;
    fill(dc, l.thumb, colour::face);
    draw_edge(dc, l.thumb, Edge::Raised);
}

// ---- Tracking ------------------------------------------------------------------------------

namespace {
// The first wait is longer than the later ones, so that a short click makes a single step.
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 50;

UINT code_of(ScrollPart part) {
    switch (part) {
    case ScrollPart::LineUp: return SB_LINEUP;
    case ScrollPart::LineDown: return SB_LINEDOWN;
    case ScrollPart::PageUp: return SB_PAGEUP;
    case ScrollPart::PageDown: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
    }
}
}  // namespace

void ScrollTracker::send(UINT code, int position) {
    if (notify_) SendMessage(notify_, vertical_ ? WM_VSCROLL : WM_HSCROLL, code, MAKELONG(position, control_));
}

void ScrollTracker::invalidate_bar(HWND owner, const RECT& bar) { InvalidateRect(owner, &bar, FALSE); }

bool ScrollTracker::button_down(HWND owner, const RECT& bar, const ScrollValues& v, POINT p, HWND notify,
                                HWND control, Repaint repaint) {
    ScrollLayout l = layout_scroll_bar(bar, v);
    ScrollPart part = scroll_part_at(l, v, p);
    if (part == ScrollPart::None) return false;
    // Nothing is stored until a part is hit, so a miss leaves the tracker as it was.
    owner_ = owner;
    repaint_ = repaint;
    notify_ = notify;
    control_ = control;
    bar_ = bar;
    vertical_ = v.vertical;
    part_ = part;
    inside_ = true;
    last_point_ = p;
    thumb_position_ = v.position;
    // Distance from the thumb's leading edge to the pointer. mouse_move subtracts it, so the thumb
    // does not jump when grabbed: a press at 60 on a thumb starting at 58 keeps 2.
    grab_offset_ = (v.vertical ? p.y : p.x) - start_of(l.thumb, v.vertical);
    // Capture brings in the moves and the release even when the pointer leaves the window.
    SetCapture(owner);
    if (repeats()) {
        // The first step comes with the press itself, not with the timer. It reads the part, point
        // and inside flag, so those must be set before.
        step(v);
        SetTimer(owner, kTimerId, kFirstRepeatMs, nullptr);
    }
    repaint_(owner, bar_);
    return true;
}

// A page step repeats only while the thumb has not yet reached the pointer.
void ScrollTracker::step(const ScrollValues& v) {
    // Off the pressed part the steps pause, but the timer runs on, so they resume when the pointer
    // returns.
    if (!inside_) return;
    if (part_ == ScrollPart::PageUp || part_ == ScrollPart::PageDown) {
        // Laid out anew from the current values, because the window notified may have moved the
        // thumb since the last step.
        ScrollLayout l = layout_scroll_bar(bar_, v);
        if (scroll_part_at(l, v, last_point_) != part_) return;
    }
    send(code_of(part_), v.position);
}

void ScrollTracker::mouse_move(const ScrollValues& v, POINT p) {
    if (!active()) return;
    last_point_ = p;
    if (part_ == ScrollPart::Thumb) {
        ScrollLayout l = layout_scroll_bar(bar_, v);
        int position = scroll_position_for_thumb(l, v, (v.vertical ? p.y : p.x) - grab_offset_);
        // Several pixels can map to one position, so a message goes out only when the position
        // really changes.
        if (position != thumb_position_) {
            thumb_position_ = position;
            send(SB_THUMBTRACK, position);
            repaint_(owner_, bar_);
        }
        return;
    }
    ScrollLayout l = layout_scroll_bar(bar_, v);
    // For a page step the whole track counts as inside; step decides whether the pointer is still
    // on the right side of the thumb.
    const RECT& area = part_ == ScrollPart::LineUp ? l.up_arrow : part_ == ScrollPart::LineDown ? l.down_arrow : l.track;
    bool inside = PtInRect(&area, p);
    if (inside != inside_) {
        inside_ = inside;
        repaint_(owner_, bar_);
    }
}

void ScrollTracker::timer(const ScrollValues& v) {
    if (!active()) return;
    // Setting the same timer again replaces the long first wait with the short repeat interval.
    SetTimer(owner_, kTimerId, kRepeatMs, nullptr);
    step(v);
}

void ScrollTracker::button_up(const ScrollValues& v, POINT p) {
    if (!active()) return;
    // Takes in the release point, so that the final thumb position and the inside flag are up to
    // date.
    mouse_move(v, p);
    // Copied because cancel clears the part, which is still needed to choose the closing messages.
    ScrollPart part = part_;
    HWND owner = owner_;
    // Capture and timer are given up before the final messages, so their handlers run with the
    // press already over. The window to notify, the direction and the bar survive cancel, and the
    // lines below rely on that.
    cancel();
    if (part == ScrollPart::Thumb) send(SB_THUMBPOSITION, thumb_position_);
    send(SB_ENDSCROLL, 0);
    repaint_(owner, bar_);
}

// Ends a press without any message or repaint; button_up adds those itself. Calling it with no
// press under way does nothing.
void ScrollTracker::cancel() {
    if (!active()) return;
    KillTimer(owner_, kTimerId);
    // Another window may have taken the capture meanwhile, and it must not lose it here.
    if (GetCapture() == owner_) ReleaseCapture();
    part_ = ScrollPart::None;
    inside_ = false;
}

}  // namespace controls
