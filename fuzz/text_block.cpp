// Arbitrary bytes as a stored text block: the reader must refuse blocks whose
// chunks disagree with their records and never read past the block; what it
// accepts must lay out and serialise again.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "memory/mem.h"
#include "text/rkedfile.h"
#include "text/rkeinfo.h"

namespace {

constexpr size_t kMaxInput = 4096;  // keeps each layout short
const RECT kRect = {0, 0, 120, 200};

HDC measuring_dc() {
    static HDC dc = CreateCompatibleDC(0);
    return dc;
}

HGLOBAL block_of(const uint8_t* data, size_t size) {
    HGLOBAL h = div_GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, DWORD(size), "fuzz");
    if (h) {
        std::memcpy(div_GlobalLock(h), data, size);
        div_GlobalUnlock(h);
    }
    return h;
}

void reserialise(HGLOBAL hInfo) {
    HGLOBAL hData = 0;
    DWORD size = 0;
    if (rkeConvertEditToBlocks(hInfo, &hData, &size)) div_GlobalFree(hData);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > kMaxInput) return 0;
    rkeCheckStoredBlock(std::span<const uint8_t>(data, size));
    HGLOBAL hData = block_of(data, size);
    if (!hData) return 0;
    HGLOBAL hInfo = 0;
    if (rkeCreateEditInfoFromBlocks(measuring_dc(), &hInfo, hData, (data[0] & 1) ? &kRect : nullptr))
        reserialise(hInfo);
    if (hInfo) {
        FreeEditInfo(hInfo);
        div_GlobalFree(hInfo);
    }
    div_GlobalFree(hData);
    return 0;
}
