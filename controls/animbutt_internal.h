// Helpers shared by the files of the animated button.
#pragma once

#include "controls/animbutt.h"
#include "imaging/dibview.h"  // free_block_or_report

// The record handle of a button or text static window (its child identifier).
HGLOBAL anim_record_handle(HWND hwnd);
// The locked record of a button or text static, or nullptr; unlock with div_GlobalUnlock.
ANIM_BUTTON_DATA* lock_anim_record(HWND hwnd, HGLOBAL* hData);
// Paints the button face at once through a DC of the window.
void repaint_anim_button(HWND hwnd);
