// Stored text blocks. Layout of a block (little-endian; n = the state's count of
// bytes, b = its number of runs):
//   0        "RKED" header, size 30 + 224 + (n + 1) + (6 + 70 b)
//   10       "RKBI" header, size 224; 20: the state record
//   244      "RKCH" header, size n + 1; 254: the n bytes and one 0
//   255 + n  "RKBL" header, size 6 + 70 b; 265 + n: run count (int16), record
//            size (uint32, 70), the b runs
// A chunk header is the four letters and a NUL, one pad byte, and the size of what
// follows it (uint32). Lines and paragraphs are rebuilt by the layout on reading.
#include "text/rkedfile.h"

#include <cstring>

#include "byteorder.h"
#include "memory/mem.h"
#include "memory/rkmem.h"
#include "text/rkchar.h"
#include "text/rkfont.h"

namespace {

constexpr char kContainerId[] = "RKED";
constexpr char kStateId[] = "RKBI";
constexpr char kCharsId[] = "RKCH";
constexpr char kRunsId[] = "RKBL";
constexpr int kIdLetters = 4;
constexpr size_t kStateCountOffset = 208;
constexpr size_t kStateBlocksOffset = 220;
constexpr size_t kStateMarkedOffset = 132;
constexpr size_t kBlockPointsOffset = 66;
constexpr size_t kBlockCountOffset = 68;
constexpr int kRunCountOffset = 0;
constexpr int kRunSizeOffset = 2;
// The file calls move 16-bit counts compared as signed numbers.
constexpr DWORD kMaxTransfer = 32767;

// Where the chunks of a checked block lie.
struct StoredLayout {
    size_t state;  // the state record
    size_t chars;  // the characters
    int16_t nCount;
    size_t runs;   // the first run record
    int16_t nBlocks;
};

void write_header(uint8_t* at, const char* id, DWORD size) {
    std::memset(at, 0, RKBLOCK_HEADER_SIZE);
    std::memcpy(at, id, kIdLetters);
    byteorder::put_u32(at + RKBLOCK_SIZE_OFFSET, size);
}

// The size of the chunk whose header is at `at`, when the whole chunk lies before
// `end`.
bool chunk_size(std::span<const uint8_t> bytes, size_t at, size_t end, uint32_t* size) {
    if (at > end || end - at < RKBLOCK_HEADER_SIZE) return false;
    *size = byteorder::get_u32(bytes.data() + at + RKBLOCK_SIZE_OFFSET);
    return *size <= end - at - RKBLOCK_HEADER_SIZE;
}

// Every byte before the last is printable or part of a line-end mark; the last is
// the terminating NUL.
bool characters_valid(const uint8_t* chars, int16_t nCount) {
    if (chars[nCount - 1] != 0) return false;
    for (int16_t k = 0; k < nCount - 1; ++k) {
        int16_t type = rkeGetCharType(chars[k]);
        if (type != RKCH_PRINTABLE && type != RKCH_CR && type != RKCH_LF) return false;
    }
    return true;
}

// A style's point size is one the program offers (0: mixed sizes, in a marking);
// every device height is made from it, so a larger one would ask the font engine
// for glyphs no page can hold.
bool point_size_valid(const uint8_t* block) {
    int16_t points = byteorder::get_i16(block + kBlockPointsOffset);
    return points >= 0 && points <= RKE_MAX_POINTS;
}

// The runs cover the characters exactly, none with a negative count, the last
// one holding the NUL; each has a size the program can show.
bool runs_valid(const uint8_t* runs, int16_t nBlocks, int16_t nCount) {
    long total = 0;
    int16_t count = 0;
    for (int16_t k = 0; k < nBlocks; ++k) {
        const uint8_t* run = runs + size_t(k) * EDITBLOCK_SIZE;
        count = byteorder::get_i16(run + kBlockCountOffset);
        if (count < 0 || !point_size_valid(run)) return false;
        total += count;
    }
    return total == nCount && count > 0;
}

bool parse_stored(std::span<const uint8_t> bytes, StoredLayout* out) {
    if (bytes.size() < RKBLOCK_HEADER_SIZE || std::memcmp(bytes.data(), kContainerId, kIdLetters) != 0) return false;
    uint32_t container = 0;
    if (!chunk_size(bytes, 0, bytes.size(), &container)) return false;
    size_t end = RKBLOCK_HEADER_SIZE + size_t(container);
    uint32_t stateSize = 0, charsSize = 0, runsSize = 0;
    size_t stateAt = RKBLOCK_HEADER_SIZE;
    if (!chunk_size(bytes, stateAt, end, &stateSize) || stateSize != EDITINFO_SIZE) return false;
    out->state = stateAt + RKBLOCK_HEADER_SIZE;
    out->nCount = byteorder::get_i16(bytes.data() + out->state + kStateCountOffset);
    out->nBlocks = byteorder::get_i16(bytes.data() + out->state + kStateBlocksOffset);
    if (out->nCount < 1 || out->nCount == INT16_MAX || out->nBlocks < 1) return false;
    if (!point_size_valid(bytes.data() + out->state + kStateMarkedOffset)) return false;
    size_t charsAt = out->state + EDITINFO_SIZE;
    if (!chunk_size(bytes, charsAt, end, &charsSize) || charsSize != uint32_t(out->nCount) + 1) return false;
    out->chars = charsAt + RKBLOCK_HEADER_SIZE;
    size_t runsAt = out->chars + charsSize;
    if (!chunk_size(bytes, runsAt, end, &runsSize)) return false;
    if (runsSize != RKMEM_HEADER_SIZE + uint32_t(out->nBlocks) * EDITBLOCK_SIZE) return false;
    const uint8_t* runs = bytes.data() + runsAt + RKBLOCK_HEADER_SIZE;
    if (byteorder::get_i16(runs + kRunCountOffset) != out->nBlocks ||
        byteorder::get_u32(runs + kRunSizeOffset) != EDITBLOCK_SIZE)
        return false;
    out->runs = runsAt + RKBLOCK_HEADER_SIZE + RKMEM_HEADER_SIZE;
    return characters_valid(bytes.data() + out->chars, out->nCount) &&
           runs_valid(bytes.data() + out->runs, out->nBlocks, out->nCount);
}

// The fields of a stored state that mean nothing once read, set as a fresh state has them.
void reset_for_reading(LPEDITINFO lpInfo, const RECT* rEdit) {
    if (rEdit) lpInfo->rEdit = *rEdit;
    lpInfo->CurPos = {0, 0, 0};
    lpInfo->CurLine = {};
    lpInfo->CurPara = {};
    lpInfo->bOverFlow = 0;
    lpInfo->bInsertMode = 1;
    lpInfo->nHscrollMax = lpInfo->nHscrollPos = lpInfo->nVscrollMax = lpInfo->nVscrollPos = 0;
    lpInfo->MarkedBlock.nCount = 0;
    lpInfo->hrgnMarked = 0;
    lpInfo->fNewBlock = 0;
    lpInfo->hbmpScrn = 0;
    lpInfo->hBuffer = lpInfo->hLines = lpInfo->hParas = lpInfo->hBlocks = 0;
    lpInfo->nLines = lpInfo->nParas = 0;
}

int16_t screen_height(int16_t points) { return int16_t(-rkePointsToPixels(points, rkeScreenPixelsPerInch())); }

bool load_characters(LPEDITINFO lpInfo, const uint8_t* chars, int16_t nCount) {
    DWORD size = DWORD(nCount) + 1;
    lpInfo->hBuffer = div_GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size, "rkeCreateEditInfoFromBlocks");
    auto* text = lpInfo->hBuffer ? static_cast<uint8_t*>(div_GlobalLock(lpInfo->hBuffer)) : nullptr;
    if (!text) return false;
    std::memcpy(text, chars, size);
    div_GlobalUnlock(lpInfo->hBuffer);
    return true;
}

bool load_runs(LPEDITINFO lpInfo, const uint8_t* runs, int16_t nBlocks) {
    for (int16_t k = 0; k < nBlocks; ++k) {
        EDITBLOCK run;
        rkeUnpackBlock(runs + size_t(k) * EDITBLOCK_SIZE, &run);
        run.lf.lfHeight = screen_height(run.PointSize);  // the stored one was for some device
        if (!rkeInsertBlock(&lpInfo->hBlocks, k, &run)) return false;
    }
    lpInfo->nBlocks = nBlocks;
    return true;
}

bool rebuild_state(HDC hdc, LPEDITINFO lpInfo, std::span<const uint8_t> bytes, const StoredLayout& at,
                   const RECT* rEdit) {
    rkeUnpackEditInfo(bytes.data() + at.state, lpInfo);
    reset_for_reading(lpInfo, rEdit);
    lpInfo->MarkedBlock.lf.lfHeight = screen_height(lpInfo->MarkedBlock.PointSize);
    if (!load_characters(lpInfo, bytes.data() + at.chars, at.nCount)) return false;
    if (!load_runs(lpInfo, bytes.data() + at.runs, at.nBlocks)) return false;
    lpInfo->nCount = at.nCount;
    LoadBlockInfo(lpInfo, 0);
    lpInfo->CurLine.firstPos = {int16_t(lpInfo->rEdit.left + lpInfo->ltMgn + RKE_LEFT_INSET), 0, 0};
    lpInfo->CurPos = lpInfo->CurLine.firstPos;
    return ReformatAllText(hdc, lpInfo) != 0;
}

// Writes the chunks of one state into a block of the right size: `record` as the state
// record, the runs of lpInfo.
void write_stored(const EDITINFO* lpInfo, const EDITINFO* record, const uint8_t* text, DWORD textSize, uint8_t* out,
                  DWORD chars, DWORD runs) {
    write_header(out, kContainerId, RKED_INNER_HEADERS + EDITINFO_SIZE + chars + runs);
    write_header(out + RKBLOCK_HEADER_SIZE, kStateId, EDITINFO_SIZE);
    uint8_t* at = out + 2 * RKBLOCK_HEADER_SIZE;
    rkePackEditInfo(record, at);
    at += EDITINFO_SIZE;
    write_header(at, kCharsId, chars);
    at += RKBLOCK_HEADER_SIZE;
    std::memcpy(at, text, textSize < chars ? textSize : chars);
    at += chars;
    write_header(at, kRunsId, runs);
    at += RKBLOCK_HEADER_SIZE;
    int16_t nRuns = int16_t((runs - RKMEM_HEADER_SIZE) / EDITBLOCK_SIZE);
    byteorder::put_i16(at + kRunCountOffset, nRuns);
    byteorder::put_u32(at + kRunSizeOffset, EDITBLOCK_SIZE);
    at += RKMEM_HEADER_SIZE;
    for (int16_t k = 0; k < nRuns; ++k, at += EDITBLOCK_SIZE) {
        EDITBLOCK run;
        if (rkeGetBlock(lpInfo->hBlocks, k, &run)) rkePackBlock(&run, at);
    }
}

// The state record as a reading leaves it: the caret, the marking's place, the scroll
// positions and the handles of the run do not count.
EDITINFO plain_record(const EDITINFO& info) {
    EDITINFO plain = info;
    reset_for_reading(&plain, nullptr);
    plain.CurBlock = EDITBLOCK{};
    plain.MarkedBlock.blockNumber = 0;
    plain.MarkedBlock.firstPos = EDITPOS{};
    return plain;
}

int16_t convert_to_blocks(HGLOBAL hInfo, bool plain, HGLOBAL* lphData, DWORD* lpdwSizeData) {
    auto* lpInfo = hInfo ? static_cast<LPEDITINFO>(div_GlobalLock(hInfo)) : nullptr;
    if (!lpInfo) return 0;
    const EDITINFO record = plain ? plain_record(*lpInfo) : *lpInfo;
    DWORD chars = DWORD(lpInfo->nCount) + 1;
    DWORD runs = rkmemSpaceUsed(lpInfo->hBlocks);
    DWORD total = RKBLOCK_HEADER_SIZE + RKED_INNER_HEADERS + EDITINFO_SIZE + chars + runs;
    auto* text = lpInfo->hBuffer ? static_cast<const uint8_t*>(div_GlobalLock(lpInfo->hBuffer)) : nullptr;
    HGLOBAL hData = (text && runs) ? div_GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, total, "rkeConvertEditToBlocks") : 0;
    auto* out = hData ? static_cast<uint8_t*>(div_GlobalLock(hData)) : nullptr;
    if (out) {
        write_stored(lpInfo, &record, text, GlobalSize(lpInfo->hBuffer), out, chars, runs);
        div_GlobalUnlock(hData);
        *lphData = hData;
        *lpdwSizeData = total;
    } else if (hData) {
        div_GlobalFree(hData);
    }
    if (text) div_GlobalUnlock(lpInfo->hBuffer);
    div_GlobalUnlock(hInfo);
    return out ? 1 : 0;
}

}  // namespace

BOOL rkeCheckStoredBlock(std::span<const uint8_t> bytes) {
    StoredLayout at;
    return parse_stored(bytes, &at) ? TRUE : FALSE;
}

int16_t rkeConvertEditToBlocks(HGLOBAL hInfo, HGLOBAL* lphData, DWORD* lpdwSizeData) {
    return convert_to_blocks(hInfo, false, lphData, lpdwSizeData);
}

int16_t rkeConvertEditToPlainBlocks(HGLOBAL hInfo, HGLOBAL* lphData, DWORD* lpdwSizeData) {
    return convert_to_blocks(hInfo, true, lphData, lpdwSizeData);
}

int16_t rkeCreateEditInfoFromBlocks(HDC hdc, HGLOBAL* phInfo, HGLOBAL hDataBlock, const RECT* rEdit) {
    *phInfo = 0;
    auto* data = hDataBlock ? static_cast<const uint8_t*>(div_GlobalLock(hDataBlock)) : nullptr;
    if (!data) return 0;
    std::span<const uint8_t> bytes(data, GlobalSize(hDataBlock));
    StoredLayout at;
    int16_t result = 0;
    if (parse_stored(bytes, &at)) {
        *phInfo = div_GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, EDITINFO_SIZE, "rkeCreateEditInfoFromBlocks");
        auto* lpInfo = *phInfo ? static_cast<LPEDITINFO>(div_GlobalLock(*phInfo)) : nullptr;
        if (lpInfo) {
            result = rebuild_state(hdc, lpInfo, bytes, at, rEdit) ? 1 : 0;
            div_GlobalUnlock(*phInfo);
        }
    }
    div_GlobalUnlock(hDataBlock);
    return result;
}

int16_t SaveBlock(HFILE hFile, HGLOBAL hDataBlock, DWORD dwSize) {
    if (hFile == 0 || hFile == HFILE_ERROR || !hDataBlock || dwSize > kMaxTransfer) return 0;
    if (dwSize > GlobalSize(hDataBlock)) return 0;
    auto* data = static_cast<const uint8_t*>(div_GlobalLock(hDataBlock));
    if (!data) return 0;
    UINT written = _lwrite(hFile, data, UINT(dwSize));
    div_GlobalUnlock(hDataBlock);
    return int16_t(written) == int16_t(dwSize) ? 1 : 0;
}

int16_t ReadBlock(HFILE hFile, HGLOBAL* lphDataBlock, DWORD* lpdwSize) {
    uint8_t header[RKBLOCK_HEADER_SIZE];
    if (_lread(hFile, header, RKBLOCK_HEADER_SIZE) != RKBLOCK_HEADER_SIZE) return 0;
    DWORD size = byteorder::get_u32(header + RKBLOCK_SIZE_OFFSET);
    if (size > kMaxTransfer) return 0;
    HGLOBAL hData = div_GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size + RKBLOCK_HEADER_SIZE, "ReadBlock");
    auto* data = hData ? static_cast<uint8_t*>(div_GlobalLock(hData)) : nullptr;
    if (!data) {
        if (hData) div_GlobalFree(hData);
        return 0;
    }
    std::memcpy(data, header, RKBLOCK_HEADER_SIZE);
    UINT read = size ? _lread(hFile, data + RKBLOCK_HEADER_SIZE, UINT(size)) : 0;
    div_GlobalUnlock(hData);
    if (int16_t(read) != int16_t(size)) {
        div_GlobalFree(hData);
        return 0;
    }
    *lphDataBlock = hData;
    *lpdwSize = size + RKBLOCK_HEADER_SIZE;
    return 1;
}
