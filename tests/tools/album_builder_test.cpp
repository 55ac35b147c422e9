// velk_album: the index file's header and entries at their offsets, thumbnails as
// packed 256-colour DIBs in the given palette, pictures named by album index.
#include <gtest/gtest.h>

#include "tools/library_fixture.h"
#include "windows.h"

namespace {

using fixture::Bytes;

class AlbumBuilderTest : public ::testing::Test {
protected:
    fixture::ScratchDir dir;
    void SetUp() override {
        dir.write("t0.bmp", fixture::bitmap_file(fixture::packed_dib8(4, 2, 16), 16));
        dir.write("t1.bmp", fixture::bitmap_file(fixture::packed_dib8(120, 120)));
        dir.write("big.bmp", fixture::bitmap_file(fixture::packed_dib8(130, 130)));
        dir.write("v.wmf", fixture::metafile(1));
        dir.write("h.wmf", fixture::metafile(2));
        // The product palette: entry i is the grey 255 - i, so grey g maps to index 255 - g.
        Bytes palette = fixture::packed_dib8(1, 1);
        for (int i = 0; i < 256; ++i)
            for (int k = 0; k < 3; ++k) palette[40 + 4 * i + k] = uint8_t(255 - i);
        dir.write("palette.bmp", fixture::bitmap_file(palette));
    }
};

}  // namespace

TEST_F(AlbumBuilderTest, IndexAndLibraryMatch) {
    std::string list = dir.write_text("border.album", R"(
PREFIX border
ID KVALBUM
PALETTE palette.bmp
ENTRY
    thumb = t0.bmp
    picture _v = v.wmf
    picture _h = h.wmf
    keywords = "stars"
    type = 3
END
ENTRY thumb = t1.bmp picture = v.wmf
)");
    album::Album built = album::build_album(list, dir.file("border.dll"));
    const Bytes& index = built.index;
    ASSERT_EQ(index.size(), 16u + 2 * 16512);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(index.data()), 7), "KVALBUM");
    EXPECT_EQ(byteorder::get_u32(index.data() + 8), 2u);
    const uint8_t* entry0 = index.data() + 16;
    EXPECT_EQ(byteorder::get_i16(entry0), 3);
    EXPECT_STREQ(reinterpret_cast<const char*>(entry0 + 2), "v.wmf");
    EXPECT_STREQ(reinterpret_cast<const char*>(entry0 + 257), "stars");
    const uint8_t* thumb = entry0 + 512;
    EXPECT_EQ(byteorder::get_u32(thumb), 40u);
    EXPECT_EQ(byteorder::get_u32(thumb + 32), 0u);  // a full 256-entry table
    EXPECT_EQ(thumb[40 + 4 * 10], 245);            // the palette's entry 10
    const uint8_t* bits = thumb + 40 + 1024;
    EXPECT_EQ(bits[1], 254);                       // pixel (1, 0): grey 1 -> index 254
    EXPECT_EQ(built.library.module_name, "border");

    std::string dll = dir.write("border.dll", ne_writer::write_library(built.library.module_name, built.library.resources));
    HINSTANCE lib = LoadLibrary(dll.c_str());
    ASSERT_GE(lib, 32);
    for (const char* name : {"border_0_v", "border_0_h", "BORDER_1"}) EXPECT_NE(FindResource(lib, name, "WMF"), 0) << name;
    EXPECT_EQ(FindResource(lib, "border_1_v", "WMF"), 0);
    FreeLibrary(lib);
}

TEST_F(AlbumBuilderTest, RefusesWhatTheProgramCannotShow) {
    struct Case {
        const char* list;
        const char* message;
    };
    const Case cases[] = {
        {"ENTRY thumb = big.bmp picture = v.wmf\n", "a.album:1: the thumbnail takes 18224 bytes, more than 16000"},
        {"ENTRY picture = v.wmf\n", "a.album:1: an ENTRY needs a thumb and a picture"},
        {"ENTRY\n thumb = t0.bmp\n picture = t0.bmp\nEND\n", "a.album:3: not a metafile"},
        {"ID TOOLONGID\n", "a.album:1: ID holds at most 8 characters"},
        {"ENTRY\n thumb = t0.bmp\n picture = v.wmf\n picture = h.wmf\nEND\n", "a.album:4: picture PICTURE_0 is given twice"},
    };
    for (const Case& c : cases) {
        std::string error;
        try {
            album::build_album(dir.write_text("a.album", c.list), dir.file("a.dll"));
        } catch (const script::Error& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.message), std::string::npos) << c.list << " gave: " << error;
    }
}
