// Hostile text into the Base64 decoder and the UTF-8 helpers: nothing may be
// read outside the input, and the helpers must agree with each other.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "SystemUtil.h"
#include "ZBase64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy so that any overread lands outside the allocation.
    std::vector<char> text(data, data + size);
    size_t count = 0;
    std::string decoded = ZBase64::Decode(text.data(), text.size(), count);
    if (count != decoded.size() || decoded.size() > size) {
        std::abort();
    }
    std::string again =
        ZBase64::Encode(reinterpret_cast<const unsigned char*>(decoded.data()), decoded.size());
    (void)again;

    std::string s(text.begin(), text.end());
    int len = Zov::SystemUtil::getLenForCn(s);
    std::vector<std::string> chars;
    Zov::SystemUtil::getCharVecForCN(s, chars);
    int fromChars = 0;
    size_t bytes = 0;
    for (const std::string& c : chars) {
        if (c.empty() || c.size() > 4) {
            std::abort();
        }
        fromChars += c.size() > 1 ? 2 : 1;
        bytes += c.size();
    }
    size_t zeros = 0;
    for (char c : s) zeros += c == '\0';
    if (fromChars != len || bytes + zeros != size) {
        std::abort();
    }
    return 0;
}
