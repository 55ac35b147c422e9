// KERNEL string tables: block id / 16 + 1 of RT_STRING holds strings
// (block - 1) * 16 ... + 15, each a length byte and that many characters.
#include <algorithm>
#include <cstring>

#include "kernel/module.h"

namespace {

constexpr unsigned kStringsPerBlock = 16;

// The characters of string `slot` in a block; empty when the block ends early.
std::span<const uint8_t> string_in_block(std::span<const uint8_t> block, unsigned slot) {
    size_t offset = 0;
    for (unsigned i = 0;; ++i) {
        if (offset >= block.size()) return {};
        size_t length = block[offset];
        if (length > block.size() - offset - 1) return {};
        if (i == slot) return block.subspan(offset + 1, length);
        offset += 1 + length;
    }
}

}  // namespace

int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    WORD block_id = WORD(id / kStringsPerBlock + 1);
    auto block = platform_resource_bytes(module, MAKEINTRESOURCE(block_id), RT_STRING);
    auto text = string_in_block(block, id % kStringsPerBlock);
    size_t copied = std::min(text.size(), size_t(size - 1));
    if (copied) std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return int(copied);
}
