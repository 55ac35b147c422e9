// The program's entry point, its main window and the globals of the shell.
#pragma once

#include <cstdint>

#include "windows.h"

extern HINSTANCE hInst;
extern HWND bkgdWnd;
extern HWND chooserWnd;
extern HWND midChooserWnd;
extern HWND designWnd;
extern HWND creditWnd;
extern HWND designPrevParWnd;
extern HWND introWnd;

// The five product resource libraries.
extern HINSTANCE p2Instance;
extern HINSTANCE p1Instance;
extern HINSTANCE kv3Instance;
extern HINSTANCE kv4Instance;
extern HINSTANCE kv5Instance;

extern int kvDrive;  // drive letter of the program file ('C'), 0 when it has none
extern char kvDir[256];
extern char defaultSaveName[256];
extern char korvelName[256];

extern int16_t x;
extern int16_t y;
extern int16_t wMaxHeightMainWnd;
extern RECT appWndRect;
extern int16_t screen_bits;

extern HGLOBAL credit_bkg;
extern HGLOBAL circle_dib;
extern HGLOBAL test_dib;

extern BOOL mossel_kv_running;
extern BOOL productLaunching;
extern BOOL shutdown_korvel;
extern int16_t kvClosing;
extern BOOL dontAllowClicks;
extern BOOL noStickerClicks;

extern const char cheatString[];
extern int16_t cheatInc;
extern const char versionString[];
extern const char versionTitleBarString[];

// "DISPLAY_BOX" of the settings file: non-zero outlines every painted page rectangle.
extern int16_t showPageRects;

// Main window size: 640 wide, caption + 460 high.
#define KV_MAIN_WIDTH 640
#define KV_CLIENT_HEIGHT 460

// Messages and commands between the windows of the program.
#define KV_MSG_END_INTRO 1124       // to the intro window: end the movie
#define KV_MSG_RAISE 1125           // to the main window, with KV_RAISE_WPARAM
#define KV_RAISE_WPARAM 30
#define KV_CMD_FOCUS_CHECK 1126     // posted to the design window (WM_COMMAND)
#define KV_CMD_CLOSE_PREVIEW 1228   // to the main window (WM_COMMAND)

// Timers of the main window and of the credits window.
#define KV_TIMER_REPAINT_CHOOSER 0x8080
#define KV_TIMER_SHOW_WORKAREA 0x8090
#define KV_TIMER_CREDITS 0
#define KV_CREDITS_MS 15000

// Size of the settings buffers.
#define KV_INI_BUFFER 256

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, int nCmdShow);

// Registers every window class of the program; the atom of the last one, 0 on failure.
ATOM MenuInit(HINSTANCE hInstance);
// Reads the settings file: album file names (tested for existence) and DISPLAY_BOX.
BOOL load_ini();
// The settings file's full path (program directory, korvelExecName, ".ini").
void kvSettingsFileName(LPSTR path, int size);

LRESULT BackWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CreditWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Releases every screen's resources, the libraries, the palettes and the memory table.
void KorvelFreeObjects();

// The message loop; returns the wParam of the last message.
int kvMessageLoop();
// TRUE when a left-button message must be swallowed before dispatch (busy or closing,
// addressed to a window other than the main and credits windows).
BOOL kvSwallowClick(const MSG* msg);
// One character typed with Alt held: advances the hidden sequence; TRUE when the
// sequence is complete (the version box has been shown).
BOOL kvHiddenKey(char c);

// The intro library named by the settings file (must exist).
extern char introDllName[256];

// Removes one waiting mouse message, so that a click that started a screen change
// does not reach the screen that comes up.
void discard_one_mouse_message();
// Ends the launch: the main window stops erasing its background, the chooser shows.
void startApp();
// What the loop does when no message waits: requests of a second copy, then wait.
void kvIdle();
// The close sequence of the main window (WM_CLOSE, WM_QUERYENDSESSION, WM_QUIT).
LRESULT kvCloseSequence(HWND hwnd);
// The end of the program after the credits: releases the project and everything
// KorvelFreeObjects releases, once; the loop ends after the current message.
void kvEndProgram();
// After the loop (or a failed start-up): kvEndProgram, then the main window and the
// window classes go, so that the program leaves nothing behind.
void kvCloseDown();
