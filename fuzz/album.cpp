// Fuzz target: any bytes as an album index file, loaded into thumbnails and released.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "memory/mem.h"
#include "resources/album.h"
#include "windows.h"

namespace {

// One scratch file per process, removed after every input.
const std::string& scratch_path() {
    static const std::string path = "/tmp/velk_fuzz_album_" + std::to_string(getpid()) + ".abm";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = scratch_path();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    // The first character library must be present before any album loads.
    lstrcpy(char1DllName, path.c_str());
    int16_t entries = 0;
    HGLOBAL album = load_album(path.c_str(), &entries);
    freeAlbum(&album);
    std::remove(path.c_str());
    return 0;
}
