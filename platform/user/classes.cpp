// Window classes: registration, look-up and the class words and longs.
#include <cstring>

#include "gdi/gdi.h"
#include "kernel/kernel.h"
#include "user/wm.h"

namespace wm {
namespace {

// Stores window classes in one list, in order of registration, and gives indexed access to the
// words and longs of classes and windows. RegisterClass adds a shared WindowClass, find_class
// looks it up by name or atom, and a window reaches its own through cls. In the accessors, known
// indexes map to fields, while other indexes are taken as byte offsets into the extra storage,
// where read_extra and write_extra check the bounds. The setters return the value that was there
// before.
std::vector<std::shared_ptr<WindowClass>>& registry() {
    static std::vector<std::shared_ptr<WindowClass>> classes;
    return classes;
}

ATOM next_atom = 0xC000;

// An atom passed in place of a name becomes "#" and its decimal number, so atom 5 is stored as
// "#5".
std::string class_key(LPCSTR name) {
    if (IS_INTRESOURCE(name)) return "#" + std::to_string((unsigned)(uintptr_t)name);
    return name;
}

// An atom is compared with the class's atom; a string is compared without regard to case.
bool same_name(const WindowClass& c, LPCSTR name) {
    if (IS_INTRESOURCE(name)) return c.atom == (ATOM)(uintptr_t)name;
    return lstrcmpi(c.name.c_str(), name) == 0;
}

template <class T>
T read_extra(const std::vector<uint8_t>& bytes, int offset) {
    T value{};
    // The whole value must fit. With 4 extra bytes a WORD at offset 2 is read, as 2 + 2 = 4, but
    // at offset 3 the result stays zero. Negative offsets give zero too.
    if (offset >= 0 && offset + (int)sizeof(T) <= (int)bytes.size()) std::memcpy(&value, &bytes[offset], sizeof(T));
    return value;
}

// Returns the previous value. An offset out of range writes nothing and returns zero.
template <class T>
T write_extra(std::vector<uint8_t>& bytes, int offset, T value) {
    T old = read_extra<T>(bytes, offset);
    if (offset >= 0 && offset + (int)sizeof(T) <= (int)bytes.size()) std::memcpy(&bytes[offset], &value, sizeof(T));
    return old;
}

}  // namespace

// Prefers the class registered by this very instance. Failing that, it settles for a class of the
// same name from another instance, and returns null if there is none.
std::shared_ptr<WindowClass> find_class(LPCSTR name, HINSTANCE instance) {
    if (!name) return nullptr;
    std::shared_ptr<WindowClass> any;
    for (auto& c : registry()) {
        if (!same_name(*c, name)) continue;
        if (c->info.hInstance == instance) return c;
        // Overwritten on each match, so the latest registration wins among other instances.
        any = c;
    }
    return any;
}

}  // namespace wm

using namespace wm;

ATOM RegisterClass(const WNDCLASS* wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) return 0;
    // The counts become vector sizes, where a negative number would turn into a huge one.
    if (wc->cbClsExtra < 0 || wc->cbWndExtra < 0 || wc->cbClsExtra > 4096 || wc->cbWndExtra > 4096) return 0;
    auto existing = find_class(wc->lpszClassName, wc->hInstance);
    // find_class may have fallen back to another instance's class, so the instance is compared
    // again. The same name may exist once per instance.
    if (existing && existing->info.hInstance == wc->hInstance) return 0;
    auto c = std::make_shared<WindowClass>();
    c->name = class_key(wc->lpszClassName);
    c->info = *wc;
    if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) c->menu_name = wc->lpszMenuName;
    // Both pointers belong to the caller and may not outlive this call. The text lives on in name
    // and menu_name.
    c->info.lpszMenuName = nullptr;
    c->info.lpszClassName = nullptr;
    c->extra.assign(wc->cbClsExtra, 0);
    c->atom = next_atom++;
    registry().push_back(c);
    return c->atom;
}

BOOL UnregisterClass(LPCSTR class_name, HINSTANCE instance) {
    auto& list = registry();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (!same_name(**it, class_name) || (*it)->info.hInstance != instance) continue;
        // Windows still use this class, so it stays registered.
        if ((*it)->live_windows > 0) return FALSE;
        list.erase(it);
        return TRUE;
    }
    return FALSE;
}

BOOL GetClassInfo(HINSTANCE instance, LPCSTR class_name, WNDCLASS* wc) {
    auto c = find_class(class_name, instance);
    if (!c || !wc) return FALSE;
    *wc = c->info;
    // The caller gets its own name pointer back. The menu name points into the class's string, so
    // it must not be used after the class is gone.
    wc->lpszClassName = class_name;
    wc->lpszMenuName = c->menu_name.empty() ? nullptr : c->menu_name.c_str();
    return TRUE;
}

int GetClassName(HWND window, LPSTR buffer, int size) {
    Window* w = find(window);
    if (!w || !w->cls || !buffer || size <= 0) return 0;
    // lstrcpyn cuts the name to size - 1 characters and ends it with a zero, so the length
    // returned is that of the copied part.
    lstrcpyn(buffer, w->cls->name.c_str(), size);
    return lstrlen(buffer);
}

WORD GetClassWord(HWND window, int index) {
    Window* w = find(window);
    if (!w || !w->cls) return 0;
    const WNDCLASS& i = w->cls->info;
    switch (index) {
    case GCW_HBRBACKGROUND: return i.hbrBackground;
    case GCW_HCURSOR: return i.hCursor;
    case GCW_HICON: return i.hIcon;
    case GCW_HMODULE: return i.hInstance;
    case GCW_CBWNDEXTRA: return (WORD)i.cbWndExtra;
    case GCW_CBCLSEXTRA: return (WORD)i.cbClsExtra;
    case GCW_STYLE: return i.style;
    case GCW_ATOM: return w->cls->atom;
    default: return read_extra<WORD>(w->cls->extra, index);
    }
}

WORD SetClassWord(HWND window, int index, WORD value) {
    Window* w = find(window);
    if (!w || !w->cls) return 0;
    WNDCLASS& i = w->cls->info;
    // Read before the switch below overwrites it.
    WORD old = GetClassWord(window, index);
    switch (index) {
    case GCW_HBRBACKGROUND: i.hbrBackground = value; break;
    case GCW_HCURSOR: i.hCursor = value; break;
    case GCW_HICON: i.hIcon = value; break;
    case GCW_STYLE: i.style = value; break;
    // Indexes without a case above end here too, and write_extra ignores them if they are
    // negative.
    default: write_extra<WORD>(w->cls->extra, index, value);
    }
    return old;
}

LONG GetClassLong(HWND window, int index) {
    Window* w = find(window);
    if (!w || !w->cls) return 0;
    if (index == GCL_WNDPROC) return platform_pointer_to_lparam((const void*)w->cls->info.lpfnWndProc);
    if (index == GCL_MENUNAME) return platform_pointer_to_lparam(w->cls->menu_name.c_str());
    return read_extra<LONG>(w->cls->extra, index);
}

LONG SetClassLong(HWND window, int index, LONG value) {
    Window* w = find(window);
    if (!w || !w->cls) return 0;
    if (index == GCL_WNDPROC) {
        LONG old = GetClassLong(window, index);
        // A value that converts to a null pointer leaves the present procedure in place.
        if (void* p = platform_lparam_to_pointer(value)) w->cls->info.lpfnWndProc = (WNDPROC)p;
        return old;
    }
    return write_extra<LONG>(w->cls->extra, index, value);
}

// ---- Window words and longs ----------------------------------------------------

WORD GetWindowWord(HWND window, int index) {
    Window* w = find(window);
    if (!w) return 0;
    switch (index) {
    case GWW_ID: return w->id;
    case GWW_HINSTANCE: return w->instance;
    // One index serves two links: the owner for a top-level window, the parent for the others.
    case GWW_HWNDPARENT: return is_top_level(*w) ? w->owner : w->parent;
    default: return read_extra<WORD>(w->extra, index);
    }
}

WORD SetWindowWord(HWND window, int index, WORD value) {
    Window* w = find(window);
    if (!w) return 0;
    WORD old = GetWindowWord(window, index);
    switch (index) {
    case GWW_ID: w->id = value; break;
    case GWW_HINSTANCE: w->instance = value; break;
    case GWW_HWNDPARENT:
        // A child's parent is left as it is, though the old value is still returned.
        if (is_top_level(*w)) w->owner = value;
        break;
    default: write_extra<WORD>(w->extra, index, value);
    }
    return old;
}

LONG GetWindowLong(HWND window, int index) {
    Window* w = find(window);
    if (!w) return 0;
    switch (index) {
    case GWL_STYLE: return (LONG)w->style;
    case GWL_EXSTYLE: return (LONG)w->ex_style;
    case GWL_WNDPROC: return platform_pointer_to_lparam((const void*)w->proc);
    default: return read_extra<LONG>(w->extra, index);
    }
}

LONG SetWindowLong(HWND window, int index, LONG value) {
    Window* w = find(window);
    if (!w) return 0;
    LONG old = GetWindowLong(window, index);
    switch (index) {
    // The style is just stored; nothing is redrawn or moved here.
    case GWL_STYLE: w->style = (DWORD)value; break;
    case GWL_EXSTYLE: w->ex_style = (DWORD)value; break;
    case GWL_WNDPROC:
        if (void* p = platform_lparam_to_pointer(value)) w->proc = (WNDPROC)p;
        break;
    default: write_extra<LONG>(w->extra, index, value);
    }
    return old;
}

HINSTANCE GetWindowInstance(HWND window) { return GetWindowWord(window, GWW_HINSTANCE); }
