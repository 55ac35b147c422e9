// Process entry: records where the program lives, then runs the program's WinMain.
#include <climits>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "windows.h"

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show);

namespace {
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
}  // namespace

int main(int argc, char** argv) {
    platform_set_program_path(executable_path(argv[0]).c_str());
    std::string command_line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) command_line += ' ';
        command_line += argv[i];
    }
    return WinMain(platform_program_instance(), 0, command_line.data(), 1);
}
