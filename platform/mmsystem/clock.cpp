// The multimedia clock: the same millisecond clock as the kernel's tick count.
#include "mmsystem/mmsystem.h"
#include "kernel/kernel.h"

DWORD timeGetTime() { return GetTickCount(); }
