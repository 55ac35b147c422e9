// The module table: handles for libraries and found resources, and the bookkeeping
// of loaded resource blocks, released with their library.
#include "kernel/ne/module_registry.h"

#include <cctype>
#include <cstdlib>
#include <map>

#include "kernel/kernel.h"

namespace module_registry {
namespace {

constexpr HINSTANCE kProgramHandle = 0x0100;
constexpr HINSTANCE kFirstLibraryHandle = 0x0200;
constexpr HINSTANCE kLastLibraryHandle = 0xFFF0;

struct ResourceSlot {
    HINSTANCE module = 0;
    size_t index = 0;
};

struct BlockOwner {
    HINSTANCE module = 0;
    size_t index = 0;
};

struct Registry {
    std::unique_ptr<Module> program;
    std::map<HINSTANCE, std::unique_ptr<Module>> libraries;
    HINSTANCE next_handle = kFirstLibraryHandle;
    std::vector<ResourceSlot> slots{ResourceSlot{}};  // slot 0 is never handed out
    std::vector<HRSRC> free_slots;
    std::unordered_map<HGLOBAL, BlockOwner> blocks;

    Registry() {
        program = make_module(ne::Image{});
        program->handle = kProgramHandle;
    }
    // Left-over resource blocks go with the global heap itself at exit.
};

Registry& registry() {
    static Registry instance;
    return instance;
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string key_part(const ne::Id& id) {
    return id.is_number ? "#" + std::to_string(id.number) : upper(id.text);
}

// "#123" is the number 123; anything else after '#' stays a string.
std::string arg_part(const char* arg) {
    if (IS_INTRESOURCE(arg)) return "#" + std::to_string(unsigned(uintptr_t(arg)));
    if (arg[0] == '#' && arg[1] != '\0') {
        char* end = nullptr;
        unsigned long value = std::strtoul(arg + 1, &end, 10);
        if (*end == '\0' && value <= 0xFFFF && std::isdigit(static_cast<unsigned char>(arg[1])))
            return "#" + std::to_string(value);
    }
    return upper(arg);
}

void release_slots(Module& module) {
    Registry& r = registry();
    for (HRSRC& handle : module.found) {
        if (!handle) continue;
        r.slots[handle] = ResourceSlot{};
        r.free_slots.push_back(handle);
        handle = 0;
    }
}

void release_blocks(Module& module) {
    for (LoadedBlock& loaded : module.loaded) {
        if (!loaded.block) continue;
        while (GlobalFlags(loaded.block) & GMEM_LOCKCOUNT) GlobalUnlock(loaded.block);
        GlobalFree(loaded.block);
        forget_block(loaded.block);
        loaded = LoadedBlock{};
    }
}

}  // namespace

std::string key_of(const ne::Id& type, const ne::Id& name) {
    return key_part(type) + '\x01' + key_part(name);
}

bool key_from_args(const char* type, const char* name, std::string& key) {
    if (!type || !name) return false;
    key = arg_part(type) + '\x01' + arg_part(name);
    return true;
}

std::unique_ptr<Module> make_module(ne::Image image) {
    auto module = std::make_unique<Module>();
    module->image = std::move(image);
    module->usage = 1;
    size_t count = module->image.resources.size();
    module->found.assign(count, 0);
    module->loaded.assign(count, LoadedBlock{});
    for (size_t i = 0; i < count; ++i) {
        const ne::Resource& resource = module->image.resources[i];
        module->lookup.emplace(key_of(resource.type, resource.name), i);  // the first one wins
    }
    return module;
}

Module* find_module(HINSTANCE handle) {
    Registry& r = registry();
    if (handle == 0 || handle == kProgramHandle) return r.program.get();
    auto found = r.libraries.find(handle);
    return found == r.libraries.end() ? nullptr : found->second.get();
}

Module* find_module_by_path(const std::string& native_path) {
    for (auto& [handle, module] : registry().libraries)
        if (module->path == native_path) return module.get();
    return nullptr;
}

Module* find_module_by_name(const std::string& name) {
    std::string wanted = upper(name);
    for (auto& [handle, module] : registry().libraries)
        if (upper(module->image.module_name) == wanted) return module.get();
    return nullptr;
}

HINSTANCE add_library(std::unique_ptr<Module> module) {
    Registry& r = registry();
    for (unsigned tries = 0; tries <= unsigned(kLastLibraryHandle - kFirstLibraryHandle); ++tries) {
        HINSTANCE handle = r.next_handle;
        r.next_handle = handle == kLastLibraryHandle ? kFirstLibraryHandle : HINSTANCE(handle + 1);
        if (r.libraries.count(handle)) continue;
        module->handle = handle;
        r.libraries.emplace(handle, std::move(module));
        return handle;
    }
    return 0;
}

void remove_library(HINSTANCE handle) {
    Registry& r = registry();
    auto found = r.libraries.find(handle);
    if (found == r.libraries.end()) return;
    release_blocks(*found->second);
    release_slots(*found->second);
    r.libraries.erase(found);
}

void set_program_module(std::unique_ptr<Module> module) {
    Registry& r = registry();
    release_blocks(*r.program);
    release_slots(*r.program);
    module->handle = kProgramHandle;
    r.program = std::move(module);
}

HINSTANCE program_handle() { return kProgramHandle; }

HRSRC handle_for(Module& module, size_t index) {
    if (module.found[index]) return module.found[index];
    Registry& r = registry();
    HRSRC handle = 0;
    if (!r.free_slots.empty()) {
        handle = r.free_slots.back();
        r.free_slots.pop_back();
    } else if (r.slots.size() <= 0xFFFF) {
        handle = HRSRC(r.slots.size());
        r.slots.emplace_back();
    } else {
        return 0;
    }
    r.slots[handle] = ResourceSlot{module.handle, index};
    module.found[index] = handle;
    return handle;
}

bool resolve(HRSRC handle, HINSTANCE& module, size_t& index) {
    Registry& r = registry();
    if (handle == 0 || handle >= r.slots.size() || r.slots[handle].module == 0) return false;
    module = r.slots[handle].module;
    index = r.slots[handle].index;
    return true;
}

void note_block(HGLOBAL block, HINSTANCE module, size_t index) { registry().blocks[block] = {module, index}; }

bool block_owner(HGLOBAL block, HINSTANCE& module, size_t& index) {
    auto& blocks = registry().blocks;
    auto found = blocks.find(block);
    if (found == blocks.end()) return false;
    module = found->second.module;
    index = found->second.index;
    return true;
}

void forget_block(HGLOBAL block) { registry().blocks.erase(block); }

long find_index(const Module& module, const char* name, const char* type) {
    std::string key;
    if (!key_from_args(type, name, key)) return -1;
    auto found = module.lookup.find(key);
    return found == module.lookup.end() ? -1 : long(found->second);
}

}  // namespace module_registry
