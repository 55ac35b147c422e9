// Directory listings for list boxes, through the kernel's DOS paths.
#include "user/controls/listbox_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "kernel/kernel.h"

namespace controls {
namespace {

namespace fs = std::filesystem;

// Turns a DOS listing request into the sorted strings that a list shows. list_directory_entries
// splits the request, maps its directory to a native path, gathers files, directories and the
// drive entry as the attributes ask, and sorts them with compare_directory_entries. That order is
// read back from the text itself: rank_of recognises the bracket forms that the gathering code
// writes, so the two must change together. A directory that cannot be mapped gives an empty list.
char fold(char c) { return AnsiUpperChar(c); }

// Recursive match of the whole name. A '*' tries every tail of the name: "A*C" on "ABC" fails with
// tail "BC", then succeeds with "C".
bool glob(const char* p, const char* n) {
    for (; *p; ++p, ++n) {
        if (*p == '*') {
            for (const char* rest = n;; ++rest) {
                if (glob(p + 1, rest)) return true;
                // Tested after the recursive try, so that '*' can also stand for nothing: "A*"
                // matches "A".
                if (!*rest) return false;
            }
        }
        if (!*n) return false;
        if (*p != '?' && fold(*p) != fold(*n)) return false;
    }
    return *n == '\0';
}

bool has_wildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

struct SplitPath {
    std::string directory;  // DOS path of the directory, "" for the current one
    std::string pattern;
};

// The separator stays with the directory: "C:\WORK\*.TXT" gives "C:\WORK\" and "*.TXT", and
// "C:*.*" gives "C:" and "*.*".
SplitPath split_request(const char* request) {
    std::string s = request && *request ? request : "*.*";
    size_t cut = s.find_last_of("\\/:");
    SplitPath out;
    if (cut == std::string::npos) {
        out.pattern = s;
    } else {
        out.directory = s.substr(0, cut + 1);
        out.pattern = s.substr(cut + 1);
    }
    if (out.pattern.empty()) out.pattern = "*.*";
    return out;
}

// An empty result means failure and callers test for it; an empty request is the current
// directory, which is why it becomes "." here.
std::string native_directory(const std::string& dos) {
    if (dos.empty()) return ".";
    char native[1024];
    if (!platform_dos_to_existing_native(dos.c_str(), native, sizeof native)) return "";
    return native;
}

// Read-only, hidden and archive as the DOS attributes of a Linux file.
UINT attributes_of(const fs::directory_entry& entry) {
    UINT a = DDL_ARCHIVE;
    std::string name = entry.path().filename().string();
    if (!name.empty() && name[0] == '.') a |= DDL_HIDDEN;
    if (access(entry.path().c_str(), W_OK) != 0) a |= DDL_READONLY;
    return a;
}

// Plain files always show unless DDL_EXCLUSIVE; files with special attributes
// only when those are asked for.
bool file_wanted(UINT file_attributes, UINT wanted) {
    UINT special = file_attributes & (DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM);
    // Every special attribute of the file must be asked for: a hidden, read-only file stays out
    // when only DDL_HIDDEN is given.
    if (special & ~wanted) return false;
    // attributes_of sets DDL_ARCHIVE on each file, so with DDL_EXCLUSIVE a plain file shows only
    // if DDL_ARCHIVE is asked for too.
    if (wanted & DDL_EXCLUSIVE) return (file_attributes & wanted & (DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_ARCHIVE)) != 0;
    return true;
}

int rank_of(const std::string& entry) {
    if (entry.size() < 2 || entry.front() != '[' || entry.back() != ']') return 0;
    if (entry == "[..]") return 1;
    if (entry.size() == 5 && entry[1] == '-' && entry[3] == '-') return 3;
    return 2;
}

void add_directories(const fs::path& dir, UINT attributes, std::vector<std::string>& out) {
    std::error_code ec;
    // Made absolute first, so that "." can be compared with the root, which gets no "[..]" entry.
    fs::path full = fs::weakly_canonical(fs::absolute(dir, ec), ec);
    if (full != full.root_path()) out.push_back("[..]");
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::error_code type_ec;
        if (!entry.is_directory(type_ec)) continue;
        std::string name = entry.path().filename().string();
        if (!name.empty() && name[0] == '.' && !(attributes & DDL_HIDDEN)) continue;
        out.push_back("[" + name + "]");
    }
}

void add_files(const fs::path& dir, const std::string& pattern, UINT attributes, std::vector<std::string>& out) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::error_code type_ec;
        if (!entry.is_regular_file(type_ec)) continue;
        std::string name = entry.path().filename().string();
        if (dos_pattern_matches(pattern, name) && file_wanted(attributes_of(entry), attributes)) out.push_back(name);
    }
}

}  // namespace

bool dos_pattern_matches(const std::string& pattern, const std::string& name) {
    // Taken literally, "*.*" would demand a dot and miss a name such as "README".
    if (pattern == "*.*" || pattern == "*") return true;
    // "NAME.*" also matches "NAME" with no extension, as on DOS.
    if (pattern.size() > 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0 &&
        name.find('.') == std::string::npos && glob(pattern.substr(0, pattern.size() - 2).c_str(), name.c_str()))
        return true;
    return glob(pattern.c_str(), name.c_str());
}

int compare_directory_entries(const std::string& a, const std::string& b) {
    int ra = rank_of(a), rb = rank_of(b);
    if (ra != rb) return ra - rb;
    return lstrcmpi(a.c_str(), b.c_str());
}

std::vector<std::string> list_directory_entries(UINT attributes, const char* request) {
    SplitPath parts = split_request(request);
    std::string native = native_directory(parts.directory);
    std::error_code ec;
    if (native.empty() || !fs::is_directory(native, ec)) return {};
    fs::path dir = native;
    // A request naming a directory (no pattern) lists all of it.
    if (!has_wildcard(parts.pattern)) {
        // The directory part still ends in its separator, so joining gives a full path again. If
        // that is no directory, the pattern stays and selects the file of that name.
        std::string found = native_directory(parts.directory + parts.pattern);
        if (!found.empty() && fs::is_directory(found, ec)) {
            dir = found;
            parts.pattern = "*.*";
        }
    }
    std::vector<std::string> out;
    // DDL_EXCLUSIVE with only directories or drives asked for skips the files altogether.
    if (!(attributes & DDL_EXCLUSIVE) || (attributes & (DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_ARCHIVE)))
        add_files(dir, parts.pattern, attributes, out);
    if (attributes & DDL_DIRECTORY) add_directories(dir, attributes, out);
    if (attributes & DDL_DRIVES) out.push_back("[-c-]");
    std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
        return compare_directory_entries(a, b) < 0;
    });
    return out;
}

}  // namespace controls
