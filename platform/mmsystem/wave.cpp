// The RIFF WAVE parser: chunk by chunk, every size checked against the image.
#include <span>

#include "byteorder.h"
#include "mmsystem/mmsystem.h"

namespace {

constexpr uint16_t kFormatPcm = 1;

bool tag_is(std::span<const uint8_t> bytes, size_t offset, const char* tag) {
    if (!byteorder::fits(bytes, offset, 4)) return false;
    for (int i = 0; i < 4; ++i)
        if (bytes[offset + i] != (uint8_t)tag[i]) return false;
    return true;
}

bool read_format(std::span<const uint8_t> chunk, PLATFORM_WAVEINFO& info) {
    if (chunk.size() < 16) return false;
    const uint8_t* p = chunk.data();
    if (byteorder::get_u16(p) != kFormatPcm) return false;
    info.channels = byteorder::get_u16(p + 2);
    info.samples_per_sec = byteorder::get_u32(p + 4);
    info.block_align = byteorder::get_u16(p + 12);
    info.bits_per_sample = byteorder::get_u16(p + 14);
    bool bits_ok = info.bits_per_sample == 8 || info.bits_per_sample == 16;
    return bits_ok && info.channels >= 1 && info.channels <= 8 && info.samples_per_sec >= 1000 &&
           info.samples_per_sec <= 384000 && info.block_align == info.channels * info.bits_per_sample / 8;
}

}  // namespace

BOOL platform_wave_info(const void* riff, DWORD size, PLATFORM_WAVEINFO* info) {
    if (!riff || !info || size < 12) return FALSE;
    std::span<const uint8_t> image(static_cast<const uint8_t*>(riff), size);
    if (!tag_is(image, 0, "RIFF") || !tag_is(image, 8, "WAVE")) return FALSE;
    uint64_t declared = (uint64_t)byteorder::get_u32(image.data() + 4) + 8;
    size_t end = (size_t)std::min<uint64_t>(declared, size);
    PLATFORM_WAVEINFO found{};
    bool have_format = false, have_data = false;
    for (size_t at = 12; at + 8 <= end && !(have_format && have_data);) {
        uint32_t chunk_size = byteorder::get_u32(image.data() + at + 4);
        size_t body = at + 8;
        if (chunk_size > end - body) return FALSE;
        std::span<const uint8_t> chunk = image.subspan(body, chunk_size);
        if (tag_is(image, at, "fmt ")) {
            if (!read_format(chunk, found)) return FALSE;
            have_format = true;
        } else if (tag_is(image, at, "data")) {
            found.data_offset = (DWORD)body;
            found.data_size = chunk_size;
            have_data = true;
        }
        at = body + chunk_size + (chunk_size & 1);
    }
    if (!have_format || !have_data) return FALSE;
    found.data_size -= found.data_size % found.block_align;
    *info = found;
    return TRUE;
}
