// RIFF WAVE images built in memory for the sound tests.
#pragma once

#include <cstdint>
#include <vector>

#include "byteorder.h"

namespace wave_test {

// A PCM WAVE of `frames` frames of a square wave at `amplitude` (period 50 frames).
inline std::vector<uint8_t> square_wave(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t frames,
                                        int amplitude = 12000) {
    uint16_t block = (uint16_t)(channels * bits / 8);
    uint32_t data = frames * block;
    std::vector<uint8_t> w(44 + data);
    uint8_t* p = w.data();
    std::copy_n("RIFF", 4, p);
    byteorder::put_u32(p + 4, 36 + data);
    std::copy_n("WAVEfmt ", 8, p + 8);
    byteorder::put_u32(p + 16, 16);
    byteorder::put_u16(p + 20, 1);
    byteorder::put_u16(p + 22, channels);
    byteorder::put_u32(p + 24, rate);
    byteorder::put_u32(p + 28, rate * block);
    byteorder::put_u16(p + 32, block);
    byteorder::put_u16(p + 34, bits);
    std::copy_n("data", 4, p + 36);
    byteorder::put_u32(p + 40, data);
    for (uint32_t f = 0; f < frames; ++f) {
        int value = (f / 25) % 2 ? amplitude : -amplitude;
        for (uint16_t c = 0; c < channels; ++c) {
            uint8_t* s = p + 44 + f * block + c * (bits / 8);
            if (bits == 8) *s = (uint8_t)(128 + value / 256);
            else byteorder::put_i16(s, (int16_t)value);
        }
    }
    return w;
}

}  // namespace wave_test
