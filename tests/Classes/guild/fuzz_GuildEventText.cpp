// Guild event entries come from the server and their patterns from the data
// tables: the row text must survive any entry against any pattern. The input's
// first line is the entry, the rest the pattern of every id.
#include <cstddef>
#include <cstdint>
#include <string>

#include "GuildEventText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find('\n');
    const std::string entry = input.substr(0, cut);
    const std::string pattern = cut == std::string::npos ? std::string() : input.substr(cut + 1);
    const std::string text = guild::eventText(entry, [&](int) { return pattern; });
    if (text.size() > 1022) {
        __builtin_trap();
    }
    return 0;
}
