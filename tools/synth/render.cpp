// Additive rendering: each voice is an oscillator (or noise) with a linear attack and
// release, an optional exponential pitch slide, vibrato and a one-pole low-pass filter.
#include "render.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// The phase counts cycles, not radians, and only its fraction matters. Triangle starts at its
// peak: cycle 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
double oscillator(Waveform wave, double phase) {
    double cycle = phase - std::floor(phase);
    switch (wave) {
    case Waveform::sine: return std::sin(kTwoPi * cycle);
    case Waveform::triangle: return 4.0 * std::abs(cycle - 0.5) - 1.0;
    case Waveform::square: return cycle < 0.5 ? 0.8 : -0.8;
    case Waveform::saw: return 2.0 * cycle - 1.0;
    case Waveform::noise: return 0;
    }
    return 0;
}

// Attack and release are both ramps, and where they overlap in a short voice the lower one wins.
// With length 0.1, attack 0.005 and release 0.05, the level is 0.5 at t = 0.0025 and again at t =
// 0.075.
double envelope(const Voice& voice, double t) {
    double level = 1.0;
    if (voice.attack > 0 && t < voice.attack) level = t / voice.attack;
    double until_end = voice.length - t;
    if (voice.release > 0 && until_end < voice.release) level = std::min(level, until_end / voice.release);
    return std::max(0.0, level);
}

// Deterministic noise: the same recipe always gives the same file.
struct Noise {
    uint32_t state;
    double next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits of the state, divided by 2^23, span 0 to just under 2, so the result
        // lies in [-1, 1).
        return (state >> 8) / double(1 << 23) - 1.0;
    }
};

void add_voice(const Voice& voice, uint32_t seed, std::vector<double>& mix) {
    size_t start = size_t(voice.at * kSampleRate);
    size_t count = size_t(voice.length * kSampleRate);
    // The buffer only grows here, so a voice that ends early keeps the tail of a longer one.
    if (mix.size() < start + count) mix.resize(start + count, 0.0);
    Noise noise{seed};
    double phase = 0, filtered = 0;
    // An alpha of 1 makes the filter pass the raw sample through; 1000 Hz gives about 0.25, so
    // each step closes a quarter of the gap.
    double alpha = voice.lowpass > 0 ? 1.0 - std::exp(-kTwoPi * voice.lowpass / kSampleRate) : 1.0;
    for (size_t i = 0; i < count; ++i) {
        double t = double(i) / kSampleRate;
        double progress = voice.length > 0 ? t / voice.length : 0;
        // The slide moves by equal ratios: 400 to 100 Hz passes 200 Hz halfway.
        double freq = voice.to_freq > 0 ? voice.freq * std::pow(voice.to_freq / voice.freq, progress) : voice.freq;
        if (voice.vibrato > 0) freq *= 1.0 + 0.02 * std::sin(kTwoPi * voice.vibrato * t);
        // Summing the phase sample by sample keeps the wave continuous while slide and vibrato
        // change the frequency.
        phase += freq / kSampleRate;
        double raw = voice.wave == Waveform::noise ? noise.next() : oscillator(voice.wave, phase);
        filtered += alpha * (raw - filtered);
        mix[start + i] += voice.gain * envelope(voice, t) * filtered;
    }
}

}  // namespace

std::vector<int16_t> render(const Sound& sound) {
    std::vector<double> mix(size_t(sound.length * kSampleRate), 0.0);
    uint32_t seed = uint32_t(std::hash<std::string>{}(sound.name) & 0xFFFFFFFFu);
    for (size_t v = 0; v < sound.voices.size(); ++v) add_voice(sound.voices[v], seed + uint32_t(v) * 7919u, mix);
    // A fixed length cuts off voices that ran past it; with length 0 the buffer ends with the last
    // voice.
    if (sound.length > 0) mix.resize(size_t(sound.length * kSampleRate), 0.0);
    double peak = 0;
    for (double sample : mix) peak = std::max(peak, std::abs(sample));
    // Loud mixes are only turned down, never quiet ones up: a peak of 1.7 gives a scale of 0.5.
    double scale = peak > kPeak ? kPeak / peak : 1.0;
    std::vector<int16_t> samples(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) samples[i] = int16_t(std::lround(mix[i] * scale * 32767.0));
    return samples;
}

}  // namespace synth
