#include "ZBase64.h"

#include <cstdint>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

struct DecodeTable {
    uint8_t value[256] = {};
    DecodeTable() {
        for (int i = 0; i < 64; ++i) {
            value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<uint8_t>(i);
        }
    }
};
const DecodeTable kDecode;

}  // namespace

std::string ZBase64::Encode(const unsigned char* data, size_t length) {
    std::string out;
    if (data == nullptr) {
        return out;
    }
    out.reserve((length + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2];
        out += kAlphabet[(v >> 18) & 0x3F];
        out += kAlphabet[(v >> 12) & 0x3F];
        out += kAlphabet[(v >> 6) & 0x3F];
        out += kAlphabet[v & 0x3F];
    }
    size_t rest = length - i;
    if (rest == 1) {
        uint32_t v = uint32_t(data[i]) << 16;
        out += kAlphabet[(v >> 18) & 0x3F];
        out += kAlphabet[(v >> 12) & 0x3F];
        out += "==";
    } else if (rest == 2) {
        uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8);
        out += kAlphabet[(v >> 18) & 0x3F];
        out += kAlphabet[(v >> 12) & 0x3F];
        out += kAlphabet[(v >> 6) & 0x3F];
        out += '=';
    }
    return out;
}

std::string ZBase64::Decode(const char* data, size_t length, size_t& outCount) {
    std::string out;
    if (data == nullptr) {
        return out;
    }
    out.reserve(length / 4 * 3 + 3);
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    size_t i = 0;
    while (i < length) {
        if (p[i] == '\r' || p[i] == '\n') {
            ++i;
            continue;
        }
        // Never look past the text: a short last group decodes what it holds
        // (two characters give one byte, three give two; one gives nothing).
        size_t have = length - i < 4 ? length - i : 4;
        if (have < 2) {
            break;
        }
        uint32_t v = (uint32_t(kDecode.value[p[i]]) << 18) | (uint32_t(kDecode.value[p[i + 1]]) << 12);
        out += static_cast<char>((v >> 16) & 0xFF);
        ++outCount;
        if (have > 2 && p[i + 2] != '=') {
            v |= uint32_t(kDecode.value[p[i + 2]]) << 6;
            out += static_cast<char>((v >> 8) & 0xFF);
            ++outCount;
            if (have > 3 && p[i + 3] != '=') {
                v |= kDecode.value[p[i + 3]];
                out += static_cast<char>(v & 0xFF);
                ++outCount;
            }
        }
        i += have;
    }
    return out;
}
