// The one walker of RLE8 streams. Every code is read with its bounds checked against
// the stream's bytes, so no caller can be led outside its block by what a stream holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

enum class RleOp : uint8_t {
    Run,          // count pixels of value
    Literal,      // count pixels stored at literal
    EndOfLine,    // 0, 0
    EndOfBitmap,  // 0, 1
    Delta,        // 0, 2, dx, dy
    Bad,          // a code that runs past the stream
};

struct RleCode {
    RleOp op = RleOp::Bad;
    uint8_t count = 0;
    uint8_t value = 0;
    uint8_t dx = 0;
    uint8_t dy = 0;
    size_t literal = 0;  // offset of the literal pixels in the stream
    size_t length = 0;   // bytes the code takes, pad byte included
};

// The code at `pos` of the stream.
RleCode rle8_read(std::span<const uint8_t> stream, size_t pos);

// Receives the decoded pixels run by run, with their position: row from the bottom,
// column from the left, as produced (no clipping).
struct RlePixelSink {
    virtual ~RlePixelSink() = default;
    virtual void run(int32_t row, int32_t col, int count, uint8_t value) = 0;
    virtual void literal(int32_t row, int32_t col, const uint8_t* pixels, int count) = 0;
};

// Decodes the stream to the sink until the end-of-bitmap code, a bad code, the end
// of the stream or a row at or past `rows`.
void rle8_decode(std::span<const uint8_t> stream, int32_t rows, RlePixelSink& sink);

// Measures the stream's lines: `ends[k]` receives the offset just past the closing
// code of line k, for at most `max_lines` lines. Returns the number of lines found up
// to and including the one closed by end-of-bitmap (or `max_lines`), or -1 when a
// delta or bad code comes first. `longest` receives the longest line's length.
int rle8_line_ends(std::span<const uint8_t> stream, int max_lines, uint32_t* ends, size_t* longest);
