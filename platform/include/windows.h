// The platform's public interface, as the program includes it.
#pragma once

#include "wintypes.h"
#include "../kernel/kernel.h"
#include "../kernel/module.h"
#include "../gdi/gdi.h"
#include "../user/user.h"
#include "../mmsystem/mmsystem.h"
#include "../commdlg/commdlg.h"
#include "../print/print.h"
