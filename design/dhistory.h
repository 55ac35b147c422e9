// The design screen's side of the history of changes: the undo button, the keys that
// take a step back (Ctrl+Z) and forward (Ctrl+Y, Ctrl+Shift+Z), and the notes the
// screen's commands give the history before they change the project.
#pragma once

#include <cstdint>

#include "windows.h"

// The undo button (record "KORVEL_DESIGN_UNDO_XY"), greyed while there is no step back.
extern HWND designUndoButt;

// The undo button's action: one step back. 0.
int16_t do_design_undo(int16_t state);
// One step back (-1) or forward (+1): the text being typed is closed first, so that
// it counts as a step of its own. FALSE when there was no step to take.
BOOL design_history_step(int16_t direction);
// The history's keys on the design screen: TRUE when `key` with these modifiers was one.
BOOL design_history_key(UINT key, BOOL ctrl, BOOL shift);

// Before a command changes the project: the project as it is becomes a step back.
void note_design_change();
// A text box's editing: KV_TEXT_OPENED or KV_TEXT_CLOSED.
void note_text_editing(int16_t what);

// Shows whether there is a step back: the undo button is greyed and ignores clicks
// while there is none.
void showHistoryState(BOOL canUndo);
