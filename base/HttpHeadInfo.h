#pragma once
// The head of one HTTP response as libcurl hands it over: the status code and
// reason word of the status line, and the header fields by lower-case name.
#include <map>
#include <string>

namespace Zov {

class HttpHeadInfo {
  public:
    // Parses a raw head: the status line, then the header lines. Fields already
    // held stay (the earliest value of a name wins); call clear() between heads.
    void parseHead(const std::string& text);
    // The value of a header (name compared in lower case), or null when absent.
    const std::string* valueForHeader(const std::string& name) const;
    void clear();

    long status() const { return _status; }
    const std::string& reason() const { return _reason; }
    const std::map<std::string, std::string>& fields() const { return _fields; }

  private:
    // Reads the status line up to its line feed; returns the offset after it.
    size_t parseStateLine(const std::string& text);
    void parseResponseHeaderField(const std::string& text, size_t from);

    std::map<std::string, std::string> _fields;
    long _status = 0;
    std::string _reason;
};

}  // namespace Zov
