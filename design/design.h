// The design screen: its background and title, the main button that returns to the
// chooser, the card visibility of each project type and the release of the project.
#pragma once

#include <cstdint>

#include "resources/loaddll.h"
#include "windows.h"

// Colours of the title: shadow and face.
#define DESIGN_TITLE_SHADOW_RGB RGB(0, 74, 123)
#define DESIGN_TITLE_FACE_RGB RGB(255, 156, 0)
#define DESIGN_CAPTION_RGB RGB(255, 156, 0)
#define DESIGN_TITLE_MAX_WIDTH 340
#define DESIGN_TITLE_MAX_HEIGHT 39
#define DESIGN_TITLE_MIN_HEIGHT 7
#define DESIGN_TITLE_FACE "Omber Heroic"

extern HGLOBAL design_bkg;
// The work area's records: the sub-project description's text style and rectangle,
// and the photo colour with its nearest palette index.
extern tagTEXTINFOREAD designSubDescFontInfo;
extern RECT rPaintDesc;
extern COLORREF rkDibTrans;
extern uint8_t rkDibTransInd;
extern HWND designMainButt;
// Cards shown for the current project type (setViewableCards).
extern BOOL borderCardVisible, patternCardVisible, textCardVisible, photoCardVisible, imagesCardVisible;

LRESULT DesignWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Loads the background and creates the screen's buttons; 1 or 0.
int16_t loadDesignInfo();
int16_t CreateDesignButtons(HINSTANCE hinst);
void paintDesign(HDC hdc);
void draw_design_title(HDC hdc);
// Which cards the type shows.
void setViewableCards(int16_t project_type);
// Action of the main button: back to the chooser (after the save question).
int16_t do_design_main(int16_t state);
// Releases the layer records of the master project and sets its type.
void freeMasterProject(int16_t proj_type);
// Releases the screen's background and buttons at exit.
void freeDesign();
// The title's font height for a text: the largest from 39 down to 7 at which it is
// narrower than 340 pixels (7 when none is).
int16_t design_title_height(HDC hdc, LPCSTR text);
