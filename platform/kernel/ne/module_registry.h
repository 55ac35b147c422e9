// The loaded modules inside the kernel: the program's own module and every library,
// with their resource lookup, the handles given out for found resources and the
// blocks of loaded resources.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "kernel/ne/ne_image.h"
#include "wintypes.h"

namespace module_registry {

struct LoadedBlock {
    HGLOBAL block = 0;
    unsigned loads = 0;
};

struct Module {
    HINSTANCE handle = 0;
    std::string path;  // native, absolute; empty for the program's own module
    std::vector<uint8_t> owned_bytes;  // the file read into memory (libraries)
    std::span<const uint8_t> bytes;    // the image the resources point into
    ne::Image image;
    int usage = 0;
    std::unordered_map<std::string, size_t> lookup;  // resource key -> index
    std::vector<HRSRC> found;          // per resource: its HRSRC once found, else 0
    std::vector<LoadedBlock> loaded;   // per resource

    std::span<const uint8_t> resource_bytes(size_t index) const {
        const ne::Resource& r = image.resources[index];
        return bytes.subspan(r.offset, r.size);
    }
};

// The lookup key of a type and name: numbers as "#n", strings upper-case.
std::string key_of(const ne::Id& type, const ne::Id& name);
// The same key from the caller's LPCSTR forms (MAKEINTRESOURCE, "#123", a string);
// false for a null name or type.
bool key_from_args(const char* type, const char* name, std::string& key);

// Builds a module over an image; its resources indexed, usage 1.
std::unique_ptr<Module> make_module(ne::Image image);

// The module of a handle (0 = the program's own module), or null.
Module* find_module(HINSTANCE handle);
Module* find_module_by_path(const std::string& native_path);
Module* find_module_by_name(const std::string& name);  // case-insensitive
// Takes ownership and gives the module a fresh handle (>= 32); 0 when none is left.
HINSTANCE add_library(std::unique_ptr<Module> module);
// Releases a module: its loaded blocks, its resource handles, the module itself.
void remove_library(HINSTANCE handle);
// Replaces the program's own module.
void set_program_module(std::unique_ptr<Module> module);
HINSTANCE program_handle();

// Resource handles (HRSRC): one per found resource of a loaded module.
HRSRC handle_for(Module& module, size_t index);
// The module and index behind a resource handle; false when unknown.
bool resolve(HRSRC handle, HINSTANCE& module, size_t& index);

// Loaded resource blocks.
void note_block(HGLOBAL block, HINSTANCE module, size_t index);
bool block_owner(HGLOBAL block, HINSTANCE& module, size_t& index);
void forget_block(HGLOBAL block);

// The index of a resource in a module, or -1.
long find_index(const Module& module, const char* name, const char* type);

}  // namespace module_registry
