// The last error code a kernel call left behind.
#include "kernel/kernel.h"

namespace {
UINT last_error_code = 0;
}

void SetLastErrorCode(UINT code) { last_error_code = code; }
UINT GetLastErrorCode() { return last_error_code; }
