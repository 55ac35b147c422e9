#include "bmp_writer.h"

#include "byteorder.h"

namespace art {

namespace {
constexpr uint32_t kBI_RGB = 0, kBI_RLE8 = 1;

// One bottom-up row: runs of equal bytes as (count, value); the row ends with (0, 0).
void encode_row(const uint8_t* row, int width, std::vector<uint8_t>& out) {
    int x = 0;
    while (x < width) {
        int run = 1;
        while (x + run < width && run < 255 && row[x + run] == row[x]) ++run;
        out.push_back(uint8_t(run));
        out.push_back(row[x]);
        x += run;
    }
    out.push_back(0);
    out.push_back(0);
}
}  // namespace

std::vector<uint8_t> rle8_encode(const std::vector<uint8_t>& indices, int width, int height) {
    std::vector<uint8_t> out;
    for (int y = height - 1; y >= 0; --y) encode_row(indices.data() + size_t(y) * width, width, out);
    out.back() = 1;  // the last end-of-line becomes end-of-bitmap
    return out;
}

std::vector<uint8_t> bmp_file(const std::vector<uint8_t>& indices, int width, int height, const Palette& palette,
                              bool rle8) {
    const int stride = (width + 3) & ~3;
    std::vector<uint8_t> bits;
    if (rle8) {
        bits = rle8_encode(indices, width, height);
    } else {
        bits.assign(size_t(stride) * height, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) bits[size_t(height - 1 - y) * stride + x] = indices[size_t(y) * width + x];
    }
    const uint32_t offset = 14 + 40 + 1024;
    std::vector<uint8_t> file(offset + bits.size(), 0);
    uint8_t* p = file.data();
    p[0] = 'B', p[1] = 'M';
    byteorder::put_u32(p + 2, uint32_t(file.size()));
    byteorder::put_u32(p + 10, offset);
    uint8_t* info = p + 14;
    byteorder::put_u32(info + 0, 40);
    byteorder::put_i32(info + 4, width);
    byteorder::put_i32(info + 8, height);
    byteorder::put_u16(info + 12, 1);
    byteorder::put_u16(info + 14, 8);
    byteorder::put_u32(info + 16, rle8 ? kBI_RLE8 : kBI_RGB);
    byteorder::put_u32(info + 20, uint32_t(bits.size()));
    byteorder::put_u32(info + 32, 256);
    for (int i = 0; i < 256; ++i) {
        uint8_t* quad = info + 40 + 4 * i;
        quad[0] = palette[i].blue, quad[1] = palette[i].green, quad[2] = palette[i].red;
    }
    std::copy(bits.begin(), bits.end(), file.begin() + offset);
    return file;
}

}  // namespace art
