// The RLE8 walker shared by sections, transparent blits and the mirroring routines.
#include "imaging/rle8.h"

namespace {

constexpr uint8_t kEscape = 0;
constexpr uint8_t kEndOfLine = 0;
constexpr uint8_t kEndOfBitmap = 1;
constexpr uint8_t kDelta = 2;
// Far beyond any real row; a stream that walks this far right is not a picture.
constexpr int32_t kColumnLimit = 1 << 20;

RleCode escape_code(std::span<const uint8_t> stream, size_t pos, uint8_t second) {
    RleCode code;
    if (second == kEndOfLine || second == kEndOfBitmap) {
        code.op = second == kEndOfLine ? RleOp::EndOfLine : RleOp::EndOfBitmap;
        code.length = 2;
        return code;
    }
    if (second == kDelta) {
        if (stream.size() - pos < 4) return code;
        code.op = RleOp::Delta;
        code.dx = stream[pos + 2];
        code.dy = stream[pos + 3];
        code.length = 4;
        return code;
    }
    size_t length = 2 + second + (second & 1);
    if (stream.size() - pos < length) return code;
    code.op = RleOp::Literal;
    code.count = second;
    code.literal = pos + 2;
    code.length = length;
    return code;
}

}  // namespace

RleCode rle8_read(std::span<const uint8_t> stream, size_t pos) {
    if (pos > stream.size() || stream.size() - pos < 2) return RleCode{};
    uint8_t first = stream[pos];
    uint8_t second = stream[pos + 1];
    if (first == kEscape) return escape_code(stream, pos, second);
    RleCode code;
    code.op = RleOp::Run;
    code.count = first;
    code.value = second;
    code.length = 2;
    return code;
}

void rle8_decode(std::span<const uint8_t> stream, int32_t rows, RlePixelSink& sink) {
    int32_t row = 0;
    int32_t col = 0;
    size_t pos = 0;
    while (row < rows) {
        RleCode code = rle8_read(stream, pos);
        switch (code.op) {
        case RleOp::Run:
            sink.run(row, col, code.count, code.value);
            col += code.count;
            break;
        case RleOp::Literal:
            sink.literal(row, col, stream.data() + code.literal, code.count);
            col += code.count;
            break;
        case RleOp::EndOfLine:
            ++row;
            col = 0;
            break;
        case RleOp::Delta:
            col += code.dx;
            row += code.dy;
            break;
        case RleOp::EndOfBitmap:
        case RleOp::Bad:
            return;
        }
        if (col > kColumnLimit) return;
        pos += code.length;
    }
}

int rle8_line_ends(std::span<const uint8_t> stream, int max_lines, uint32_t* ends, size_t* longest) {
    int lines = 0;
    size_t pos = 0;
    size_t line_start = 0;
    *longest = 0;
    while (lines < max_lines) {
        RleCode code = rle8_read(stream, pos);
        if (code.op == RleOp::Bad || code.op == RleOp::Delta) return -1;
        pos += code.length;
        if (code.op != RleOp::EndOfLine && code.op != RleOp::EndOfBitmap) continue;
        ends[lines++] = uint32_t(pos);
        if (pos - line_start > *longest) *longest = pos - line_start;
        line_start = pos;
        if (code.op == RleOp::EndOfBitmap) break;
    }
    return lines;
}
