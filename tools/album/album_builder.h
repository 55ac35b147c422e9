// The album builder: an album list to the index file (".abm") of thumbnails and the
// picture library whose metafile resources are named by album index.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compiler.h"

namespace album {

// Index file layout.
inline constexpr size_t kHeaderSize = 16;
inline constexpr size_t kEntrySize = 16512;
inline constexpr size_t kPathOffset = 2;
inline constexpr size_t kKeywordsOffset = 257;
inline constexpr size_t kTextSize = 255;
inline constexpr size_t kDataOffset = 512;
inline constexpr size_t kThumbnailMax = 16000;

struct Album {
    std::vector<uint8_t> index;  // the ".abm" file
    rc::Library library;         // the pictures
};

// Builds an album from its list; throws script::Error naming the file and line.
// `library_path` gives the default module name (its base name).
Album build_album(const std::string& list_path, const std::string& library_path);

}  // namespace album
