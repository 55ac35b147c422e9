// RIFF WAVE files: 16-bit mono PCM.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

std::vector<uint8_t> wave_file(const std::vector<int16_t>& samples, int sample_rate);
bool write_file(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace synth
