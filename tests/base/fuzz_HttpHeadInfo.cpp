// The head of an HTTP response as libcurl hands it over, read by the holder
// against a plain reading of the same rules: the status line's code and
// reason, then each "name: value\r\n" up to the last line end, the name in
// lower case and the earliest value of a name kept. A second read of the same
// head changes nothing, every field is found by its name in upper case, and
// clear() leaves nothing behind.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "HttpHeadInfo.h"

namespace {

void expect(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

struct Head {
    long status = 0;
    std::string reason;
    std::map<std::string, std::string> fields;
};

Head plainReading(const std::string& text) {
    Head head;
    const size_t lineFeed = text.find('\n');
    std::string line = text.substr(0, lineFeed);
    line = line.substr(0, line.find('\r'));
    std::vector<std::string> words;
    size_t at = 0;
    while (at < line.size()) {
        const size_t end = std::min(line.find(' ', at), line.size());
        if (end > at) {
            words.push_back(line.substr(at, end - at));
        }
        at = end + 1;
    }
    if (words.size() > 1) {
        head.status = std::strtol(words[1].substr(0, 31).c_str(), nullptr, 10);
    }
    if (words.size() > 2) {
        head.reason = words[2];
    }
    size_t pos = lineFeed == std::string::npos ? text.size() : lineFeed + 1;
    for (;;) {
        const size_t colon = text.find(':', pos);
        if (colon == std::string::npos) {
            break;
        }
        const size_t valueStart = std::min(text.find_first_not_of(' ', colon + 1), text.size());
        const size_t end = text.find("\r\n", valueStart);
        if (end == std::string::npos) {
            break;
        }
        std::string name = text.substr(pos, colon - pos);
        for (char& c : name) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        head.fields.emplace(name, text.substr(valueStart, end - valueStart));
        pos = end + 2;
    }
    return head;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Zov::HttpHeadInfo head;
    head.parseHead(text);
    const Head want = plainReading(text);
    expect(head.status() == want.status);
    expect(head.reason() == want.reason);
    expect(head.fields() == want.fields);
    for (const auto& field : head.fields()) {
        std::string upper = field.first;
        for (char& c : upper) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
        const std::string* found = head.valueForHeader(upper);
        expect(found != nullptr && *found == field.second);
    }
    head.parseHead(text);
    expect(head.status() == want.status && head.fields() == want.fields);
    head.clear();
    expect(head.status() == 0 && head.reason().empty() && head.fields().empty());
    return 0;
}
