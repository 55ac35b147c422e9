// Process entry: reads the command line, records where the program and its data live
// and where the user's settings are, picks the back end (the SDL window, or with
// --headless the scripted driver), then runs the program's WinMain with what is left
// of the command line. --help, --version and a wrong option end here, before any
// display is touched.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "backend/headless/headless.h"
#include "backend/sdl/sdl_backend.h"
#include "testing.h"
#include "windows.h"

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show);

#ifndef VELK_VERSION
#define VELK_VERSION "0"
#endif

namespace {

namespace fs = std::filesystem;

constexpr int kStatusUsage = 2;

constexpr char kUsage[] =
    "Usage: velk [OPTION]... [FILE]\n"
    "Velk Print Studio: make cards, banners, calendars and more, and print them.\n"
    "\n"
    "  --help                  show this help and end\n"
    "  --version               show the version and end\n"
    "  --headless              run without a window, driven by an event script\n"
    "  --events FILE           the event script of a headless run\n"
    "  --snapshots DIR         where a headless run writes its snapshots\n"
    "  --thumbnail INPUT OUTPUT SIZE\n"
    "                          write a PNG picture of project file INPUT, at most SIZE\n"
    "                          pixels a side, to OUTPUT, without a window, and end\n"
    "  --print FILE --to OUT.pdf\n"
    "                          print project FILE to the PDF file OUT.pdf, without a\n"
    "                          window, and end (the pages the print button gives;\n"
    "                          diaries and calendars from today, one sheet)\n"
    "\n"
    "Given a saved project FILE, the program skips the intro and opens it on the design\n"
    "screen of its type; when the program is running already, that copy opens it.\n"
    "\n"
    "In the window, F11 turns full screen on and off. VELK_SCALE=1..4 (0 fits the\n"
    "desktop) sets the window's scale. Settings: $XDG_CONFIG_HOME/velk/velk.ini\n"
    "(~/.config/velk/velk.ini) over the defaults in the program's data folder.\n";

std::string executable_path(const char* argv0) {
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n > 0) {
        buffer[n] = '\0';
        return buffer;
    }
    char* resolved = realpath(argv0, nullptr);
    std::string path = resolved ? resolved : argv0;
    free(resolved);
    return path;
}

// Installed, the program is PREFIX/bin/velk and its data PREFIX/share/velk; in the
// build tree the data sits beside the executable. The program finds its data beside
// the path it is given as its own.
std::string program_path(const std::string& executable) {
    fs::path exe(executable);
    fs::path shared = exe.parent_path().parent_path() / "share" / "velk";
    std::error_code ignored;
    if (exe.parent_path().filename() == "bin" && fs::is_directory(shared, ignored))
        return (shared / exe.filename()).string();
    return executable;
}

// The user's settings: $XDG_CONFIG_HOME/velk/NAME.ini, else ~/.config/velk/NAME.ini.
std::string user_settings_path(const std::string& program) {
    std::string name = fs::path(program).filename().replace_extension(".ini").string();
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config == '/') return (fs::path(config) / "velk" / name).string();
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return (fs::path(home) / ".config" / "velk" / name).string();
    return "";
}

std::string settings_defaults_path(const std::string& program) {
    return fs::path(program).replace_extension(".ini").string();
}

struct Options {
    const char* backend = nullptr;  // the option that picked the back end
    std::string events;
    std::string snapshots;
    std::string command_line;  // what is left for WinMain
};

// The window's scale and full screen from the settings ([Window] Scale: 1 to 4, 0 to
// fit the desktop; Fullscreen: 1 or 0); VELK_SCALE in the environment wins over Scale.
platform::sdl::WindowOptions window_settings(const std::string& program) {
    char dos[512];
    platform_native_to_dos(settings_defaults_path(program).c_str(), dos, sizeof dos);
    platform::sdl::WindowOptions options;
    char text[16];
    GetPrivateProfileString("Window", "Scale", "0", text, sizeof text, dos);
    char* end = nullptr;
    long scale = std::strtol(text, &end, 10);
    options.scale = *end || scale < 0 || scale > 1000 ? 1000 : (int)scale;  // the back end says what is wrong
    options.fullscreen = GetPrivateProfileInt("Window", "Fullscreen", 0, dos) != 0;
    return options;
}

bool start_headless(const Options& o, const std::string&) {
    std::string error;
    bool ok = o.events.empty() ? platform::headless::start("", o.snapshots, &error)
                               : platform::headless::start_file(o.events.c_str(), o.snapshots, &error);
    if (!ok) std::fprintf(stderr, "velk: %s\n", error.c_str());
    return ok;
}

// No screen and no input, and time that runs as fast as the program reads the clock:
// a print to a file waits for nobody.
bool start_unattended(const Options&, const std::string&) {
    platform_clock_set_virtual(TRUE);
    return true;
}

int finish_unattended(int result) {
    platform_clock_set_virtual(FALSE);
    return result;
}

bool start_window(const Options&, const std::string& program) {
    std::string error;
    if (platform::sdl::start(window_settings(program), &error)) return true;
    std::fprintf(stderr, "velk: cannot open the window: %s\n", error.c_str());
    return false;
}

// The back ends a run can have; the first is the default, the others are picked by
// their option.
struct BackendChoice {
    const char* option;
    bool (*start)(const Options& options, const std::string& program);
    // Removes the back end; the process's exit status from the program's result.
    int (*finish)(int result);
};

int finish_window(int result) {
    platform::sdl::stop();
    return result;
}

int finish_headless(int result) {
    bool failed = platform::headless::failed();
    platform::headless::stop();
    return failed && result == 0 ? platform::headless::kStatusFailed : result;
}

constexpr BackendChoice kBackends[] = {
    {nullptr, start_window, finish_window},
    {"--headless", start_headless, finish_headless},
};
// Chosen by the commands that need none (no option of its own).
constexpr BackendChoice kUnattended = {"", start_unattended, finish_unattended};

const BackendChoice& chosen_backend(const Options& o) {
    if (o.backend == kUnattended.option) return kUnattended;
    for (const BackendChoice& choice : kBackends)
        if (choice.option == o.backend) return choice;
    return kBackends[0];
}

// One argument as the command line carries it: in double quotes when it holds a blank
// or a quote or is empty (a quote or backslash inside escaped by a backslash), so that
// WinMain splits it back into the same arguments.
std::string command_line_word(const std::string& arg) {
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
    std::string out = "\"";
    for (char c : arg) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

enum class Parsed { Run, Done, Wrong };

Parsed wrong(const std::string& why) {
    std::fprintf(stderr, "velk: %s\n%s", why.c_str(), kUsage);
    return Parsed::Wrong;
}

Parsed parse_options(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        const char* backend = nullptr;
        for (const auto& choice : kBackends)
            if (choice.option && arg == choice.option) backend = choice.option;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return Parsed::Done;
        } else if (arg == "--version") {
            std::printf("velk %s\n", VELK_VERSION);
            return Parsed::Done;
        } else if (backend) {
            o.backend = backend;
        } else if (arg == "--events" || arg == "--snapshots") {
            if (i + 1 >= argc) return wrong(arg + " needs a value");
            (arg == "--events" ? o.events : o.snapshots) = argv[++i];
        } else if (arg == "--thumbnail") {
            // The thumbnailer pictures a file and ends: it never opens a window, and what
            // follows is its input, output and size whatever they look like.
            if (argc - i != 4) return wrong("--thumbnail needs INPUT OUTPUT SIZE");
            o.backend = kBackends[1].option;
            o.command_line = arg;
            for (int k = i + 1; k < argc; ++k) o.command_line += ' ' + command_line_word(argv[k]);
            return Parsed::Run;
        } else if (arg == "--print") {
            // Like the thumbnailer: no window, and the words after it are its file and
            // output whatever they look like.
            if (!o.command_line.empty() || argc - i != 4 || std::strcmp(argv[i + 2], "--to") != 0)
                return wrong("--print needs FILE --to OUT.pdf");
            o.backend = kUnattended.option;
            o.command_line = arg + ' ' + command_line_word(argv[i + 1]) + " --to " + command_line_word(argv[i + 3]);
            return Parsed::Run;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return wrong("unknown option " + arg);
        } else {
            if (!o.command_line.empty()) o.command_line += ' ';
            o.command_line += command_line_word(arg);
        }
    }
    return Parsed::Run;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    switch (parse_options(argc, argv, options)) {
    case Parsed::Done: return 0;
    case Parsed::Wrong: return kStatusUsage;
    case Parsed::Run: break;
    }
    std::string program = program_path(executable_path(argv[0]));
    platform_set_program_path(program.c_str());
    platform_set_user_profile(settings_defaults_path(program).c_str(), user_settings_path(program).c_str());
    const BackendChoice& backend = chosen_backend(options);
    if (!backend.start(options, program)) return kStatusUsage;
    int result = WinMain(platform_program_instance(), 0, options.command_line.data(), SW_SHOWNORMAL);
    return backend.finish(result);
}
