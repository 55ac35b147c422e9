// DOS paths on the Linux file system: mapping, case-insensitive look-up, split and make.
#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "kernel/kernel.h"
#include "kernel/native_path.h"

namespace kernel_path {
namespace {

bool has_drive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' && IsCharAlpha(path[0]) &&
           static_cast<unsigned char>(path[0]) < 0x80;
}

bool is_slash(char c) { return c == '/' || c == '\\'; }

// Swaps every slash to `slash`, folding runs of slashes into one.
std::string with_slashes(std::string_view path, char slash) {
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        bool repeat = is_slash(c) && !out.empty() && out.back() == slash;
        if (!repeat) out += is_slash(c) ? slash : c;
    }
    return out;
}

bool exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// The entry of `directory` whose name equals `name` ignoring case, or "".
std::string find_ignoring_case(const std::string& directory, const std::string& name) {
    DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
    if (!dir) return {};
    std::string found;
    while (dirent* entry = readdir(dir)) {
        if (lstrcmpi(entry->d_name, name.c_str()) == 0) {
            found = entry->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

std::vector<std::string> components(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

std::string dos_to_native(std::string_view dos) {
    if (has_drive(dos)) dos.remove_prefix(2);
    if (dos.empty()) return ".";
    return with_slashes(dos, '/');
}

std::string native_to_dos(std::string_view native) {
    std::string dos = with_slashes(native, '\\');
    if (!dos.empty() && dos[0] == '\\') dos.insert(0, "C:");
    return dos;
}

std::string resolve_existing_case(const std::string& native) {
    std::string resolved = native.starts_with('/') ? "/" : "";
    bool matching = true;
    for (const std::string& part : components(native)) {
        std::string directory = resolved;
        if (!resolved.empty() && resolved.back() != '/') resolved += '/';
        std::string name = part;
        if (matching && part != "." && part != ".." && !exists(resolved + part)) {
            std::string match = find_ignoring_case(directory, part);
            if (match.empty()) matching = false;
            else name = match;
        }
        resolved += name;
    }
    if (native.size() > 1 && native.back() == '/') resolved += '/';
    return resolved.empty() ? native : resolved;
}

std::string dos_to_existing_native(const char* dos) {
    return resolve_existing_case(dos_to_native(dos ? dos : ""));
}

std::string absolute_native(const std::string& native) {
    if (native.starts_with('/')) return native;
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return native;
    std::string base = cwd;
    if (native == ".") return base;
    if (base.back() != '/') base += '/';
    return base + (native.starts_with("./") ? native.substr(2) : native);
}

int copy_out(const std::string& text, char* buffer, int size) {
    if (!buffer || size <= 0 || text.size() >= static_cast<size_t>(size)) {
        if (buffer && size > 0) buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
}

}  // namespace kernel_path

using namespace kernel_path;

int platform_dos_to_native(LPCSTR dos, char* native, int size) {
    return copy_out(dos_to_native(dos ? dos : ""), native, size);
}

int platform_native_to_dos(const char* native, char* dos, int size) {
    return copy_out(native_to_dos(native ? native : ""), dos, size);
}

int platform_dos_to_existing_native(LPCSTR dos, char* native, int size) {
    return copy_out(dos_to_existing_native(dos), native, size);
}

int platform_getdrive() { return 3; }

// Every drive letter shows the same file system, so any valid drive can be chosen.
int platform_chdrive(int drive) { return drive >= 1 && drive <= 26 ? 0 : -1; }

char* platform_getcwd(char* buffer, int size) {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return nullptr;
    return copy_out(native_to_dos(cwd), buffer, size) ? buffer : nullptr;
}

int platform_chdir(const char* dos_path) {
    return chdir(dos_to_existing_native(dos_path).c_str()) == 0 ? 0 : -1;
}

namespace {

void copy_part(char* out, size_t capacity, std::string_view part) {
    if (!out) return;
    size_t n = std::min(part.size(), capacity - 1);
    if (n > 0) std::memcpy(out, part.data(), n);
    out[n] = '\0';
}

}  // namespace

void platform_splitpath(const char* path, char* drive, char* dir, char* fname, char* ext) {
    std::string_view rest = path ? path : "";
    std::string_view drive_part;
    if (rest.size() >= 2 && rest[1] == ':') {
        drive_part = rest.substr(0, 2);
        rest.remove_prefix(2);
    }
    size_t last_slash = rest.find_last_of("\\/");
    size_t name_start = last_slash == std::string_view::npos ? 0 : last_slash + 1;
    std::string_view name = rest.substr(name_start);
    size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos) dot = name.size();
    copy_part(drive, _MAX_DRIVE, drive_part);
    copy_part(dir, _MAX_DIR, rest.substr(0, name_start));
    copy_part(fname, _MAX_FNAME, name.substr(0, dot));
    copy_part(ext, _MAX_EXT, name.substr(dot));
}

void platform_makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext) {
    if (!path) return;
    std::string out;
    if (drive && *drive) {
        out += drive[0];
        out += ':';
    }
    if (dir && *dir) {
        out += dir;
        if (!is_slash(out.back())) out += '\\';
    }
    if (fname) out += fname;
    if (ext && *ext) {
        if (*ext != '.') out += '.';
        out += ext;
    }
    copy_part(path, _MAX_PATH, out);
}
