#pragma once
// The inflation of what the update download fetches: the file list as one
// zlib stream of unknown size, and a listed file of a size the list gives.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Zov {

// A file list of a million records is far past any real one.
constexpr size_t kMaxFileListBytes = 4 + 144u * 1000000u;

// Inflates a whole zlib stream, growing the buffer as needed up to limit;
// false for an empty, damaged or unfinished stream, or one longer than limit.
bool inflateGrowing(const unsigned char* data, size_t length, size_t limit, std::vector<unsigned char>& out);

// Inflates into exactly `expected` bytes (0 for an empty file); false for any
// other outcome. The claimed size is bounded by what deflate can reach from
// this many bytes.
bool inflateExact(const unsigned char* data, size_t length, uint32_t expected,
                  std::vector<unsigned char>& out);

}  // namespace Zov
