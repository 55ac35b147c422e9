// The recipe format: SOUND NAME [length=S] … END, one voice per line:
//   tone|noise key=value …
#include "recipe.h"

#include <cstdlib>
#include <map>
#include <sstream>

namespace synth {
namespace {

std::optional<Waveform> waveform_named(const std::string& name) {
    static const std::map<std::string, Waveform> names = {
        {"sine", Waveform::sine}, {"triangle", Waveform::triangle}, {"square", Waveform::square},
        {"saw", Waveform::saw},   {"noise", Waveform::noise}};
    auto found = names.find(name);
    if (found == names.end()) return std::nullopt;
    return found->second;
}

bool parse_number(const std::string& text, double* value) {
    char* end = nullptr;
    *value = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && !text.empty();
}

// Applies one key=value to a voice; an empty string on success, else the message.
std::string apply(Voice& voice, const std::string& key, const std::string& value) {
    if (key == "wave") {
        auto wave = waveform_named(value);
        if (!wave) return "unknown wave '" + value + "'";
        voice.wave = *wave;
        return "";
    }
    static const std::map<std::string, double Voice::*> numbers = {
        {"at", &Voice::at},         {"len", &Voice::length},       {"freq", &Voice::freq},
        {"to", &Voice::to_freq},    {"gain", &Voice::gain},        {"attack", &Voice::attack},
        {"release", &Voice::release}, {"vibrato", &Voice::vibrato}, {"lowpass", &Voice::lowpass}};
    auto field = numbers.find(key);
    if (field == numbers.end()) return "unknown key '" + key + "'";
    double number;
    if (!parse_number(value, &number) || number < 0) return "'" + key + "' needs a number of 0 or more";
    voice.*field->second = number;
    return "";
}

}  // namespace

ParseResult parse_recipes(const std::string& text, const std::string& file_name) {
    ParseResult result;
    std::istringstream lines(text);
    std::string line;
    int line_number = 0;
    Sound* current = nullptr;
    auto fail = [&](const std::string& message) {
        result.error = file_name + ":" + std::to_string(line_number) + ": " + message;
        result.sounds.clear();
        return result;
    };
    while (std::getline(lines, line)) {
        ++line_number;
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word[0] == '#') continue;
        if (word == "SOUND") {
            if (current) return fail("SOUND inside SOUND (missing END)");
            result.sounds.push_back({});
            current = &result.sounds.back();
            if (!(words >> current->name)) return fail("SOUND needs a name");
            std::string option;
            while (words >> option) {
                if (option.rfind("length=", 0) != 0 || !parse_number(option.substr(7), &current->length))
                    return fail("unknown SOUND option '" + option + "'");
            }
        } else if (word == "END") {
            if (!current) return fail("END without SOUND");
            if (current->voices.empty()) return fail("sound '" + current->name + "' has no voices");
            current = nullptr;
        } else if (word == "tone" || word == "noise") {
            if (!current) return fail("a voice outside SOUND … END");
            Voice voice;
            if (word == "noise") voice.wave = Waveform::noise;
            std::string pair;
            while (words >> pair) {
                size_t equals = pair.find('=');
                if (equals == std::string::npos) return fail("expected key=value, got '" + pair + "'");
                std::string message = apply(voice, pair.substr(0, equals), pair.substr(equals + 1));
                if (!message.empty()) return fail(message);
            }
            if (voice.length <= 0) return fail("a voice needs len > 0");
            current->voices.push_back(voice);
        } else {
            return fail("unknown statement '" + word + "'");
        }
    }
    if (current) return fail("missing END for sound '" + current->name + "'");
    return result;
}

}  // namespace synth
