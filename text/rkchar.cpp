// Byte classes of the text buffer and the character walker.
#include "text/rkchar.h"

#include <cstring>

#include "memory/mem.h"
#include "text/rkfont.h"

namespace {

// The state a walk runs over: a copy of the walked text taken when the walk starts.
EDITINFO tmpInfo;

// The string length of a buffer, never reading past its block.
int16_t buffer_length(const BYTE* text, HGLOBAL hBuffer) {
    size_t size = GlobalSize(hBuffer);
    const void* nul = std::memchr(text, 0, size);
    size_t length = nul ? size_t(static_cast<const BYTE*>(nul) - text) : size;
    return int16_t(length > size_t(INT16_MAX) ? INT16_MAX : length);
}

bool start_walk(HGLOBAL hInfo) {
    auto* lpInfo = hInfo ? static_cast<LPEDITINFO>(div_GlobalLock(hInfo)) : nullptr;
    if (!lpInfo) return false;
    bool usable = lpInfo->nCount >= 1;
    if (usable) tmpInfo = *lpInfo;
    div_GlobalUnlock(hInfo);
    if (!usable) return false;
    tmpInfo.CurPos.i = 0;
    return SyncCurPos(&tmpInfo, SYNC_ALL) == SYNC_OK;
}

// Moves the walk to the first accepted byte at or after its index.
bool find_accepted(int16_t fParms, BYTE* found) {
    for (; tmpInfo.CurPos.i < tmpInfo.nCount; tmpInfo.CurPos.i++) {
        if (SyncCurPos(&tmpInfo, SYNC_BLOCK) != SYNC_OK) return false;
        BYTE ch = rkeByteAt(&tmpInfo, tmpInfo.CurPos.i);
        if (!(fParms & WALK_PRINTABLE_ONLY) || rkeGetCharType(ch) == RKCH_PRINTABLE) {
            *found = ch;
            return true;
        }
    }
    return false;
}

}  // namespace

RKE_LINE_END_REMOVED rkeLineEndRemovedHook = nullptr;

int16_t rkeGetCharType(BYTE ch) {
    if (ch >= 32) return RKCH_PRINTABLE;
    switch (ch) {
    case RKCH_CR_BYTE: return RKCH_CR;
    case RKCH_LF_BYTE: return RKCH_LF;
    case RKCH_17_BYTE: return RKCH_SEVENTEEN;
    case 0: return RKCH_END;
    default: return RKCH_NEVER_STORED;
    }
}

BYTE rkeGetCharVal(HGLOBAL hBuffer, int16_t index) {
    auto* text = hBuffer ? static_cast<const BYTE*>(div_GlobalLock(hBuffer)) : nullptr;
    if (!text) return 0;
    BYTE value = (index >= 0 && index < buffer_length(text, hBuffer)) ? text[index] : 0;
    div_GlobalUnlock(hBuffer);
    return value;
}

int16_t rkeGetCharType_i(HGLOBAL hBuffer, int16_t index) {
    auto* text = hBuffer ? static_cast<const BYTE*>(div_GlobalLock(hBuffer)) : nullptr;
    if (!text) return RKCH_END;
    int16_t type = (index >= 0 && index < buffer_length(text, hBuffer)) ? rkeGetCharType(text[index]) : RKCH_END;
    div_GlobalUnlock(hBuffer);
    return type;
}

BYTE rkeByteAt(const EDITINFO* lpInfo, int16_t index) {
    if (index < 0 || index >= lpInfo->nCount || DWORD(index) >= GlobalSize(lpInfo->hBuffer)) return 0;
    auto* text = static_cast<const BYTE*>(GlobalLock(lpInfo->hBuffer));
    if (!text) return 0;
    BYTE value = text[index];
    GlobalUnlock(lpInfo->hBuffer);
    return value;
}

int16_t WalkTroughTextSring(HDC hdc, HGLOBAL hInfo, LPEDITBLOCK lpEditBlock, BYTE* lpChar, int16_t fParms) {
    if ((fParms & WALK_START) && !start_walk(hInfo)) return WALK_OVER;
    if (fParms & WALK_NEXT) tmpInfo.CurPos.i++;
    BYTE ch = 0;
    if (!find_accepted(fParms, &ch)) return WALK_OVER;
    EDITBLOCK run = tmpInfo.CurBlock;
    if (fParms != 0) {
        run.PointSize = int16_t(run.PointSize * WALK_BANNER_SCALE);
        SetLF(hdc, &run.lf, run.lf.lfFaceName, run.PointSize, RKSTYLE_KEEP);
    }
    if (lpEditBlock) *lpEditBlock = run;
    if (lpChar) *lpChar = ch;
    return WALK_DELIVERED;
}
