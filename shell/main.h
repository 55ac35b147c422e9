// The program's entry point, its main window and the globals of the shell (the
// process-wide ones every screen reads are in base/globals.h).
#pragma once

#include <cstdint>

#include "base/globals.h"
#include "windows.h"

extern int16_t x;
extern int16_t y;
extern int16_t wMaxHeightMainWnd;
extern RECT appWndRect;

extern HGLOBAL credit_bkg;
extern HGLOBAL circle_dib;

extern const char cheatString[];
extern int16_t cheatInc;
extern const char versionString[];
extern const char versionTitleBarString[];

// Timers of the main window and of the credits window.
#define KV_TIMER_REPAINT_CHOOSER 0x8080
#define KV_TIMER_SHOW_WORKAREA 0x8090
#define KV_TIMER_CREDITS 0
#define KV_CREDITS_MS 15000

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, int nCmdShow);

// Registers every window class of the program; the atom of the last one, 0 on failure.
ATOM MenuInit(HINSTANCE hInstance);
// Reads the settings file: album file names (tested for existence) and DISPLAY_BOX.
BOOL load_ini();

LRESULT BackWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CreditWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Releases every screen's resources, the libraries, the palettes and the memory table.
void KorvelFreeObjects();

// The message loop; returns the program's status: 0 after the credits, else the quit code.
int kvMessageLoop();
// TRUE when a left-button message must be swallowed before dispatch (busy or closing,
// addressed to a window other than the main and credits windows).
BOOL kvSwallowClick(const MSG* msg);
// One character typed with Alt held: advances the hidden sequence; TRUE when the
// sequence is complete (the version box has been shown).
BOOL kvHiddenKey(char c);

// The intro library named by the settings file (must exist).
extern char introDllName[256];

// Ends the launch: the main window stops erasing its background, the chooser shows.
void startApp();
// What the loop does when no message waits: a frame of the intro while it plays, else
// wait for the next message.
void kvIdle();
// The close sequence of the main window (WM_CLOSE, WM_QUERYENDSESSION, WM_QUIT).
LRESULT kvCloseSequence(HWND hwnd);
// The end of the program after the credits: releases the project and everything
// KorvelFreeObjects releases, once; the loop ends after the current message.
void kvEndProgram();
// After the loop (or a failed start-up): kvEndProgram, then the main window and the
// window classes go, so that the program leaves nothing behind.
void kvCloseDown();
