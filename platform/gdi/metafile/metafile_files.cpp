// Disk metafiles: reading one into global memory, and copying a metafile to
// memory or to a file.
#include <vector>

#include "gdi/gdi.h"
#include "gdi/metafile/global_bytes.h"
#include "kernel/kernel.h"

using metafile::global_copy;
using metafile::LockedBytes;

namespace {

constexpr int kFromStart = 0;
constexpr int kFromEnd = 2;

std::vector<uint8_t> read_file(LPCSTR path) {
    std::vector<uint8_t> bytes;
    HFILE file = _lopen(path, OF_READ);
    if (file == HFILE_ERROR) return bytes;
    LONG size = _llseek(file, 0, kFromEnd);
    if (size > 0 && _llseek(file, 0, kFromStart) == 0) {
        bytes.resize(size_t(size));
        if (_hread(file, bytes.data(), size) != size) bytes.clear();
    }
    _lclose(file);
    return bytes;
}

}  // namespace

bool metafile::write_metafile_file(LPCSTR path, std::span<const uint8_t> bytes) {
    HFILE file = _lcreat(path, 0);
    if (file == HFILE_ERROR) return false;
    bool ok = _hwrite(file, bytes.data(), LONG(bytes.size())) == LONG(bytes.size());
    _lclose(file);
    return ok;
}

namespace {

HMETAFILE metafile_from(HGLOBAL mem) {
    if (!mem) return 0;
    if (HMETAFILE mf = SetMetaFileBits(mem)) return mf;
    GlobalFree(mem);
    return 0;
}

}  // namespace

HMETAFILE GetMetaFile(LPCSTR file) {
    if (!file) return 0;
    std::vector<uint8_t> bytes = read_file(file);
    return bytes.empty() ? 0 : metafile_from(global_copy(bytes));
}

HMETAFILE CopyMetaFile(HMETAFILE metafile, LPCSTR file) {
    LockedBytes bits(metafile);
    if (bits.bytes().empty()) return 0;
    if (file && !metafile::write_metafile_file(file, bits.bytes())) return 0;
    return metafile_from(global_copy(bits.bytes()));
}
