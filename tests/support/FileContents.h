#pragma once
// Whole-file reads and writes for tests that check what code wrote to disk.
#include <fstream>
#include <iterator>
#include <string>

namespace ZovTest {

// The bytes of the file; empty when it cannot be read.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the file with `bytes`; the directory must exist.
inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace ZovTest
