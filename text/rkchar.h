// Characters of a text: the byte classes of the buffer, the walker that visits the
// characters of a text one at a time with their style, and the editing operations
// (typing, new paragraphs, deleting, applying a style).
#pragma once

#include <cstdint>

#include "text/rkeinfo.h"
#include "windows.h"

// Byte classes (rkeGetCharType).
#define RKCH_NEVER_STORED 0
#define RKCH_PRINTABLE 1
#define RKCH_CR 2
#define RKCH_LF 3
#define RKCH_SEVENTEEN 4
#define RKCH_END 5

#define RKCH_CR_BYTE 13
#define RKCH_LF_BYTE 10
#define RKCH_17_BYTE 17

// Walker flags.
#define WALK_START 1
#define WALK_NEXT 2
#define WALK_PRINTABLE_ONLY 8
#define WALK_BANNER_START 13
#define WALK_BANNER_NEXT 14
// Walker results.
#define WALK_DELIVERED 0
#define WALK_OVER 1
// Banner characters are drawn at ten times the text's point size.
#define WALK_BANNER_SCALE 10

int16_t rkeGetCharType(BYTE ch);
int16_t rkeGetCharType_i(HGLOBAL hBuffer, int16_t index);
BYTE rkeGetCharVal(HGLOBAL hBuffer, int16_t index);
// The byte at `index` of a state's buffer, bounded by its count (0 outside it).
BYTE rkeByteAt(const EDITINFO* lpInfo, int16_t index);

int16_t WalkTroughTextSring(HDC hdc, HGLOBAL hInfo, LPEDITBLOCK lpEditBlock, BYTE* lpChar, int16_t fParms);

// Editing operations: 1 on success, 0 when an array insertion fails or the text is
// full (typing into a full text is refused before anything changes).
int16_t InsertChar(HDC hdc, LPEDITINFO lpInfo, BYTE newChar);
int16_t InsertNewLine(HDC hdc, LPEDITINFO lpInfo, int16_t EOLtype);
int16_t RemoveChar(HDC hdc, LPEDITINFO lpInfo);
int16_t JoinParagraphs(HDC hdc, LPEDITINFO lpInfo);
int16_t RemoveMarkedBlock(HDC hdc, LPEDITINFO lpInfo);
int16_t SetBlock(HDC hdc, LPEDITINFO lpInfo, const EDITBLOCK* newBlockInfo, int16_t fChange);

// Called after Delete removed a line end, so that the design screen refreshes its
// work area (and its text windows when `bNothingMarked`); set by the design screen.
typedef void (*RKE_LINE_END_REMOVED)(BOOL bNothingMarked);
extern RKE_LINE_END_REMOVED rkeLineEndRemovedHook;
