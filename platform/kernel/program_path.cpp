// Where the program lives: GetModuleFileName and the program's directory.
#include <climits>
#include <unistd.h>

#include "kernel/kernel.h"
#include "kernel/native_path.h"

namespace {

std::string running_executable() {
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string("/velk");
}

std::string& stored_program_path() {
    static std::string path = running_executable();
    return path;
}

}  // namespace

namespace kernel_path {

const std::string& program_path() { return stored_program_path(); }

std::string program_directory() {
    const std::string& path = program_path();
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

}  // namespace kernel_path

void platform_set_program_path(const char* native_path) {
    if (native_path && *native_path)
        stored_program_path() = kernel_path::absolute_native(native_path);
}

int platform_program_directory(char* native, int size) {
    return kernel_path::copy_out(kernel_path::program_directory(), native, size);
}

// Copies as much as fits, as the 16-bit call does, and returns the bytes copied.
int GetModuleFileName(HINSTANCE, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    std::string dos = kernel_path::native_to_dos(kernel_path::program_path());
    lstrcpyn(buffer, dos.c_str(), size);
    return lstrlen(buffer);
}
