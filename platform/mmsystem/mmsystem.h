// MMSYSTEM: the multimedia clock and sound.
#pragma once

#include "wintypes.h"

DWORD timeGetTime();
