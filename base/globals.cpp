// The process-wide handles, the program folder and the screens' shared flags.
#include "base/globals.h"

#include <cstdio>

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
char korvelName[256] = "";
char korvelExecName[256] = "";
char defaultSaveName[256] = "";

int16_t screen_bits = 0;
int16_t nHppe = 0, nVppe = 0;
BOOL RkisWin95 = FALSE;
int16_t printerPPIPortraitWid = 300, printerPPIPortraitHi = 300;
int16_t printerPPILandscapeWid = 300, printerPPILandscapeHi = 300;

BOOL mossel_kv_running = FALSE;
BOOL productLaunching = FALSE;
BOOL shutdown_korvel = FALSE;
int16_t kvClosing = 0;
BOOL dontAllowClicks = FALSE;
BOOL noStickerClicks = FALSE;
BOOL masterProjectModified = FALSE;
BOOL bEditWnd = FALSE, bEditIsReadOnly = FALSE;
int16_t showPageRects = 0;

HGLOBAL test_dib = 0;

void (*kvStartProject)(int16_t proj_type, BOOL bLoadDefaults) = nullptr;

void kvProgramDrive(char* drive, int size) {
    if (kvDrive)
        std::snprintf(drive, size, "%c:", char(kvDrive));
    else
        drive[0] = '\0';
}

void kvSettingsFileName(LPSTR path, int size) {
    char drive[4], full[KV_INI_BUFFER];
    kvProgramDrive(drive, sizeof drive);
    platform_makepath(full, drive, kvDir, korvelExecName, "ini");
    lstrcpyn(path, full, size);
}

void discard_one_mouse_message() {
    MSG msg;
    PeekMessage(&msg, 0, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE);
}
void (*kvSaveProject)(int16_t proj_type) = nullptr;
void (*kvLoadProject)(int16_t proj_type) = nullptr;
BOOL (*kvAskSaveProject)(int16_t proj_type) = nullptr;
void (*kvLoadDefaultBackgrounds)(int16_t proj_type) = nullptr;
void (*kvNoteChange)() = nullptr;
void (*kvNoteTextEditing)(int16_t what) = nullptr;
BOOL (*kvStepHistory)(int16_t direction) = nullptr;
