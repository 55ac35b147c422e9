// print module of the platform.
#pragma once

#include "wintypes.h"
