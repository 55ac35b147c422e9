// Update regions, visible regions and the DCs of windows. Windows draw straight
// into the screen surface, clipped to what of them is visible; whatever loses its
// cover is invalidated and repainted, as on the 16-bit platform.
#include "backend/backend.h"
#include "gdi/core/dc.h"
#include "gdi/core/objects.h"
#include "gdi/display.h"
#include "user/wm.h"

using namespace wm;

namespace {

struct HeldDc {
    HWND window;
    HDC dc;
};
std::vector<HeldDc>& held_dcs() {
    static std::vector<HeldDc> dcs;
    return dcs;
}

Region region_of(HRGN handle) {
    auto* object = gdi::find<gdi::RegionObject>(handle);
    return object ? object->region : Region();
}

HDC make_dc(HWND window, gdi::Point origin, const Region& visible) {
    HRGN clip = gdi::add_object(gdi::RegionObject{visible});
    HDC dc = display_create_dc(POINT{(int16_t)origin.x, (int16_t)origin.y}, clip);
    DeleteObject(clip);
    if (dc) held_dcs().push_back({window, dc});
    return dc;
}

Rect client_box(const Window& w) { return {0, 0, w.client.width(), w.client.height()}; }

Region minus_rect(const Region& r, const Rect& cut) { return r.combined(Region(cut), gdi::RegionOp::Diff); }
Region and_rect(const Region& r, const Rect& keep) { return r.combined(Region(keep), gdi::RegionOp::And); }

void clip_by_siblings_above(Region& vis, const Window& w, const Window& parent) {
    for (HWND h : parent.children) {
        if (h == w.handle) break;
        const Window* s = find(h);
        if (!s || !(s->style & WS_VISIBLE)) continue;
        Rect cover = window_rect_on_screen(*s);
        if (vis.intersects(cover)) vis = minus_rect(vis, cover);
    }
}

}  // namespace

Region wm::visible_region(const Window& w, bool client_only) {
    if (!is_shown(w)) return {};
    Region vis(client_only ? client_rect_on_screen(w) : window_rect_on_screen(w));
    for (const Window* cur = &w; cur->handle != desktop();) {
        const Window* parent = find(cur->parent);
        if (!parent) return {};
        vis = and_rect(vis, client_rect_on_screen(*parent));
        if (is_top_level(*cur) || (cur->style & WS_CLIPSIBLINGS)) clip_by_siblings_above(vis, *cur, *parent);
        cur = parent;
    }
    if (w.style & WS_CLIPCHILDREN)
        for (HWND h : w.children)
            if (const Window* c = find(h); c && (c->style & WS_VISIBLE)) {
                Rect cover = window_rect_on_screen(*c);
                if (vis.intersects(cover)) vis = minus_rect(vis, cover);
            }
    return vis;
}

void wm::invalidate(Window& w, const Region& area, bool erase, UINT flags) {
    Region inside = and_rect(area, client_box(w));
    if (!inside.empty()) {
        w.update = w.update.combined(inside, gdi::RegionOp::Or);
        if (erase) w.erase_pending = true;
        note_activity();
    }
    if (flags & RDW_FRAME) w.frame_dirty = true;
    bool children = !(flags & RDW_NOCHILDREN) && ((flags & RDW_ALLCHILDREN) || !(w.style & WS_CLIPCHILDREN));
    if (!children) return;
    for (HWND h : w.children) {
        Window* c = find(h);
        if (!c || !(c->style & WS_VISIBLE) || !area.intersects(c->rect)) continue;
        Region in_child = area;
        in_child.offset(-(c->rect.left + c->client.left), -(c->rect.top + c->client.top));
        {
            if (erase) c->frame_dirty = true;
            invalidate(*c, in_child, erase, flags);
        }
    }
}

void wm::validate(Window& w, const Region& area) { w.update = w.update.combined(area, gdi::RegionOp::Diff); }

namespace {

void fill_desktop(const Region& area) {
    Region bare = area;
    for (HWND h : desktop_window().children)
        if (const Window* w = find(h); w && (w->style & WS_VISIBLE)) bare = minus_rect(bare, window_rect_on_screen(*w));
    if (bare.empty()) return;
    HDC dc = make_dc(desktop(), {0, 0}, bare);
    RECT r = to_win_rect(bare.box());
    FillRect(dc, &r, system_colour_brush(COLOR_BACKGROUND));
    ReleaseDC(desktop(), dc);
}

struct ExposeWork {
    const Region* area;
};

void expose_one(Window& w, void* data) {
    const Region& area = *static_cast<ExposeWork*>(data)->area;
    if (!is_shown(w)) return;
    Region hit = visible_region(w, false).combined(area, gdi::RegionOp::And);
    if (hit.empty()) return;
    Rect client = client_rect_on_screen(w);
    Region in_client = and_rect(hit, client);
    if (!minus_rect(hit, client).empty()) w.frame_dirty = true;
    in_client.offset(-client.left, -client.top);
    invalidate(w, in_client, true, RDW_NOCHILDREN);
}

}  // namespace

void wm::expose(const Region& screen_area) {
    ExposeWork work{&screen_area};
    for_each_window_painting_order(expose_one, &work);
    fill_desktop(screen_area);
}

bool wm::needs_paint(const Window& w) { return is_shown(w) && (!w.update.empty() || w.internal_paint); }

namespace {
struct PaintSearch {
    HWND filter;
    HWND found;
    std::vector<HWND> frames;
};
void search_one(Window& w, void* data) {
    auto* s = static_cast<PaintSearch*>(data);
    // Frames after the window about to paint wait: its erase may cover them (children).
    if (!s->found && w.frame_dirty && is_shown(w)) s->frames.push_back(w.handle);
    if (s->found || !needs_paint(w)) return;
    if (!s->filter || is_descendant(s->filter, w.handle)) s->found = w.handle;
}
}  // namespace

HWND wm::next_window_to_paint(HWND filter) {
    PaintSearch search{filter, 0, {}};
    for_each_window_painting_order(search_one, &search);
    for (HWND h : search.frames)
        if (Window* w = find(h); w && w->frame_dirty) paint_frame(*w);
    return search.found;
}

void wm::present_if_changed() {
    static uint32_t presented = 0;
    platform::Backend* b = platform::backend();
    if (!b || display_generation() == presented) return;
    presented = display_generation();
    b->present();
}

void wm::forget_window_dcs(HWND window) {
    auto& dcs = held_dcs();
    for (auto it = dcs.begin(); it != dcs.end();) {
        if (it->window != window) {
            ++it;
            continue;
        }
        display_release_dc(it->dc);
        it = dcs.erase(it);
    }
}

// ---- DCs -------------------------------------------------------------------------------

HDC GetDC(HWND window) {
    if (window == 0) return make_dc(desktop(), {0, 0}, Region(desktop_window().rect));
    Window* w = find(window);
    if (!w) return 0;
    return make_dc(window, client_origin_on_screen(*w), visible_region(*w, true));
}

HDC GetWindowDC(HWND window) {
    Window* w = find(window);
    if (!w) return 0;
    Rect r = window_rect_on_screen(*w);
    return make_dc(window, {r.left, r.top}, visible_region(*w, false));
}

int ReleaseDC(HWND window, HDC dc) {
    auto& dcs = held_dcs();
    for (auto it = dcs.begin(); it != dcs.end(); ++it) {
        if (it->dc != dc) continue;
        display_release_dc(dc);
        dcs.erase(it);
        return 1;
    }
    return 0;
}

void wm_caret_hide_for_paint(HWND window);
void wm_caret_show_after_paint(HWND window);

HDC BeginPaint(HWND window, LPPAINTSTRUCT paint) {
    Window* w = find(window);
    if (!w || !paint) return 0;
    *paint = PAINTSTRUCT{};
    wm_caret_hide_for_paint(window);
    if (w->frame_dirty) paint_frame(*w);
    Region update = w->update;
    bool erase = w->erase_pending;
    w->update = Region();
    w->erase_pending = false;
    w->internal_paint = false;
    Rect box = update.box();
    SetRect(&paint->rcPaint, box.left, box.top, box.right, box.bottom);
    gdi::Point origin = client_origin_on_screen(*w);
    update.offset(origin.x, origin.y);
    HDC dc = make_dc(window, origin, visible_region(*w, true).combined(update, gdi::RegionOp::And));
    paint->hdc = dc;
    if (erase) paint->fErase = SendMessage(window, WM_ERASEBKGND, (WPARAM)dc, 0) ? FALSE : TRUE;
    return dc;
}

void EndPaint(HWND window, const PAINTSTRUCT* paint) {
    if (paint) ReleaseDC(window, paint->hdc);
    wm_caret_show_after_paint(window);
}

// ---- Update regions --------------------------------------------------------------------

namespace {
Region client_area_or(const Window& w, LPCRECT rect) {
    if (!rect) return Region(client_box(w));
    return Region(Rect{rect->left, rect->top, rect->right, rect->bottom}.normalized());
}
}  // namespace

void InvalidateRect(HWND window, LPCRECT rect, BOOL erase) {
    if (window == 0) {
        expose(Region(desktop_window().rect));
        return;
    }
    if (Window* w = find(window)) invalidate(*w, client_area_or(*w, rect), erase, 0);
}

void InvalidateRgn(HWND window, HRGN region, BOOL erase) {
    Window* w = find(window);
    if (!w) return;
    invalidate(*w, region ? region_of(region) : Region(client_box(*w)), erase, 0);
}

void ValidateRect(HWND window, LPCRECT rect) {
    if (Window* w = find(window)) validate(*w, client_area_or(*w, rect));
}

void ValidateRgn(HWND window, HRGN region) {
    Window* w = find(window);
    if (!w) return;
    validate(*w, region ? region_of(region) : Region(client_box(*w)));
}

namespace {
void update_tree(HWND window) {
    Window* w = find(window);
    if (!w) return;
    if (w->frame_dirty && is_shown(*w)) paint_frame(*w);
    if (needs_paint(*w)) SendMessage(window, WM_PAINT, 0, 0);
    if ((w = find(window)) == nullptr) return;
    std::vector<HWND> kids = w->children;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) update_tree(*it);
}
}  // namespace

void UpdateWindow(HWND window) { update_tree(window); }

BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase) {
    Window* w = find(window);
    if (!w) return FALSE;
    Rect box = w->update.box();
    if (rect) SetRect(rect, box.left, box.top, box.right, box.bottom);
    return !w->update.empty();
}

int GetUpdateRgn(HWND window, HRGN region, BOOL erase) {
    Window* w = find(window);
    if (!w || !region) return ERROR;
    auto* object = gdi::find<gdi::RegionObject>(region);
    if (!object) return ERROR;
    object->region = w->update;
    return object->region.complexity();
}

BOOL RedrawWindow(HWND window, LPCRECT rect, HRGN region, UINT flags) {
    Window* w = find(window);
    if (!w) return FALSE;
    Region area = region ? region_of(region) : client_area_or(*w, rect);
    if (flags & RDW_INVALIDATE) invalidate(*w, area, (flags & RDW_ERASE) != 0, flags);
    if (flags & RDW_VALIDATE) validate(*w, area);
    if (flags & RDW_INTERNALPAINT) w->internal_paint = true;
    if (flags & RDW_FRAME) w->frame_dirty = true;
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateWindow(window);
    return TRUE;
}

BOOL LockWindowUpdate(HWND) { return TRUE; }

// ---- Scrolling -------------------------------------------------------------------------

namespace {

// Copies the pixels of `moved` (screen) from where they were, `dx, dy` back.
void move_pixels(const Region& moved, int dx, int dy) {
    if (moved.empty()) return;
    Rect box = moved.box().offset(-dx, -dy).intersected({0, 0, display_width(), display_height()});
    if (box.empty()) return;
    std::vector<uint32_t> copy((size_t)box.width() * box.height());
    uint32_t* screen = display_pixels();
    int stride = display_stride();
    for (int y = 0; y < box.height(); ++y)
        std::copy_n(screen + (size_t)(box.top + y) * stride + box.left, box.width(), copy.data() + (size_t)y * box.width());
    for (const Rect& r : moved.rects()) {
        Rect src = r.offset(-dx, -dy).intersected(box);
        for (int y = src.top; y < src.bottom; ++y)
            std::copy_n(copy.data() + (size_t)(y - box.top) * box.width() + (src.left - box.left), src.width(),
                        screen + (size_t)(y + dy) * stride + src.left + dx);
    }
    display_scroll(RECT{0, 0, 0, 0}, 0, 0);
}

void move_children(Window& w, int dx, int dy) {
    for (HWND h : w.children) {
        Window* c = find(h);
        if (!c) continue;
        c->rect = c->rect.offset(dx, dy);
        invalidate(*c, Region(client_box(*c)), true, RDW_ALLCHILDREN | RDW_FRAME);
    }
}

}  // namespace

void ScrollWindow(HWND window, int dx, int dy, LPCRECT scroll, LPCRECT clip) {
    Window* w = find(window);
    if (!w || (dx == 0 && dy == 0)) return;
    Rect area = client_box(*w);
    if (scroll) area = area.intersected(Rect{scroll->left, scroll->top, scroll->right, scroll->bottom}.normalized());
    if (clip) area = area.intersected(Rect{clip->left, clip->top, clip->right, clip->bottom}.normalized());
    if (area.empty()) return;
    gdi::Point o = client_origin_on_screen(*w);
    Region visible = and_rect(visible_region(*w, true), area.offset(o.x, o.y));
    Region shifted = visible;
    shifted.offset(dx, dy);
    Region moved = visible.combined(shifted, gdi::RegionOp::And);
    move_pixels(moved, dx, dy);
    // Pending repaints travel with the content.
    Region pending_in = and_rect(w->update, area);
    pending_in.offset(dx, dy);
    w->update = minus_rect(w->update, area).combined(and_rect(pending_in, area), gdi::RegionOp::Or);
    if (!scroll) move_children(*w, dx, dy);
    moved.offset(-o.x, -o.y);
    invalidate(*w, Region(area).combined(moved, gdi::RegionOp::Diff), true, RDW_NOCHILDREN);
}
