// KERNEL modules: the program's own module, resource-only libraries and their resources.
#pragma once

#include "wintypes.h"

// The instance handle of the program's own module.
HINSTANCE platform_program_instance();

int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int size);
