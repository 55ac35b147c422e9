// Element arrays: growable arrays of fixed-size records in one tracked block.
// Block layout: numElements int16 @0, dwElementSize uint32 @2, records from byte 6.
#pragma once

#include <cstdint>

#include "windows.h"

#define RKMEM_HEADER_SIZE 6
#define RKMEM_GROWTH 100
// Positions inside the block are 16-bit offsets: an array never passes 64 KB.
#define RKMEM_MAX_BYTES 65536u

struct MEMHEADER {
    int16_t numElements;
    uint32_t dwElementSize;
};

BOOL rkmemAddElement(HGLOBAL* phMem, int nId, const void* lpNew, int nSizeElement, BOOL bAtEnd);
BOOL rkmemRemoveElement(HGLOBAL hMem, int nId, int nSizeElement);
BOOL rkmemGetElement(HGLOBAL hMem, int nId, void* lpElement, int nSizeElement);
BOOL rkmemSetElement(HGLOBAL hMem, int nId, const void* lpElement, int nSizeElement);
DWORD rkmemSpaceUsed(HGLOBAL hMem);
// The number of records of an array (0 for a null handle).
int rkmemNumElements(HGLOBAL hMem);
