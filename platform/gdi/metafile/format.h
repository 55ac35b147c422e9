// The byte layout of a standard 16-bit metafile: the 18-byte header, the records
// that follow it (size in words, function number, parameters), and the optional
// 22-byte placeable header some files carry in front.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace metafile {

inline constexpr size_t kHeaderBytes = 18;
inline constexpr uint16_t kHeaderWords = 9;
inline constexpr size_t kPlaceableBytes = 22;
inline constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;
inline constexpr size_t kRecordHeaderBytes = 6;
inline constexpr uint32_t kRecordHeaderWords = 3;
inline constexpr uint16_t kEofFunction = 0x0000;

struct Header {
    uint16_t type = 0;
    uint16_t header_words = 0;
    uint16_t version = 0;
    uint32_t size_words = 0;
    uint16_t objects = 0;
    uint32_t max_record_words = 0;
};

// Where the standard header starts: 0, or 22 when a placeable header is in front.
size_t header_offset(std::span<const uint8_t> bytes);
// The header at header_offset(), checked for the type, header size and version.
std::optional<Header> read_header(std::span<const uint8_t> bytes);
void write_header(uint8_t* out, const Header& header);

// One record inside the bytes: its function and its parameter bytes.
struct Record {
    size_t offset = 0;  // of the record's size field
    uint32_t size_words = 0;
    uint16_t function = 0;
    std::span<const uint8_t> params;
};

enum class NextRecord { ok, end, bad };

// Walks the records one by one, refusing any whose size is below three words or
// runs past the end of the bytes.
class RecordReader {
  public:
    RecordReader(std::span<const uint8_t> bytes, size_t first_record);
    NextRecord next(Record& record);

  private:
    std::span<const uint8_t> bytes_;
    size_t offset_;
};

// The parameter words of one record, read with bounds checks.
class Params {
  public:
    explicit Params(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    size_t words() const { return bytes_.size() / 2; }
    bool has(size_t words) const { return words <= this->words(); }
    std::optional<int16_t> i16(size_t word) const;
    std::optional<uint16_t> u16(size_t word) const;
    std::optional<uint32_t> u32(size_t word) const;  // low word first
    // The bytes from a word index on (empty past the end).
    std::span<const uint8_t> bytes_from(size_t word) const;

  private:
    std::span<const uint8_t> bytes_;
};

}  // namespace metafile
