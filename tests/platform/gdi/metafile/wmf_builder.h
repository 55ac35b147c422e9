// Hand-assembled metafiles for tests: records from function numbers and words,
// the header filled in from them, the bytes placed in global memory.
#pragma once

#include <cstring>
#include <initializer_list>
#include <vector>

#include "byteorder.h"
#include "windows.h"

class WmfBuilder {
  public:
    explicit WmfBuilder(uint16_t objects = 0) : objects_(objects) {}

    WmfBuilder& record(uint16_t function, std::initializer_list<int> words = {}) {
        return raw(function, std::vector<int>(words));
    }
    WmfBuilder& raw(uint16_t function, const std::vector<int>& words) {
        put32(uint32_t(3 + words.size()));
        put16(function);
        for (int w : words) put16(uint16_t(w));
        return *this;
    }
    // A record whose size field says `size_words` whatever follows.
    WmfBuilder& bad_size(uint32_t size_words, uint16_t function) {
        put32(size_words);
        put16(function);
        return *this;
    }

    std::vector<uint8_t> bytes(bool with_eof = true) const {
        std::vector<uint8_t> out(18);
        std::vector<uint8_t> body = body_;
        if (with_eof) {
            const uint8_t eof[6] = {3, 0, 0, 0, 0, 0};
            body.insert(body.end(), eof, eof + 6);
        }
        byteorder::put_u16(out.data(), 1);
        byteorder::put_u16(out.data() + 2, 9);
        byteorder::put_u16(out.data() + 4, 0x0300);
        byteorder::put_u32(out.data() + 6, uint32_t((18 + body.size()) / 2));
        byteorder::put_u16(out.data() + 10, objects_);
        byteorder::put_u32(out.data() + 12, 3);
        out.insert(out.end(), body.begin(), body.end());
        return out;
    }

    static HGLOBAL to_global(const std::vector<uint8_t>& bytes) {
        HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, DWORD(bytes.size()));
        std::memcpy(GlobalLock(mem), bytes.data(), bytes.size());
        GlobalUnlock(mem);
        return mem;
    }
    HMETAFILE metafile() const { return SetMetaFileBits(to_global(bytes())); }

  private:
    void put16(uint16_t v) {
        body_.push_back(uint8_t(v));
        body_.push_back(uint8_t(v >> 8));
    }
    void put32(uint32_t v) {
        put16(uint16_t(v));
        put16(uint16_t(v >> 16));
    }
    uint16_t objects_;
    std::vector<uint8_t> body_;
};

// Colour words as records store a COLORREF: low word first.
inline int lo(COLORREF c) { return int(c & 0xFFFF); }
inline int hi(COLORREF c) { return int(c >> 16); }

// The bytes of a metafile handle.
inline std::vector<uint8_t> metafile_bytes(HMETAFILE mf) {
    HGLOBAL mem = GetMetaFileBits(mf);
    auto* p = static_cast<const uint8_t*>(GlobalLock(mem));
    std::vector<uint8_t> out(p, p + GlobalSize(mem));
    GlobalUnlock(mem);
    return out;
}
