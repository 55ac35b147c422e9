// KERNEL resources: finding a named resource of a module, loading it into a global
// block (one block per resource, counted), locking and freeing it.
#include <cstring>

#include "kernel/kernel.h"
#include "kernel/module.h"
#include "kernel/ne/module_registry.h"

namespace {

using module_registry::Module;

// The module and resource index behind a handle pair; null when they do not match.
Module* resolve_resource(HINSTANCE module, HRSRC resource, size_t& index) {
    HINSTANCE owner = 0;
    if (!module_registry::resolve(resource, owner, index)) return nullptr;
    Module* found = module_registry::find_module(owner);
    if (!found) return nullptr;
    // The owner comes from the resource handle, so a zero module is accepted for a resource of any
    // loaded module, while a nonzero one must lead to that same owner.
    if (module != 0 && module_registry::find_module(module) != found) return nullptr;
    return found;
}

HGLOBAL copy_to_block(std::span<const uint8_t> bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, DWORD(bytes.size()));
    if (!block) return 0;
    void* dest = GlobalLock(block);
    if (!dest) {
        GlobalFree(block);
        return 0;
    }
    if (!bytes.empty()) std::memcpy(dest, bytes.data(), bytes.size());
    // The block is handed out unlocked, so its lock count reflects only the callers' own
    // LockResource calls.
    GlobalUnlock(block);
    return block;
}

}  // namespace

HRSRC FindResource(HINSTANCE module, LPCSTR name, LPCSTR type) {
    Module* found = module_registry::find_module(module);
    if (!found) return 0;
    long index = module_registry::find_index(*found, name, type);
    return index < 0 ? 0 : module_registry::handle_for(*found, size_t(index));
}

HGLOBAL LoadResource(HINSTANCE module, HRSRC resource) {
    size_t index = 0;
    Module* found = resolve_resource(module, resource, index);
    if (!found) return 0;
    module_registry::LoadedBlock& loaded = found->loaded[index];
    if (!loaded.block) {
        loaded.block = copy_to_block(found->resource_bytes(index));
        // A failed copy returns before the count is raised, so the entry stays unloaded and a
        // later call can try again.
        if (!loaded.block) return 0;
        // Records which module and index the block belongs to; FreeResource receives only the
        // block and relies on this to find its entry.
        module_registry::note_block(loaded.block, found->handle, index);
    }
    ++loaded.loads;
    return loaded.block;
}

void* LockResource(HGLOBAL resource) { return resource ? GlobalLock(resource) : nullptr; }

BOOL UnlockResource(HGLOBAL resource) { return resource ? GlobalUnlock(resource) : FALSE; }

BOOL FreeResource(HGLOBAL resource) {
    HINSTANCE owner = 0;
    size_t index = 0;
    if (!module_registry::block_owner(resource, owner, index)) return TRUE;
    Module* found = module_registry::find_module(owner);
    if (!found) return TRUE;
    module_registry::LoadedBlock& loaded = found->loaded[index];
    // After two loads the first call leaves a count of 1 and keeps the block, which still reports
    // success; the second goes on to free it.
    if (--loaded.loads > 0) return FALSE;
    while (GlobalFlags(loaded.block) & GMEM_LOCKCOUNT) GlobalUnlock(loaded.block);
    GlobalFree(loaded.block);
    // `loaded` is a reference into the module's table, so the handle must be forgotten before the
    // entry is reset below. The reset lets the next LoadResource make a fresh copy.
    module_registry::forget_block(loaded.block);
    loaded = module_registry::LoadedBlock{};
    return FALSE;
}

DWORD SizeofResource(HINSTANCE module, HRSRC resource) {
    size_t index = 0;
    Module* found = resolve_resource(module, resource, index);
    // The size comes from the module's resource table, so the resource need not be loaded first.
    return found ? DWORD(found->image.resources[index].size) : 0;
}

std::span<const uint8_t> platform_resource_bytes(HINSTANCE module, LPCSTR name, LPCSTR type) {
    Module* found = module_registry::find_module(module);
    if (!found) return {};
    long index = module_registry::find_index(*found, name, type);
    // This is a view of the module's own bytes: no global block is made and no load is counted, so
    // there is nothing to free.
    return index < 0 ? std::span<const uint8_t>() : found->resource_bytes(size_t(index));
}
