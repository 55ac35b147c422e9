// What every screen needs: the process-wide handles (the program's module, its
// windows, the five product libraries), the program folder, the display's depth and
// resolution, and the flags the screens share. The shell sets them at start-up;
// every folder of the program may read them.
#pragma once

#include <cstdint>

#include "windows.h"

extern HINSTANCE hInst;
// The main window and the program's screens (0 until the shell creates them).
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

// The program folder: drive letter of the program file ('C'), 0 when it has none,
// and its directory.
extern int kvDrive;
extern char kvDir[256];
// The product name (string 20), the settings file's base name (string 60), the
// name a new project is saved under by default.
extern char korvelName[256];
extern char korvelExecName[256];
extern char defaultSaveName[256];

// The display: bits per pixel times planes, pixels per inch across and down.
extern int16_t screen_bits;
extern int16_t nHppe, nVppe;
// The printer: pixels per inch across and down the portrait page and the landscape
// page (the portrait values swapped). The printer set-up stores them; until then (and
// with no printer) every value is 300. Pattern tiles are sized in them, so the pickers,
// the renderer and the printing all read them.
extern int16_t printerPPIPortraitWid, printerPPIPortraitHi;
extern int16_t printerPPILandscapeWid, printerPPILandscapeHi;
// TRUE on Windows 95 (the minor version number 95); never on this platform.
extern BOOL RkisWin95;

// Shared flags of the screens.
extern BOOL mossel_kv_running;   // FALSE once the program must end (a missing album given up)
extern BOOL productLaunching;    // TRUE until the chooser first shows
extern BOOL shutdown_korvel;     // the close sequence runs: buttons and scrollers ignore clicks
extern int16_t kvClosing;        // close requests seen (the second ends the credits at once)
extern BOOL dontAllowClicks;     // a screen change runs: buttons and scrollers ignore clicks
extern BOOL noStickerClicks;     // the fax's work area ignores clicks until its next paint
extern BOOL masterProjectModified;  // the project has changes that are not saved
// A text box is open for editing (its edit control takes keys); the text chosen is
// only shown (read-only).
extern BOOL bEditWnd, bEditIsReadOnly;
// "DISPLAY_BOX" of the settings file: non-zero outlines every painted page rectangle.
extern int16_t showPageRects;

// The sticker circle's transparent 32 x 32 section (the work area's test picture).
extern HGLOBAL test_dib;

// Main window size: 640 wide, caption + 460 high.
#define KV_MAIN_WIDTH 640
#define KV_CLIENT_HEIGHT 460

// Messages and commands between the windows of the program.
#define KV_MSG_END_INTRO 1124       // to the intro window: end the movie
#define KV_MSG_RAISE 1125           // to the main window, with KV_RAISE_WPARAM
#define KV_RAISE_WPARAM 30
#define KV_CMD_FOCUS_CHECK 1126     // posted to the design window (WM_COMMAND)
#define KV_CMD_CLOSE_PREVIEW 1228   // to the main window (WM_COMMAND)

// Size of the settings buffers.
#define KV_INI_BUFFER 256

// "C:" for the program's drive letter, "" when it has none.
void kvProgramDrive(char* drive, int size);
// The settings file's full path (program directory, korvelExecName, ".ini").
void kvSettingsFileName(LPSTR path, int size);

// Removes one waiting mouse message, so that a click that started a screen change
// does not reach the screen that comes up.
void discard_one_mouse_message();

// Starting a project is project set-up's (above the screens that offer it: the
// chooser's buttons, the design screen's "new"). The shell points this at
// initProject at start-up; a screen calls it when set, and does nothing otherwise.
extern void (*kvStartProject)(int16_t proj_type, BOOL bLoadDefaults);

// Saving and loading project files are the project files' (above the design screen):
// the design screen's save and open buttons call these when set and do nothing
// otherwise. kvAskSaveProject asks whether to save a modified project and returns
// FALSE when the user cancels (unset: the question is not asked and the screen goes on).
extern void (*kvSaveProject)(int16_t proj_type);
extern void (*kvLoadProject)(int16_t proj_type);
extern BOOL (*kvAskSaveProject)(int16_t proj_type);
// The fixed backgrounds of a type (project set-up's), renewed by the design screen's
// "new"; unset: nothing is renewed.
extern void (*kvLoadDefaultBackgrounds)(int16_t proj_type);

// The design screen's history of changes is the project files' (above the design
// screen): the design screen reports to it through these, set at start-up, and does
// nothing while they are unset. kvNoteChange: the child is about to change the project
// (as it is now, it becomes one step back). kvNoteTextEditing: a text box's editing
// opened or closed, so that what is typed between the opening and the closing is one
// step. kvStepHistory: one step back (-1) or forward (+1); FALSE when there is none.
#define KV_TEXT_OPENED 1
#define KV_TEXT_CLOSED 2
extern void (*kvNoteChange)();
extern void (*kvNoteTextEditing)(int16_t what);
extern BOOL (*kvStepHistory)(int16_t direction);
