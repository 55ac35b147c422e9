// Our player against libwmf's wmf2gd on the fixture metafiles: both render the
// picture's placeable bounding box onto the same pixel size, and the pictures
// must agree on at least 97% of their pixels (each channel within 40), and on
// where the drawing lies (the box around non-white pixels within 3 pixels).
//
// The fixtures written by our recorder come from MetafileRecordedFixtures below; run it
// with VELK_WRITE_FIXTURES=1 to write them into the source tree again.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/gdi/device.h"
#include "platform/gdi/png.h"
#include "platform/gdi/metafile/wmf_builder.h"

namespace {

constexpr int kWidth = 400;
constexpr double kMatchShare = 0.97;
constexpr int kChannelTolerance = 40;
constexpr int kPlacementTolerance = 3;

std::string fixture_dir() {
    const char* src = std::getenv("VELK_SOURCE_DIR");
    return std::string(src ? src : ".") + "/tests/fixtures/wmf/";
}

std::vector<uint8_t> read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Placeable {
    int left, top, right, bottom, inch;
};

Placeable placeable_of(const std::vector<uint8_t>& b) {
    return {byteorder::get_i16(&b[6]), byteorder::get_i16(&b[8]), byteorder::get_i16(&b[10]),
            byteorder::get_i16(&b[12]), byteorder::get_u16(&b[14])};
}

std::vector<uint8_t> with_placeable(const std::vector<uint8_t>& standard, Placeable p) {
    std::vector<uint8_t> out(22, 0);
    byteorder::put_u32(&out[0], 0x9AC6CDD7u);
    byteorder::put_i16(&out[6], int16_t(p.left));
    byteorder::put_i16(&out[8], int16_t(p.top));
    byteorder::put_i16(&out[10], int16_t(p.right));
    byteorder::put_i16(&out[12], int16_t(p.bottom));
    byteorder::put_u16(&out[14], uint16_t(p.inch));
    uint16_t sum = 0;
    for (int i = 0; i < 10; ++i) sum ^= byteorder::get_u16(&out[2 * i]);
    byteorder::put_u16(&out[20], sum);
    out.insert(out.end(), standard.begin(), standard.end());
    return out;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

bool peer_available() { return std::system("command -v wmf2gd > /dev/null 2>&1") == 0; }

Picture render_with_peer(const std::string& wmf, int width, int height) {
    // ctest runs the fixtures in parallel: each gets its own output file.
    std::string base = wmf.substr(wmf.find_last_of('/') + 1);
    std::string png = std::string(::testing::TempDir()) + "velk_peer_" + std::to_string(getpid()) + "_" + base + ".png";
    std::string command = "wmf2gd --maxsize --maxwidth=" + std::to_string(width) +
                          " --maxheight=" + std::to_string(height) + " -o '" + png + "' '" + wmf +
                          "' > /dev/null 2>&1";
    Picture p;
    PngImage image;
    if (std::system(command.c_str()) == 0 && read_png(png.c_str(), image))
        p = {image.width, image.height, image.pixels};
    return p;
}

Picture render_with_us(const std::vector<uint8_t>& file, int width, int height) {
    Placeable box = placeable_of(file);
    std::vector<uint8_t> standard(file.begin() + 22, file.end());
    HMETAFILE mf = SetMetaFileBits(WmfBuilder::to_global(standard));
    HDC page = device_create_page_dc(width, height, 96);
    SetMapMode(page, MM_ANISOTROPIC);
    SetWindowOrg(page, box.left, box.top);
    SetWindowExt(page, box.right - box.left, box.bottom - box.top);
    SetViewportExt(page, width, height);
    EXPECT_TRUE(PlayMetaFile(page, mf));
    Picture p{width, height, std::vector<uint32_t>(size_t(width) * height)};
    const uint32_t* pixels = device_page_pixels(page);
    int stride = device_page_stride(page);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) p.pixels[size_t(y) * width + x] = pixels[size_t(y) * stride + x] & 0xFFFFFF;
    DeleteDC(page);
    DeleteMetaFile(mf);
    return p;
}

bool near(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > kChannelTolerance) return false;
    return true;
}

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

Box ink_box(const Picture& p) {
    Box b;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (!near(p.pixels[size_t(y) * p.width + x], 0xFFFFFF)) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

void expect_alike(const Picture& ours, const Picture& peer, const std::string& name) {
    ASSERT_EQ(ours.width, peer.width) << name;
    ASSERT_EQ(ours.height, peer.height) << name;
    size_t matching = 0;
    for (size_t i = 0; i < ours.pixels.size(); ++i) matching += near(ours.pixels[i], peer.pixels[i]);
    double share = double(matching) / double(ours.pixels.size());
    std::printf("%s: %.2f%% of pixels match libwmf\n", name.c_str(), share * 100);
    EXPECT_GE(share, kMatchShare) << name;
    Box a = ink_box(ours), b = ink_box(peer);
    EXPECT_NEAR(a.left, b.left, kPlacementTolerance) << name;
    EXPECT_NEAR(a.top, b.top, kPlacementTolerance) << name;
    EXPECT_NEAR(a.right, b.right, kPlacementTolerance) << name;
    EXPECT_NEAR(a.bottom, b.bottom, kPlacementTolerance) << name;
    if (share < kMatchShare || std::getenv("VELK_KEEP_PEER_PNG")) {
        std::string base = std::string(::testing::TempDir()) + name;
        write_png((base + "_ours.png").c_str(), ours.pixels.data(), ours.width, ours.height, ours.width);
        write_png((base + "_peer.png").c_str(), peer.pixels.data(), peer.width, peer.height, peer.width);
    }
}

class PeerFixture : public ::testing::TestWithParam<const char*> {};

TEST_P(PeerFixture, MatchesLibwmf) {
    if (!peer_available()) GTEST_SKIP() << "wmf2gd (libwmf-bin) is not installed";
    std::string path = fixture_dir() + GetParam();
    std::vector<uint8_t> file = read_bytes(path);
    ASSERT_GT(file.size(), 40u) << path;
    Placeable box = placeable_of(file);
    int height = kWidth * (box.bottom - box.top) / (box.right - box.left);
    expect_alike(render_with_us(file, kWidth, height), render_with_peer(path, kWidth, height), GetParam());
}

INSTANTIATE_TEST_SUITE_P(MetafileFixtures, PeerFixture,
                         ::testing::Values("inkscape_shapes.wmf", "velk_shapes.wmf", "velk_state.wmf"),
                         [](const auto& info) {
                             std::string n = info.param;
                             return n.substr(0, n.find('.'));
                         });

// ---- The fixtures our recorder writes ------------------------------------------

// libwmf fills neither ellipses nor round rectangles, rounds no corners and fills
// polygons alternate only; its picture box is the box around what is drawn. The
// fixtures therefore start with a white background over the whole window and
// keep to the shapes both players fill.
void paint_background(HDC dc, int left, int top, int right, int bottom) {
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, left, top, right + 1, bottom + 1);
}

void draw_shapes(HDC dc) {
    SetWindowOrg(dc, 0, 0);
    SetWindowExt(dc, 800, 600);
    paint_background(dc, 0, 0, 800, 600);
    HPEN wide = CreatePen(PS_SOLID, 6, RGB(20, 20, 20));
    HBRUSH red = CreateSolidBrush(RGB(210, 40, 40));
    HBRUSH blue = CreateSolidBrush(RGB(40, 90, 210));
    HBRUSH green = CreateSolidBrush(RGB(40, 170, 70));
    SelectObject(dc, wide);
    SelectObject(dc, red);
    Rectangle(dc, 40, 40, 300, 220);
    SelectObject(dc, blue);
    Pie(dc, 360, 40, 760, 260, 760, 150, 560, 40);
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, green);
    const POINT arrow[] = {{40, 400}, {180, 300}, {180, 360}, {280, 360}, {280, 440}, {180, 440}, {180, 500}};
    Polygon(dc, arrow, 7);
    SelectObject(dc, red);
    Pie(dc, 320, 300, 560, 540, 560, 420, 440, 300);
    SelectObject(dc, wide);
    const POINT zigzag[] = {{300, 580}, {360, 500}, {420, 580}, {480, 500}, {760, 580}};
    Polyline(dc, zigzag, 5);
    MoveTo(dc, 600, 320);
    LineTo(dc, 760, 480);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(wide);
    DeleteObject(red);
    DeleteObject(blue);
    DeleteObject(green);
}

void draw_state(HDC dc) {
    SetWindowOrg(dc, -100, -50);  // the picture's window starts left of and above its drawing
    SetWindowExt(dc, 600, 400);
    paint_background(dc, -100, -50, 500, 350);
    HBRUSH orange = CreateSolidBrush(RGB(230, 150, 20));
    HBRUSH purple = CreateSolidBrush(RGB(120, 40, 160));
    SelectObject(dc, orange);
    SaveDC(dc);
    IntersectClipRect(dc, -50, -20, 200, 150);
    Rectangle(dc, -100, -50, 300, 250);  // clipped to the box
    RestoreDC(dc, -1);
    SelectObject(dc, purple);
    const POINT squares[] = {{250, 50}, {450, 50}, {450, 250}, {250, 250},
                             {300, 100}, {400, 100}, {400, 200}, {300, 200}};
    const int counts[] = {4, 4};
    SetPolyFillMode(dc, ALTERNATE);
    PolyPolygon(dc, squares, counts, 2);  // a square with a hole
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(orange);
    DeleteObject(purple);
    MoveTo(dc, -80, 320);
    HPEN line = CreatePen(PS_SOLID, 8, RGB(0, 120, 120));
    SelectObject(dc, line);
    LineTo(dc, 480, 320);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(line);
}

std::vector<uint8_t> recorded(const std::function<void(HDC)>& draw, Placeable box) {
    HDC dc = CreateMetaFile(nullptr);
    draw(dc);
    HMETAFILE mf = CloseMetaFile(dc);
    std::vector<uint8_t> bytes = with_placeable(metafile_bytes(mf), box);
    DeleteMetaFile(mf);
    return bytes;
}

TEST(MetafileRecordedFixtures, MatchTheRecorderOutput) {
    struct Fixture {
        const char* name;
        std::function<void(HDC)> draw;
        Placeable box;
    };
    const Fixture fixtures[] = {{"velk_shapes.wmf", draw_shapes, {0, 0, 800, 600, 200}},
                                {"velk_state.wmf", draw_state, {-100, -50, 500, 350, 150}}};
    bool write = std::getenv("VELK_WRITE_FIXTURES") != nullptr;
    for (const Fixture& f : fixtures) {
        std::vector<uint8_t> bytes = recorded(f.draw, f.box);
        std::string path = fixture_dir() + f.name;
        if (write) std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                               std::streamsize(bytes.size()));
        EXPECT_EQ(read_bytes(path), bytes) << f.name << ": recorder output changed; see the note above";
    }
}

}  // namespace
