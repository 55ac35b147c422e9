// The bitmap routines that go through the window manager: the wait cursor and the
// copy of a window's client area.
#include "imaging/bitmap.h"

void WaitCursor(BOOL bOn) { SetCursor(LoadCursor(0, bOn ? IDC_WAIT : IDC_ARROW)); }

HBITMAP GetWndClientRectBitmap(HWND hwnd, HPALETTE hPal) {
    HDC window_dc = GetDC(hwnd);
    if (!window_dc) return 0;
    RECT client;
    GetClientRect(hwnd, &client);
    int width = client.right - client.left;
    int height = client.bottom - client.top;
    HBITMAP copy = width > 0 && height > 0 ? CreateCompatibleBitmap(window_dc, width, height) : 0;
    HDC mem = copy ? CreateCompatibleDC(window_dc) : 0;
    if (mem) {
        HBITMAP old_bitmap = SelectObject(mem, copy);
        HPALETTE old_pal = SelectPalette(mem, hPal, FALSE);
        RealizePalette(mem);
        BitBlt(mem, 0, 0, width, height, window_dc, 0, 0, SRCCOPY);
        SelectPalette(mem, old_pal, FALSE);
        SelectObject(mem, old_bitmap);
        DeleteDC(mem);
    } else if (copy) {
        DeleteObject(copy);
        copy = 0;
    }
    ReleaseDC(hwnd, window_dc);
    return copy;
}
