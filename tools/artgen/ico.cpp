#include "ico.h"

#include "byteorder.h"

namespace artgen {

std::vector<uint8_t> icon_file(const std::vector<uint8_t>& indices, int size, const art::Palette& palette,
                               uint8_t transparent) {
    const int xor_row = (size + 3) & ~3, and_row = ((size + 31) / 32) * 4;
    const uint32_t image_size = uint32_t(40 + 1024 + xor_row * size + and_row * size);
    std::vector<uint8_t> out(6 + 16 + image_size, 0);
    uint8_t* p = out.data();
    byteorder::put_u16(p + 2, 1);  // icon
    byteorder::put_u16(p + 4, 1);  // one image
    p[6] = uint8_t(size);
    p[7] = uint8_t(size);
    byteorder::put_u16(p + 10, 1);
    byteorder::put_u16(p + 12, 8);
    byteorder::put_u32(p + 14, image_size);
    byteorder::put_u32(p + 18, 22);
    uint8_t* bih = p + 22;
    byteorder::put_u32(bih, 40);
    byteorder::put_i32(bih + 4, size);
    byteorder::put_i32(bih + 8, size * 2);  // colour image and mask
    byteorder::put_u16(bih + 12, 1);
    byteorder::put_u16(bih + 14, 8);
    uint8_t* table = bih + 40;
    for (int i = 0; i < 256; ++i) {
        table[i * 4] = palette[size_t(i)].blue;
        table[i * 4 + 1] = palette[size_t(i)].green;
        table[i * 4 + 2] = palette[size_t(i)].red;
    }
    uint8_t* colour = table + 1024;
    uint8_t* mask = colour + xor_row * size;
    for (int y = 0; y < size; ++y) {
        int row = size - 1 - y;  // bottom-up
        for (int x = 0; x < size; ++x) {
            uint8_t v = indices[size_t(y) * size_t(size) + size_t(x)];
            bool clear = v == transparent;
            colour[row * xor_row + x] = clear ? 0 : v;
            if (clear) mask[row * and_row + x / 8] |= uint8_t(0x80 >> (x % 8));
        }
    }
    return out;
}

std::vector<uint8_t> cursor_file(const std::vector<uint8_t>& indices, int size, const art::Palette& palette,
                                 uint8_t transparent, int hot_x, int hot_y) {
    const int row_bytes = ((size + 31) / 32) * 4;
    const uint32_t image_size = uint32_t(40 + 8 + 2 * row_bytes * size);
    std::vector<uint8_t> out(6 + 16 + image_size, 0);
    uint8_t* p = out.data();
    byteorder::put_u16(p + 2, 2);  // cursor
    byteorder::put_u16(p + 4, 1);
    p[6] = uint8_t(size);
    p[7] = uint8_t(size);
    p[8] = 2;  // colours
    byteorder::put_u16(p + 10, uint16_t(hot_x));
    byteorder::put_u16(p + 12, uint16_t(hot_y));
    byteorder::put_u32(p + 14, image_size);
    byteorder::put_u32(p + 18, 22);
    uint8_t* bih = p + 22;
    byteorder::put_u32(bih, 40);
    byteorder::put_i32(bih + 4, size);
    byteorder::put_i32(bih + 8, size * 2);
    byteorder::put_u16(bih + 12, 1);
    byteorder::put_u16(bih + 14, 1);
    bih[40 + 4] = bih[40 + 5] = bih[40 + 6] = 0xFF;  // colour 1 white, colour 0 black
    uint8_t* colour = bih + 48;
    uint8_t* mask = colour + row_bytes * size;
    for (int y = 0; y < size; ++y) {
        int row = size - 1 - y;
        for (int x = 0; x < size; ++x) {
            uint8_t v = indices[size_t(y) * size_t(size) + size_t(x)];
            uint8_t bit = uint8_t(0x80 >> (x % 8));
            if (v == transparent) {
                mask[row * row_bytes + x / 8] |= bit;
                continue;
            }
            const art::Rgb& c = palette[v];
            if (c.red + c.green + c.blue > 3 * 128) colour[row * row_bytes + x / 8] |= bit;
        }
    }
    return out;
}

}  // namespace artgen
