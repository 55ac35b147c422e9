// The chooser screen: loading its pictures and positions, creating its buttons,
// releasing them, and the actions of the buttons.
#include "chooser/chooser.h"

#include <cstdlib>

#include "base/error.h"
#include "base/globals.h"
#include "controls/animbutt.h"
#include "imaging/bitmap.h"
#include "imaging/dibview.h"
#include "imaging/palette.h"
#include "memory/mem.h"
#include "resources/get_inf.h"
#include "resources/texts.h"

HGLOBAL chooser_bkg = 0;
HGLOBAL chooser_bkg_mid_graphic = 0;
HGLOBAL chooser_scroll_bkg = 0;
POINT chooser_bkg_mid_pt = {0, 0};
POINT chooser_bkg_wh = {0, 0};
POINT chooser_bkg_scroll_pt = {0, 0};
POINT chooser_bkg_scroll_wh = {0, 0};
int16_t scrollObjectWid = 0;
int16_t scrollObjectHi = 0;
int16_t hScrollMin = 0;
int16_t hScrollMax = 0;
int16_t hScrollPos = 0;
int16_t hScrollOffset = 0;
int16_t curXPos = 0;
int16_t curYPos = 0;
int16_t CursorOffset = 0;
BOOL chooserPageing = FALSE;
BOOL chooserScrollMoving = FALSE;
BOOL bIsCirrusCrapDriver = FALSE;

HWND ProjectBut[CHOOSER_NUM_PROJECTS] = {};
HWND loadBut = 0;
HWND quitBut = 0;
HWND leftBut = 0;
HWND rightBut = 0;

namespace {

struct ChooserButton {
    LPCSTR key;
    ANIMBUTTONPROC action;
};

// The strip's order, left to right.
const ChooserButton kProjectButtons[CHOOSER_NUM_PROJECTS] = {
    {"KORVEL_PHOTOCD_NAME_XY", do_photocd},         {"KORVEL_GREETING_CARD_NAME_XY", do_greetingcard},
    {"KORVEL_COLOR_PAGE_NAME_XY", do_coloringpage}, {"KORVEL_LETTERHEAD_NAME_XY", do_letterhead},
    {"KORVEL_PLACECARD_NAME_XY", do_placecard},     {"KORVEL_BOOKMARK_NAME_XY", do_bookmark},
    {"KORVEL_ENVELOPE_NAME_XY", do_envelope},       {"KORVEL_DIARY_NAME_XY", do_diary},
    {"KORVEL_CALLING_CARD_NAME_XY", do_callingcard}, {"KORVEL_POSTCARD_NAME_XY", do_postcard},
    {"KORVEL_NAMETAG_NAME_XY", do_nametag},         {"KORVEL_NOTEPAD_NAME_XY", do_notepad},
    {"KORVEL_DISKLABEL_NAME_XY", do_disklabel},     {"KORVEL_BANNER_NAME_XY", do_banner},
    {"KORVEL_CALENDAR_NAME_XY", do_calendar},       {"KORVEL_INVITATION_NAME_XY", do_invitation},
    {"KORVEL_FAX_NAME_XY", do_fax},                 {"KORVEL_PLACEMAT_NAME_XY", do_placemat},
    {"KORVEL_GROWTH_NAME_XY", do_growth},
};

BOOL load_chooser_points() {
    return GetDIBXY(p2Instance, "KORVEL_CHOOSER_BKG_MID_XY", &chooser_bkg_mid_pt) &&
           GetDIBXY(p2Instance, "KORVEL_CHOOSER_BKG_MID_WH", &chooser_bkg_wh) &&
           GetDIBXY(p2Instance, "KORVEL_CHOOSER_SCROLL_BKG_XY", &chooser_bkg_scroll_pt) &&
           GetDIBXY(p2Instance, "KORVEL_CHOOSER_SCROLL_BKG_WH", &chooser_bkg_scroll_wh);
}

// One button from its record; 0 when the record is missing or the button fails.
HWND make_chooser_button(HINSTANCE hinst, HWND parent, HGLOBAL hback, LPCSTR key, ANIMBUTTONPROC action,
                         BOOL on_down, COLORREF caption) {
    tagBUTINFO info;
    if (!GetButtonInfo(hinst, dib_pal, key, &info)) return 0;
    POINT pt = {info.x, info.y};
    int16_t colour = int16_t(GetNearestPaletteIndex(global_pal, caption));
    return create_button_anim(hinst, parent, info.dib_str, info.wave_str, action, &pt, info.num_states, hback,
                              global_pal, on_down, info.buttonText, info.strX, info.strY, info.buttonFont,
                              info.buttonFontSize, info.trans, info.trans_ind, FALSE, TRUE, FALSE, colour);
}

BOOL create_project_buttons(HINSTANCE hinst) {
    for (int i = 0; i < CHOOSER_NUM_PROJECTS; ++i) {
        ProjectBut[i] = make_chooser_button(hinst, midChooserWnd, chooser_bkg_mid_graphic, kProjectButtons[i].key,
                                            kProjectButtons[i].action, FALSE, RGB(214, 49, 24));
        if (!ProjectBut[i]) return FALSE;
    }
    return TRUE;
}

BOOL create_screen_buttons(HINSTANCE hinst) {
    loadBut = make_chooser_button(hinst, chooserWnd, chooser_bkg, "KORVEL_LOAD_XY", do_load, FALSE,
                                  RGB(255, 168, 38));
    if (!loadBut) return FALSE;
    quitBut = make_chooser_button(hinst, chooserWnd, chooser_bkg, "KORVEL_QUIT_XY", do_quit, FALSE,
                                  RGB(255, 168, 38));
    if (!quitBut) return FALSE;
    leftBut = make_chooser_button(hinst, chooserWnd, chooser_bkg, "KORVEL_LEFT_XY", do_chooser_left, TRUE,
                                  RGB(0, 0, 0));
    if (!leftBut) return FALSE;
    rightBut = make_chooser_button(hinst, chooserWnd, chooser_bkg, "KORVEL_RIGHT_XY", do_chooser_right, TRUE,
                                   RGB(0, 0, 0));
    return rightBut != 0;
}

void free_button(HWND* button) {
    free_anim_button(*button);
    *button = 0;
}

void free_chooser_buttons() {
    for (HWND& button : ProjectBut) free_button(&button);
    free_button(&loadBut);
    free_button(&quitBut);
    free_button(&leftBut);
    free_button(&rightBut);
}

int16_t start_project(int16_t type) {
    if (kvStartProject) kvStartProject(type, TRUE);
    return 0;
}

// The project whose button is nearest the middle of the strip's window, among those
// the window shows; -1 when none shows.
int middle_project() {
    RECT strip;
    GetWindowRect(midChooserWnd, &strip);
    int middle = (strip.left + strip.right) / 2, best = -1, best_distance = 0;
    for (int i = 0; i < CHOOSER_NUM_PROJECTS; ++i) {
        RECT r;
        if (!ProjectBut[i] || !IsWindowVisible(ProjectBut[i])) continue;
        GetWindowRect(ProjectBut[i], &r);
        if (r.right <= strip.left || r.left >= strip.right) continue;
        int distance = std::abs((r.left + r.right) / 2 - middle);
        if (best < 0 || distance < best_distance) best = i, best_distance = distance;
    }
    return best;
}

}  // namespace

BOOL chooser_key(UINT key) {
    if (!midChooserWnd || !IsWindowVisible(chooserWnd)) return FALSE;
    switch (key) {
    case VK_LEFT: do_chooser_left(0); return TRUE;
    case VK_RIGHT: do_chooser_right(0); return TRUE;
    case VK_PRIOR: chooser_page_key(CHOOSER_DIR_LEFT); return TRUE;
    case VK_NEXT: chooser_page_key(CHOOSER_DIR_RIGHT); return TRUE;
    case VK_RETURN:
    case VK_SPACE: {
        int project = middle_project();
        if (project >= 0) kProjectButtons[project].action(0);
        return project >= 0;
    }
    default: return FALSE;
    }
}

BOOL loadChooserInfo() {
    if (!load_chooser_points()) return FALSE;
    chooser_bkg = load_palette_dib(p2Instance, "chooser_bkg", FALSE);
    if (!chooser_bkg) return FALSE;
    chooser_bkg_mid_graphic = load_palette_dib(p2Instance, "chooser_bkg_mid_graphic", FALSE);
    if (!chooser_bkg_mid_graphic) return FALSE;
    if (!GetButtonInfo(kv3Instance, dib_pal, "KV_CHOOSER_ANIMATION_INFO", &chooserScrollObjectInfo)) return FALSE;
    if (!load_chooser_sequences()) return FALSE;
    rkGetDibWidHeight(chooserStandRight[0], &scrollObjectWid, &scrollObjectHi);
    chooser_scroll_bkg = load_palette_dib(p2Instance, "chooser_scroll_bkg", TRUE);
    hScrollMin = chooser_bkg_scroll_pt.x;
    hScrollMax = int16_t(chooser_bkg_scroll_pt.x + chooser_bkg_scroll_wh.x - scrollObjectWid);
    hScrollPos = hScrollMin;
    hScrollOffset = 0;
    StartSittingRight();
    return TRUE;
}

BOOL CreateChooserButtons(HINSTANCE hinst) {
    if (!create_project_buttons(hinst) || !create_screen_buttons(hinst)) return FALSE;
    current_dir = CHOOSER_DIR_RIGHT;
    set_state(CHOOSER_STATE_SITTING);
    CheckAndWorkAroundCirrusCrap();
    return TRUE;
}

void freeChooser() {
    free_block_or_report(&chooser_bkg);
    if (bIsCirrusCrapDriver) {
        CheckAndDeleteObject(&chooser_bkg_mid_graphic);
        bIsCirrusCrapDriver = FALSE;
    } else {
        free_block_or_report(&chooser_bkg_mid_graphic);
    }
    free_block_or_report(&chooser_scroll_bkg);
    free_chooser_buttons();
    free_chooser_sequences();
}

BOOL register_chooser_classes(HINSTANCE hInstance) {
    WNDCLASS wc = {};
    wc.lpfnWndProc = ChooserWndProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = CHOOSER_CLASS;
    if (!RegisterClass(&wc)) return FALSE;
    wc.lpfnWndProc = mainMidWndProc;
    wc.lpszClassName = MIDWND_CLASS;
    return RegisterClass(&wc) != 0;
}

int16_t do_growth(int16_t) { return start_project(PROJECT_GROWTH); }
int16_t do_photocd(int16_t) { return start_project(PROJECT_PHOTOCD); }
int16_t do_fax(int16_t) { return start_project(PROJECT_FAX); }
int16_t do_placemat(int16_t) { return start_project(PROJECT_PLACEMAT); }
int16_t do_greetingcard(int16_t) { return start_project(PROJECT_GREETINGCARD); }
int16_t do_coloringpage(int16_t) { return start_project(PROJECT_COLORINGPAGE); }
int16_t do_letterhead(int16_t) { return start_project(PROJECT_LETTERHEAD); }
int16_t do_placecard(int16_t) { return start_project(PROJECT_PLACECARD); }
int16_t do_bookmark(int16_t) { return start_project(PROJECT_BOOKMARK); }
int16_t do_envelope(int16_t) { return start_project(PROJECT_ENVELOPE); }
int16_t do_diary(int16_t) { return start_project(PROJECT_DIARY); }
int16_t do_callingcard(int16_t) { return start_project(PROJECT_CALLCARD); }
int16_t do_postcard(int16_t) { return start_project(PROJECT_POSTCARD); }
int16_t do_nametag(int16_t) { return start_project(PROJECT_NAMETAG); }
int16_t do_notepad(int16_t) { return start_project(PROJECT_NOTEPAD); }
int16_t do_disklabel(int16_t) { return start_project(PROJECT_DISKLABEL); }
int16_t do_banner(int16_t) { return start_project(PROJECT_BANNER); }
int16_t do_calendar(int16_t) { return start_project(PROJECT_CALENDAR); }
int16_t do_invitation(int16_t) { return start_project(PROJECT_INVITATION); }

// Opening a saved project belongs to the project files (above the chooser): all
// types are offered and the type comes from the file.
int16_t do_load(int16_t) {
    if (kvLoadProject) kvLoadProject(0);
    return 0;
}

int16_t do_quit(int16_t) {
    PostMessage(bkgdWnd, WM_CLOSE, 0, 0);
    return 0;
}
