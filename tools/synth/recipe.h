// Sound recipes: each sound is a list of voices (tones and noise bursts) laid on a
// timeline, described in a small text format (see README.md).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace synth {

enum class Waveform { sine, triangle, square, saw, noise };

struct Voice {
    Waveform wave = Waveform::sine;
    double at = 0;           // start, seconds
    double length = 0.1;     // seconds
    double freq = 440;       // Hz at the start (noise: ignored)
    double to_freq = 0;      // Hz at the end; 0 = no slide
    double gain = 0.5;       // peak amplitude before the mix is limited
    double attack = 0.005;   // seconds
    double release = 0.05;   // seconds at the end
    double vibrato = 0;      // Hz of vibrato; its depth is 2% of the frequency
    double lowpass = 0;      // Hz, one-pole filter; 0 = none
};

struct Sound {
    std::string name;
    double length = 0;  // seconds; 0 = until the last voice ends
    std::vector<Voice> voices;
};

struct ParseResult {
    std::vector<Sound> sounds;
    std::string error;  // "file:line: message" when parsing failed
};

ParseResult parse_recipes(const std::string& text, const std::string& file_name);

}  // namespace synth
