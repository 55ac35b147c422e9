// The program's entry point and the globals of the shell.
#include "shell/main.h"

#include "memory/mem.h"

HINSTANCE hInst = 0;
HWND bkgdWnd = 0;
HWND chooserWnd = 0;
HWND midChooserWnd = 0;
HWND designWnd = 0;
HWND creditWnd = 0;
HWND designPrevParWnd = 0;
HWND introWnd = 0;

HINSTANCE p2Instance = 0;
HINSTANCE p1Instance = 0;
HINSTANCE kv3Instance = 0;
HINSTANCE kv4Instance = 0;
HINSTANCE kv5Instance = 0;

int kvDrive = 0;
char kvDir[256] = "";
char defaultSaveName[256] = "";
char korvelName[256] = "";

int16_t x = 0;
int16_t y = 0;
int16_t wMaxHeightMainWnd = 0;
RECT appWndRect = {0, 0, 0, 0};
int16_t screen_bits = 0;

HGLOBAL credit_bkg = 0;
HGLOBAL circle_dib = 0;
HGLOBAL test_dib = 0;

BOOL mossel_kv_running = FALSE;
BOOL productLaunching = FALSE;
BOOL shutdown_korvel = FALSE;
int16_t kvClosing = 0;
BOOL dontAllowClicks = FALSE;
BOOL noStickerClicks = FALSE;

const char cheatString[] = "brelt";
int16_t cheatInc = 0;
const char versionString[] = "Version 1.012 Sep15 1996";
const char versionTitleBarString[] = "You are running:";

int WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) {
    hInst = hInstance;
    if (!init_div_mem_basher()) return 1;
    lstrcpy(defaultSaveName, "velk");
    shutdown_div_mem_basher();
    return 0;
}
