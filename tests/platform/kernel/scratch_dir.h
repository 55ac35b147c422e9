// A fresh directory under /tmp for one test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velk_kernel_XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& native() const { return path_; }
    std::string native(const std::string& name) const { return path_ + "/" + name; }
    // The same place as a DOS path ("C:\\tmp\\velk_kernel_x\\name").
    std::string dos(const std::string& name) const {
        std::string out = "C:" + path_ + "/" + name;
        for (char& c : out)
            if (c == '/') c = '\\';
        return out;
    }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(native(name), std::ios::binary) << text;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(native(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string path_;
};
