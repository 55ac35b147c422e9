// The shell's fixture libraries (tests/shell/fixtures) loaded as the product libraries,
// and a scratch program directory for settings and album files.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "memory/mem.h"
#include "shell/main.h"
#include "windows.h"

namespace shell_test {

inline HINSTANCE open_library(const char* path) {
    HINSTANCE library = LoadLibrary(path);
    return library >= 32 ? library : 0;
}

// The first, second and fourth libraries from the fixtures; `kv1` picks the first.
struct FixtureLibraries {
    void load(const char* kv1 = SHELL_FIXTURE_KV1) {
        p2Instance = open_library(kv1);
        p1Instance = open_library(SHELL_FIXTURE_KV2);
        kv4Instance = open_library(SHELL_FIXTURE_KV4);
    }
    void free() {
        for (HINSTANCE* library : {&p2Instance, &p1Instance, &kv4Instance}) {
            if (*library) FreeLibrary(*library);
            *library = 0;
        }
    }
};

// A fresh directory standing for the program's directory (kvDrive/kvDir point at it);
// ctest runs the tests in parallel, so each process has its own.
struct ProgramDirectory {
    explicit ProgramDirectory(const char* name) {
        path = std::filesystem::temp_directory_path() /
               ("velk_shell_" + std::string(name) + "_" + std::to_string(getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        char dos[256];
        platform_native_to_dos((path.string() + "/").c_str(), dos, sizeof dos);
        kvDrive = dos[0];
        lstrcpy(kvDir, dos + 2);
    }
    ~ProgramDirectory() { std::filesystem::remove_all(path); }
    void touch(const std::string& file) const { std::ofstream(path / file) << "x"; }
    void write(const std::string& file, const std::string& text) const { std::ofstream(path / file) << text; }
    std::string dos(const std::string& file) const {
        char out[256];
        platform_native_to_dos((path / file).string().c_str(), out, sizeof out);
        return out;
    }
    std::filesystem::path path;
};

}  // namespace shell_test
