#include "HttpHeadInfo.h"

#include <cstdlib>

#include "StringUtil.h"

namespace Zov {

namespace {

std::string lowerAscii(std::string s) {
    StringUtil::toLowerCase(s);
    return s;
}

}  // namespace

void HttpHeadInfo::clear() {
    _fields.clear();
    _status = 0;
    _reason.clear();
}

void HttpHeadInfo::parseHead(const std::string& text) {
    parseResponseHeaderField(text, parseStateLine(text));
}

size_t HttpHeadInfo::parseStateLine(const std::string& text) {
    // Fields are separated by runs of spaces; a carriage return ends the fields.
    int field = 0;
    std::string current;
    size_t i = 0;
    bool fieldsEnded = false;
    auto finish = [&]() {
        if (current.empty()) {
            return;
        }
        if (field == 1) {
            // At most 31 characters are read as the code.
            const std::string digits = current.substr(0, 31);
            _status = std::strtol(digits.c_str(), nullptr, 10);
        } else if (field == 2) {
            _reason = current;
        }
        ++field;
        current.clear();
    };
    for (; i < text.size() && text[i] != '\n'; ++i) {
        const char c = text[i];
        if (fieldsEnded) {
            continue;
        }
        if (c == '\r') {
            finish();
            fieldsEnded = true;
        } else if (c == ' ') {
            finish();
        } else {
            current.push_back(c);
        }
    }
    if (!fieldsEnded) {
        finish();
    }
    return i < text.size() ? i + 1 : i;
}

void HttpHeadInfo::parseResponseHeaderField(const std::string& text, size_t from) {
    size_t pos = from;
    while (pos < text.size()) {
        const size_t colon = text.find(':', pos);
        if (colon == std::string::npos) {
            return;
        }
        size_t valueStart = colon + 1;
        while (valueStart < text.size() && text[valueStart] == ' ') {
            ++valueStart;
        }
        const size_t end = text.find("\r\n", valueStart);
        if (end == std::string::npos) {
            return;
        }
        _fields.emplace(lowerAscii(text.substr(pos, colon - pos)), text.substr(valueStart, end - valueStart));
        pos = end + 2;
    }
}

const std::string* HttpHeadInfo::valueForHeader(const std::string& name) const {
    auto it = _fields.find(lowerAscii(name));
    return it == _fields.end() ? nullptr : &it->second;
}

}  // namespace Zov
