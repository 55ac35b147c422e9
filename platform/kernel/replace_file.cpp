// Replacing a file whole: the new content goes into a temporary file beside the old
// one, is flushed to the disk, and only then takes the old file's name. Whatever
// fails on the way (a full disk, a folder without write rights, the process killed),
// the old file keeps every byte it had.
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "kernel/file_faults.h"
#include "kernel/kernel.h"
#include "kernel/native_path.h"

namespace {

PLATFORM_WRITE_FAULT write_fault = nullptr;

std::string folder_of(const std::string& native) {
    size_t slash = native.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : native.substr(0, slash);
}

// One temporary name per target: a save that was killed leaves it behind, and the
// next save of the same file takes it over instead of leaving another.
std::string temporary_for(const std::string& native) {
    size_t slash = native.find_last_of('/');
    std::string folder = slash == std::string::npos ? "" : native.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? native : native.substr(slash + 1);
    return folder + "." + name + ".saving";
}

bool write_all(int fd, const uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        size_t chunk = size - done < 4096 ? size - done : 4096;
        if (write_fault) {
            int error = write_fault(done);
            if (error) {
                errno = error;
                return false;
            }
        }
        ssize_t n = write(fd, data + done, chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// The rename is on the disk only once the folder itself is flushed.
void flush_folder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

void platform_set_write_fault(PLATFORM_WRITE_FAULT fault) { write_fault = fault; }

BOOL platform_replace_file(LPCSTR dos_path, const void* data, DWORD size) {
    if (!dos_path || !*dos_path || (!data && size)) return FALSE;
    return platform_replace_native_file(kernel_path::dos_to_existing_native(dos_path).c_str(), data, size);
}

BOOL platform_replace_native_file(const char* native_path, const void* data, DWORD size) {
    if (!native_path || !*native_path || (!data && size)) return FALSE;
    std::string target = native_path;
    std::string temporary = temporary_for(target);
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return FALSE;
    bool ok = write_all(fd, static_cast<const uint8_t*>(data), size) && fsync(fd) == 0;
    int error = errno;
    ok = close(fd) == 0 && ok;
    if (ok) ok = rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        error = errno ? errno : error;
        unlink(temporary.c_str());
        errno = error;
        return FALSE;
    }
    flush_folder(folder_of(target));
    return TRUE;
}

int platform_mkdir(LPCSTR dos_path) {
    if (!dos_path || !*dos_path) return -1;
    std::string native = kernel_path::dos_to_existing_native(dos_path);
    while (native.size() > 1 && native.back() == '/') native.pop_back();
    struct stat info;
    if (stat(native.c_str(), &info) == 0) return S_ISDIR(info.st_mode) ? 0 : -1;
    return mkdir(native.c_str(), 0755) == 0 ? 0 : -1;
}
