// The design screen's text boxes: one edit wrapper per text box of the current
// layout, bound to the edit states of the current sub-project's text layers, placed
// for the layout, opened over the page when the child clicks a text in the work area
// (with a growing-rectangle animation) and closed again.
#pragma once

#include <cstdint>

#include "text/rkeinfo.h"
#include "windows.h"

#define MAX_TEXT_BOXES 10
// A sub-project has at most this many text layers with a default style.
#define MAX_DEFAULT_TEXT_STYLES 5
// Height of the wrapper's title strip added to an editing window.
#define TEXT_WINDOW_CAPTION 19

extern HGLOBAL hEditWrap[MAX_TEXT_BOXES];
extern int16_t numTextBoxes;
extern int16_t curEditWnd;
extern BOOL UseBetterScale;
// windowIsOpen (one of the text tab's lists holds the focus) lives with the animated buttons.
extern BOOL doing_text;    // the text tab was in front when editing began
extern EDITBLOCK defaultEditBlocks[MAX_DEFAULT_TEXT_STYLES];
// The largest editing window, relative to the main window (read by the text tab).
extern RECT rEditInput;

// Creates the editing windows of a set-up or loaded project.
void InitEditTextWindows(BOOL bLoadDefaults);
void FreeTextWindows();
// Binds the editing windows to the current sub-project's texts.
void SetTextDataToCurrentSubProject(BOOL bLoadDefaults);
// Places and sizes the editing windows for the current layout.
void SetTextWndsToCurrentLayout();
// Releases the current sub-project's texts (before a project is read over them).
void FreeCurTextData();
// The text boxes let go of the current sub-project's texts, which stay.
void DetachCurTextData();
// The default styles from the current sub-project's texts.
void loadDefaultEditBlocks();
void ShowEditWindow(int16_t nWnd);
// Closes editing (and ends read-only showing).
void hideEditWnd();
// The opening animation: an outline growing from *lprSt to *lprFn in six steps.
void GrowRect(HDC hdc, const RECT* lprSt, const RECT* lprFn);
// DESIGNCMD_EDIT_TEXT: opens text box n (curEditLayer already names its layer).
void editTextWindow(int16_t n);
// Gives the current text box's edit control the input again.
void enableCurrentEditControl();
// The edit control of text box n, 0 when it has none.
HWND textBoxEditControl(int16_t n);
// TRUE when a text record is drawn by its own painter (calendars): the whole work
// area is then repainted for it.
BOOL textIsSpecialDraw(HGLOBAL hInfo);
// Releases the text windows (the project is freed).
void freeTextWnds();
// Registers the edit control's and the wrapper's classes and hooks the wrapper's
// close button; FALSE when a registration fails.
BOOL register_text_box_classes(HINSTANCE hInstance);
