// Stored text blocks: an edit state serialised as an "RKED" container holding the
// state record ("RKBI"), the characters ("RKCH") and the style runs ("RKBL"), and
// the two routines that write such a block to an open file and read one back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "text/rkeinfo.h"
#include "windows.h"

#define RKBLOCK_HEADER_SIZE 10
#define RKBLOCK_ID_SIZE 5
#define RKBLOCK_SIZE_OFFSET 6
// Fixed part of the container: the three inner headers.
#define RKED_INNER_HEADERS 30

// Checks a stored block: the container, and inner chunks that agree with their
// records and with one another. TRUE when rkeCreateEditInfoFromBlocks can rebuild it.
BOOL rkeCheckStoredBlock(std::span<const uint8_t> bytes);

int16_t rkeConvertEditToBlocks(HGLOBAL hInfo, HGLOBAL* lphData, DWORD* lpdwSizeData);
// The same block with its state record as a reading leaves it (no caret, marking place,
// scroll position or handle of this run): two states with the same text, styles and box
// give the same bytes.
int16_t rkeConvertEditToPlainBlocks(HGLOBAL hInfo, HGLOBAL* lphData, DWORD* lpdwSizeData);
int16_t rkeCreateEditInfoFromBlocks(HDC hdc, HGLOBAL* phInfo, HGLOBAL hDataBlock, const RECT* rEdit);
int16_t SaveBlock(HFILE hFile, HGLOBAL hDataBlock, DWORD dwSize);
int16_t ReadBlock(HFILE hFile, HGLOBAL* lphDataBlock, DWORD* lpdwSize);
