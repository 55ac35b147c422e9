/*
 * Builds a whole WAV image in memory, a 44-byte header followed by the samples, and separately
 * writes any byte buffer to disk, replacing what the path held.
 */
#include "wave_writer.h"

#include <fstream>

#include "byteorder.h"

namespace synth {

std::vector<uint8_t> wave_file(const std::vector<int16_t>& samples, int sample_rate) {
    const uint32_t data_bytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> file(44 + data_bytes);
    uint8_t* p = file.data();
    auto tag = [](uint8_t* at, const char* text) {
        for (int i = 0; i < 4; ++i) at[i] = uint8_t(text[i]);
    };
    tag(p + 0, "RIFF");
    // This size leaves out the tag and the size field itself: 100 samples give 200 data bytes, 236
    // here and a 244-byte file.
    byteorder::put_u32(p + 4, 36 + data_bytes);
    tag(p + 8, "WAVE");
    tag(p + 12, "fmt ");
    byteorder::put_u32(p + 16, 16);
    byteorder::put_u16(p + 20, 1);  // PCM
    byteorder::put_u16(p + 22, 1);  // mono
    byteorder::put_u32(p + 24, uint32_t(sample_rate));
    byteorder::put_u32(p + 28, uint32_t(sample_rate) * 2);
    byteorder::put_u16(p + 32, 2);
    byteorder::put_u16(p + 34, 16);
    tag(p + 36, "data");
    byteorder::put_u32(p + 40, data_bytes);
    for (size_t i = 0; i < samples.size(); ++i) byteorder::put_i16(p + 44 + 2 * i, samples[i]);
    return file;
}

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // If the open failed, the write does nothing and the stream stays failed, so this one test
    // covers both steps.
    return bool(out);
}

}  // namespace synth
