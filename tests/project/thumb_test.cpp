// Thumbnails of project files: the cache names and keys of the desktop's standard, a
// save leaving both sizes of the first page, pictures that go stale with their file,
// and the thumbnailer (`velk --thumbnail`) picturing a saved project of every type as
// the work area showed it, and nothing for a broken or foreign file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <utime.h>

#include "base/md5.h"
#include "gdi/png.h"
#include "project/save.h"
#include "resources/file.h"
#include "project/thumb.h"
#include "support/design_session.h"
#include "support/picture_compare.h"

namespace fs = std::filesystem;

namespace {

std::string dos(const fs::path& p) {
    char out[_MAX_PATH];
    platform_native_to_dos(p.c_str(), out, sizeof out);
    return out;
}

std::string file_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<PngText> texts_of(const fs::path& p) {
    std::string bytes = file_bytes(p);
    std::vector<PngText> texts;
    EXPECT_TRUE(read_png_texts(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), texts)) << p;
    return texts;
}

std::string text_of(const std::vector<PngText>& texts, const std::string& key) {
    for (const PngText& t : texts)
        if (t.key == key) return t.value;
    return "<none>";
}

PngImage as_image(const tagKvPicture& p) {
    PngImage image;
    image.width = p.width, image.height = p.height, image.pixels = p.pixels;
    return image;
}

class Thumbnails : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(session.open()); }
    static void TearDownTestSuite() { session.close(); }
    void SetUp() override {
        root = fs::temp_directory_path() / ("velk thumbs " + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        cache = std::getenv("XDG_CACHE_HOME");
    }
    void TearDown() override { fs::remove_all(root); }
    // What the standard names the picture of `file`: the MD5 of its URI.
    // The standard's URI of a file under the test's folder (only blanks need encoding).
    static std::string uri_of(const fs::path& file) {
        std::string uri = "file://";
        for (char c : fs::canonical(file).string()) uri += c == ' ' ? std::string("%20") : std::string(1, c);
        return uri;
    }
    fs::path expected_thumb(const fs::path& file, const char* folder) const {
        std::string uri = uri_of(file);
        char md5[33];
        kvMd5Hex(uri.data(), uri.size(), md5);
        return cache / "thumbnails" / folder / (std::string(md5) + ".png");
    }
    static std::string velk() { return std::string(std::getenv("VELK_BUILD_DIR")) + "/bin/velk"; }
    static int thumbnail(const fs::path& in, const fs::path& out, int size) {
        std::string command = "'" + velk() + "' --thumbnail '" + in.string() + "' '" + out.string() + "' " +
                              std::to_string(size) + " 2>/dev/null";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path root, cache;
    static design_session::Session session;
};
design_session::Session Thumbnails::session;

TEST_F(Thumbnails, PathsAreTheMd5OfTheFileUriInTheFoldersOfTheirSize) {
    fs::path file = root / "My card.vgc";
    std::ofstream(file) << "x";
    for (auto [size, folder] : {std::pair{KV_THUMB_NORMAL, "normal"}, std::pair{KV_THUMB_LARGE, "large"}}) {
        char path[KV_THUMB_PATH_SIZE];
        ASSERT_TRUE(kvThumbnailPath(dos(file).c_str(), size, path, sizeof path));
        char native[KV_THUMB_PATH_SIZE];
        platform_dos_to_native(path, native, sizeof native);
        EXPECT_EQ(fs::path(native), expected_thumb(file, folder));
    }
    char path[KV_THUMB_PATH_SIZE];
    EXPECT_FALSE(kvThumbnailPath(dos(file).c_str(), 100, path, sizeof path)) << "the cache has two sizes only";
}

TEST_F(Thumbnails, ASaveLeavesBothSizesOfTheFirstPageWithTheStandardsKeys) {
    design_session::Session::start(PROJECT_GREETINGCARD);
    design_session::Session::place_first_pictures();
    fs::path file = root / "card.vgc";
    ASSERT_TRUE(kvWriteProjectFile(dos(file).c_str(), PROJECT_GREETINGCARD));
    struct stat info;
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    for (auto [size, folder] : {std::pair{KV_THUMB_NORMAL, "normal"}, std::pair{KV_THUMB_LARGE, "large"}}) {
        SCOPED_TRACE(folder);
        fs::path thumb = expected_thumb(file, folder);
        ASSERT_TRUE(fs::exists(thumb));
        EXPECT_EQ(fs::status(thumb).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(fs::status(thumb.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
        std::vector<PngText> texts = texts_of(thumb);
        EXPECT_EQ(text_of(texts, "Thumb::URI"), uri_of(file));
        EXPECT_EQ(text_of(texts, "Thumb::MTime"), std::to_string(info.st_mtime));
        PngImage image;
        ASSERT_TRUE(read_png(thumb.c_str(), image));
        EXPECT_EQ(std::max(image.width, image.height), size) << "the longer side fills the size";
        tagKvPicture page;
        ASSERT_TRUE(kvPictureFirstPage(size, &page));
        pictures::TileComparison same = pictures::compare_tiles(image, as_image(page), 8, pictures::kTileLimit);
        EXPECT_TRUE(same.passed()) << pictures::describe(same);
        EXPECT_TRUE(kvThumbnailFresh(dos(file).c_str(), dos(thumb).c_str()));
        // The file changed after the picture: the picture is stale.
        utimbuf times{info.st_atime, info.st_mtime + 10};
        ASSERT_EQ(utime(file.c_str(), &times), 0);
        EXPECT_FALSE(kvThumbnailFresh(dos(file).c_str(), dos(thumb).c_str()));
        times.modtime = info.st_mtime;
        utime(file.c_str(), &times);
    }
    // Another file's picture, or no PNG at all, is not this file's picture.
    fs::path other = root / "other.vgc";
    fs::copy_file(file, other);
    EXPECT_FALSE(kvThumbnailFresh(dos(other).c_str(), dos(expected_thumb(file, "normal")).c_str()));
    std::ofstream(root / "junk.png") << "not a picture";
    EXPECT_FALSE(kvThumbnailFresh(dos(file).c_str(), dos(root / "junk.png").c_str()));
    do_design_main(0);
    design_session::pump();
}

// Every type saved with the first picture of each picker, pictured again from its file
// by the thumbnailer: the work area as it was saved, tile for tile.
// The pictures are kept side by side in the build tree (thumbnails.png) to look at.
TEST_F(Thumbnails, TheThumbnailerPicturesEveryTypeAsItsWorkAreaShowedIt) {
    constexpr int kCell = KV_THUMB_LARGE + 8, kColumns = 5;
    PngImage sheet;
    sheet.width = kColumns * kCell, sheet.height = 4 * kCell;
    sheet.pixels.assign(size_t(sheet.width) * size_t(sheet.height), 0x2AAA96);
    for (int16_t type = 1; type <= NUM_PROJECT_TYPES; ++type) {
        SCOPED_TRACE(type);
        design_session::Session::start(type);
        design_session::Session::place_first_pictures();
        char ext[RK_PROJECT_EXT_SIZE] = "";
        rkGetProjectExtension(type, ext, TRUE);
        fs::path file = root / ("type" + std::to_string(type) + ext);
        ASSERT_TRUE(kvWriteProjectFile(dos(file).c_str(), type));
        PngImage saved;
        ASSERT_TRUE(read_png(expected_thumb(file, "large").c_str(), saved));
        fs::path out = root / ("type" + std::to_string(type) + ".png");
        ASSERT_EQ(thumbnail(file, out, KV_THUMB_LARGE), 0);
        PngImage pictured;
        ASSERT_TRUE(read_png(out.c_str(), pictured));
        ASSERT_EQ(pictured.width, saved.width);
        ASSERT_EQ(pictured.height, saved.height);
        pictures::TileComparison same = pictures::compare_tiles(pictured, saved, 8, pictures::kTileLimit);
        // A diary's date and a calendar's month title are written again when the file is
        // opened; they must come out where the work area had them.
        EXPECT_TRUE(same.passed()) << pictures::describe(same);
        EXPECT_EQ(text_of(texts_of(out), "Thumb::URI"), text_of(texts_of(expected_thumb(file, "large")), "Thumb::URI"));
        int left = (type - 1) % kColumns * kCell + 4, top = (type - 1) / kColumns * kCell + 4;
        for (int y = 0; y < pictured.height; ++y)
            for (int x = 0; x < pictured.width; ++x)
                sheet.pixels[size_t(top + y) * size_t(sheet.width) + size_t(left + x)] =
                    pictured.pixels[size_t(y) * size_t(pictured.width) + size_t(x)];
        do_design_main(0);
        design_session::pump();
    }
    fs::path sheet_file = fs::path(std::getenv("VELK_BUILD_DIR")) / "thumbnails.png";
    EXPECT_TRUE(write_png(sheet_file.c_str(), sheet.pixels.data(), sheet.width, sheet.height, sheet.width));
}

TEST_F(Thumbnails, ABrokenOrForeignFileGetsNoPicture) {
    design_session::Session::start(PROJECT_GREETINGCARD);
    fs::path good = root / "good.vgc";
    ASSERT_TRUE(kvWriteProjectFile(dos(good).c_str(), PROJECT_GREETINGCARD));
    do_design_main(0);
    design_session::pump();
    std::string bytes = file_bytes(good);
    std::string other_version = bytes;
    other_version[512] = other_version[512] == '9' ? '8' : '9';  // the version text
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty.vgc", ""},
        {"cut.vgc", bytes.substr(0, bytes.size() / 2)},
        {"longer.vgc", bytes + "x"},
        {"picture.vgc", file_bytes(fs::path(std::getenv("VELK_SOURCE_DIR")) / "tests/scenarios/expected/design_save_dialog.png")},
        {"version.vgc", other_version},
        {"text.vgc", std::string(20000, 'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path in = root / c.name, out = root / (std::string(c.name) + ".png");
        std::ofstream(in, std::ios::binary) << c.bytes;
        EXPECT_EQ(thumbnail(in, out, KV_THUMB_NORMAL), 1);
        EXPECT_FALSE(fs::exists(out));
    }
    EXPECT_EQ(thumbnail(root / "missing.vgc", root / "missing.png", KV_THUMB_NORMAL), 1);
    EXPECT_EQ(thumbnail(good, root / "zero.png", 0), 2) << "a size of nothing";
    EXPECT_EQ(thumbnail(good, root / "good.png", KV_THUMB_NORMAL), 0);
}

}  // namespace
