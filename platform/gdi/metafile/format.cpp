#include "gdi/metafile/format.h"

#include "byteorder.h"

namespace metafile {

namespace {

constexpr uint16_t kTypeMemory = 1;
constexpr uint16_t kTypeDisk = 2;
constexpr uint16_t kVersion100 = 0x0100;
constexpr uint16_t kVersion300 = 0x0300;

}  // namespace

size_t header_offset(std::span<const uint8_t> bytes) {
    auto key = byteorder::read_u32le(bytes, 0);
    return key && *key == kPlaceableKey ? kPlaceableBytes : 0;
}

std::optional<Header> read_header(std::span<const uint8_t> bytes) {
    size_t at = header_offset(bytes);
    if (!byteorder::fits(bytes, at, kHeaderBytes)) return std::nullopt;
    const uint8_t* p = bytes.data() + at;
    Header h;
    h.type = byteorder::get_u16(p);
    h.header_words = byteorder::get_u16(p + 2);
    h.version = byteorder::get_u16(p + 4);
    h.size_words = byteorder::get_u32(p + 6);
    h.objects = byteorder::get_u16(p + 10);
    h.max_record_words = byteorder::get_u32(p + 12);
    if (h.type != kTypeMemory && h.type != kTypeDisk) return std::nullopt;
    if (h.header_words != kHeaderWords) return std::nullopt;
    if (h.version != kVersion100 && h.version != kVersion300) return std::nullopt;
    return h;
}

void write_header(uint8_t* out, const Header& header) {
    byteorder::put_u16(out, header.type);
    byteorder::put_u16(out + 2, header.header_words);
    byteorder::put_u16(out + 4, header.version);
    byteorder::put_u32(out + 6, header.size_words);
    byteorder::put_u16(out + 10, header.objects);
    byteorder::put_u32(out + 12, header.max_record_words);
    byteorder::put_u16(out + 16, 0);
}

RecordReader::RecordReader(std::span<const uint8_t> bytes, size_t first_record)
    : bytes_(bytes), offset_(first_record) {}

NextRecord RecordReader::next(Record& record) {
    if (offset_ == bytes_.size()) return NextRecord::bad;  // no end-of-file record
    if (!byteorder::fits(bytes_, offset_, kRecordHeaderBytes)) return NextRecord::bad;
    const uint8_t* p = bytes_.data() + offset_;
    uint32_t words = byteorder::get_u32(p);
    if (words < kRecordHeaderWords) return NextRecord::bad;
    uint64_t bytes = uint64_t(words) * 2;
    if (bytes > bytes_.size() - offset_) return NextRecord::bad;
    record.offset = offset_;
    record.size_words = words;
    record.function = byteorder::get_u16(p + 4);
    record.params = bytes_.subspan(offset_ + kRecordHeaderBytes, size_t(bytes) - kRecordHeaderBytes);
    offset_ += size_t(bytes);
    return record.function == kEofFunction ? NextRecord::end : NextRecord::ok;
}

std::optional<int16_t> Params::i16(size_t word) const { return byteorder::read_i16le(bytes_, word * 2); }
std::optional<uint16_t> Params::u16(size_t word) const { return byteorder::read_u16le(bytes_, word * 2); }
std::optional<uint32_t> Params::u32(size_t word) const { return byteorder::read_u32le(bytes_, word * 2); }

std::span<const uint8_t> Params::bytes_from(size_t word) const {
    size_t at = word * 2;
    return at >= bytes_.size() ? std::span<const uint8_t>() : bytes_.subspan(at);
}

}  // namespace metafile
