// The NE reader: files from another producer's layout are read; damaged ones are
// refused with a failure value and never read outside the file.
#include <gtest/gtest.h>

#include <functional>

#include "kernel/ne/ne_image.h"
#include "tools/library_fixture.h"

namespace {

using fixture::Bytes;
using fixture::put16;
using fixture::put32;

// An image laid out unlike our writer: a 128-byte stub, 512-byte alignment, a
// numbered and a named type, and a last resource not padded to its alignment unit.
Bytes foreign_image() {
    Bytes b(0x80 + 0x40, 0);
    b[0] = 'M';
    b[1] = 'Z';
    put32(b, 0x3C, 0x80);
    b[0x80] = 'N';
    b[0x81] = 'E';
    const size_t ne = 0x80, table = 0x40;
    Bytes t;
    auto u16 = [&](uint16_t v) { t.push_back(uint8_t(v)); t.push_back(uint8_t(v >> 8)); };
    u16(9);                                                         // 512-byte units
    u16(0x800A); u16(1); u16(0); u16(0);                            // RT_RCDATA, one resource
    u16(2); u16(1); u16(0x0030); u16(0x8007); u16(0); u16(0);       // data at 1024, id 7
    u16(44); u16(1); u16(0); u16(0);                                // type "COLOR_INFO"
    u16(3); u16(1); u16(0x0030); u16(55); u16(0); u16(0);           // data at 1536, name "RED"
    u16(0);
    const char names[] = "\x0A" "COLOR_INFO" "\x03" "RED" "\x00";
    t.insert(t.end(), names, names + sizeof names - 1);
    EXPECT_EQ(t.size(), 60u);  // names at 44 and 55 as written above
    put16(b, ne + 0x24, uint16_t(table));
    put16(b, ne + 0x26, uint16_t(table + t.size()));
    b.insert(b.end(), t.begin(), t.end());
    const char resident[] = "\x05" "OTHER" "\x00\x00" "\x00";
    b.insert(b.end(), resident, resident + sizeof resident - 1);
    b.resize(1024, 0);
    for (int i = 0; i < 512; ++i) b.push_back(uint8_t(i));
    for (int i = 0; i < 18; ++i) b.push_back(uint8_t(0xC0 + i));   // unpadded
    return b;
}

Bytes our_image() {
    ne_writer::Resource a{ne_writer::Id::of_text("SHORT"), ne_writer::Id::of_text("KV_NUM"), {5, 0}};
    ne_writer::Resource b{ne_writer::Id::of_number(6), ne_writer::Id::of_number(1), Bytes(40, 1)};
    return ne_writer::write_library("TESTLIB", {a, b});
}

size_t table_at(const Bytes& image) { return 0x40 + byteorder::get_u16(image.data() + 0x40 + 0x24); }
// The string of the second (named) type block: after the shift, one type block, one entry.
size_t named_type_at(const Bytes& image) {
    return table_at(image) + byteorder::get_u16(image.data() + table_at(image) + 22);
}

}  // namespace

TEST(NeReader, ReadsAnotherProducersLayout) {
    Bytes image = foreign_image();
    ne::ParseResult parsed = ne::parse_image(image);
    ASSERT_TRUE(parsed.image);
    EXPECT_EQ(parsed.image->module_name, "OTHER");
    EXPECT_EQ(parsed.image->alignment_shift, 9u);
    ASSERT_EQ(parsed.image->resources.size(), 2u);
    const ne::Resource& rcdata = parsed.image->resources[0];
    EXPECT_TRUE(rcdata.type.is_number && rcdata.type.number == 10 && rcdata.name.number == 7);
    EXPECT_EQ(rcdata.offset, 1024u);
    EXPECT_EQ(rcdata.size, 512u);
    const ne::Resource& colour = parsed.image->resources[1];
    EXPECT_EQ(colour.type.text, "COLOR_INFO");
    EXPECT_EQ(colour.name.text, "RED");
    EXPECT_EQ(colour.offset, 1536u);
    EXPECT_EQ(colour.size, 18u);  // the unpadded last unit is cut at the file's end
}

TEST(NeReader, RefusesDamagedImages) {
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        ne::Refusal refusal;
    };
    const Case cases[] = {
        {"no MZ", [](Bytes& b) { b[0] = 'X'; }, ne::Refusal::not_executable},
        {"e_lfanew past the file", [](Bytes& b) { put32(b, 0x3C, 0xFFFFFFF0u); }, ne::Refusal::not_executable},
        {"no NE", [](Bytes& b) { b[0x41] = 'X'; }, ne::Refusal::not_executable},
        {"compressed", [](Bytes& b) { std::memcpy(b.data(), "SZDD", 4); }, ne::Refusal::compressed},
        {"shift above 15", [](Bytes& b) { put16(b, table_at(b), 16); }, ne::Refusal::malformed},
        {"shift puts data past the file", [](Bytes& b) { put16(b, table_at(b), 15); }, ne::Refusal::malformed},
        {"count past the file", [](Bytes& b) { put16(b, table_at(b) + 4, 0x7FFF); }, ne::Refusal::malformed},
        {"data inside the headers", [](Bytes& b) { put16(b, table_at(b) + 10, 1); }, ne::Refusal::malformed},
        {"name offset past the file", [](Bytes& b) { put16(b, table_at(b) + 16, 0x7FF0); }, ne::Refusal::malformed},
        {"type name of length 0", [](Bytes& b) { b[named_type_at(b)] = 0; },
         ne::Refusal::malformed},
        {"resource table past the file", [](Bytes& b) { put16(b, 0x40 + 0x24, 0xFFF0); }, ne::Refusal::malformed},
        {"resident names past the file", [](Bytes& b) { put16(b, 0x40 + 0x26, 0xFFF0); }, ne::Refusal::malformed},
        {"name running past the file", [](Bytes& b) {
             b.resize(named_type_at(b) + 3);
         }, ne::Refusal::malformed},
    };
    for (const Case& c : cases) {
        Bytes image = our_image();
        c.damage(image);
        ne::ParseResult parsed = ne::parse_image(image);
        EXPECT_FALSE(parsed.image) << c.what;
        EXPECT_EQ(parsed.refusal, c.refusal) << c.what;
    }
}

TEST(NeReader, EveryTruncationAndByteChangeStaysInsideTheFile) {
    Bytes image = our_image();
    ASSERT_TRUE(ne::parse_image(image).image);
    for (size_t length = 0; length < image.size(); ++length) {
        Bytes cut(image.begin(), image.begin() + long(length));
        ne::ParseResult parsed = ne::parse_image(cut);
        if (length < table_at(image) + 8) {
            EXPECT_FALSE(parsed.image) << length;
        }
        if (parsed.image) {
            for (const ne::Resource& r : parsed.image->resources) EXPECT_LE(r.offset + r.size, cut.size());
        }
    }
    for (size_t at = 0; at < table_at(image) + 64 && at < image.size(); ++at)
        for (uint8_t value : {uint8_t(0x00), uint8_t(0xFF), uint8_t(0x80)}) {
            Bytes changed = image;
            changed[at] = value;
            ne::ParseResult parsed = ne::parse_image(changed);
            if (parsed.image) {
                for (const ne::Resource& r : parsed.image->resources) EXPECT_LE(r.offset + r.size, changed.size());
            }
        }
}
