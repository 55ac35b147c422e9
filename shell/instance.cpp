// The single-instance rule: flock on a per-user lock file, requests on a datagram socket,
// the files handed over kept until the main window takes them.
#include "shell/instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "shell/main.h"

namespace {

// Room for the longest request: the word, its zero byte and a path of PATH_MAX bytes.
constexpr size_t kRequestSize = sizeof KV_INSTANCE_OPEN + PATH_MAX;
// Files waiting for the main window; more requests than this before it opens any are
// dropped (a burst of starts must not fill the memory).
constexpr size_t kMaxWaitingFiles = 64;

struct InstanceState {
    int lock_fd = -1;
    int socket_fd = -1;
    std::string socket_path;
    std::deque<std::string> files;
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

// The request for the running copy: "raise", or "open", a zero byte and the path.
std::string request_for(const std::string& file) {
    if (file.empty()) return KV_INSTANCE_RAISE;
    return std::string(KV_INSTANCE_OPEN) + '\0' + file;
}

// One datagram to the running copy's socket. A local datagram is either queued whole
// for the listener or refused at once (never waited on: a running copy that does not
// read must not hold this one).
bool send_request(const std::string& path, const std::string& request) {
    sockaddr_un addr;
    if (!socket_address(path, &addr) || request.size() > kRequestSize) return false;
    int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    ssize_t sent = sendto(fd, request.data(), request.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&addr),
                          sizeof addr);
    close(fd);
    return sent == ssize_t(request.size());
}

// A request as read: TRUE for one this copy understands, with the file of an "open".
bool parse_request(const char* bytes, size_t size, std::string* file) {
    std::string text(bytes, size);
    file->clear();
    if (text == KV_INSTANCE_RAISE) return true;
    const std::string open = std::string(KV_INSTANCE_OPEN) + '\0';
    if (text.compare(0, open.size(), open) != 0 || text.size() == open.size()) return false;
    *file = text.substr(open.size());
    // Only an absolute path, and one without a zero byte inside, names a file.
    return (*file)[0] == '/' && file->find('\0') == std::string::npos;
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

BOOL kvInstanceClaim(const std::string& file, BOOL* reached) {
    if (reached) *reached = FALSE;
    std::string dir = kvInstanceDirectory();
    if (dir.empty() || kvInstanceHeld()) return TRUE;
    if (!private_directory(dir)) return TRUE;  // no safe place for a lock: the rule cannot apply
    int fd = open((dir + "/velk.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return TRUE;
    std::string socket_path = dir + "/velk.sock";
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        BOOL sent = kvInstanceHandOver(file);
        if (reached) *reached = sent;
        return FALSE;
    }
    state().lock_fd = fd;
    state().socket_path = socket_path;
    state().socket_fd = open_listener(socket_path);
    return TRUE;
}

BOOL kvInstanceHandOver(const std::string& file) {
    std::string dir = kvInstanceDirectory();
    if (dir.empty()) return FALSE;
    return send_request(dir + "/velk.sock", request_for(file)) ? TRUE : FALSE;
}

int kvInstancePoll(HWND hwnd) {
    int count = 0;
    std::vector<char> buffer(kRequestSize + 1);
    InstanceState& s = state();
    while (s.socket_fd >= 0) {
        // MSG_TRUNC: the datagram's real length, so that a longer one is seen and
        // left out rather than read cut short.
        ssize_t n = recv(s.socket_fd, buffer.data(), buffer.size(), MSG_TRUNC);
        if (n < 0) break;
        std::string file;
        if (size_t(n) > kRequestSize || !parse_request(buffer.data(), size_t(n), &file)) continue;
        if (!file.empty() && s.files.size() < kMaxWaitingFiles) s.files.push_back(file);
        PostMessage(hwnd, KV_MSG_RAISE, KV_RAISE_WPARAM, 0);
        ++count;
    }
    return count;
}

BOOL kvInstanceTakeFile(std::string* file) {
    InstanceState& s = state();
    if (s.files.empty()) return FALSE;
    if (file) *file = s.files.front();
    s.files.pop_front();
    return TRUE;
}

BOOL kvInstanceFileWaiting() { return state().files.empty() ? FALSE : TRUE; }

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
