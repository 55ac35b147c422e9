// Fuzz target: any bytes as a library file, loaded, enumerated and read through every
// resource call (find, load, lock, size, strings, icons) and freed again.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "windows.h"

namespace {

// One scratch file per process, removed after every input.
const std::string& scratch_path() {
    static const std::string path = "/tmp/velk_fuzz_ne_" + std::to_string(getpid()) + ".dll";
    return path;
}

void name_of(const PlatformResourceId& id, std::string& out) {
    out = id.is_number ? "#" + std::to_string(id.number) : id.text;
}

void read_every_resource(HINSTANCE lib) {
    std::string type, name;
    for (const PlatformResourceInfo& info : platform_enum_resources(lib)) {
        name_of(info.type, type);
        name_of(info.name, name);
        HRSRC found = FindResource(lib, name.c_str(), type.c_str());
        if (!found) continue;
        SizeofResource(lib, found);
        HGLOBAL loaded = LoadResource(lib, found);
        if (const volatile uint8_t* bytes = static_cast<const uint8_t*>(LockResource(loaded))) {
            DWORD size = GlobalSize(loaded);
            if (size) (void)bytes[size - 1];
            UnlockResource(loaded);
        }
        FreeResource(loaded);
        platform_icon_image(lib, name.c_str(), false, 32, 32, 8);
        platform_icon_image(lib, name.c_str(), true, 32, 32, 8);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = scratch_path();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    HINSTANCE lib = LoadLibrary(path.c_str());
    if (lib >= 32) {
        read_every_resource(lib);
        char text[300];
        for (UINT id = 0; id < 48; ++id) LoadString(lib, id, text, sizeof text);
        FreeLibrary(lib);
    }
    std::remove(path.c_str());
    return 0;
}
