// The window handle table, the tree of windows and its geometry.
#include <algorithm>

#include "user/controls/scrollbar.h"
#include "user/wm.h"

namespace wm {
namespace {

constexpr HWND kDesktopHandle = 0x0100;
constexpr HWND kFirstHandle = 0x0200;
constexpr HWND kLastHandle = 0xFF00;

std::vector<std::unique_ptr<Window>>& table() {
    static std::vector<std::unique_ptr<Window>> windows(0x10000);
    return windows;
}

HWND next_candidate = kFirstHandle;

std::unique_ptr<Window> make_desktop() {
    auto w = std::make_unique<Window>();
    w->handle = kDesktopHandle;
    w->style = WS_VISIBLE | WS_CLIPCHILDREN;
    w->rect = {0, 0, kScreenWidth, kScreenHeight};
    w->client = w->rect;
    w->created = true;
    return w;
}

}  // namespace

Window& desktop_window() {
    auto& slot = table()[kDesktopHandle];
    if (!slot) slot = make_desktop();
    return *slot;
}

HWND desktop() { return desktop_window().handle; }

Window* find(HWND handle) {
    if (handle == 0) return nullptr;
    if (handle == kDesktopHandle) return &desktop_window();
    return table()[handle].get();
}

// Handles go round the whole range before one is used again, so a stale handle
// keeps failing IsWindow for a long time.
HWND allocate_handle() {
    for (int tries = 0; tries < kLastHandle - kFirstHandle; ++tries) {
        HWND candidate = next_candidate;
        next_candidate = candidate + 1 >= kLastHandle ? kFirstHandle : candidate + 1;
        if (!table()[candidate]) return candidate;
    }
    return 0;
}

void store(std::unique_ptr<Window> window) {
    HWND h = window->handle;
    table()[h] = std::move(window);
}

void release(HWND handle) {
    if (handle != kDesktopHandle) table()[handle].reset();
}

bool is_top_level(const Window& w) { return w.parent == kDesktopHandle; }

bool is_descendant(HWND ancestor, HWND window) {
    for (Window* w = find(window); w; w = find(w->parent)) {
        if (w->handle == ancestor) return true;
        if (w->handle == kDesktopHandle) break;
    }
    return false;
}

HWND top_level_of(HWND window) {
    Window* w = find(window);
    while (w && w->handle != kDesktopHandle && !is_top_level(*w)) w = find(w->parent);
    return w && w->handle != kDesktopHandle ? w->handle : 0;
}

bool is_shown(const Window& w) {
    for (const Window* p = &w; p; p = find(p->parent)) {
        if (!(p->style & WS_VISIBLE)) return false;
        if (p->handle == kDesktopHandle) return true;
    }
    return false;
}

gdi::Point client_origin_on_screen(const Window& w) {
    gdi::Point origin{w.rect.left + w.client.left, w.rect.top + w.client.top};
    for (const Window* p = find(w.parent); p && p->handle != kDesktopHandle; p = find(p->parent)) {
        origin.x += p->rect.left + p->client.left;
        origin.y += p->rect.top + p->client.top;
    }
    return origin;
}

Rect window_rect_on_screen(const Window& w) {
    if (w.handle == kDesktopHandle) return w.rect;
    const Window* parent = find(w.parent);
    gdi::Point o = parent && parent->handle != kDesktopHandle ? client_origin_on_screen(*parent) : gdi::Point{};
    return w.rect.offset(o.x, o.y);
}

Rect client_rect_on_screen(const Window& w) {
    gdi::Point o = client_origin_on_screen(w);
    if (w.handle == kDesktopHandle) return w.rect;
    return {o.x, o.y, o.x + w.client.width(), o.y + w.client.height()};
}

// Top-level overlapped windows are frames of the real window (their caption is the
// title bar the desktop draws), so they get a caption strip but no side borders.
Rect frame_insets(DWORD style, DWORD ex_style, bool top_level_overlapped) {
    bool caption = (style & WS_CAPTION) == WS_CAPTION;
    if (top_level_overlapped) return {0, caption ? kCaptionHeight : 0, 0, 0};
    bool dialog_frame = (style & WS_CAPTION) == WS_DLGFRAME || (ex_style & WS_EX_DLGMODALFRAME) ||
                        (style & WS_THICKFRAME);
    int edge = dialog_frame ? 3 : (style & WS_BORDER) ? 1 : 0;
    if (caption && edge < 3) edge = (ex_style & WS_EX_DLGMODALFRAME) ? 3 : 1;
    return {edge, edge + (caption ? kCaptionHeight - 2 : 0), edge, edge};
}

void compute_client(Window& w) {
    bool overlapped = is_top_level(w) && !(w.style & (WS_POPUP | WS_CHILD));
    Rect in = frame_insets(w.style, w.ex_style, overlapped);
    // Room for the scroll bars the standard controls draw there.
    if (w.style & WS_VSCROLL) in.right += controls::kScrollBarSize;
    if (w.style & WS_HSCROLL) in.bottom += controls::kScrollBarSize;
    int width = std::max(0, w.rect.width() - in.left - in.right);
    int height = std::max(0, w.rect.height() - in.top - in.bottom);
    if (w.style & WS_MINIMIZE) width = height = 0;
    w.client = {in.left, in.top, in.left + width, in.top + height};
}

void unlink_from_parent(Window& w) {
    Window* parent = find(w.parent);
    if (!parent) return;
    auto& list = parent->children;
    list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
}

// insert_after: HWND_TOP, HWND_BOTTOM or a sibling the window goes just behind.
namespace {

// Owned pop-ups (boxes, dialogs) stay above the window that owns them, whatever is
// restacked: each one found below its owner moves to just above it, keeping the order
// of the others. The list runs from the top.
void keep_owned_above_owners(std::vector<HWND>& list) {
    for (bool moved = true; moved;) {
        moved = false;
        for (size_t i = 0; i < list.size() && !moved; ++i) {
            Window* w = find(list[i]);
            if (!w || !w->owner) continue;
            auto owner_at = std::find(list.begin(), list.begin() + long(i), w->owner);
            if (owner_at == list.begin() + long(i)) continue;
            HWND owned = list[i];
            list.erase(list.begin() + long(i));
            list.insert(owner_at, owned);
            moved = true;
        }
    }
}

void insert_in_order(std::vector<HWND>& list, HWND window, HWND insert_after) {
    if (insert_after == HWND_BOTTOM) {
        list.push_back(window);
        return;
    }
    auto it = std::find(list.begin(), list.end(), insert_after);
    if (insert_after == HWND_TOP || insert_after == HWND_TOPMOST || it == list.end())
        list.insert(list.begin(), window);
    else
        list.insert(it + 1, window);
}

}  // namespace

void link_to_parent(Window& w, HWND parent_handle, HWND insert_after) {
    Window* parent = find(parent_handle);
    if (!parent) return;
    w.parent = parent_handle;
    insert_in_order(parent->children, w.handle, insert_after);
    if (parent == &desktop_window()) keep_owned_above_owners(parent->children);
}

namespace {
void visit_painting_order(Window& w, void (*fn)(Window&, void*), void* data) {
    fn(w, data);
    std::vector<HWND> kids = w.children;  // a handler may restack or destroy
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (Window* child = find(*it)) visit_painting_order(*child, fn, data);
}
}  // namespace

void for_each_window_painting_order(void (*fn)(Window&, void*), void* data) {
    std::vector<HWND> tops = desktop_window().children;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (Window* w = find(*it)) visit_painting_order(*w, fn, data);
}

namespace {
HWND hit_in_children(const Window& parent, gdi::Point p, bool skip_disabled) {
    for (HWND h : parent.children) {
        const Window* w = find(h);
        if (!w || !(w->style & WS_VISIBLE)) continue;
        if (!window_rect_on_screen(*w).contains(p.x, p.y)) continue;
        if (skip_disabled && (w->style & WS_DISABLED)) return is_top_level(*w) ? w->handle : 0;
        if (client_rect_on_screen(*w).contains(p.x, p.y)) {
            HWND deeper = hit_in_children(*w, p, skip_disabled);
            if (deeper) return deeper;
        }
        return w->handle;
    }
    return 0;
}
}  // namespace

HWND hit_test(gdi::Point screen, bool skip_disabled) {
    return hit_in_children(desktop_window(), screen, skip_disabled);
}

namespace {
HWND main_handle = 0;
}

// The first overlapped window created is the one the screen shows.
HWND main_window() {
    Window* w = find(main_handle);
    return w && !w->dying ? main_handle : 0;
}

void offer_main_window(HWND window) {
    if (main_window()) return;
    Window* w = find(window);
    if (w && is_top_level(*w) && !(w->style & (WS_POPUP | WS_CHILD))) main_handle = window;
}

Rect main_client_on_screen() {
    Window* w = find(main_window());
    if (!w) return {0, kCaptionHeight, kClientWidth, kCaptionHeight + kClientHeight};
    return client_rect_on_screen(*w);
}

}  // namespace wm
