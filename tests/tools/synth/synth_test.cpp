// Sound recipes: parsing with located errors, rendering that never clips, WAVE bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "byteorder.h"
#include "recipe.h"
#include "render.h"
#include "wave_writer.h"

namespace {

TEST(SynthRecipes, ParsesSoundsAndVoices) {
    synth::ParseResult parsed = synth::parse_recipes(
        "# a comment\nSOUND pop length=0.2\n  tone at=0.01 len=0.1 freq=600 to=1200 wave=triangle\n"
        "  noise len=0.05 lowpass=900\nEND\n",
        "t.recipe");
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.sounds.size(), 1u);
    const synth::Sound& pop = parsed.sounds[0];
    EXPECT_EQ(pop.name, "pop");
    EXPECT_DOUBLE_EQ(pop.length, 0.2);
    ASSERT_EQ(pop.voices.size(), 2u);
    EXPECT_EQ(pop.voices[0].wave, synth::Waveform::triangle);
    EXPECT_DOUBLE_EQ(pop.voices[0].to_freq, 1200);
    EXPECT_EQ(pop.voices[1].wave, synth::Waveform::noise);
}

TEST(SynthRecipes, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"SOUND a\n tone len=0.1 colour=red\nEND\n", "t:2: unknown key 'colour'"},
        {"SOUND a\n tone len=abc\nEND\n", "t:2: 'len' needs a number of 0 or more"},
        {"SOUND a\nEND\n", "t:2: sound 'a' has no voices"},
        {"tone len=1\n", "t:1: a voice outside SOUND … END"},
        {"SOUND a\n tone len=0.1\n", "t:2: missing END for sound 'a'"},
        {"SOUND a\n tone wave=organ\nEND\n", "t:2: unknown wave 'organ'"},
    };
    for (const Case& c : cases) EXPECT_EQ(synth::parse_recipes(c.text, "t").error, c.error);
}

TEST(SynthRender, LoudMixesAreLimitedAndLengthsKept) {
    synth::Sound loud{"loud", 0, {}};
    for (int i = 0; i < 6; ++i) loud.voices.push_back({synth::Waveform::square, 0, 0.1, 200.0 + i, 0, 1.0, 0.005, 0, 0, 0});
    std::vector<int16_t> samples = synth::render(loud);
    EXPECT_EQ(samples.size(), size_t(0.1 * synth::kSampleRate));
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    EXPECT_LE(peak, int(synth::kPeak * 32767) + 1);
    EXPECT_GT(peak, 20000);
    EXPECT_EQ(samples.front(), 0) << "the attack starts from silence";
    EXPECT_EQ(synth::render(loud), samples) << "rendering is deterministic";
}

TEST(SynthWave, WritesA16BitMonoPcmFile) {
    std::vector<uint8_t> file = synth::wave_file({0, 1000, -1000}, 22050);
    ASSERT_EQ(file.size(), 50u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
    EXPECT_EQ(byteorder::get_u32(&file[4]), 42u);
    EXPECT_EQ(byteorder::get_u16(&file[22]), 1) << "mono";
    EXPECT_EQ(byteorder::get_u32(&file[24]), 22050u);
    EXPECT_EQ(byteorder::get_u16(&file[34]), 16);
    EXPECT_EQ(byteorder::get_i16(&file[46]), 1000);
}

}  // namespace
