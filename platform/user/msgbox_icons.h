// The four message-box icons, drawn as 32 x 32 shapes. Platform-internal.
#pragma once

#include "user/user.h"

// icon: MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION or MB_ICONASTERISK.
void draw_message_icon(HDC dc, int x, int y, UINT icon);
