// Corrupt metafiles: refused at SetMetaFileBits when the header is wrong, and
// otherwise played up to the bad record, which stops playback with FALSE.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/gdi/metafile/canvas.h"
#include "platform/gdi/metafile/wmf_builder.h"

namespace {

TEST(MetafileCorrupt, BadHeadersAreRefused) {
    std::vector<uint8_t> good = WmfBuilder().bytes();
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    const Case cases[] = {
        {"truncated header", [](auto& b) { b.resize(10); }},
        {"one byte", [](auto& b) { b.resize(1); }},
        {"type 3", [](auto& b) { b[0] = 3; }},
        {"header size 8 words", [](auto& b) { b[2] = 8; }},
        {"version 0x0200", [](auto& b) { b[5] = 2; }},
        {"placeable key with nothing after", [](auto& b) { b = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0}; }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        HGLOBAL mem = WmfBuilder::to_global(bytes);
        EXPECT_EQ(SetMetaFileBits(mem), 0) << c.name;
        GlobalFree(mem);
    }
}

struct BadRecord {
    const char* name;
    std::function<void(WmfBuilder&)> add;
    uint16_t objects = 1;
};

class CorruptRecord : public ::testing::TestWithParam<BadRecord> {};

// A red square drawn before the bad record; a later record would paint green.
TEST_P(CorruptRecord, StopsPlaybackThereWithFalse) {
    const BadRecord& c = GetParam();
    WmfBuilder b(c.objects);
    b.record(META_CREATEBRUSHINDIRECT, {BS_SOLID, 0x00FF, 0, 0});
    b.record(META_SELECTOBJECT, {0});
    b.record(META_RECTANGLE, {4, 4, 0, 0});
    c.add(b);
    b.record(META_SETBKCOLOR, {0xFF00, 0});
    b.record(META_EXTTEXTOUT, {0, 0, 0, ETO_OPAQUE, 0, 0, 8, 8});
    HMETAFILE mf = SetMetaFileBits(WmfBuilder::to_global(b.bytes()));
    ASSERT_NE(mf, 0) << c.name;
    Canvas canvas(8, 8);
    EXPECT_FALSE(PlayMetaFile(canvas.dc(), mf)) << c.name;
    EXPECT_EQ(canvas.at(2, 2), RGB(255, 0, 0)) << c.name;
    EXPECT_EQ(canvas.at(6, 6), RGB(255, 255, 255)) << c.name;
    DeleteMetaFile(mf);
}

TEST(MetafileCorrupt, MissingEndRecordPlaysEverythingAndAnswersFalse) {
    WmfBuilder b(1);
    b.record(META_CREATEBRUSHINDIRECT, {BS_SOLID, 0x00FF, 0, 0});
    b.record(META_SELECTOBJECT, {0});
    b.record(META_RECTANGLE, {4, 4, 0, 0});
    HMETAFILE mf = SetMetaFileBits(WmfBuilder::to_global(b.bytes(false)));
    Canvas canvas(8, 8);
    EXPECT_FALSE(PlayMetaFile(canvas.dc(), mf));
    EXPECT_EQ(canvas.at(2, 2), RGB(255, 0, 0));
    DeleteMetaFile(mf);
}

std::vector<int> words(size_t n, int value = 0) { return std::vector<int>(n, value); }

INSTANTIATE_TEST_SUITE_P(
    MetafileRecords, CorruptRecord,
    ::testing::Values(
        BadRecord{"size past the end", [](WmfBuilder& b) { b.bad_size(5000, META_RECTANGLE); }},
        BadRecord{"size zero", [](WmfBuilder& b) { b.bad_size(0, META_RECTANGLE); }},
        BadRecord{"size two words", [](WmfBuilder& b) { b.bad_size(2, META_RECTANGLE); }},
        BadRecord{"select index out of table", [](WmfBuilder& b) { b.record(META_SELECTOBJECT, {5}); }},
        BadRecord{"delete index out of table", [](WmfBuilder& b) { b.record(META_DELETEOBJECT, {1}); }},
        BadRecord{"create with the table full",
                  [](WmfBuilder& b) { b.record(META_CREATEPENINDIRECT, {0, 1, 0, 0, 0}); }},
        BadRecord{"rectangle short of parameters", [](WmfBuilder& b) { b.record(META_RECTANGLE, {1, 2}); }},
        BadRecord{"huge polygon count", [](WmfBuilder& b) { b.record(META_POLYGON, {30000, 1, 1, 2, 2}); }},
        BadRecord{"negative polyline count", [](WmfBuilder& b) { b.record(META_POLYLINE, {-3, 1, 1}); }},
        BadRecord{"poly polygon counts past the points",
                  [](WmfBuilder& b) { b.record(META_POLYPOLYGON, {2, 3, 60000, 0, 0, 1, 1, 2, 2}); }},
        BadRecord{"text longer than the record", [](WmfBuilder& b) { b.record(META_TEXTOUT, {200, 0x4141, 0, 0}); }},
        BadRecord{"ext text out missing its rectangle",
                  [](WmfBuilder& b) { b.record(META_EXTTEXTOUT, {0, 0, 0, ETO_CLIPPED, 1}); }},
        BadRecord{"palette entries past the end",
                  [](WmfBuilder& b) { b.record(META_CREATEPALETTE, {0x300, 100, 0, 0}); }},
        BadRecord{"region scans past the end",
                  [](WmfBuilder& b) { b.raw(META_CREATEREGION, {0, 6, 0, 0, 0, 900, 0, 0, 0, 1, 1, 2, 0, 1}); }},
        BadRecord{"font record too short", [](WmfBuilder& b) { b.record(META_CREATEFONTINDIRECT, {12, 0}); }},
        BadRecord{"stretch dib header larger than its bits",
                  [](WmfBuilder& b) {
                      std::vector<int> w = {0x0020, 0x00CC, 0, 1000, 1000, 0, 0, 8, 8, 0, 0};
                      std::vector<int> header = {40, 0, 1000, 0, 1000, 0, 1, 24};
                      w.insert(w.end(), header.begin(), header.end());
                      std::vector<int> rest = words(12 + 8);
                      w.insert(w.end(), rest.begin(), rest.end());
                      b.raw(META_STRETCHDIB, w);
                  }},
        BadRecord{"dib with an impossible colour count",
                  [](WmfBuilder& b) {
                      std::vector<int> w = {0x0020, 0x00CC, 1, 1, 0, 0, 8, 8, 0, 0};
                      std::vector<int> header = {40, 0, 1, 0, 1, 0, 1, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0x1000, 0, 0, 0};
                      w.insert(w.end(), header.begin(), header.end());
                      b.raw(META_DIBSTRETCHBLT, w);
                  }},
        BadRecord{"set dib to device with more scans than the bitmap",
                  [](WmfBuilder& b) {
                      std::vector<int> w = {DIB_RGB_COLORS, 50, 0, 0, 0, 2, 2, 0, 0};
                      std::vector<int> header = {40, 0, 2, 0, 2, 0, 1, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
                      w.insert(w.end(), header.begin(), header.end());
                      std::vector<int> bits = words(8);
                      w.insert(w.end(), bits.begin(), bits.end());
                      b.raw(META_SETDIBTODEV, w);
                  }}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

}  // namespace
