// USER: windows, messages, painting, input, controls, dialogs, message boxes.
#pragma once

#include "wintypes.h"

#define WM_NULL 0x0000
#define WM_CLOSE 0x0010

#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNOCANCEL 0x0003
#define MB_YESNO 0x0004
#define MB_RETRYCANCEL 0x0005
#define MB_ICONHAND 0x0010
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x0020
#define MB_ICONEXCLAMATION 0x0030
#define MB_ICONASTERISK 0x0040
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_SYSTEMMODAL 0x1000
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Headless message boxes: answered without a screen; tests read what was shown.
void platform_messagebox_set_answer(int answer);  // 0: the first button of the box
int platform_messagebox_count();
const char* platform_messagebox_text(int index);
const char* platform_messagebox_caption(int index);  // nullptr when the box had none
UINT platform_messagebox_style(int index);
void platform_messagebox_clear_log();
