// Composition of 8-bit bitmaps, with or without a transparent index.
#include "imaging/compose.h"

#include <algorithm>
#include <cstring>

#include "imaging/rle8.h"

namespace {

// Copies the pixels that differ from the transparent index; memmove for plain copies
// (a bitmap may be composed onto itself).
void copy_pixels(uint8_t* dest, const uint8_t* src, int32_t count, int transparent) {
    if (transparent == kNoTransparency) {
        std::memmove(dest, src, size_t(count));
        return;
    }
    for (int32_t i = 0; i < count; ++i)
        if (src[i] != transparent) dest[i] = src[i];
}

void compose_rows(const DibView& dest, const DibView& src, const Placement& p, int transparent) {
    int32_t cols = p.end_col - p.first_col;
    for (int32_t row = p.first_row; row < p.end_row; ++row)
        copy_pixels(dest.row(row + p.row_shift) + p.first_col + p.col_shift, src.row(row) + p.first_col, cols,
                    transparent);
}

// Writes the decoded runs of the picture that fall on the destination.
class ComposeSink final : public RlePixelSink {
public:
    ComposeSink(const DibView& dest, const Placement& place, int transparent)
        : dest_(dest), place_(place), transparent_(transparent) {}

    void run(int32_t row, int32_t col, int count, uint8_t value) override {
        if (value == transparent_) return;
        int32_t begin, end;
        uint8_t* out = span(row, col, count, &begin, &end);
        if (out) std::memset(out + begin, value, size_t(end - begin));
    }
    void literal(int32_t row, int32_t col, const uint8_t* pixels, int count) override {
        int32_t begin, end;
        uint8_t* out = span(row, col, count, &begin, &end);
        if (out) copy_pixels(out + begin, pixels + (begin - col), end - begin, transparent_);
    }

private:
    // The destination row under picture row `row`, offset so that picture column c
    // is at index c, with the visible columns of [col, col + count).
    uint8_t* span(int32_t row, int32_t col, int count, int32_t* begin, int32_t* end) const {
        if (row < place_.first_row || row >= place_.end_row) return nullptr;
        *begin = std::max(col, place_.first_col);
        *end = std::min(col + count, place_.end_col);
        return *begin < *end ? dest_.row(row + place_.row_shift) + place_.col_shift : nullptr;
    }

    const DibView& dest_;
    const Placement& place_;
    int transparent_;
};

}  // namespace

void compose_onto(const DibView& dest, const DibView& src, int32_t x, int32_t y, int transparent) {
    if (dest.bits != 8 || src.bits != 8 || dest.is_rle8()) return;
    auto place = place_on(dest.width, dest.height, src.width, src.height, x, y);
    if (!place) return;
    if (src.is_rle8()) {
        ComposeSink sink(dest, *place, transparent);
        rle8_decode(src.stream(), place->end_row, sink);
    } else {
        compose_rows(dest, src, *place, transparent);
    }
}
