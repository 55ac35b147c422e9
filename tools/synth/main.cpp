// velk_synth RECIPES OUTDIR [--stamp FILE]: renders every sound of a recipe file to
// OUTDIR/NAME.wav (22,050 Hz, 16-bit mono PCM).
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "recipe.h"
#include "render.h"
#include "wave_writer.h"

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--stamp")) {
        std::fprintf(stderr, "usage: velk_synth RECIPES OUTDIR [--stamp FILE]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    synth::ParseResult parsed = synth::parse_recipes(text.str(), argv[1]);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return 1;
    }
    for (const synth::Sound& sound : parsed.sounds) {
        std::string path = std::string(argv[2]) + "/" + sound.name + ".wav";
        if (!synth::write_file(path, synth::wave_file(synth::render(sound), synth::kSampleRate))) {
            std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
            return 1;
        }
    }
    if (argc == 5) synth::write_file(argv[4], {});
    return 0;
}
