#pragma once
// Reads Apple XML property lists (the frame-list format) with libxml2. The
// parser never touches the network, loads no DTD and expands no entities;
// values are taken from their text children only. Nesting deeper than
// MAX_DEPTH, unknown elements and malformed numbers make the whole list fail.
// Stateless and thread-safe: the "frame-list reader" other threads may use.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/files/PlistValue.h"

namespace engine {

class PlistReader {
  public:
    static constexpr int MAX_DEPTH = 64;

    // The top value of the list, or null; *error (when given) says why.
    static std::unique_ptr<PlistValue> parse(const char* data, size_t size, std::string* error = nullptr);
    // Reads the file through FileUtils (and so the resource hook).
    static std::unique_ptr<PlistValue> readFile(const std::string& name);
    // A dictionary file: the hook's own copy when it has one, else the file
    // read and parsed. Null when missing or when the top value is not a dictionary.
    static std::unique_ptr<PlistValue> readDictionary(const std::string& name);
};

}  // namespace engine
