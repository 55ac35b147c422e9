// Element arrays: fixed-size records packed after a 6-byte header in one tracked
// block that grows by room for 100 records and never shrinks.
#include "memory/rkmem.h"

#include <cstring>

#include "byteorder.h"
#include "memory/mem.h"

namespace {

constexpr int kCountOffset = 0;
constexpr int kElementSizeOffset = 2;

// The array block, locked while one operation works on it.
class ArrayLock {
public:
    explicit ArrayLock(HGLOBAL handle)
        : handle_(handle), bytes_(handle ? static_cast<uint8_t*>(div_GlobalLock(handle)) : nullptr) {}
    ~ArrayLock() {
        if (bytes_) div_GlobalUnlock(handle_);
    }
    ArrayLock(const ArrayLock&) = delete;
    ArrayLock& operator=(const ArrayLock&) = delete;

    bool valid() const { return bytes_ != nullptr; }
    int count() const { return byteorder::get_i16(bytes_ + kCountOffset); }
    void set_count(int count) const { byteorder::put_i16(bytes_ + kCountOffset, int16_t(count)); }
    uint32_t element_size() const { return byteorder::get_u32(bytes_ + kElementSizeOffset); }
    void set_element_size(uint32_t size) const { byteorder::put_u32(bytes_ + kElementSizeOffset, size); }
    DWORD block_size() const { return GlobalSize(handle_); }
    uint8_t* element(int index, int size) const { return bytes_ + RKMEM_HEADER_SIZE + size_t(index) * size; }

private:
    HGLOBAL handle_;
    uint8_t* bytes_;
};

DWORD bytes_for(int count, int element_size) { return RKMEM_HEADER_SIZE + DWORD(count) * DWORD(element_size); }

// A record index in use, whose record of `element_size` bytes lies inside the block.
bool valid_index(const ArrayLock& array, int index, int element_size) {
    return array.valid() && element_size > 0 && index >= 0 && index < array.count() &&
           bytes_for(array.count(), element_size) <= array.block_size();
}

HGLOBAL create_array(int element_size) {
    HGLOBAL handle = div_GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes_for(RKMEM_GROWTH, element_size),
                                     "rkmemAddElement");
    if (!handle) return 0;
    ArrayLock array(handle);
    if (!array.valid()) {
        div_GlobalFree(handle);
        return 0;
    }
    array.set_count(0);
    array.set_element_size(uint32_t(element_size));
    return handle;
}

// Makes room for one more record; the handle may change. The block never passes
// 64 KB, whose offsets no longer fit in 16 bits.
bool ensure_room(HGLOBAL* phMem, int count, int element_size) {
    DWORD needed = bytes_for(count + 1, element_size);
    if (needed > RKMEM_MAX_BYTES || count + 1 > INT16_MAX) return false;
    DWORD size = GlobalSize(*phMem);
    if (size >= needed) return true;
    DWORD grown = size + DWORD(element_size) * RKMEM_GROWTH;
    if (grown > RKMEM_MAX_BYTES) grown = RKMEM_MAX_BYTES;
    HGLOBAL handle = div_GlobalReAlloc(*phMem, grown, GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (!handle) return false;
    *phMem = handle;
    return true;
}

}  // namespace

BOOL rkmemAddElement(HGLOBAL* phMem, int nId, const void* lpNew, int nSizeElement, BOOL bAtEnd) {
    if (!phMem || !lpNew || nSizeElement <= 0) return FALSE;
    if (!*phMem) {
        HGLOBAL handle = create_array(nSizeElement);
        if (!handle) return FALSE;
        *phMem = handle;
    }
    int count;
    {
        ArrayLock array(*phMem);
        if (!array.valid()) return FALSE;
        count = array.count();
    }
    if (count < 0) return FALSE;
    if (!ensure_room(phMem, count, nSizeElement)) return FALSE;
    ArrayLock array(*phMem);
    if (!array.valid()) return FALSE;
    if (bAtEnd || nId > count || nId < 0) nId = count;
    if (!bAtEnd && nId < count)
        std::memmove(array.element(nId + 1, nSizeElement), array.element(nId, nSizeElement),
                     size_t(count - nId) * nSizeElement);
    std::memcpy(array.element(nId, nSizeElement), lpNew, nSizeElement);
    array.set_count(count + 1);
    return TRUE;
}

BOOL rkmemRemoveElement(HGLOBAL hMem, int nId, int nSizeElement) {
    ArrayLock array(hMem);
    if (!valid_index(array, nId, nSizeElement)) return FALSE;
    int count = array.count();
    std::memmove(array.element(nId, nSizeElement), array.element(nId + 1, nSizeElement),
                 size_t(count - nId - 1) * nSizeElement);
    array.set_count(count - 1);
    return TRUE;
}

BOOL rkmemGetElement(HGLOBAL hMem, int nId, void* lpElement, int nSizeElement) {
    ArrayLock array(hMem);
    if (!lpElement || !valid_index(array, nId, nSizeElement)) return FALSE;
    std::memcpy(lpElement, array.element(nId, nSizeElement), nSizeElement);
    return TRUE;
}

BOOL rkmemSetElement(HGLOBAL hMem, int nId, const void* lpElement, int nSizeElement) {
    ArrayLock array(hMem);
    if (!lpElement || !valid_index(array, nId, nSizeElement)) return FALSE;
    std::memcpy(array.element(nId, nSizeElement), lpElement, nSizeElement);
    return TRUE;
}

DWORD rkmemSpaceUsed(HGLOBAL hMem) {
    ArrayLock array(hMem);
    if (!array.valid()) return 0;
    return DWORD(array.count()) * array.element_size() + RKMEM_HEADER_SIZE;
}

int rkmemNumElements(HGLOBAL hMem) {
    ArrayLock array(hMem);
    return array.valid() ? array.count() : 0;
}
