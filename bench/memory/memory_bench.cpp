// Tracked memory and element arrays under the loads the program puts on them.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "memory/mem.h"
#include "memory/rkmem.h"

namespace {

// Allocate, lock, unlock and free one block while `live` other blocks are tracked:
// every wrapper scans the table up to its marker.
void Memory_AllocLockFree(benchmark::State& state) {
    init_div_mem_basher();
    std::vector<HGLOBAL> live;
    for (int i = 0; i < state.range(0); ++i) live.push_back(div_GlobalAlloc(GMEM_MOVEABLE, 16, "bench"));
    for (auto _ : state) {
        HGLOBAL block = div_GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 256, "bench");
        benchmark::DoNotOptimize(div_GlobalLock(block));
        div_GlobalUnlock(block);
        div_GlobalFree(block);
    }
    for (HGLOBAL block : live) div_GlobalFree(block);
    shutdown_div_mem_basher();
    mem_bashed = FALSE;
}
BENCHMARK(Memory_AllocLockFree)->Arg(10)->Arg(1000)->Arg(4000);

// Inserting a 70-byte style record at the front of an array of 500.
void Memory_ElementInsertFront(benchmark::State& state) {
    init_div_mem_basher();
    std::array<uint8_t, 70> record{};
    HGLOBAL array = 0;
    for (int i = 0; i < 500; ++i) rkmemAddElement(&array, 0, record.data(), 70, TRUE);
    for (auto _ : state) {
        rkmemAddElement(&array, 0, record.data(), 70, FALSE);
        rkmemRemoveElement(array, 0, 70);
    }
    div_GlobalFree(array);
    shutdown_div_mem_basher();
    mem_bashed = FALSE;
}
BENCHMARK(Memory_ElementInsertFront);

}  // namespace
