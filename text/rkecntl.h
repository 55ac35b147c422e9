// The edit control: the child window in which a child types one text. It shows one
// edit state with a caret, marks a range with the mouse or with Shift and the arrows,
// scrolls when the text is larger than the window, redraws only the lines a change
// touched into the state's cached bitmap, and reports to its server window (the
// design screen) with posted WM_COMMAND notifications. Only one control is active at
// a time, so its bookkeeping is module-wide.
#pragma once

#include <cstdint>

#include "resources/loaddll.h"
#include "text/rkeinfo.h"
#include "windows.h"

#define RKEDIT_CLASS "RkEditClass"

// Commands (WM_COMMAND wParam; lParam as noted).
#define EDITCMD_DRAW_DIRTY 1135
#define EDITCMD_SET_STYLE 1136        // MSG_SET_BLOCK*
#define EDITCMD_GET_STYLE 1137        // EDITBLOCK* (out)
#define EDITCMD_SET_RECT 1138         // RECT*
#define EDITCMD_ALIGN_LEFT 1139
#define EDITCMD_ALIGN_CENTER 1140
#define EDITCMD_ALIGN_RIGHT 1141
#define EDITCMD_GET_INFO 1142         // HGLOBAL* (out)
#define EDITCMD_COPY_INFO 1143        // HGLOBAL* (out)
#define EDITCMD_SET_INFO 1145         // the state's handle
#define EDITCMD_NEW_INFO 1146         // HGLOBAL* (out)
#define EDITCMD_SET_RECT_INCHES 1147  // tagDOUBLERECT*
#define EDITCMD_FREE_INFO 1148
#define EDITCMD_SET_SERVER 1149       // the server window
#define EDITCMD_DEACTIVATE 1150
#define EDITCMD_DETACH 1151
#define EDITCMD_SET_EMPTY_STYLE 1152  // EDITBLOCK*
#define EDITCMD_RESIZE 1153

// Notifications posted to the server (WM_COMMAND wParam).
#define EDITNOTIFY_CHANGED 1124     // lines were redrawn
#define EDITNOTIFY_STYLE 1125       // lParam: the EDITBLOCK of the style at the caret
#define EDITNOTIFY_MARK_BEGIN 1129  // a marking starts or grows
#define EDITNOTIFY_MARK_END 1130    // a marking ends
// A letter pressed with Ctrl (and no Alt), which types nothing: the server's to use.
// lParam: the virtual key (low word), Shift held (high word non-zero).
#define EDITNOTIFY_CONTROL_KEY 1132

// The window property holding the attached state.
extern const char szRkEditDataProp[];
// The style the next typed character gets (read by the text tab).
extern EDITBLOCK curEditBlock;
// Set by the text tab when it sends a new size.
extern BOOL bIsNewSizeBaby;

// Registers "RkEditClass"; the registration's result.
BOOL rkeInitEditClass(HINSTANCE hInstance);
LRESULT RkEditWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// The state attached to a control, 0 when none.
HGLOBAL rkeGetEditInfo(HWND hWnd);

// ---- Drawing in the control ------------------------------------------------------
// Redraws the dirty lines into the cached bitmap (made when missing), renews the
// marking and copies the view (rView, null = rEdit) to (0, 0) of hdc; 1 when a line
// was drawn.
int16_t DrawDirtyLines(HDC hdc, LPEDITINFO lpInfo, const RECT* rView);
// The view of the cached bitmap (every fitting line drawn when it is new) laid
// transparently at rEdit's top-left of hdc; 1.
int16_t rkeDrawBuf(HDC hdc, LPEDITINFO lpInfo, const RECT* rView);

// ---- Caret ---------------------------------------------------------------------------
// Moves the caret left (0), up (1), right (2) or down (3); 0 when it cannot move.
int16_t MoveCaretDir(HDC hdc, LPEDITINFO lpInfo, int16_t fDir);
// Puts the caret at the character boundary for the point (CurPos.x, CurPos.y).
int16_t MoveCaretTo_xy(HDC hdc, LPEDITINFO lpInfo);

// ---- Marking ---------------------------------------------------------------------------
// Marks the range between two points (text coordinates), inverting what changed in
// the cached bitmap, and copies the view to hdc; 1 when something is marked.
int16_t InvertBlock(HDC hdc, LPEDITINFO lpInfo, POINT ptBeg, POINT ptEnd, const RECT* rView);
// The same for the range between start_pos and the caret.
int16_t InvertShiftBlock(HDC hdc, LPEDITINFO lpInfo, EDITPOS start_pos, const RECT* rView);
// The region a marked range covers (text coordinates), 0 when it covers nothing.
HRGN GetMarkedRegion(HDC hdc, const EDITBLOCK* edblkMarked, LPEDITINFO lpInfo);
