// The text engine under the loads of editing: a key press in the middle of a
// styled text, a full re-layout, and a stored-block round trip.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

#include "memory/mem.h"
#include "memory/rkmem.h"
#include "text/rkchar.h"
#include "text/rkedfile.h"
#include "text/rkeinfo.h"

namespace {

constexpr int kParagraphLength = 100;  // bytes per paragraph, its CR LF included
constexpr int kRunLength = 50;
const RECT kTextRect = {0, 0, 300, 400};

// A text of `length` bytes in paragraphs of words, its runs alternating between
// two styles every kRunLength bytes, laid out in kTextRect.
LPEDITINFO make_styled_text(HDC hdc, HGLOBAL* phInfo, int length) {
    CreateEditInfo(hdc, phInfo);
    auto* info = static_cast<LPEDITINFO>(div_GlobalLock(*phInfo));
    info->rEdit = kTextRect;
    const char words[] = "the quick brown fox jumps over a lazy dog ";
    for (int k = 0; k < length; ++k) {
        int inPara = k % kParagraphLength;
        BYTE ch = inPara == kParagraphLength - 2 ? 13 : inPara == kParagraphLength - 1 ? 10 : BYTE(words[k % 42]);
        InsertIntoBuffer(info, int16_t(k), ch, TRUE);
    }
    EDITBLOCK plain = info->CurBlock, bold = info->CurBlock;
    bold.lf.lfWeight = 700;
    bold.Color = 0x020000FF;
    rkmemRemoveElement(info->hBlocks, 0, EDITBLOCK_SIZE);
    info->nBlocks = 0;
    for (int start = 0; start < info->nCount; start += kRunLength) {
        EDITBLOCK run = (start / kRunLength) % 2 ? bold : plain;
        run.nCount = int16_t(std::min(kRunLength, info->nCount - start));
        rkeInsertBlock(&info->hBlocks, info->nBlocks, &run);
        info->nBlocks++;
    }
    ReformatAllText(hdc, info);
    return info;
}

void release(HGLOBAL hInfo) {
    div_GlobalUnlock(hInfo);
    FreeEditInfo(hInfo);
    div_GlobalFree(hInfo);
}

struct Session {
    Session() : hdc((init_div_mem_basher(), CreateCompatibleDC(0))) {}
    ~Session() {
        DeleteDC(hdc);
        shutdown_div_mem_basher();
        mem_bashed = FALSE;
    }
    HDC hdc;
};

// One key press in the middle of a 2,000-byte styled text: the byte, the
// re-layout of its paragraph and the dirty lines. The Delete that keeps the
// text's length steady is not timed.
void Text_TypeInMiddle(benchmark::State& state) {
    Session session;
    HGLOBAL hInfo = 0;
    LPEDITINFO info = make_styled_text(session.hdc, &hInfo, 2000);
    const int16_t middle = 1010;
    for (auto _ : state) {
        info->CurPos.i = middle;
        SyncCurPos(info, SYNC_ALL);
        InsertChar(session.hdc, info, 'x');
        state.PauseTiming();
        info->CurPos.i = middle;
        SyncCurPos(info, SYNC_ALL);
        RemoveChar(session.hdc, info);
        state.ResumeTiming();
    }
    release(hInfo);
}
BENCHMARK(Text_TypeInMiddle)->Unit(benchmark::kMicrosecond);

void Text_ReformatAll10000(benchmark::State& state) {
    Session session;
    HGLOBAL hInfo = 0;
    LPEDITINFO info = make_styled_text(session.hdc, &hInfo, 10000);
    for (auto _ : state) ReformatAllText(session.hdc, info);
    release(hInfo);
}
BENCHMARK(Text_ReformatAll10000)->Unit(benchmark::kMillisecond);

// Serialise a 10,000-byte text and rebuild it (with its layout) from the block.
void Text_StoredRoundTrip10000(benchmark::State& state) {
    Session session;
    HGLOBAL hInfo = 0;
    make_styled_text(session.hdc, &hInfo, 10000);
    div_GlobalUnlock(hInfo);
    for (auto _ : state) {
        HGLOBAL hData = 0, hLoaded = 0;
        DWORD size = 0;
        rkeConvertEditToBlocks(hInfo, &hData, &size);
        rkeCreateEditInfoFromBlocks(session.hdc, &hLoaded, hData, &kTextRect);
        FreeEditInfo(hLoaded);
        div_GlobalFree(hLoaded);
        div_GlobalFree(hData);
    }
    div_GlobalLock(hInfo);
    release(hInfo);
}
BENCHMARK(Text_StoredRoundTrip10000)->Unit(benchmark::kMillisecond);

}  // namespace
