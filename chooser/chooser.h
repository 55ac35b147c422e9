// The project chooser: the full-window background with its title, the strip of
// nineteen project buttons that scrolls sideways, the load, quit and arrow buttons,
// and the walking character on the track that is the strip's scroll thumb.
#pragma once

#include <cstdint>

#include "windows.h"
#include "resources/loaddll.h"

#define CHOOSER_CLASS "CHOOSER"
#define MIDWND_CLASS "MIDWND"

#define CHOOSER_NUM_PROJECTS 19
#define CHOOSER_MAX_FRAMES 125
#define CHOOSER_VISIBLE_WIDTH 640
#define CHOOSER_ARROW_STEP 6
#define CHOOSER_PAGE_STEP 6

// Timers of the chooser window.
#define CHOOSER_CARRY_TIMER 55   // wing beats while carried, 100 ms
#define CHOOSER_WALK_TIMER 102   // walking steps and idle gestures, 80 / 60 ms

// Error messages of the first resource library used here.
#define CHOOSER_ERR_TOO_MANY_FRAMES 214

// Character states and directions.
#define CHOOSER_STATE_WALKING 1
#define CHOOSER_STATE_SITTING 2
#define CHOOSER_STATE_CARRIED 3
#define CHOOSER_DIR_LEFT 1
#define CHOOSER_DIR_RIGHT 2

// ---- Bitmaps and geometry ------------------------------------------------------------
extern HGLOBAL chooser_bkg;
extern HGLOBAL chooser_bkg_mid_graphic;  // a device bitmap (HBITMAP) while bIsCirrusCrapDriver
extern HGLOBAL chooser_scroll_bkg;
extern POINT chooser_bkg_mid_pt;
extern POINT chooser_bkg_wh;
extern POINT chooser_bkg_scroll_pt;
extern POINT chooser_bkg_scroll_wh;
extern int16_t scrollObjectWid;
extern int16_t scrollObjectHi;
extern int16_t hScrollMin;
extern int16_t hScrollMax;
extern int16_t hScrollPos;
extern int16_t hScrollOffset;
extern int16_t curXPos;
extern int16_t curYPos;
extern int16_t CursorOffset;
extern BOOL chooserPageing;
extern BOOL chooserScrollMoving;
extern BOOL bIsCirrusCrapDriver;

// ---- Buttons and title -----------------------------------------------------------------
extern HWND ProjectBut[CHOOSER_NUM_PROJECTS];
extern HWND loadBut;
extern HWND quitBut;
extern HWND leftBut;
extern HWND rightBut;

// ---- The character ----------------------------------------------------------------------
extern int16_t current_state;
extern int16_t current_dir;
extern int16_t chooserScrollObjectIndice;
extern int16_t chooserRunObjectIndice;
extern int16_t pick_up_frame;
extern DWORD last_time_moved;
extern int16_t NosePickType;
extern int16_t sound_count;
extern int16_t timer_is_set;
extern uint16_t remember_timer;
extern RECT rLastPos;
extern tagBUTINFO chooserScrollObjectInfo;

extern int16_t numStandObjects, numRunObjects, numDragObjects, numDropObjects, numSquatObjects;
extern int16_t numGetupObjects, numFastTurnObjects, numSitObjects, numTurnObjects;
extern HGLOBAL chooserStandLeft[CHOOSER_MAX_FRAMES], chooserStandRight[CHOOSER_MAX_FRAMES];
extern HGLOBAL chooserRunLeft[CHOOSER_MAX_FRAMES], chooserRunRight[CHOOSER_MAX_FRAMES];
extern HGLOBAL chooserDragLeft[CHOOSER_MAX_FRAMES], chooserDragRight[CHOOSER_MAX_FRAMES];
extern HGLOBAL chooserDropLeft[CHOOSER_MAX_FRAMES], chooserDropRight[CHOOSER_MAX_FRAMES];
extern HGLOBAL chooserSquatLeft[CHOOSER_MAX_FRAMES], chooserSquatRight[CHOOSER_MAX_FRAMES];
extern HGLOBAL chooserGetupLeft[CHOOSER_MAX_FRAMES], chooserGetupRight[CHOOSER_MAX_FRAMES];
extern HGLOBAL chooserFastTurnLeft[CHOOSER_MAX_FRAMES], chooserFastTurnRight[CHOOSER_MAX_FRAMES];
extern HGLOBAL chooserSitLeft[CHOOSER_MAX_FRAMES], chooserSitRight[CHOOSER_MAX_FRAMES];
extern HGLOBAL chooserTurnLeft[CHOOSER_MAX_FRAMES], chooserTurnRight[CHOOSER_MAX_FRAMES];

// ---- Screen lifecycle ------------------------------------------------------------------
// Registers "CHOOSER" and "MIDWND" (class style 0, arrow cursor, white brush).
BOOL register_chooser_classes(HINSTANCE hInstance);
BOOL loadChooserInfo();                     // once, before midChooserWnd exists
BOOL CreateChooserButtons(HINSTANCE hinst);  // once, after midChooserWnd exists
void InitChooserScrollInfo();
void freeChooser();

LRESULT ChooserWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT mainMidWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The strip window's procedure under its short name.
inline LRESULT MidWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return mainMidWndProc(hwnd, message, wParam, lParam);
}

// ---- Button actions (each takes the button state and returns 0) --------------------------
int16_t do_growth(int16_t state);
int16_t do_photocd(int16_t state);
int16_t do_fax(int16_t state);
int16_t do_placemat(int16_t state);
int16_t do_greetingcard(int16_t state);
int16_t do_coloringpage(int16_t state);
int16_t do_letterhead(int16_t state);
int16_t do_placecard(int16_t state);
int16_t do_bookmark(int16_t state);
int16_t do_envelope(int16_t state);
int16_t do_diary(int16_t state);
int16_t do_callingcard(int16_t state);
int16_t do_postcard(int16_t state);
int16_t do_nametag(int16_t state);
int16_t do_notepad(int16_t state);
int16_t do_disklabel(int16_t state);
int16_t do_banner(int16_t state);
int16_t do_calendar(int16_t state);
int16_t do_invitation(int16_t state);
int16_t do_load(int16_t state);
int16_t do_quit(int16_t state);
int16_t do_chooser_left(int16_t state);
int16_t do_chooser_right(int16_t state);
// The chooser from the keyboard: Left and Right step the character as the arrow
// buttons do, Page Up and Page Down move a page, Enter (or Space) picks the project
// nearest the middle of the strip. FALSE when the key is not the chooser's or the
// chooser is not shown.
BOOL chooser_key(UINT key);

// ---- Strip ---------------------------------------------------------------------------------
void draw_chooser_title(HDC hdc);
void paintMidSection(HDC hdc);
void moveMidSection(int16_t decrement);
// Recomputes hScrollOffset from hScrollPos and scrolls the strip by the change.
void chooser_follow_scroll_pos();
void do_chooser_page_left();
void do_chooser_page_right();
// Page Up (CHOOSER_DIR_LEFT) and Page Down: a gallop of one strip's width along the track.
void chooser_page_key(int16_t dir);
void CheckAndWorkAroundCirrusCrap();
HBITMAP CirrusDIB_to_DDB(HDC hdc, HGLOBAL hDib, HPALETTE hPal);

// ---- Character (chooser_anim.cpp) ------------------------------------------------------------
BOOL load_sequence(LPCSTR resId, LPCSTR resDibIdLeft, LPCSTR resDibIdRight, int16_t* num, HGLOBAL* left,
                   HGLOBAL* right);
void free_sequence(int16_t num, HGLOBAL* left, HGLOBAL* right);
BOOL load_chooser_sequences();
void free_chooser_sequences();
void set_state(int16_t state);
void _draw_object(HDC hdc, HGLOBAL frame);
void paintScrollObject(HDC hdc);
void paintRunObject(HDC hdc);
void IncrementChooserScrollObjectIndice();
void IncrementChooserRunObjectIndice();
void StandUpLeft();
void StandUpRight();
void TurnFromHomeToLeftQuickly();
void TurnFromHomeToRightQuickly();
void SitDown();
void SitDownLeft();
void SitDownRight();
void TurnLeft();
void TurnRight();
void TurnAndSitDownLeft();
void TurnAndSitDownRight();
void GetupLeft();
void GetupRight();
void SquatLeft();
void SquatRight();
void StartStandingLeft();
void StartStandingRight();
void StartSittingLeft();
void StartSittingRight();
void PickUp();
void PickUpLeft();
void PickUpRight();
void Drop();
void DropLeft();
void DropRight();
void random_walk_sound();
void random_gallop_sound();
// Busy-waits until the multimedia clock has advanced by ms, keeping the window
// system serviced (repaints, moves) between readings.
void wait(DWORD ms);
// Timer ticks 55 (carried) and 102 (walking, sitting) of the chooser window.
void chooser_timer_tick(HWND hwnd, UINT id);
// The carried character's wing beat after a drag move.
void chooser_drag_flap(HWND hwnd);
