// wmf2png renders a placeable metafile, in colour and as a colouring-page outline,
// fitted and centred in a white picture; bad arguments and files fail with a message.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "gdi/png.h"
#include "imaging/wmf_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF, kBlack = 0x000000;

class ImagingWmf2Png : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("wmf2png_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        input_ = (dir_ / "quarters.wmf").string();
        auto bytes = wmf_fixture::placeable(wmf_fixture::quarters_metafile(), 100, 100, 100);
        std::ofstream(input_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    }
    void TearDown() override { fs::remove_all(dir_); }

    int run(const std::string& args) {
        std::string command = std::string(WMF2PNG_PATH) + " " + args + " 2>" + (dir_ / "stderr").string();
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    PngImage render(const std::string& size, const char* mode = "") {
        std::string out = (dir_ / "out.png").string();
        EXPECT_EQ(run(input_ + " " + out + " " + size + " " + mode), 0);
        PngImage image;
        EXPECT_TRUE(read_png(out.c_str(), image));
        return image;
    }
    static uint32_t at(const PngImage& image, int x, int y) { return image.pixels[size_t(y * image.width + x)]; }

    fs::path dir_;
    std::string input_;
};

TEST_F(ImagingWmf2Png, ColourPictureFillsASquare) {
    PngImage image = render("100 100");
    ASSERT_EQ(image.width, 100);
    ASSERT_EQ(image.height, 100);
    EXPECT_EQ(at(image, 25, 25), kRed);
    EXPECT_EQ(at(image, 75, 75), kBlue);
    EXPECT_EQ(at(image, 75, 25), kWhite);
    EXPECT_EQ(at(image, 25, 75), kWhite);
    EXPECT_EQ(at(image, 0, 25), kBlack) << "the square's outline";
}

TEST_F(ImagingWmf2Png, OutlineModeKeepsOnlyTheBlackLines) {
    PngImage image = render("100 100", "--outline");
    EXPECT_EQ(at(image, 25, 25), kWhite);
    EXPECT_EQ(at(image, 75, 75), kWhite);
    EXPECT_EQ(at(image, 0, 25), kBlack);
    EXPECT_EQ(at(image, 50, 75), kBlack);
}

TEST_F(ImagingWmf2Png, AWidePictureIsFittedAndCentred) {
    PngImage image = render("200 100");
    ASSERT_EQ(image.width, 200);
    EXPECT_EQ(at(image, 25, 50), kWhite) << "left margin";
    EXPECT_EQ(at(image, 75, 25), kRed);
    EXPECT_EQ(at(image, 125, 75), kBlue);
    EXPECT_EQ(at(image, 175, 50), kWhite) << "right margin";
}

TEST_F(ImagingWmf2Png, BadArgumentsAndFilesFail) {
    EXPECT_EQ(run(""), 2);
    EXPECT_EQ(run(input_ + " x.png 0 10"), 2);
    EXPECT_EQ(run(input_ + " x.png 10 10 --colour"), 2);
    EXPECT_EQ(run((dir_ / "missing.wmf").string() + " x.png 10 10"), 1);
    std::string junk = (dir_ / "junk.wmf").string();
    std::ofstream(junk) << "not a metafile at all, but long enough to have a header";
    EXPECT_EQ(run(junk + " " + (dir_ / "j.png").string() + " 10 10"), 1);
    EXPECT_FALSE(fs::exists(dir_ / "j.png"));
}

}  // namespace
