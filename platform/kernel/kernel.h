// KERNEL: global memory, files, private-profile files, strings, formatting, clock.
#pragma once

#include <cstdarg>

#include "wintypes.h"

// ---- Global memory ---------------------------------------------------------
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

#define GMEM_DISCARDED 0x4000
#define GMEM_LOCKCOUNT 0x00FF
#define GMEM_INVALID_HANDLE 0x8000  // GlobalFlags of an unknown handle

// Handles are 1..0xFFFF and a freed handle is not handed out again until the whole
// space has been cycled through. A block moves (its pointer changes) only when it is
// reallocated while unlocked; a locked block that must grow fails unless the caller
// passes GMEM_MOVEABLE to GlobalReAlloc. GlobalFree of a locked block frees it anyway.

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags);
HGLOBAL GlobalFree(HGLOBAL mem);  // 0 on success, the handle on failure
void* GlobalLock(HGLOBAL mem);
BOOL GlobalUnlock(HGLOBAL mem);   // TRUE while the block stays locked
DWORD GlobalSize(HGLOBAL mem);    // 0 for an unknown handle
UINT GlobalFlags(HGLOBAL mem);
DWORD GlobalHandle(UINT selector);  // low word: the handle whose locked block is at `selector`
HGLOBAL GlobalPtrHandle(const void* locked);  // the handle whose block holds `locked`, or 0
DWORD GlobalCompact(DWORD wanted);

UINT LocalCompact(UINT wanted);
UINT SetHandleCount(UINT wanted);


// ---- Files -----------------------------------------------------------------
#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define OF_SHARE_COMPAT 0x0000
#define OF_SHARE_EXCLUSIVE 0x0010
#define OF_SHARE_DENY_WRITE 0x0020
#define OF_SHARE_DENY_READ 0x0030
#define OF_SHARE_DENY_NONE 0x0040
#define OF_PARSE 0x0100
#define OF_DELETE 0x0200
#define OF_VERIFY 0x0400
#define OF_CANCEL 0x0800
#define OF_CREATE 0x1000
#define OF_PROMPT 0x2000
#define OF_EXIST 0x4000
#define OF_REOPEN 0x8000

#define READ 0
#define WRITE 1
#define READ_WRITE 2

#define OFS_MAXPATHNAME 128
typedef struct tagOFSTRUCT {
    BYTE cBytes;
    BYTE fFixedDisk;
    WORD nErrCode;
    BYTE reserved[4];
    char szPathName[OFS_MAXPATHNAME];
} OFSTRUCT, *LPOFSTRUCT;

HFILE _lopen(LPCSTR path, int mode);
HFILE _lcreat(LPCSTR path, int attribute);
UINT _lread(HFILE file, void* buffer, UINT bytes);
UINT _lwrite(HFILE file, const void* buffer, UINT bytes);
LONG _hread(HFILE file, void* buffer, LONG bytes);
LONG _hwrite(HFILE file, const void* buffer, LONG bytes);
LONG _llseek(HFILE file, LONG offset, int origin);
HFILE _lclose(HFILE file);
HFILE OpenFile(LPCSTR path, OFSTRUCT* info, UINT style);

#define _MAX_PATH 260
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256

// Paths: DOS style ("C:\\DIR\\FILE.EXT", either slash, optional drive) to Linux and back.
// Drive C: is the root of the Linux file system; other drive letters also map to it.
// "C:\\HOME\\A.TXT" <-> "/HOME/A.TXT": the case of every name is kept as given, so
// platform_native_to_dos(platform_dos_to_native(x)) gives x back for absolute paths
// (backslashes, drive "C:"). A path without a leading slash ("A.TXT", "C:A.TXT") is
// relative to the current directory and stays relative.
// DOS names are case-insensitive while Linux names are not: every call that opens,
// tests, deletes, renames or enters an existing file or directory looks each path
// component up exactly first and, when that name does not exist, takes the entry of
// the directory that matches it ignoring case (so "C:\\HOME\\A.TXT" opens
// /home/a.txt). New names are created with the case given.
// Both return the length written, or 0 when the result does not fit in `size`.
int platform_dos_to_native(LPCSTR dos, char* native, int size);
int platform_native_to_dos(const char* native, char* dos, int size);
// platform_dos_to_native followed by the case-insensitive look-up of existing entries.
int platform_dos_to_existing_native(LPCSTR dos, char* native, int size);

int GetModuleFileName(HINSTANCE module, LPSTR buffer, int size);
// Where the program lives; tests and the entry point set it (DOS-style result from
// GetModuleFileName is built from it).
void platform_set_program_path(const char* native_path);
// The program's directory as a Linux path with a trailing '/'; returns the length, 0 if
// it does not fit.
int platform_program_directory(char* native, int size);

// Current drive (0 = A:) and directory, as the C run time of the platform gives them.
int platform_getdrive();                      // 1 = A:, 3 = C:
int platform_chdrive(int drive);              // 0 on success
char* platform_getcwd(char* buffer, int size);  // DOS-style
int platform_chdir(const char* dos_path);     // 0 on success
int platform_remove(const char* dos_path);    // 0 on success
int platform_rename(const char* dos_from, const char* dos_to);  // 0 on success
// Writes `size` bytes as the whole new content of the file: into a temporary file in
// the same folder, flushed to the disk, then renamed over the old name. FALSE (errno
// kept) when anything fails; the old file is then exactly as it was and no temporary
// file stays.
BOOL platform_replace_file(LPCSTR dos_path, const void* data, DWORD size);
// The same for a Linux path taken exactly as given (no look-up ignoring case).
BOOL platform_replace_native_file(const char* native_path, const void* data, DWORD size);
// Makes a folder (its parent must exist); 0 on success or when it is there already.
int platform_mkdir(LPCSTR dos_path);
// The user's documents folder, DOS-style with a trailing backslash (the desktop's
// XDG_DOCUMENTS_DIR, else ~/Documents); the length, 0 when it does not fit.
int platform_documents_directory(LPSTR dos, int size);
// The desktop's shared files. The user's cache folder (XDG_CACHE_HOME, else ~/.cache),
// DOS-style with a trailing backslash; the length, 0 when it does not fit.
int platform_cache_directory(LPSTR dos, int size);
// The "file://" URI of a file's absolute path (links resolved), every byte but the
// unreserved ones and '/' percent-encoded; the length, 0 when it does not fit.
int platform_file_uri(LPCSTR dos, LPSTR uri, int size);
// A regular file's modification time in seconds since 1970; FALSE when there is none.
BOOL platform_file_mtime(LPCSTR dos, long long* seconds);
// Makes a folder and its missing parents, readable by the user alone; 0 on success.
int platform_mkdir_private(LPCSTR dos_path);
// Writes a whole file readable by the user alone (0600) through a temporary file of
// this process renamed over the name, so no reader ever sees part of it.
BOOL platform_write_private_file(LPCSTR dos_path, const void* data, DWORD size);
// Runs the program's own executable again with `args` (ended by a null pointer) and
// waits for it: its exit status, or -1 when it could not start, died or took longer
// than `timeout_ms` (it is then ended).
int platform_run_program_again(const char* const* args, DWORD timeout_ms);
// Splits a DOS path into its parts, and composes one (the run time's _splitpath/_makepath).
void platform_splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);
void platform_makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext);

// ---- Private-profile files -------------------------------------------------
// A file name without a directory names a file in the program's directory (the program
// keeps its settings beside itself); GetProfileString/Int read "win.ini" there.
// Section and key names compare ignoring case (Windows-1252); ';' starts a comment
// line; a value in matching quotes loses them. A NULL key lists the section's keys and
// a NULL section lists the sections, each terminated by NUL, the list by a second NUL.
// WritePrivateProfileString with a NULL value deletes the key, a NULL key the section;
// it creates the file when missing and keeps every other line as it was.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, int size, LPCSTR file);
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int fallback, LPCSTR file);
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, int size);
UINT GetProfileInt(LPCSTR section, LPCSTR key, int fallback);
// Per-user settings over the defaults beside the program: after this call every
// look-up in the file `defaults` (a native path) finds a key of the file `user` first,
// and every write to `defaults` goes to `user` instead (its folder is made), so the
// program never writes into its own folder. Empty `user` ends the arrangement.
void platform_set_user_profile(const char* defaults, const char* user);

// ---- Strings (Windows-1252) -----------------------------------------------
// Conversions: %d %i (16-bit), %u, %x %X, %c, %s, and with l: %ld %li %lu %lx %lX (32-bit).
// Flags '-' and '0', a width; at most 1024 bytes are written, terminator included.
int wsprintf(LPSTR out, LPCSTR format, ...);
int wvsprintf(LPSTR out, LPCSTR format, va_list args);
LPSTR lstrcpy(LPSTR dest, LPCSTR src);
LPSTR lstrcpyn(LPSTR dest, LPCSTR src, int size);
LPSTR lstrcat(LPSTR dest, LPCSTR src);
int lstrlen(LPCSTR s);
int lstrcmp(LPCSTR a, LPCSTR b);
int lstrcmpi(LPCSTR a, LPCSTR b);
LPSTR AnsiUpper(LPSTR s);
LPSTR AnsiLower(LPSTR s);
char AnsiUpperChar(char c);
char AnsiLowerChar(char c);
BOOL IsCharAlpha(char c);
BOOL IsCharAlphaNumeric(char c);
BOOL IsCharUpper(char c);
BOOL IsCharLower(char c);

// ---- Clock -----------------------------------------------------------------
DWORD GetTickCount();
DWORD GetCurrentTime();
// Whether the clock is virtual (tests and headless runs; see testing.h): code that
// waits for the real world leaves the queue alone then.
BOOL platform_clock_is_virtual();
// The time at which idle work (a playing movie's next frame) wants to run: a virtual
// clock moved on by a test's wait stops there as it stops at a due timer. One wake-up
// at a time; cleared when nothing more is due.
void platform_clock_set_wakeup(DWORD due);
void platform_clock_clear_wakeup();
BOOL platform_clock_wakeup(DWORD* due);

// ---- Procedure instances -----------------------------------------------------------
// One address space and one data segment: a procedure instance is the procedure itself.
typedef void (*FARPROC)();
#define MakeProcInstance(proc, instance) (proc)
#define FreeProcInstance(proc) ((void)(proc))

// ---- Errors ----------------------------------------------------------------
void SetLastErrorCode(UINT code);
UINT GetLastErrorCode();
