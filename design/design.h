// The design screen: its background and title, the command and sub-project buttons,
// the overlapping tabs with the card of the front one, the layouts and sub-projects of
// the project, and the release of the project.
#pragma once

#include <cstdint>

#include "resources/loaddll.h"
#include "text/editwrap.h"
#include "text/rkecntl.h"
#include "text/rkeinfo.h"
#include "windows.h"

// Colours of the title: shadow and face.
#define DESIGN_TITLE_SHADOW_RGB RGB(0, 74, 123)
#define DESIGN_TITLE_FACE_RGB RGB(255, 156, 0)
#define DESIGN_CAPTION_RGB RGB(255, 156, 0)
#define DESIGN_TITLE_MAX_WIDTH 340
#define DESIGN_TITLE_MAX_HEIGHT 39
#define DESIGN_TITLE_MIN_HEIGHT 7
#define DESIGN_TITLE_FACE "Omber Heroic"

// Commands of the design window (WM_COMMAND identifiers).
#define DESIGNCMD_CLOSE_PREVIEW 1228
#define DESIGNCMD_FOCUS_CHECK 1126
#define DESIGNCMD_FOCUS_EDIT 1131
// The style block an EDITNOTIFY_STYLE carries.
#define EDIT_STYLE_SIZE 70

extern HGLOBAL design_bkg;
// The work area's records: the sub-project description's text style and rectangle,
// and the photo colour with its nearest palette index.
extern tagTEXTINFOREAD designSubDescFontInfo;
extern RECT rPaintDesc;
extern COLORREF rkDibTrans;
extern uint8_t rkDibTransInd;

// Command and sub-project buttons (the three sub-project buttons and the layout button
// are declared with the animated buttons, which compare against them).
extern HWND designNewButt, designSaveButt, designLoadButt, designMainButt, designPreviewButt, designPrintButt;
// Never created; they stay 0.
extern HWND designQuitButt, designPhotoTabButt;
// Tab buttons.
extern HWND designBorderTabButt, designBWBorderTabButt, designStickerImageTabButt, designImagesTabButt,
    designPatternTabButt, designStickerPatternTabButt, designTextTabButt;
// The tab strip: its origin on the screen and the leftmost tab slot.
extern POINT tabBkgPt;
extern RECT tabButtonRect;
// Cards shown for the current project type (setViewableCards).
extern BOOL borderCardVisible, patternCardVisible, textCardVisible, photoCardVisible, imagesCardVisible;
// Never shown.
extern HWND designPhotoCardWnd;
// The banner's torn edges beside the work area (loaded for banners only).
extern HGLOBAL hdibBannerEdge, hdibBannerEdgeV;
// The text style of the text being edited (EDITNOTIFY_STYLE's block).
extern EDITBLOCK curEditInfo;

LRESULT DesignWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Registers every window class of the design screen (cards, cells, work area, text
// card); FALSE when one fails.
BOOL register_design_classes(HINSTANCE hInstance);
// Their names, for the release at the end.
#define DESIGN_CLASS_COUNT 8
extern const LPCSTR kDesignClassNames[DESIGN_CLASS_COUNT];

// Loads the background, creates the buttons and child windows, reads the work area's
// records; 1 or 0.
int16_t loadDesignInfo();
int16_t CreateDesignButtons(HINSTANCE hinst);
int16_t CreateDesignWindows();
void paintDesign(HDC hdc);
void draw_design_title(HDC hdc);
void paintBannerEdge(HDC hdc);
// The title's font height for a text: the largest from 39 down to 7 at which it is
// narrower than 340 pixels (7 when none is).
int16_t design_title_height(HDC hdc, LPCSTR text);

// Tabs and cards.
void setViewableCards(int16_t project_type);
void ShowDesignWindows(BOOL initToggle);
void ResetTabs(HWND hwnd, BOOL playWave);
void SetTabButtonOrder();

// Button actions.
int16_t do_design_new(int16_t state);
int16_t do_design_save(int16_t state);
int16_t do_design_load(int16_t state);
int16_t do_design_main(int16_t state);
int16_t do_design_layout(int16_t state);
int16_t do_design_left_sub_project(int16_t state);
int16_t do_design_right_sub_project(int16_t state);
int16_t do_design_toggle_sub_project(int16_t state);
int16_t do_design_border_tab(int16_t state);
int16_t do_design_bwborder_tab(int16_t state);
int16_t do_design_images_tab(int16_t state);
int16_t do_design_stickerimage_tab(int16_t state);
int16_t do_design_pattern_tab(int16_t state);
int16_t do_design_sticker_pattern_tab(int16_t state);
int16_t do_design_text_tab(int16_t state);

// Releases the layer records of the master project and sets its type.
void freeMasterProject(int16_t proj_type);
// Releases the layer records of every sub-project, the text boxes letting go of their
// texts first; the rest of the master project and the text windows stay.
void freeProjectLayers();
// Frees the image bitmaps of every sub-project but SubProj (their album index stays).
void FreeSubProjectsWithDibs(int16_t SubProj);
// Releases the screen's background, tab strip and buttons at exit.
void freeDesign();
void initDesignDibs();
int16_t loadDesignDibs();
void freeDesignDibs();
