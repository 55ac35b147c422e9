#include "poses.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace artgen {

namespace {

using Keys = std::map<std::string, std::map<int, double>>;  // value name -> frame -> value

void parse_values(std::istringstream& words, std::map<std::string, double>* into) {
    std::string word;
    while (words >> word) {
        size_t eq = word.find('=');
        if (eq != std::string::npos) (*into)[word.substr(0, eq)] = std::atof(word.c_str() + eq + 1);
    }
}

double value_at(const std::map<int, double>& keys, int frame, double fallback) {
    auto after = keys.lower_bound(frame);
    if (after != keys.end() && after->first == frame) return after->second;
    if (after == keys.begin()) return fallback;
    auto before = std::prev(after);
    if (after == keys.end()) return before->second;
    double t = double(frame - before->first) / double(after->first - before->first);
    return before->second + (after->second - before->second) * t;
}

std::vector<Values> expand_sequence(int frames, const Keys& keys, const std::map<std::string, double>& defaults) {
    std::vector<Values> out;
    out.resize(size_t(frames));
    for (int f = 0; f < frames; ++f) {
        for (const auto& [name, value] : defaults) out[size_t(f)][name] = format_number(value);
        for (const auto& [name, frame_keys] : keys) {
            auto d = defaults.find(name);
            out[size_t(f)][name] = format_number(value_at(frame_keys, f, d == defaults.end() ? 0.0 : d->second));
        }
    }
    return out;
}

}  // namespace

std::string read_poses(const std::string& path, PoseTable* table) {
    std::ifstream in(path);
    if (!in) return path + ": cannot be read";
    std::map<std::string, double> defaults;
    std::string sequence;
    int frames = 0;
    Keys keys;
    auto finish = [&] {
        if (!sequence.empty()) (*table)[sequence] = expand_sequence(frames, keys, defaults);
        keys.clear();
    };
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#') continue;
        if (first == "default") {
            parse_values(words, &defaults);
        } else if (first == "seq") {
            finish();
            if (!(words >> sequence >> frames) || frames <= 0 || frames > 125)
                return path + ":" + std::to_string(number) + ": seq NAME FRAMES (1 to 125)";
        } else {
            char* end = nullptr;
            long frame = std::strtol(first.c_str(), &end, 10);
            if (*end != '\0' || sequence.empty() || frame < 0 || frame >= frames)
                return path + ":" + std::to_string(number) + ": a key frame of the current sequence expected";
            std::map<std::string, double> values;
            parse_values(words, &values);
            for (const auto& [name, value] : values) keys[name][int(frame)] = value;
        }
    }
    finish();
    return {};
}

}  // namespace artgen
