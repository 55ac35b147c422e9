#include "gdi/metafile/global_bytes.h"

#include <cstring>

#include "kernel/kernel.h"

namespace metafile {

HGLOBAL global_copy(std::span<const uint8_t> bytes) {
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, DWORD(bytes.size()));
    if (!mem) return 0;
    void* p = GlobalLock(mem);
    if (!p) {
        GlobalFree(mem);
        return 0;
    }
    if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(mem);
    return mem;
}

LockedBytes::LockedBytes(HGLOBAL mem) : mem_(mem) {
    if (void* p = mem ? GlobalLock(mem) : nullptr) bytes_ = {static_cast<uint8_t*>(p), GlobalSize(mem)};
}

LockedBytes::~LockedBytes() {
    if (bytes_.data()) GlobalUnlock(mem_);
}

}  // namespace metafile
