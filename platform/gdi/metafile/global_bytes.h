// Metafile bytes in global memory: copies into a new block, and a locked view of
// a block for the length of one call.
#pragma once

#include <cstdint>
#include <span>

#include "wintypes.h"

namespace metafile {

// A new moveable block holding `bytes`, or 0.
HGLOBAL global_copy(std::span<const uint8_t> bytes);

// Writes the bytes to a file (a DOS-style path as the program gives it).
bool write_metafile_file(LPCSTR path, std::span<const uint8_t> bytes);

class LockedBytes {
  public:
    explicit LockedBytes(HGLOBAL mem);
    ~LockedBytes();
    LockedBytes(const LockedBytes&) = delete;
    LockedBytes& operator=(const LockedBytes&) = delete;
    // Empty when the handle names no block.
    std::span<uint8_t> bytes() const { return bytes_; }

  private:
    HGLOBAL mem_;
    std::span<uint8_t> bytes_;
};

}  // namespace metafile
