// Animated picture buttons and their text statics.
//
// Every clickable picture of the program is an "AnimButton" child window: a set of
// state images loaded from a product resource library, a click sound, an optional
// caption and an action routine. A caption that lies outside the picture is drawn by
// a companion "RKTEXTSTATICWND" window. The button's record ANIM_BUTTON_DATA lives in
// tracked memory; its handle is the child-window identifier of both windows.
#pragma once

#include <cstdint>

#include "windows.h"

#define ANIM_BUTTON_CLASS "AnimButton"
#define RK_TEXT_STATIC_CLASS "RKTEXTSTATICWND"

#define ANIM_MAX_STATES 12
#define ANIM_TEXT_LEN 256

// Error messages of the first resource library used here.
#define ANIM_ERR_FONT 213

// Action routine of a button created with style 0: receives the state alone.
typedef int16_t (*ANIMBUTTONPROC)(int16_t state);
// Action routine of a button created with a non-zero style.
typedef int16_t (*ANIMBUTTONPROCEX)(int16_t state, HWND butWnd, DWORD dUserData);

// Passes an extended action where create_button_anim_ex takes its routine (style != 0);
// the button casts it back before calling it. (Through the generic routine type, which
// every function pointer converts to and from.)
typedef void (*ANIMGENERICPROC)();
inline ANIMBUTTONPROC anim_proc_ex(ANIMBUTTONPROCEX proc) {
    return reinterpret_cast<ANIMBUTTONPROC>(reinterpret_cast<ANIMGENERICPROC>(proc));
}
inline ANIMBUTTONPROCEX anim_proc_as_ex(ANIMBUTTONPROC proc) {
    return reinterpret_cast<ANIMBUTTONPROCEX>(reinterpret_cast<ANIMGENERICPROC>(proc));
}

// The record of one button, field by field as the control uses it.
struct ANIM_BUTTON_DATA {
    int16_t type;      // number of states
    int16_t state;     // current state, 0 = at rest
    int16_t mid;       // state shown while the mouse is held inside
    BOOL enabled;
    BOOL on_down;      // the action fires on press and on every auto-repeat
    BOOL toggle;
    BOOL passover;     // stored only
    HPALETTE hPal;
    HGLOBAL snd;       // reserved, always 0
    HGLOBAL hbits[ANIM_MAX_STATES];
    HGLOBAL hbkgd;     // background DIB of the parent (not owned)
    RECT rect;         // (0, 0, width, height) of the state images
    BOOL transparent;  // images still to be composited at paint time
    uint8_t transparent_indice;
    char buttonText[ANIM_TEXT_LEN];
    HFONT buttonFont;
    POINT textPt;      // caption position relative to the button
    HGLOBAL textBkg;   // background under the text static
    POINT button_pt;   // button position in the parent (= in hbkgd)
    int16_t style;     // 0: action(state); else action(state, window, dUserData)
    ANIMBUTTONPROC action_proc;
    HWND butParent;
    DWORD dUserData;
    HGLOBAL hDisabled;
    HWND textWnd;      // the text static, 0 when the caption is on the face
    HWND textWndPar;   // the button window itself
    char sndStr[ANIM_TEXT_LEN];
    HINSTANCE butInst;
    COLORREF myColor;
};

// TRUE while presses and releases must be ignored (a screen change or the close runs).
BOOL anim_clicks_blocked();

// Set to 1 by every accepted press, cleared after every release (pickers use it too).
extern BOOL button_picked;

// Registers "AnimButton" and "RKTEXTSTATICWND" (class style 0, arrow cursor, hollow
// brush, no extra bytes). FALSE when a registration fails.
BOOL register_anim_button_classes(HINSTANCE hInstance);

LRESULT AnimButtonWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT rkTextStaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The button window, or 0 on failure (no window then exists). `type` is the requested
// number of images (1..11); see animbutt.cpp for the states they give.
HWND create_button_anim_ex(HINSTANCE res_inst, HWND parent, LPCSTR butstr, LPCSTR sndstr, ANIMBUTTONPROC proc,
                           const POINT* pt, int16_t type, HGLOBAL hback, HPALETTE hPal, BOOL on_down,
                           LPCSTR buttonText, int16_t textX, int16_t textY, LPCSTR textFont, int16_t textSize,
                           BOOL transp, uint8_t trans_ind, BOOL toggle, BOOL passover, int16_t style,
                           DWORD dUserData, BOOL leaveTransp, int16_t colorIndex);
// The same with style 0 and user data 0.
HWND create_button_anim(HINSTANCE res_inst, HWND parent, LPCSTR butstr, LPCSTR sndstr, ANIMBUTTONPROC proc,
                        const POINT* pt, int16_t type, HGLOBAL hback, HPALETTE hPal, BOOL on_down,
                        LPCSTR buttonText, int16_t textX, int16_t textY, LPCSTR textFont, int16_t textSize,
                        BOOL transp, uint8_t trans_ind, BOOL toggle, BOOL passover, BOOL leaveTransp,
                        int16_t colorIndex);

// Releases everything the button owns and destroys both windows; 0 for a null window
// or an unreadable record, else 1.
int16_t free_anim_button(HWND ButWnd);

void set_anim_button_state(HWND ButWnd, int16_t state);
int16_t get_anim_button_state(HWND ButWnd);  // -1 for a null window or no record
void enable_anim_button(HWND ButWnd, BOOL enable);

// Keeps masterProject.currentSubProject equal to an "Inside"/"Outside" toggle's value.
void toggle_subproject(ANIM_BUTTON_DATA* but_ptr);
void paint_anim_button(HWND hwnd, HDC hdc, HGLOBAL hData);

// A "DIB" resource bound to the program palette, or 0; `quiet` loads with the
// no-error variant (absence is normal).
HGLOBAL load_palette_dib(HINSTANCE inst, LPCSTR name, BOOL quiet);

// Busy-waits `time` milliseconds on the multimedia clock, serving paint messages
// between readings (pump_paint_messages).
void wait_some_time(DWORD time);
void pump_paint_messages();

// ---- Globals of the design screen the control reads ---------------------------------
// The design screen (design/) owns these; the button only compares window handles and
// reads the tab strip. They stay 0 while no design screen exists.
#define DESIGN_MAX_TABS 5
extern HWND designLeftSubProjButt;
extern HWND designRightSubProjButt;
extern HWND designInSubProjButt;
extern HWND designNewLayoutButt;
extern HWND tabPaintOrder[DESIGN_MAX_TABS];
extern int16_t currentNumberTabs;
extern HGLOBAL tabBkg;
// TRUE while a text-tab list box holds the focus during text editing.
extern BOOL windowIsOpen;
// Repaints the work area's sub-project description (design work area); null while the
// design screen is absent.
typedef void (*RkPaintWrkAreaDescProc)(HDC hdc);
extern RkPaintWrkAreaDescProc paintRKWrkAreaDescHook;
