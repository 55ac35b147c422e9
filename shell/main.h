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

extern int kvDrive;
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

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, int nCmdShow);
