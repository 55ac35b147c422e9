// Test fixtures for resource libraries and albums: a scratch folder, small files of
// every kind a script pulls in, and libraries compiled in-process from script text.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "album_builder.h"
#include "byteorder.h"
#include "compiler.h"
#include "ne_writer.h"

namespace fixture {

using Bytes = std::vector<uint8_t>;

class ScratchDir {
public:
    ScratchDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("velk_res_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::string write(const std::string& name, const Bytes& bytes) const {
        std::ofstream out(file(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return file(name);
    }
    std::string write_text(const std::string& name, const std::string& text) const {
        return write(name, Bytes(text.begin(), text.end()));
    }

private:
    std::filesystem::path path_;
};

inline void put16(Bytes& b, size_t at, uint16_t v) { byteorder::put_u16(b.data() + at, v); }
inline void put32(Bytes& b, size_t at, uint32_t v) { byteorder::put_u32(b.data() + at, v); }

// A packed 8-bit DIB of width x height whose pixel (x, y) is (x + y) % colours, with a
// grey colour table of `colours` entries.
inline Bytes packed_dib8(int width, int height, int colours = 256) {
    int stride = (width + 3) & ~3;
    Bytes dib(40 + 4 * colours + stride * height, 0);
    put32(dib, 0, 40);
    put32(dib, 4, uint32_t(width));
    put32(dib, 8, uint32_t(height));
    put16(dib, 12, 1);
    put16(dib, 14, 8);
    put32(dib, 20, uint32_t(stride * height));
    put32(dib, 32, colours == 256 ? 0 : uint32_t(colours));
    for (int i = 0; i < colours; ++i) dib[40 + 4 * i] = dib[41 + 4 * i] = dib[42 + 4 * i] = uint8_t(i);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) dib[40 + 4 * colours + y * stride + x] = uint8_t(colours ? (x + y) % colours : 0);
    return dib;
}

inline Bytes bitmap_file(const Bytes& dib, int colours = 256) {
    Bytes file(14 + dib.size(), 0);
    file[0] = 'B';
    file[1] = 'M';
    put32(file, 2, uint32_t(file.size()));
    put32(file, 10, uint32_t(14 + 40 + 4 * colours));
    std::copy(dib.begin(), dib.end(), file.begin() + 14);
    return file;
}

// A plain metafile: the 18-byte header, one record whose parameter is `tag`, the end record.
inline Bytes metafile(uint16_t tag = 0) {
    Bytes m(18 + 8 + 6, 0);
    put16(m, 0, 1);
    put16(m, 2, 9);
    put16(m, 4, 0x0300);
    put32(m, 6, uint32_t(m.size() / 2));
    put16(m, 10, 0);
    put32(m, 12, 4);
    put32(m, 18, 4);          // record of 4 words
    put16(m, 22, 0x0201);     // SETBKCOLOR
    put16(m, 24, tag);
    put32(m, 26, 3);          // end record
    put16(m, 30, 0);
    return m;
}

inline Bytes wave_pcm(int samples, uint16_t bits = 8) {
    uint32_t data = uint32_t(samples * bits / 8);
    Bytes w(44 + data, 0x80);
    std::memcpy(w.data(), "RIFF", 4);
    put32(w, 4, 36 + data);
    std::memcpy(w.data() + 8, "WAVEfmt ", 8);
    put32(w, 16, 16);
    put16(w, 20, 1);
    put16(w, 22, 1);
    put32(w, 24, 11025);
    put32(w, 28, 11025 * bits / 8);
    put16(w, 32, bits / 8);
    put16(w, 34, bits);
    std::memcpy(w.data() + 36, "data", 4);
    put32(w, 40, data);
    return w;
}

// An icon (type 1) or cursor (type 2) file with one 4-bit image per size.
inline Bytes icon_file(const std::vector<int>& sizes, bool cursor) {
    Bytes f(6 + 16 * sizes.size(), 0);
    put16(f, 2, cursor ? 2 : 1);
    put16(f, 4, uint16_t(sizes.size()));
    for (size_t i = 0; i < sizes.size(); ++i) {
        int s = sizes[i];
        int xor_stride = ((s * 4 + 31) / 32) * 4, and_stride = ((s + 31) / 32) * 4;
        Bytes image(40 + 16 * 4 + (xor_stride + and_stride) * s, uint8_t(i + 1));
        put32(image, 0, 40);
        put32(image, 4, uint32_t(s));
        put32(image, 8, uint32_t(2 * s));
        put16(image, 12, 1);
        put16(image, 14, 4);
        put32(image, 16, 0);
        size_t entry = 6 + 16 * i;
        f[entry] = uint8_t(s);
        f[entry + 1] = uint8_t(s);
        f[entry + 2] = 16;
        put16(f, entry + 4, cursor ? uint16_t(s / 2) : 1);   // planes, or hotspot x
        put16(f, entry + 6, cursor ? uint16_t(s / 4) : 4);   // bit count, or hotspot y
        put32(f, entry + 8, uint32_t(image.size()));
        put32(f, entry + 12, uint32_t(f.size()));
        f.insert(f.end(), image.begin(), image.end());
    }
    return f;
}

// Compiles `script` (written as NAME.rc in `dir`) and writes NAME.dll; the library's path.
inline std::string compile_library(const ScratchDir& dir, const std::string& name, const std::string& script) {
    rc::Library library = rc::compile_script(dir.write_text(name + ".rc", script));
    return dir.write(name + ".dll", ne_writer::write_library(library.module_name, library.resources));
}

// The message of the script error `script` raises, or "" when it compiles.
inline std::string compile_error(const ScratchDir& dir, const std::string& script) {
    try {
        rc::compile_script(dir.write_text("bad.rc", script));
    } catch (const script::Error& e) {
        return e.what();
    }
    return "";
}

}  // namespace fixture
