#pragma once
// Standard Base64 (RFC 4648) with "=" fill and no line breaks.
#include <cstddef>
#include <string>

class ZBase64 {
  public:
    static std::string Encode(const unsigned char* data, size_t length);
    // Decodes groups of four characters; carriage returns and line feeds between
    // groups are skipped, characters outside the alphabet count as 0, and a short
    // last group yields the bytes its characters hold. Every decoded byte adds one
    // to outCount (which the caller sets to 0).
    static std::string Decode(const char* data, size_t length, size_t& outCount);
};
