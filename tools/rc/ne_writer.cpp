// NE library writer. Field offsets follow the NE header layout; the reader in the
// platform kernel checks the same offsets.
#include "ne_writer.h"

#include <algorithm>
#include <map>

#include "byteorder.h"

namespace ne_writer {
namespace {

constexpr size_t kMzHeaderSize = 0x40;
constexpr size_t kNeHeaderSize = 0x40;
constexpr uint16_t kNumberFlag = 0x8000;
constexpr uint16_t kResourceFlags = 0x1030;  // moveable, pure, discardable
constexpr uint16_t kLibraryFlags = 0x8000;
constexpr unsigned kFirstShift = 4;
constexpr unsigned kLastShift = 15;

struct TypeGroup {
    Id type;
    std::vector<const Resource*> members;
};

class ByteWriter {
public:
    std::vector<uint8_t> bytes;
    size_t size() const { return bytes.size(); }
    void u8(uint8_t v) { bytes.push_back(v); }
    void u16(uint16_t v) {
        bytes.resize(bytes.size() + 2);
        byteorder::put_u16(bytes.data() + bytes.size() - 2, v);
    }
    void u32(uint32_t v) {
        bytes.resize(bytes.size() + 4);
        byteorder::put_u32(bytes.data() + bytes.size() - 4, v);
    }
    void counted(const std::string& text) {
        u8(uint8_t(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    void put16_at(size_t offset, uint16_t v) { byteorder::put_u16(bytes.data() + offset, v); }
    void put32_at(size_t offset, uint32_t v) { byteorder::put_u32(bytes.data() + offset, v); }
    void pad_to(size_t size) { bytes.resize(std::max(bytes.size(), size), 0); }
};

std::vector<TypeGroup> group_by_type(const std::vector<Resource>& resources) {
    std::vector<TypeGroup> groups;
    for (const Resource& r : resources) {
        auto found = std::find_if(groups.begin(), groups.end(), [&](const TypeGroup& g) { return g.type == r.type; });
        if (found == groups.end()) {
            groups.push_back({r.type, {}});
            found = groups.end() - 1;
        }
        found->members.push_back(&r);
    }
    std::stable_sort(groups.begin(), groups.end(), [](const TypeGroup& a, const TypeGroup& b) {
        if (a.type.is_number != b.type.is_number) return a.type.is_number;
        return a.type.is_number && a.type.number < b.type.number;
    });
    return groups;
}

size_t units(size_t bytes, unsigned shift) { return (bytes + (size_t(1) << shift) - 1) >> shift; }

// The smallest shift at which every data offset and length fits 16 bits.
int choose_shift(size_t data_start, const std::vector<TypeGroup>& groups) {
    for (unsigned shift = kFirstShift; shift <= kLastShift; ++shift) {
        size_t offset = units(data_start, shift);
        bool fits = true;
        for (const TypeGroup& g : groups)
            for (const Resource* r : g.members) {
                size_t length = units(r->data.size(), shift);
                fits = fits && offset <= 0xFFFF && length <= 0xFFFF;
                offset += length;
            }
        if (fits) return int(shift);
    }
    return -1;
}

// Offsets (from the table's start) of every string written after the type blocks.
class NameArea {
public:
    uint16_t add(const std::string& text) {
        auto found = offsets_.find(text);
        if (found != offsets_.end()) return found->second;
        uint16_t offset = uint16_t(base_ + area_.size());
        area_.counted(text);
        offsets_.emplace(text, offset);
        return offset;
    }
    void set_base(size_t base) { base_ = base; }
    const std::vector<uint8_t>& bytes() const { return area_.bytes; }

private:
    size_t base_ = 0;
    ByteWriter area_;
    std::map<std::string, uint16_t> offsets_;
};

uint16_t id_field(const Id& id, NameArea& names) {
    return id.is_number ? uint16_t(kNumberFlag | id.number) : names.add(id.text);
}

size_t resource_table_size(const std::vector<TypeGroup>& groups) {
    size_t size = 2 + 2;  // shift, terminating type id
    std::map<std::string, bool> seen;
    size_t names = 1;     // the closing zero byte
    auto count_name = [&](const Id& id) {
        if (!id.is_number && !seen[id.text]) {
            seen[id.text] = true;
            names += 1 + id.text.size();
        }
    };
    for (const TypeGroup& g : groups) {
        size += 8 + 12 * g.members.size();
        count_name(g.type);
        for (const Resource* r : g.members) count_name(r->name);
    }
    return size + names;
}

void write_mz_stub(ByteWriter& out) {
    out.pad_to(kMzHeaderSize);
    out.bytes[0] = 'M';
    out.bytes[1] = 'Z';
    out.put16_at(0x02, uint16_t(kMzHeaderSize));  // bytes on the last page
    out.put16_at(0x04, 1);                        // pages
    out.put16_at(0x08, uint16_t(kMzHeaderSize / 16));
    out.put16_at(0x0C, 0xFFFF);
    out.put16_at(0x18, 0x40);  // relocation table at 0x40: a new-format executable
    out.put32_at(0x3C, uint32_t(kMzHeaderSize));
}

}  // namespace

std::vector<uint8_t> write_library(const std::string& module_name, const std::vector<Resource>& resources) {
    if (module_name.size() > 127) return {};
    std::vector<TypeGroup> groups = group_by_type(resources);
    const size_t ne = kMzHeaderSize;
    const size_t resource_table = kNeHeaderSize;  // offsets from the NE header
    const size_t resident = resource_table + resource_table_size(groups);
    const size_t resident_size = 1 + module_name.size() + 2 + 1;
    const size_t module_refs = resident + resident_size;
    const size_t imported = module_refs;
    const size_t entry = imported + 1;
    const size_t nonresident = ne + entry + 1;  // absolute
    const size_t nonresident_size = 1 + module_name.size() + 2 + 1;
    const size_t data_start = nonresident + nonresident_size;
    if (resident > 0xFFFF) return {};
    int shift = choose_shift(data_start, groups);
    if (shift < 0) return {};

    ByteWriter out;
    write_mz_stub(out);
    out.pad_to(ne + kNeHeaderSize);
    out.bytes[ne] = 'N';
    out.bytes[ne + 1] = 'E';
    out.bytes[ne + 2] = 5;  // linker version
    out.put16_at(ne + 0x04, uint16_t(entry));
    out.put16_at(ne + 0x06, 1);
    out.put16_at(ne + 0x0C, kLibraryFlags);
    out.put16_at(ne + 0x20, uint16_t(nonresident_size));
    out.put16_at(ne + 0x22, uint16_t(resource_table));  // no segments
    out.put16_at(ne + 0x24, uint16_t(resource_table));
    out.put16_at(ne + 0x26, uint16_t(resident));
    out.put16_at(ne + 0x28, uint16_t(module_refs));
    out.put16_at(ne + 0x2A, uint16_t(imported));
    out.put32_at(ne + 0x2C, uint32_t(nonresident));
    out.put16_at(ne + 0x32, uint16_t(shift));
    out.put16_at(ne + 0x34, uint16_t(std::min<size_t>(resources.size(), 0xFFFF)));
    out.bytes[ne + 0x36] = 2;  // Windows
    out.put16_at(ne + 0x3E, 0x030A);

    // Resource table: type blocks, then the names they point to.
    size_t type_blocks_size = 2 + 2;
    for (const TypeGroup& g : groups) type_blocks_size += 8 + 12 * g.members.size();
    NameArea names;
    names.set_base(type_blocks_size);
    out.u16(uint16_t(shift));
    size_t data_unit = units(data_start, unsigned(shift));
    for (const TypeGroup& g : groups) {
        out.u16(id_field(g.type, names));
        out.u16(uint16_t(g.members.size()));
        out.u32(0);
        for (const Resource* r : g.members) {
            size_t length = units(r->data.size(), unsigned(shift));
            out.u16(uint16_t(data_unit));
            out.u16(uint16_t(length));
            out.u16(kResourceFlags);
            out.u16(id_field(r->name, names));
            out.u32(0);
            data_unit += length;
        }
    }
    out.u16(0);
    out.bytes.insert(out.bytes.end(), names.bytes().begin(), names.bytes().end());
    out.u8(0);

    out.counted(module_name);  // resident names: the module name, ordinal 0
    out.u16(0);
    out.u8(0);
    out.u8(0);  // imported names: the empty first entry
    out.u8(0);  // entry table: no bundles
    out.counted(module_name);  // non-resident names: the description
    out.u16(0);
    out.u8(0);

    for (const TypeGroup& g : groups)
        for (const Resource* r : g.members) {
            out.pad_to(units(out.size(), unsigned(shift)) << shift);
            out.bytes.insert(out.bytes.end(), r->data.begin(), r->data.end());
        }
    out.pad_to(units(out.size(), unsigned(shift)) << shift);
    return out.bytes;
}

}  // namespace ne_writer
