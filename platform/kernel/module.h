// KERNEL modules: the program's own module, resource-only libraries (16-bit NE files)
// and the resources they hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "wintypes.h"

// ---- Resource types ----------------------------------------------------------
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_FONTDIR MAKEINTRESOURCE(7)
#define RT_FONT MAKEINTRESOURCE(8)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)

// ---- The program's own module -------------------------------------------------
// The instance handle of the program's own module (never below 32). LoadString and
// FindResource also accept 0 for it.
HINSTANCE platform_program_instance();
// Gives the program's own module its resources: the bytes of an NE library image
// (the build compiles the program's resource script into a generated array that
// registers itself at start-up). The bytes must stay valid; a later call replaces
// the earlier. FALSE when the image is not a valid library.
BOOL platform_set_program_module(const uint8_t* image, size_t size);

// ---- Libraries ------------------------------------------------------------------
// Loads a resource-only library (DOS-style or native path). Returns the instance
// handle (>= 32), or an error value below 32: 0 out of memory, 2 file not found,
// 3 path not found, 5 sharing/access error, 11 not a valid library image,
// 19 compressed image. Loading the same file again returns the same handle and adds
// one to its usage count.
HINSTANCE LoadLibrary(LPCSTR path);
// Takes one from the usage count; at zero the library and every resource still
// loaded from it are released.
void FreeLibrary(HINSTANCE module);
int GetModuleUsage(HINSTANCE module);  // 0 for an unknown handle
// The handle of a loaded module by module name (the resident name, case-insensitive)
// or by file name, or 0.
HMODULE GetModuleHandle(LPCSTR name);

// ---- Resources --------------------------------------------------------------------
// `name` and `type` are strings (case-insensitive), "#123" forms or MAKEINTRESOURCE ids.
HRSRC FindResource(HINSTANCE module, LPCSTR name, LPCSTR type);
// A global memory block holding the resource's bytes (the stored length, which the
// file rounds up to its alignment). Loading an already-loaded resource returns the
// same block and counts the load.
HGLOBAL LoadResource(HINSTANCE module, HRSRC resource);
void* LockResource(HGLOBAL resource);
BOOL UnlockResource(HGLOBAL resource);
// Takes one load away; at zero the block is freed. FALSE (0) on success, TRUE when
// `resource` is not a loaded resource.
BOOL FreeResource(HGLOBAL resource);
DWORD SizeofResource(HINSTANCE module, HRSRC resource);

// String `id` of the module's string tables, cut to size - 1 characters and
// terminated. Returns the number of characters copied, 0 when absent.
int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int size);

// ---- Platform-internal access (window manager, dialog manager, tools, tests) --------
// A resource name or type as the file stores it: a number or a string.
struct PlatformResourceId {
    bool is_number = true;
    WORD number = 0;
    std::string text;  // upper-case as stored
};

struct PlatformResourceInfo {
    PlatformResourceId type;
    PlatformResourceId name;
    DWORD size = 0;  // stored length in bytes
};

// Every resource of a loaded module, in file order; empty for an unknown handle.
std::vector<PlatformResourceInfo> platform_enum_resources(HINSTANCE module);

// The bytes of a resource, read-only, valid while the module stays loaded; empty when
// absent. The dialog manager reads RT_DIALOG templates through this.
std::span<const uint8_t> platform_resource_bytes(HINSTANCE module, LPCSTR name, LPCSTR type);

// One image of an icon or cursor group, chosen for the wanted size and colour depth.
struct PlatformIconImage {
    std::span<const uint8_t> dib;  // BITMAPINFOHEADER, colour table, XOR bits, AND mask
    int16_t width = 0;
    int16_t height = 0;  // of the picture (half the DIB header's height)
    int16_t hotspot_x = 0;  // cursors only
    int16_t hotspot_y = 0;
    bool found = false;
};
// LoadIcon / LoadCursor data for the window manager: the group `name` (RT_GROUP_ICON
// or RT_GROUP_CURSOR) and the member image nearest to width x height pixels, preferring
// the deepest colours not above `max_bits` per pixel.
PlatformIconImage platform_icon_image(HINSTANCE module, LPCSTR name, bool cursor, int width, int height,
                                      int max_bits);

// The native path a library was loaded from ("" for the program's own module or an
// unknown handle), and its module name (the first resident name).
std::string platform_module_path(HINSTANCE module);
std::string platform_module_name(HINSTANCE module);
