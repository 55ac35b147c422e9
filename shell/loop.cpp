// The message loop: dispatch, swallow clicks while busy or closing, idle work, and the
// files a later copy handed over.
#include "resources/loaddll.h"
#include "shell/handover.h"
#include "shell/instance.h"
#include "shell/intro.h"
#include "shell/main.h"

BOOL kvSwallowClick(const MSG* msg) {
    if (!shutdown_korvel && !dontAllowClicks && !noStickerClicks) return FALSE;
    if (msg->message != WM_LBUTTONDOWN && msg->message != WM_LBUTTONUP && msg->message != WM_LBUTTONDBLCLK)
        return FALSE;
    return msg->hwnd != creditWnd && msg->hwnd != bkgdWnd;
}

void kvIdle() {
    // The intro plays its frames between messages; otherwise sleep until the next one.
    if (intro_playing())
        idle();
    else
        WaitMessage();
}

int kvMessageLoop() {
    MSG msg{};
    // The program's status: 0 when it ends through the credits (or gives up on a missing
    // file), the quit message's code when one ends the loop.
    int status = 0;
    while (mossel_kv_running) {
        if (!PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE)) {
            kvIdle();
            continue;
        }
        if (!GetMessage(&msg, 0, 0, 0)) {
            status = int(msg.wParam);
            break;
        }
        if (kvSwallowClick(&msg)) msg.message = WM_NULL;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        // Here, between messages of the outer loop, no dialog or print run is open.
        if (kvInstanceFileWaiting()) kvOpenHandedOverFile();
    }
    play_wave_resource(0, nullptr);
    ReleaseCapture();
    kvCloseDown();
    return status;
}
