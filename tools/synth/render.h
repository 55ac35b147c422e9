// Renders a sound recipe to 16-bit mono PCM samples.
#pragma once

#include <cstdint>
#include <vector>

#include "recipe.h"

namespace synth {

constexpr int kSampleRate = 22050;
// The mix is scaled so that its peak stays at this fraction of full scale (no clipping).
constexpr double kPeak = 0.85;

std::vector<int16_t> render(const Sound& sound);

}  // namespace synth
