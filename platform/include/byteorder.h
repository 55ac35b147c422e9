// Little-endian readers and writers: the one place every file format and stored
// record goes through. Readers check bounds and report failure with std::nullopt;
// the unchecked forms are for callers that have validated the range already.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace byteorder {

inline uint16_t get_u16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline int16_t get_i16(const uint8_t* p) { return int16_t(get_u16(p)); }
inline uint32_t get_u32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline int32_t get_i32(const uint8_t* p) { return int32_t(get_u32(p)); }

inline void put_u16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void put_i16(uint8_t* p, int16_t v) { put_u16(p, uint16_t(v)); }
inline void put_u32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}
inline void put_i32(uint8_t* p, int32_t v) { put_u32(p, uint32_t(v)); }

inline bool fits(std::span<const uint8_t> bytes, size_t offset, size_t size) {
    return offset <= bytes.size() && size <= bytes.size() - offset;
}
inline std::optional<uint8_t> read_u8(std::span<const uint8_t> bytes, size_t offset) {
    if (!fits(bytes, offset, 1)) return std::nullopt;
    return bytes[offset];
}
inline std::optional<uint16_t> read_u16le(std::span<const uint8_t> bytes, size_t offset) {
    if (!fits(bytes, offset, 2)) return std::nullopt;
    return get_u16(bytes.data() + offset);
}
inline std::optional<int16_t> read_i16le(std::span<const uint8_t> bytes, size_t offset) {
    if (!fits(bytes, offset, 2)) return std::nullopt;
    return get_i16(bytes.data() + offset);
}
inline std::optional<uint32_t> read_u32le(std::span<const uint8_t> bytes, size_t offset) {
    if (!fits(bytes, offset, 4)) return std::nullopt;
    return get_u32(bytes.data() + offset);
}
inline std::optional<int32_t> read_i32le(std::span<const uint8_t> bytes, size_t offset) {
    if (!fits(bytes, offset, 4)) return std::nullopt;
    return get_i32(bytes.data() + offset);
}

}  // namespace byteorder
