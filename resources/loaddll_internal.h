// Shared inside the resource readers: the one raw-loader routine and its report modes.
#pragma once

#include "windows.h"

#define RK_REPORT_NONE 0
#define RK_REPORT_MISSING 1  // 203 with the name when not found
#define RK_REPORT_LOAD 2     // 204 with the name when it cannot be loaded (or is too short)
#define RK_REPORT_ALL (RK_REPORT_MISSING | RK_REPORT_LOAD)

// Finds resource (name, type), copies it from byte `offset` on into a tracked block and
// frees the loaded resource. A resource shorter than its record type cannot be loaded.
HGLOBAL rk_copy_resource(HINSTANCE resInst, LPCSTR name, LPCSTR type, int reports, DWORD offset);
