// wmf2png IN.wmf OUT.png WIDTH HEIGHT [--outline]
//
// Renders a placeable metafile into a white WIDTH x HEIGHT picture through the
// program's own conversion (make_placeable_mf) and player (draw_WMF): the picture is
// fitted inside the size with its aspect kept (wmf_scale) and centred. --outline
// plays it in the colouring-page outline mode. Needs no window: it draws on a page
// surface of the drawing layer.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "gdi/device.h"
#include "gdi/png.h"
#include "imaging/wmf.h"
#include "memory/mem.h"

namespace {

constexpr int kMaxSide = 16384;
constexpr int kScreenDpi = 96;

struct Options {
    const char* input = nullptr;
    const char* output = nullptr;
    int width = 0;
    int height = 0;
    bool outline = false;
};

std::optional<int> parse_side(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0 || value > kMaxSide) return std::nullopt;
    return value;
}

std::optional<Options> parse_options(int argc, char** argv) {
    if (argc != 5 && argc != 6) return std::nullopt;
    Options options;
    options.input = argv[1];
    options.output = argv[2];
    auto width = parse_side(argv[3]);
    auto height = parse_side(argv[4]);
    if (!width || !height) return std::nullopt;
    options.width = *width;
    options.height = *height;
    if (argc == 6) {
        if (std::strcmp(argv[5], "--outline") != 0) return std::nullopt;
        options.outline = true;
    }
    return options;
}

std::optional<std::vector<uint8_t>> read_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file's bytes in a tracked block, as the program's picture loaders hand them over.
HGLOBAL block_of(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return 0;
    HGLOBAL block = div_GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, DWORD(bytes.size()), "wmf2png");
    void* p = block ? div_GlobalLock(block) : nullptr;
    if (!p) return block;
    std::memcpy(p, bytes.data(), bytes.size());
    div_GlobalUnlock(block);
    return block;
}

// Plays the picture fitted and centred on the page.
void render(HDC page, HMETAFILE hmf, RECT extent, const Options& options) {
    if (!wmf_scale(page, &extent, int16_t(options.width), int16_t(options.height)))
        extent = RECT{0, 0, int16_t(options.width), int16_t(options.height)};
    int16_t x = int16_t((options.width - extent.right) / 2);
    int16_t y = int16_t((options.height - extent.bottom) / 2);
    draw_WMF(page, hmf, extent.right, extent.bottom, x, y, options.outline ? 0 : 1, 0);
}

int run(const Options& options) {
    auto bytes = read_file(options.input);
    if (!bytes) {
        std::fprintf(stderr, "wmf2png: cannot read %s\n", options.input);
        return 1;
    }
    HGLOBAL block = block_of(*bytes);
    RECT extent{};
    HMETAFILE hmf = block ? make_placeable_mf(block, &extent) : 0;
    if (block) div_GlobalFree(block);
    if (!hmf) {
        std::fprintf(stderr, "wmf2png: %s is not a placeable metafile\n", options.input);
        return 1;
    }
    HDC page = device_create_page_dc(options.width, options.height, kScreenDpi);
    if (!page) {
        free_character_wmf(hmf);
        std::fprintf(stderr, "wmf2png: no %d x %d page\n", options.width, options.height);
        return 1;
    }
    render(page, hmf, extent, options);
    bool written = write_png(options.output, device_page_pixels(page), options.width, options.height,
                             device_page_stride(page));
    DeleteDC(page);
    free_character_wmf(hmf);
    if (!written) {
        std::fprintf(stderr, "wmf2png: cannot write %s\n", options.output);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    auto options = parse_options(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: wmf2png IN.wmf OUT.png WIDTH HEIGHT [--outline]\n");
        return 2;
    }
    init_div_mem_basher();
    int status = run(*options);
    shutdown_div_mem_basher();
    return status;
}
