// Kernel costs the program pays often: a tracked block's life, a settings look-up.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "windows.h"

namespace {

void BM_GlobalAllocLockUnlockFree(benchmark::State& state) {
    for (auto _ : state) {
        HGLOBAL h = GlobalAlloc(GHND, static_cast<DWORD>(state.range(0)));
        void* p = GlobalLock(h);
        benchmark::DoNotOptimize(p);
        GlobalUnlock(h);
        GlobalFree(h);
    }
}
BENCHMARK(BM_GlobalAllocLockUnlockFree)->Arg(64)->Arg(4096);

// A settings file of 200 keys in one section; looks up the last one (the longest scan).
void BM_GetPrivateProfileString200Keys(benchmark::State& state) {
    std::string path = (std::filesystem::temp_directory_path() / "velk_bench_200.ini").string();
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fputs("[Settings]\r\n", file);
        for (int i = 0; i < 200; ++i) std::fprintf(file, "Key%03d=value number %d\r\n", i, i);
        std::fclose(file);
    }
    std::string dos = "C:" + path;
    char value[64];
    for (auto _ : state) {
        int n = GetPrivateProfileString("SETTINGS", "key199", "", value, sizeof value, dos.c_str());
        benchmark::DoNotOptimize(n);
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_GetPrivateProfileString200Keys);

}  // namespace
