// Native pointers carried in 32-bit lParams as tokens, the way far pointers were.
#include <unordered_map>
#include <vector>

#include "user/user.h"

namespace {

constexpr uint32_t kTokenTag = 0x10000000u;
constexpr uint32_t kSlots = 0x10000u;

struct PointerTable {
    std::vector<const void*> slots = std::vector<const void*>(kSlots, nullptr);
    std::unordered_map<const void*, uint32_t> index;
    uint32_t next = 0;
};

PointerTable& pointer_table() {
    static PointerTable table;
    return table;
}

}  // namespace

LPARAM platform_pointer_to_lparam(const void* pointer) {
    if (!pointer) return 0;
    PointerTable& t = pointer_table();
    auto found = t.index.find(pointer);
    if (found != t.index.end()) return (LPARAM)(kTokenTag | found->second);
    uint32_t slot = t.next;
    t.next = (t.next + 1) % kSlots;
    if (t.slots[slot]) t.index.erase(t.slots[slot]);
    t.slots[slot] = pointer;
    t.index[pointer] = slot;
    return (LPARAM)(kTokenTag | slot);
}

void* platform_lparam_to_pointer(LPARAM value) {
    uint32_t v = (uint32_t)value;
    if ((v & 0xFFFF0000u) != kTokenTag) return nullptr;
    return const_cast<void*>(pointer_table().slots[v & 0xFFFFu]);
}
