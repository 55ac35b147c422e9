// Project names, file extensions and the filters of the open and save dialogs, all
// from the string table of the first product library; and one window-geometry helper.
#pragma once

#include <cstdint>

#include "windows.h"

#define RK_PROJECT_NAME_SIZE 50     // strings 1-19
#define RK_PROJECT_EXT_SIZE 16      // strings 101-119 and 132-150
#define RK_ALL_PROJECTS_SIZE 256    // string 152
// Room for the filter of all types: twenty pairs and the closing empty string.
#define RK_FILTER_SIZE 2048

#define RK_STRING_PROJECT_EXT 100          // + type
#define RK_STRING_DEFAULT_EXT 131          // + type
#define RK_STRING_ALL_PROJECTS 152
#define RK_ERR_BAD_PROJECT_TYPE 205

// The type's display name (room for RK_PROJECT_NAME_SIZE); empty after error 205.
void rkGetProjectName(int16_t pType, LPSTR projectName);
// The type's project-file extension (room for RK_PROJECT_EXT_SIZE). A bad type reports
// 205 at level 48 when `exit`, else as information; the output is then empty.
void rkGetProjectExtension(int16_t pType, LPSTR projectExt, BOOL exit);
void rkGetProjectDefaultExtension(int16_t pType, LPSTR projectExt);
// The dialog filter (room for RK_FILTER_SIZE): pairs of zero-terminated strings (title,
// pattern) ended by an empty string; all types when pType is 0.
void rkGetProjectExts(int16_t pType, LPSTR projectExt);
// The window's top-left corner in its parent's client coordinates.
void RKGetWindowPtToParent(HWND hwnd, LPPOINT lppt);
