// The design screen's commands: new, save, open, home, the layout button and the
// sub-project buttons.
#include "base/globals.h"
#include "controls/animbutt.h"
#include "controls/vscroll.h"
#include "design/dborder.h"
#include "design/design.h"
#include "design/dhistory.h"
#include "design/dimage.h"
#include "design/dlayers.h"
#include "design/dpattern.h"
#include "design/dtextwnd.h"
#include "design/dwrkarea.h"
#include "imaging/wmf.h"
#include "render/render.h"
#include "resources/album.h"
#include "resources/get_inf.h"

namespace {

// FALSE when the project was modified and the user cancels the save question.
BOOL may_leave_project() {
    if (!masterProjectModified || !kvAskSaveProject) return TRUE;
    return kvAskSaveProject(masterProject.type);
}

int16_t orientation_of(int16_t style) {
    if (style < 0 || style >= MAX_LAYOUTS) style = 0;
    return masterProject.layout[style].Orientation;
}

void repaint_layout_button() {
    if (designNewLayoutButt) InvalidateRect(designNewLayoutButt, nullptr, FALSE);
}

// The current sub-project's border fetched again for the new orientation; a border that
// cannot be fetched leaves the record empty (no border) and the change goes on.
void turn_border() {
    tagRkLayer* layer = current_layer(iLayerBrd);
    tagRKBord rec{};
    if (!layer || !read_block_record(layer->dataInfo, &rec)) return;
    int16_t dex = rec.rkWmfIndex;
    free_character_wmf(rec.rkWmf);
    rec.rkWmf = 0;
    masterProject.borderInUse = TRUE;
    HGLOBAL raw = fetch_border(dex, orientation_of(masterProject.layoutStyle));
    HMETAFILE hmf = 0;
    RECT r = {0, 0, 0, 0};
    if (raw) {
        hmf = make_placeable_mf(raw, &r);
        free_record_or_report(&raw);
    }
    rec = hmf ? tagRKBord{hmf, dex, r} : tagRKBord{0, 0, rec.rkWmfRect};
    write_block_record(layer->dataInfo, rec);
}

void show_arrows() {
    int16_t sub = masterProject.currentSubProject;
    if (designLeftSubProjButt) ShowWindow(designLeftSubProjButt, sub != 0 ? SW_SHOW : SW_HIDE);
    if (designRightSubProjButt)
        ShowWindow(designRightSubProjButt, sub != masterProject.nSubProjects - 1 ? SW_SHOW : SW_HIDE);
}

// After the sub-project changed: its text windows, the other sub-projects' bitmaps
// released, the work area at once.
void show_new_sub_project() {
    SetTextDataToCurrentSubProject(FALSE);
    SetTextWndsToCurrentLayout();
    FreeSubProjectsWithDibs(masterProject.currentSubProject);
    invalidate_work_area(TRUE);
}

int16_t step_sub_project(int16_t step) {
    dontAllowClicks = TRUE;
    hideEditWnd();
    if (masterProject.nSubProjects > 1) {
        int16_t sub = int16_t(masterProject.currentSubProject + step);
        if (sub < 0) sub = 0;
        if (sub > masterProject.nSubProjects - 1) sub = int16_t(masterProject.nSubProjects - 1);
        masterProject.currentSubProject = sub;
    }
    show_arrows();
    show_new_sub_project();
    return 0;
}

}  // namespace

int16_t do_design_left_sub_project(int16_t) { return step_sub_project(-1); }
int16_t do_design_right_sub_project(int16_t) { return step_sub_project(1); }

int16_t do_design_toggle_sub_project(int16_t) {
    dontAllowClicks = TRUE;
    SetTextDataToCurrentSubProject(FALSE);
    SetTextWndsToCurrentLayout();
    hideEditWnd();
    FreeSubProjectsWithDibs(masterProject.currentSubProject);
    invalidate_work_area(TRUE);
    return 0;
}

int16_t do_design_layout(int16_t) {
    dontAllowClicks = TRUE;
    if (designWorkAreaWnd) ShowWindow(designWorkAreaWnd, SW_HIDE);
    int16_t was = orientation_of(masterProject.layoutStyle);
    hideEditWnd();
    discard_one_mouse_message();
    if (masterProject.nLayouts > 1) {
        note_design_change();
        masterProject.layoutStyle = int16_t(masterProject.layoutStyle + 1);
        if (masterProject.layoutStyle >= masterProject.nLayouts) masterProject.layoutStyle = 0;
    }
    bool turned = orientation_of(masterProject.layoutStyle) != was;
    if (turned) updatePatternRes();
    if (iLayerBrd != -1 && turned) turn_border();
    SetWorkAreaToCurrentLayout();
    SetTextWndsToCurrentLayout();
    invalidate_work_area(FALSE);
    repaint_layout_button();
    masterProjectModified = TRUE;
    discard_one_mouse_message();
    if (designWorkAreaWnd) {
        ShowWindow(designWorkAreaWnd, SW_SHOW);
        UpdateWindow(designWorkAreaWnd);
    }
    return 0;
}

int16_t do_design_new(int16_t) {
    hideEditWnd();
    if (!may_leave_project()) return 0;
    int16_t type = masterProject.type;
    bEditIsReadOnly = TRUE;
    if (masterProject.nLayouts > 1) {
        masterProject.layoutStyle = 0;
        repaint_layout_button();
    }
    freeMasterProject(type);
    if (designImageFlipBut) set_anim_button_state(designImageFlipBut, 0);
    if (kvStartProject) kvStartProject(type, FALSE);
    if (type == PROJECT_DIARY) {
        SetTextDataToCurrentSubProject(TRUE);
        SetTextWndsToCurrentLayout();
    }
    if (kvLoadDefaultBackgrounds) kvLoadDefaultBackgrounds(type);
    invalidate_work_area(TRUE);
    masterProjectModified = FALSE;
    bEditWnd = bEditIsReadOnly = FALSE;
    return 0;
}

int16_t do_design_save(int16_t) {
    hideEditWnd();
    if (kvSaveProject) kvSaveProject(masterProject.type);
    return 0;
}

int16_t do_design_load(int16_t) {
    hideEditWnd();
    if (!may_leave_project()) return 0;
    if (kvLoadProject) kvLoadProject(masterProject.type);
    return 0;
}

int16_t do_design_main(int16_t) {
    dontAllowClicks = TRUE;
    hideEditWnd();
    if (!may_leave_project()) {
        dontAllowClicks = FALSE;
        return 0;
    }
    savedImageScrollPos = imagePicker.pos;
    freeMasterProject(masterProject.type);
    freeDesignDibs();
    ShowImageScroll(FALSE);
    ShowBorderScroll(FALSE);
    ShowPatternScroll(FALSE);
    ShowWindow(designWnd, SW_HIDE);
    masterProject.type = 0;
    ShowWindow(chooserWnd, SW_SHOW);
    masterProjectModified = FALSE;
    freeBorderAlbums();
    freeCharacterAlbums();
    freePatternAlbums();
    discard_one_mouse_message();
    return 0;
}
