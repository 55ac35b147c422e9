// Finding fonts: the fontconfig configuration shipped with the program's data, the
// match of a font request onto an installed file, and the list of installed families.
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "gdi/font/font_internal.h"

namespace platform::font {
namespace {

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;
using ObjectSetPtr = std::unique_ptr<FcObjectSet, ObjectSetDeleter>;

// What decides fontconfig's choice; the pixel size does not.
struct MatchKey {
    std::string face;
    int weight = 0;
    bool italic = false;
    uint8_t pitch_and_family = 0;
    auto operator<=>(const MatchKey&) const = default;
};

struct ConfigState {
    std::string chosen_file;  // set_config_file
    ConfigPtr config;
    std::map<MatchKey, std::optional<detail::FaceFile>> matches;
};

ConfigState& state() {
    static ConfigState instance;
    return instance;
}

std::string existing_file(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) ? path.string() : std::string();
}

std::filesystem::path executable_dir() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path();
}

// The configuration file to read: the chosen one, $VELK_FONTS_CONF, fonts.conf beside
// the executable, then in the data directory; empty = the system configuration.
std::string config_file_to_use() {
    if (!state().chosen_file.empty()) return state().chosen_file;
    if (const char* env = std::getenv("VELK_FONTS_CONF"); env && *env) return env;
    if (std::string beside = existing_file(executable_dir() / "fonts.conf"); !beside.empty()) return beside;
    if (const char* data = std::getenv("VELK_DATA_DIR"); data && *data) {
        return existing_file(std::filesystem::path(data) / "fonts.conf");
    }
    return {};
}

ConfigPtr load_config(const std::string& file) {
    if (!file.empty()) {
        ConfigPtr config(FcConfigCreate());
        if (config && FcConfigParseAndLoad(config.get(), reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue) &&
            FcConfigBuildFonts(config.get())) {
            return config;
        }
    }
    return ConfigPtr(FcInitLoadConfigAndFonts());
}

FcConfig* config() {
    if (!state().config) state().config = load_config(config_file_to_use());
    return state().config.get();
}

// The generic family standing behind a face, from the request's family bits.
const char* generic_family(uint8_t pitch_and_family) {
    if ((pitch_and_family & 0x03) == kPitchFixed) return "monospace";
    switch (pitch_and_family & 0xF0) {
        case kFamilyRoman: return "serif";
        case kFamilyModern: return "monospace";
        case kFamilyScript: return "cursive";
        case kFamilyDecorative: return "fantasy";
        default: return "sans-serif";
    }
}

PatternPtr request_pattern(const FontRequest& request) {
    PatternPtr pattern(FcPatternCreate());
    if (!request.face.empty()) {
        std::string face = detail::cp1252_to_utf8(request.face);
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    }
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(generic_family(request.pitch_and_family)));
    int weight = request.weight == kWeightDefault ? kWeightNormal : std::clamp(request.weight, 1, 1000);
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    if ((request.pitch_and_family & 0x03) == kPitchFixed) {
        FcPatternAddInteger(pattern.get(), FC_SPACING, FC_MONO);
    }
    FcConfigSubstitute(config(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

std::string string_of(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value) return {};
    return reinterpret_cast<const char*>(value);
}

int int_of(FcPattern* pattern, const char* object, int fallback) {
    int value = fallback;
    FcPatternGetInteger(pattern, object, 0, &value);
    return value;
}

bool is_scalable(FcPattern* pattern) {
    FcBool scalable = FcFalse;
    return FcPatternGetBool(pattern, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable;
}

}  // namespace

void set_config_file(const std::string& path) {
    state().chosen_file = path;
    state().config.reset();
    state().matches.clear();
    clear_cache();
}

namespace detail {

Library freetype_library() {
    static Library library = [] {
        FT_Library raw = nullptr;
        if (FT_Init_FreeType(&raw) != 0) return Library();
        return Library(raw, [](FT_Library lib) { FT_Done_FreeType(lib); });
    }();
    return library;
}

namespace {

std::optional<FaceFile> search_face(FcConfig* cfg, const FontRequest& request) {
    PatternPtr pattern = request_pattern(request);
    FcResult result = FcResultNoMatch;
    // The sorted list rather than the single best match, so that a bitmap-only best
    // match gives way to the best scalable one.
    FontSetPtr sorted(FcFontSort(cfg, pattern.get(), FcTrue, nullptr, &result));
    if (!sorted) return std::nullopt;
    for (int i = 0; i < sorted->nfont; ++i) {
        FcPattern* candidate = sorted->fonts[i];
        std::string file = string_of(candidate, FC_FILE);
        if (file.empty() || !is_scalable(candidate)) continue;
        return FaceFile{file, int_of(candidate, FC_INDEX, 0), utf8_to_cp1252(string_of(candidate, FC_FAMILY))};
    }
    return std::nullopt;
}

}  // namespace

std::optional<FaceFile> match_face(const FontRequest& request) {
    FcConfig* cfg = config();
    if (!cfg) return std::nullopt;
    MatchKey key{request.face, request.weight, request.italic, request.pitch_and_family};
    auto& matches = state().matches;
    if (auto found = matches.find(key); found != matches.end()) return found->second;
    std::optional<FaceFile> file = search_face(cfg, request);
    matches.emplace(std::move(key), file);
    return file;
}

uint8_t family_bits_for(std::string_view family, bool fixed_pitch) {
    auto has = [&](std::string_view word) { return family.find(word) != std::string_view::npos; };
    if (fixed_pitch || has("Mono") || has("Courier")) return kFamilyModern;
    if (has("Comic") || has("Script") || has("Hand")) return kFamilyScript;
    if (has("Sans") || has("Gothic") || has("Arial")) return kFamilySwiss;
    if (has("Serif") || has("Roman") || has("Times") || has("Bookman")) return kFamilyRoman;
    return kFamilyDontCare;
}

}  // namespace detail

namespace {

// The TrueType faces of the Windows desktop that our fonts.conf maps onto installed
// families; the family list offers them under their own names, as that desktop did.
struct WindowsFace {
    const char* face;
    uint8_t pitch_and_family;
};
constexpr WindowsFace kWindowsFaces[] = {
    {"Arial", kPitchVariable | kFamilySwiss},
    {"Times New Roman", kPitchVariable | kFamilyRoman},
    {"Courier New", kPitchFixed | kFamilyModern},
    {"Comic Sans MS", kPitchVariable | kFamilyScript},
};

void add_windows_faces(std::map<std::string, FamilyInfo>& families) {
    for (const WindowsFace& windows : kWindowsFaces) {
        if (families.count(windows.face)) continue;
        FontRequest request;
        request.face = windows.face;
        std::optional<detail::FaceFile> file = detail::match_face(request);
        auto target = file ? families.find(file->family) : families.end();
        if (target == families.end()) continue;
        FamilyInfo info = target->second;
        info.face = windows.face;
        info.pitch_and_family = windows.pitch_and_family;
        info.substitute_for = target->first;
        families.emplace(windows.face, info);
    }
}

}  // namespace

std::vector<FamilyInfo> list_families() {
    FcConfig* cfg = config();
    if (!cfg) return {};
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    ObjectSetPtr objects(FcObjectSetBuild(FC_FAMILY, FC_SPACING, FC_FONTFORMAT, FC_WEIGHT, FC_SLANT, nullptr));
    FontSetPtr fonts(FcFontList(cfg, pattern.get(), objects.get()));
    if (!fonts) return {};

    // One entry per family; its upright, lightest-to-normal style speaks for it.
    std::map<std::string, FamilyInfo> families;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        std::string family = detail::utf8_to_cp1252(string_of(font, FC_FAMILY));
        if (family.empty()) continue;
        bool fixed = int_of(font, FC_SPACING, FC_PROPORTIONAL) >= FC_MONO;
        std::string format = string_of(font, FC_FONTFORMAT);
        FamilyInfo info;
        info.face = family;
        info.font_type = (format == "TrueType" || format == "CFF") ? kTrueTypeFontType : 0;
        info.pitch_and_family = static_cast<uint8_t>((fixed ? kPitchFixed : kPitchVariable) |
                                                     detail::family_bits_for(family, fixed));
        info.italic = int_of(font, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
        info.weight = FcWeightToOpenType(int_of(font, FC_WEIGHT, FC_WEIGHT_REGULAR));
        auto [it, inserted] = families.emplace(family, info);
        bool more_regular = (it->second.italic && !info.italic) ||
                            (it->second.italic == info.italic &&
                             std::abs(info.weight - kWeightNormal) < std::abs(it->second.weight - kWeightNormal));
        if (!inserted && more_regular) it->second = info;
    }
    add_windows_faces(families);
    std::vector<FamilyInfo> list;
    list.reserve(families.size());
    for (auto& [name, info] : families) list.push_back(std::move(info));
    return list;
}

}  // namespace platform::font
