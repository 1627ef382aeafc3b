// The progress text the Java update hands the start-up scene
// ("PERCENT:DONE/TOTAL"). What is read must be in the text: the percent is
// what stands before the one ':', the sizes the numbers around the one '/'
// after it. A text that reads nothing leaves every output as it was, and the
// plain form (a percent of at most 100, sizes of up to 19 digits) is read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "LogoSceneLayer.h"

namespace {

void expect(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

// The value of a plain decimal number of 1 to 19 digits.
bool digits(const std::string& text, uint64_t* value) {
    if (text.empty() || text.size() > 19) {
        return false;
    }
    *value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        *value = *value * 10 + static_cast<uint64_t>(c - '0');
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string untouched = "untouched";
    std::string percent = untouched;
    bool hasSizes = true;
    uint64_t done = 7;
    uint64_t total = 9;
    const bool read = LogoSceneLayer::parseProgress(text, &percent, &hasSizes, &done, &total);

    const size_t colon = text.find(':');
    const bool oneColon = colon != std::string::npos && text.find(':', colon + 1) == std::string::npos;
    const std::string head = oneColon ? text.substr(0, colon) : std::string();
    const std::string tail = oneColon ? text.substr(colon + 1) : std::string();
    const size_t slash = tail.find('/');
    const bool oneSlash = slash != std::string::npos && tail.find('/', slash + 1) == std::string::npos;
    uint64_t whole = 0;
    uint64_t wantDone = 0;
    uint64_t wantTotal = 0;
    const bool plainPercent = oneColon && digits(head, &whole) && whole <= 100;
    const bool plainSizes =
        oneSlash && digits(tail.substr(0, slash), &wantDone) && digits(tail.substr(slash + 1), &wantTotal);
    // The plain form is always read in full.
    expect(!plainPercent || read);
    expect(!(plainPercent && plainSizes) || hasSizes);
    if (!read) {
        expect(percent == untouched && hasSizes && done == 7 && total == 9);
        return 0;
    }
    expect(oneColon && percent == head);
    expect(!hasSizes || oneSlash);
    expect(!(hasSizes && plainSizes) || (done == wantDone && total == wantTotal));
    return 0;
}
