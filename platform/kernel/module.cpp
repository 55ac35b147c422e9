// KERNEL modules: loading and freeing resource-only libraries, the program's own
// module, and module queries.
#include "kernel/module.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

#include "kernel/kernel.h"
#include "kernel/native_path.h"
#include "kernel/ne/module_registry.h"

namespace {

using module_registry::Module;

// Error values of LoadLibrary.
constexpr HINSTANCE kOutOfMemory = 0;
constexpr HINSTANCE kFileNotFound = 2;
constexpr HINSTANCE kPathNotFound = 3;
constexpr HINSTANCE kAccessDenied = 5;
constexpr HINSTANCE kInsufficientMemory = 8;
constexpr HINSTANCE kInvalidImage = 11;
constexpr HINSTANCE kCompressedImage = 19;

// 64L << 20 is 67,108,864 bytes. A file of exactly this size is still accepted; one byte more is
// refused before any buffer is allocated for it.
constexpr long kLargestLibrary = 64L << 20;

// A library named without an extension is looked for as NAME.DLL.
std::string with_default_extension(std::string path) {
    // The dot counts only when it comes after the last separator, so a dot in a folder name is not
    // taken for an extension: "C:\LIBS.V2\ART" becomes "C:\LIBS.V2\ART.DLL", while "ART.FON" and
    // even "ART." stay as they are.
    size_t separator = path.find_last_of("/\\:");
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) path += ".DLL";
    return path;
}

// The absolute native path of a library named in DOS or native form, each component
// matched to the existing file ignoring case.
std::string library_path(LPCSTR path) {
    // The extension has to be added before the look-up, which matches names that exist on disk.
    // LoadLibrary and GetModuleHandle both use the result as the key for find_module_by_path, so
    // they must build it the same way.
    return kernel_path::absolute_native(kernel_path::dos_to_existing_native(with_default_extension(path).c_str()));
}

std::string parent_directory(const std::string& native) {
    size_t slash = native.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // For "/ART.DLL" the slash is at 0 and substr would give an empty string, which stat rejects,
    // so the root is returned by name.
    return slash == 0 ? "/" : native.substr(0, slash);
}

// Called once stat on the file has failed. An existing parent folder means only the file is absent
// (2); otherwise the path itself is wrong (3).
HINSTANCE missing_file_code(const std::string& native) {
    struct stat info;
    bool parent_exists = stat(parent_directory(native).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    return parent_exists ? kFileNotFound : kPathNotFound;
}

// The whole file, or the LoadLibrary error value that explains why not.
HINSTANCE read_library_file(const std::string& native, std::vector<uint8_t>& bytes) {
    struct stat info;
    if (stat(native.c_str(), &info) != 0) return missing_file_code(native);
    if (!S_ISREG(info.st_mode)) return kAccessDenied;
    if (info.st_size > kLargestLibrary) return kInsufficientMemory;
    std::FILE* file = std::fopen(native.c_str(), "rb");
    if (!file) return errno == EACCES ? kAccessDenied : kFileNotFound;
    bytes.resize(size_t(info.st_size));
    // An empty file skips fread and passes the length check below with 0 == 0, leaving it to the
    // parser to judge.
    size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    if (got != bytes.size()) return kAccessDenied;
    // 32 is no handle here, just the lowest value that LoadLibrary does not treat as a failure.
    return 32;
}

HINSTANCE refusal_code(ne::Refusal refusal) {
    return refusal == ne::Refusal::compressed ? kCompressedImage : kInvalidImage;
}

PlatformResourceId public_id(const ne::Id& id) {
    PlatformResourceId out;
    out.is_number = id.is_number;
    out.number = id.number;
    out.text = id.text;
    return out;
}

}  // namespace

HINSTANCE platform_program_instance() { return module_registry::program_handle(); }

BOOL platform_set_program_module(const uint8_t* image, size_t size) {
    if (!image) return FALSE;
    std::span<const uint8_t> bytes(image, size);
    ne::ParseResult parsed = ne::parse_image(bytes);
    // Returning before set_program_module leaves an earlier program module in place when the new
    // image is rejected.
    if (!parsed.image) return FALSE;
    auto module = module_registry::make_module(std::move(*parsed.image));
    module->bytes = bytes;
    module_registry::set_program_module(std::move(module));
    return TRUE;
}

HINSTANCE LoadLibrary(LPCSTR path) {
    if (!path || !*path) return kFileNotFound;
    std::string native = library_path(path);
    // A library that is already loaded is shared without reading its file again, so a file changed
    // on disk in the meantime has no effect until the module is released.
    if (Module* loaded = module_registry::find_module_by_path(native)) {
        ++loaded->usage;
        return loaded->handle;
    }
    std::vector<uint8_t> bytes;
    if (HINSTANCE failure = read_library_file(native, bytes); failure < 32) return failure;
    ne::ParseResult parsed = ne::parse_image(bytes);
    if (!parsed.image) return refusal_code(parsed.refusal);
    auto module = module_registry::make_module(std::move(*parsed.image));
    module->path = native;
    // The vector is moved first and the span taken from its new home second; in the other order
    // the span would describe a still empty owned_bytes.
    module->owned_bytes = std::move(bytes);
    module->bytes = module->owned_bytes;
    HINSTANCE handle = module_registry::add_library(std::move(module));
    return handle ? handle : kOutOfMemory;
}

void FreeLibrary(HINSTANCE module) {
    // The program's own module is not counted down here, so it cannot be unloaded through this
    // call.
    if (module == 0 || module == module_registry::program_handle()) return;
    Module* loaded = module_registry::find_module(module);
    if (!loaded) return;
    // With a usage of 2 the first call leaves 1 and keeps the module; the second reaches 0 and
    // removes it. `loaded` must not be used after that.
    if (--loaded->usage <= 0) module_registry::remove_library(module);
}

int GetModuleUsage(HINSTANCE module) {
    Module* loaded = module ? module_registry::find_module(module) : nullptr;
    return loaded ? loaded->usage : 0;
}

HMODULE GetModuleHandle(LPCSTR name) {
    // A number passed in place of a string pointer would be dereferenced as text further down, so
    // it is turned away first.
    if (!name || IS_INTRESOURCE(name)) return 0;
    // The module name is tried first because it needs no file system access; only when it fails is
    // the argument resolved as a file name, with ".DLL" added if it has no extension.
    if (Module* by_name = module_registry::find_module_by_name(name)) return by_name->handle;
    Module* by_path = module_registry::find_module_by_path(library_path(name));
    return by_path ? by_path->handle : 0;
}

std::vector<PlatformResourceInfo> platform_enum_resources(HINSTANCE module) {
    std::vector<PlatformResourceInfo> list;
    Module* loaded = module_registry::find_module(module);
    if (!loaded) return list;
    for (const ne::Resource& resource : loaded->image.resources)
        list.push_back({public_id(resource.type), public_id(resource.name), DWORD(resource.size)});
    return list;
}

std::string platform_module_path(HINSTANCE module) {
    Module* loaded = module_registry::find_module(module);
    return loaded ? loaded->path : std::string();
}

std::string platform_module_name(HINSTANCE module) {
    Module* loaded = module_registry::find_module(module);
    return loaded ? loaded->image.module_name : std::string();
}
