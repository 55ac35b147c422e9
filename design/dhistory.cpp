// The design screen's side of the history of changes.
#include "design/dhistory.h"

#include "base/globals.h"
#include "controls/animbutt.h"
#include "design/dtextwnd.h"

HWND designUndoButt = 0;

int16_t do_design_undo(int16_t) {
    design_history_step(-1);
    return 0;
}

BOOL design_history_step(int16_t direction) {
    if (!kvStepHistory) return FALSE;
    hideEditWnd();
    return kvStepHistory(direction);
}

BOOL design_history_key(UINT key, BOOL ctrl, BOOL shift) {
    if (!ctrl || !designWnd || !IsWindowVisible(designWnd) || shutdown_korvel) return FALSE;
    if (key == 'Z') {
        design_history_step(shift ? 1 : -1);
        return TRUE;
    }
    if (key == 'Y') {
        design_history_step(1);
        return TRUE;
    }
    return FALSE;
}

void note_design_change() {
    if (kvNoteChange) kvNoteChange();
}

void note_text_editing(int16_t what) {
    if (kvNoteTextEditing) kvNoteTextEditing(what);
}

void showHistoryState(BOOL canUndo) {
    if (designUndoButt) enable_anim_button(designUndoButt, canUndo);
}
