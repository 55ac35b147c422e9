// The clipboard, within the program: one global block per format.
#include <map>

#include "kernel/kernel.h"
#include "user/user.h"

namespace {

// Keeps one handle per format in a map that survives closing, so data set in one open session can
// be read in the next. Emptying, setting and getting need the clipboard to be open; asking whether
// a format is available does not. The clipboard frees its global blocks when emptied or replaced,
// but never bitmaps.
struct Clipboard {
    HWND opened_by = 0;
    bool open = false;
    std::map<UINT, HANDLE> data;
};

Clipboard& board() {
    static Clipboard clipboard;
    return clipboard;
}

void free_all() {
    for (auto& [format, handle] : board().data)
        if (format != CF_BITMAP) GlobalFree(handle);
    board().data.clear();
}

}  // namespace

BOOL OpenClipboard(HWND window) {
    if (board().open) return FALSE;
    board().open = true;
    board().opened_by = window;
    return TRUE;
}

BOOL CloseClipboard() {
    if (!board().open) return FALSE;
    board().open = false;
    return TRUE;
}

BOOL EmptyClipboard() {
    if (!board().open) return FALSE;
    free_all();
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    if (!board().open || !data) return 0;
    auto& slot = board().data[format];
    // Setting the same handle again must not free it, or the slot would keep a dead block.
    if (slot && slot != data && format != CF_BITMAP) GlobalFree(slot);
    slot = data;
    return data;
}

HANDLE GetClipboardData(UINT format) {
    if (!board().open) return 0;
    auto it = board().data.find(format);
    return it == board().data.end() ? 0 : it->second;
}

BOOL IsClipboardFormatAvailable(UINT format) { return board().data.count(format) != 0; }
