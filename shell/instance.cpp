// The single-instance rule: flock on a per-user lock file, requests on a datagram socket.
#include "shell/instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "shell/main.h"

namespace {

struct InstanceState {
    int lock_fd = -1;
    int socket_fd = -1;
    std::string socket_path;
};

InstanceState& state() {
    static InstanceState s;
    return s;
}

// The directory must be a real directory of this user's that nobody else can write:
// a shared temporary folder may hold a look-alike made by someone else.
bool private_directory(const std::string& dir) {
    mkdir(dir.c_str(), 0700);
    struct stat st {};
    return lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool rule_off() {
    const char* v = std::getenv("VELK_SINGLE_INSTANCE");
    return v && std::strcmp(v, "0") == 0;
}

bool socket_address(const std::string& path, sockaddr_un* addr) {
    std::memset(addr, 0, sizeof *addr);
    addr->sun_family = AF_UNIX;
    if (path.size() >= sizeof addr->sun_path) return false;
    std::memcpy(addr->sun_path, path.c_str(), path.size() + 1);
    return true;
}

void send_raise(const std::string& path) {
    sockaddr_un addr;
    if (!socket_address(path, &addr)) return;
    int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    sendto(fd, KV_INSTANCE_RAISE, std::strlen(KV_INSTANCE_RAISE), 0, reinterpret_cast<sockaddr*>(&addr),
           sizeof addr);
    close(fd);
}

int open_listener(const std::string& path) {
    sockaddr_un addr;
    if (!socket_address(path, &addr)) return -1;
    unlink(path.c_str());
    int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::string kvInstanceDirectory() {
    if (rule_off()) return "";
    if (const char* dir = std::getenv("VELK_INSTANCE_DIR"); dir && *dir) return dir;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) return std::string(run) + "/velk";
    return "/tmp/velk-" + std::to_string(getuid());
}

BOOL kvInstanceClaim() {
    std::string dir = kvInstanceDirectory();
    if (dir.empty() || kvInstanceHeld()) return TRUE;
    if (!private_directory(dir)) return TRUE;  // no safe place for a lock: the rule cannot apply
    int fd = open((dir + "/velk.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return TRUE;
    std::string socket_path = dir + "/velk.sock";
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        send_raise(socket_path);
        return FALSE;
    }
    state().lock_fd = fd;
    state().socket_path = socket_path;
    state().socket_fd = open_listener(socket_path);
    return TRUE;
}

int kvInstancePoll(HWND hwnd) {
    int count = 0;
    char buffer[32];
    while (state().socket_fd >= 0) {
        ssize_t n = recv(state().socket_fd, buffer, sizeof buffer - 1, 0);
        if (n < 0) break;
        buffer[n] = '\0';
        if (std::strcmp(buffer, KV_INSTANCE_RAISE) != 0) continue;
        PostMessage(hwnd, KV_MSG_RAISE, KV_RAISE_WPARAM, 0);
        ++count;
    }
    return count;
}

BOOL kvInstanceHeld() { return state().lock_fd >= 0; }

void kvInstanceRelease() {
    InstanceState& s = state();
    if (s.socket_fd >= 0) {
        close(s.socket_fd);
        unlink(s.socket_path.c_str());
    }
    if (s.lock_fd >= 0) close(s.lock_fd);
    s = InstanceState{};
}
