// The design screen's history of changes: the whole project as the project file holds
// it (kvProjectSnapshot), taken before every change the child makes, at most
// KV_HISTORY_STEPS back and as many forward again. A step puts a snapshot in place
// through the project reader (kvRestoreProjectBytes), whose checks a snapshot passes
// like any file before it replaces the project.
#pragma once

#include <cstdint>

#include "windows.h"

#define KV_HISTORY_STEPS 50

// Points the design screen's hooks (kvNoteChange, kvNoteTextEditing, kvStepHistory)
// here; start-up calls it once.
void installHistoryHooks();
// Forgets every step (a new project, a project opened).
void clearHistory();

// The child is about to change the project: as it is now, it becomes a step back, and
// the steps forward are dropped.
void noteChange();
// A text box's editing (KV_TEXT_OPENED, KV_TEXT_CLOSED): what was typed between its
// opening and its closing becomes one step, when the text (or its style) changed.
void noteTextEditing(int16_t what);
// One step back (-1) or forward (+1): the project as it was (or as it was before the
// step back) is put in place and shown, on the page where the change was made, and
// counts as modified. FALSE when there is no step to take, or the project could not
// be put in place (it is then as it was).
BOOL stepHistory(int16_t direction);

int16_t historyStepsBack();
int16_t historyStepsForward();
