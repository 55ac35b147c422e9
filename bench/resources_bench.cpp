// Resource libraries and albums: opening the five product libraries and reading 1,000
// named records through the program's loader; loading an album of 200 thumbnails.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "byteorder.h"
#include "memory/mem.h"
#include "ne_writer.h"
#include "resources/album.h"
#include "resources/loaddll.h"

namespace {

constexpr int kLibraries = 5;
constexpr int kRecordsPerLibrary = 200;
constexpr int kThumbnails = 200;

std::string bench_dir() {
    static const std::string dir = [] {
        auto path = std::filesystem::temp_directory_path() / ("velk_bench_res_" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(bench_dir(), ignored);
        });
        return path.string();
    }();
    return dir;
}

void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::string record_name(int library, int record) {
    return "KV_BENCH_" + std::to_string(library) + "_" + std::to_string(record);
}

std::vector<std::string> product_libraries() {
    std::vector<std::string> paths;
    for (int l = 0; l < kLibraries; ++l) {
        std::vector<ne_writer::Resource> resources;
        for (int r = 0; r < kRecordsPerLibrary; ++r)
            resources.push_back({ne_writer::Id::of_text("BUTTON_INFO"), ne_writer::Id::of_text(record_name(l, r)),
                                 std::vector<uint8_t>(106, uint8_t(r))});
        std::string path = bench_dir() + "/kv" + std::to_string(l + 1) + "Velk.dll";
        write_file(path, ne_writer::write_library("kv" + std::to_string(l + 1) + "Velk", resources));
        paths.push_back(path);
    }
    return paths;
}

// 200 entries, each a 100 x 100 thumbnail with a 256-colour table.
std::string album_file() {
    const int side = 100, table = 1024, bits = side * side;
    std::vector<uint8_t> file(16, 0);
    std::memcpy(file.data(), "VELKALBM", 8);
    byteorder::put_u32(file.data() + 8, kThumbnails);
    for (int i = 0; i < kThumbnails; ++i) {
        std::vector<uint8_t> entry(16512, 0);
        uint8_t* dib = entry.data() + 512;
        byteorder::put_u32(dib, 40);
        byteorder::put_u32(dib + 4, side);
        byteorder::put_u32(dib + 8, side);
        byteorder::put_u16(dib + 12, 1);
        byteorder::put_u16(dib + 14, 8);
        byteorder::put_u32(dib + 20, bits);
        std::memset(dib + 40 + table, i, bits);
        file.insert(file.end(), entry.begin(), entry.end());
    }
    std::string path = bench_dir() + "/bench.abm";
    write_file(path, file);
    return path;
}

void BM_OpenFiveLibrariesRead1000Records(benchmark::State& state) {
    static const std::vector<std::string> paths = product_libraries();
    for (auto _ : state) {
        HINSTANCE libs[kLibraries];
        for (int l = 0; l < kLibraries; ++l) libs[l] = LoadLibrary(paths[l].c_str());
        for (int l = 0; l < kLibraries; ++l)
            for (int r = 0; r < kRecordsPerLibrary; ++r) {
                HGLOBAL copy = load_info_resource_noerr(libs[l], record_name(l, r).c_str(), "BUTTON_INFO");
                benchmark::DoNotOptimize(copy);
                div_GlobalFree(copy);
            }
        for (HINSTANCE lib : libs) FreeLibrary(lib);
    }
}
BENCHMARK(BM_OpenFiveLibrariesRead1000Records)->Unit(benchmark::kMillisecond);

void BM_LoadAlbumOf200Thumbnails(benchmark::State& state) {
    static const std::string path = album_file();
    lstrcpy(char1DllName, path.c_str());
    for (auto _ : state) {
        int16_t entries = 0;
        HGLOBAL album = load_album(path.c_str(), &entries);
        if (entries != kThumbnails) state.SkipWithError("the album did not load");
        freeAlbum(&album);
    }
}
BENCHMARK(BM_LoadAlbumOf200Thumbnails)->Unit(benchmark::kMillisecond);

}  // namespace
