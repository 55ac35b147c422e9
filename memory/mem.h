// Tracked global memory: every moveable block the program owns goes through these
// wrappers, which keep a table of live blocks with their size, lock count and the
// label of the routine that allocated them.
#pragma once

#include <cstdint>

#include "windows.h"

#define DMM_TABLE_RECORDS 5000
#define DMM_RECORD_SIZE 52
#define DMM_TABLE_BYTES (DMM_TABLE_RECORDS * DMM_RECORD_SIZE)
#define DMM_LABEL_SIZE 40

// Record states of the handle table.
#define DMM_FREE 0
#define DMM_IN_USE 1
#define DMM_END_MARKER 2268

// One record of the table, as the table block stores it (52 bytes, little-endian):
// id int16 @0, handle uint16 @2, element_lockcount int16 @4, size uint32 @6,
// type int16 @10, calling_function char[40] @12.
struct tagDIV_MEMSTRUCT {
    int16_t id;
    uint16_t handle;
    int16_t element_lockcount;
    uint32_t size;
    int16_t type;
    char calling_function[DMM_LABEL_SIZE];
};

// Counters of the wrappers; kept, never read by the program.
struct tagDIV_MEMMANINFO {
    int16_t global_lock_count;
    int16_t global_unlock_count;
    int16_t global_free_count;
    int16_t global_free_fail_count;
    int16_t global_alloc_count;
    int16_t global_realloc_count;
    int16_t resource_find_count;
    int16_t resource_load_count;
    int16_t resource_lock_count;
    int16_t resource_unlock_count;
    int16_t resource_free_count;
};

extern HGLOBAL hgDmmHandle;
extern tagDIV_MEMMANINFO div_memmaninfo;
extern BOOL mem_bashed;

BOOL init_div_mem_basher();
BOOL shutdown_div_mem_basher();
// Records still in use when the table was shut down (the leak count).
int dmm_leaked_at_shutdown();

HGLOBAL div_GlobalAlloc(UINT fuAlloc, DWORD cbAlloc, LPCSTR calling_function);
void* div_GlobalLock(HGLOBAL hglb);
BOOL div_GlobalUnlock(HGLOBAL hglb);
HGLOBAL div_GlobalReAlloc(HGLOBAL hglb, DWORD cbNewSize, UINT fuAlloc);
HGLOBAL div_GlobalFree(HGLOBAL hglb);

HRSRC div_FindResource(HINSTANCE hinst, LPCSTR lpszName, LPCSTR lpszType);
HGLOBAL div_LoadResource(HINSTANCE hinst, HRSRC hrsrc);
void* div_LockResource(HGLOBAL hglb);
BOOL div_UnlockResource(HGLOBAL hglbResource);
BOOL div_FreeResource(HGLOBAL hglbResource);

BOOL dmm_check_handle(HGLOBAL hglb);
int dmm_find_handle(HGLOBAL hglb);  // DMM_TABLE_RECORDS when absent
int dmm_insert_handle(HGLOBAL hglb, DWORD size, LPCSTR calling_function);
int dmm_compactFreeElement();
void dmm_compact_list();
BOOL mark_handle_naughty(HGLOBAL hglb);
// A copy of record `index` of the table (for inspection; all zero when out of range).
tagDIV_MEMSTRUCT dmm_get_record(int index);
// Number of records in use.
int dmm_records_in_use();

BOOL CheckAndGlobalFree(HGLOBAL* ph);
void CheckAndDeleteObject(HGDIOBJ* BMap);
void CheckAndDeleteDC(HDC* pHdc);
HGLOBAL mem_cpy_hand(HGLOBAL hSource);
HGLOBAL mem_cpy_hand_resource(HGLOBAL hSource);
HGLOBAL mem_cpy_hand_off_resource(HGLOBAL hSource, DWORD offset);
void mem_cpy(void* dest, const void* source, DWORD size);
void mem_clr(void* dest, DWORD size);
HGLOBAL getHandle(DWORD size);
// Frees a tracked block and zeroes the handle; a refused free is reported as message
// 222 at the fatal level (the program then closes). A zero handle does nothing.
void free_block_or_report(HGLOBAL* ph);
void* lockHandle(HGLOBAL hGlobal);
UINT compactLocalHeap();
