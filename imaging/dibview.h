// Checked views of packed DIBs: every imaging routine reads a bitmap's header through
// here once, and then works only inside the bytes the view vouches for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "memory/mem.h"
#include "windows.h"

struct DibView {
    uint8_t* base = nullptr;  // the BITMAPINFOHEADER
    size_t size = 0;          // bytes from base to the end of the block
    int32_t width = 0;
    int32_t height = 0;
    int bits = 0;
    uint32_t compression = 0;
    size_t table_offset = 0;  // colour table (after biSize bytes of header)
    size_t table_bytes = 0;
    size_t bits_offset = 0;
    size_t stride = 0;  // bytes of one uncompressed row

    uint8_t* pixels() const { return base + bits_offset; }
    size_t pixel_bytes() const { return size - bits_offset; }
    std::span<uint8_t> stream() const { return {pixels(), pixel_bytes()}; }
    uint8_t* row(int32_t y) const { return pixels() + size_t(y) * stride; }  // y from the bottom
    bool is_rle8() const { return compression == BI_RLE8; }
};

// Largest width or height the program's 16-bit geometry can address.
constexpr int32_t kDibMaxSide = 32767;

// Colour count of a header (the design's rule: biClrUsed, else by bit count, else
// biClrImportant up to 256).
uint32_t dib_color_count(const uint8_t* header);

// A view of the packed DIB at `base` with `size` bytes behind it, or nullopt when the
// header is impossible: not a 40-byte header, a side <= 0 or too large, a bit count
// other than 1, 4, 8, 16, 24, 32, a compression other than RGB or 8-bit RLE8, a colour
// table or (uncompressed) rows past the end.
std::optional<DibView> dib_view(uint8_t* base, size_t size);
// The same for a packed DIB whose size is known only by its own header, or by the
// global block it lies in (found through the platform).
std::optional<DibView> dib_view_of_pointer(const void* base);
// The view of a 8-bit uncompressed-or-RLE8 bitmap, the kind the composing routines take.
std::optional<DibView> dib_view_8bit(const void* base);

// Bytes from `p` to the end of the global block that holds it; 0 when it is not in one.
size_t bytes_to_block_end(const void* p);

// A DIB handle locked for the length of a scope.
class LockedDib {
public:
    explicit LockedDib(HGLOBAL handle);
    ~LockedDib();
    LockedDib(const LockedDib&) = delete;
    LockedDib& operator=(const LockedDib&) = delete;

    uint8_t* bytes() const { return bytes_; }
    size_t size() const { return size_; }
    std::optional<DibView> view() const;

private:
    HGLOBAL handle_;
    uint8_t* bytes_;
    size_t size_;
};

// A new tracked DIB block of `size` zeroed bytes, locked; unlock with div_GlobalUnlock.
HGLOBAL alloc_dib_block(DWORD size, LPCSTR label, uint8_t** locked);

// The part of a width x height picture placed with its top-left corner at (x, y)
// (top-down) that falls on a dest_width x dest_height bitmap. Rows are stored rows
// counted from the bottom: picture row r lands on bitmap row r + row_shift.
struct Placement {
    int32_t first_col = 0;  // picture columns [first_col, end_col) are visible
    int32_t end_col = 0;
    int32_t first_row = 0;  // picture rows [first_row, end_row) are visible
    int32_t end_row = 0;
    int32_t col_shift = 0;  // bitmap column = picture column + col_shift
    int32_t row_shift = 0;
};
// nullopt when nothing of the picture is visible.
std::optional<Placement> place_on(int32_t dest_width, int32_t dest_height, int32_t width, int32_t height, int32_t x,
                                  int32_t y);

// Releases the object whose handle is the first word of a layer record (the bitmap
// of a tagRKDib, the metafile of a tagRKWmf or tagRKBIGWmf) and zeroes that word; with
// bFree also the record itself, zeroing *phRecord. A zero handle does nothing.
void free_layer_record(HGLOBAL* phRecord, BOOL bFree);


// A zeroed tracked work block, locked for the length of a scope and then released
// (a refused release is reported like every other).
class TrackedBuffer {
public:
    TrackedBuffer(size_t size, LPCSTR label);
    ~TrackedBuffer();
    TrackedBuffer(const TrackedBuffer&) = delete;
    TrackedBuffer& operator=(const TrackedBuffer&) = delete;

    uint8_t* bytes() const { return handle_ ? bytes_ : nullptr; }
    template <class T>
    T* as() const {
        return reinterpret_cast<T*>(bytes());
    }

private:
    uint8_t* bytes_ = nullptr;
    HGLOBAL handle_ = 0;
};
