/*
 * Text helpers for trimming, case, paths, wildcards, splitting, and turning values into text and
 * back. Formatting and number parsing go through string streams, which take the global locale, so
 * a program that sets one can change the text they write and accept. The parsers signal no error:
 * an unreadable number becomes 0, and callers who must tell the difference can ask `isNumber`
 * first. `parseRect` and `parseColor` rest on `split` and `parseInt`, and `toColorString` writes
 * the form that `parseColor` reads.
 */
#include "StringUtil.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <sstream>

const std::string StringUtil::BLANK;

namespace {

// Changes A to Z only, whatever the locale, so the bytes of multi-byte UTF-8 characters pass
// through unharmed.
char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isSpace(char c) {
    // The cast matters: std::isspace is undefined for negative values, which a plain char above
    // 127 can be.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// One "%d" of sscanf without its undefined behaviour on overflow: skips white
// space, reads a signed decimal number and clamps it to int.
bool scanInt(const char*& p, int& out) {
    while (isSpace(*p)) {
        ++p;
    }
    // Looks ahead without moving p, so a sign with no digit after it is refused; out is then left
    // alone, and p has moved past white space only.
    const char* digits = p;
    if (*digits == '+' || *digits == '-') {
        ++digits;
    }
    if (*digits < '0' || *digits > '9') {
        return false;
    }
    char* end = nullptr;
    // strtoll stops at the long long limits by itself, and the clamp below narrows the result:
    // "99999999999" gives 2147483647.
    long long v = std::strtoll(p, &end, 10);
    if (v > INT_MAX) {
        v = INT_MAX;
    } else if (v < INT_MIN) {
        v = INT_MIN;
    }
    out = static_cast<int>(v);
    p = end;
    return true;
}

// The width is a minimum and longer numbers are not cut: 7 with width 3 and fill '0' gives "007",
// 1234 stays "1234".
template <class T>
std::string formatInteger(T val, unsigned short width, char fill, std::ios::fmtflags flags) {
    std::ostringstream stream;
    stream.width(width);
    stream.fill(fill);
    if (flags) {
        stream.setf(flags);
    }
    stream << val;
    return stream.str();
}

// Skips leading white space and stops at the first character that does not fit: "12;" gives 12,
// "abc" gives 0. A number out of range gives the nearest limit of the type. The starting 0 serves
// blank text, where no number is read at all.
template <class T>
T parseValue(const std::string& val) {
    std::istringstream stream(val);
    T ret = 0;
    stream >> ret;
    return ret;
}

}  // namespace

void StringUtil::trim(std::string& str, bool left, bool right) {
    // A line feed is not in the set, so "abc \n" keeps its whole tail.
    static const char kDelims[] = " \t\r";
    if (right) {
        str.erase(str.find_last_not_of(kDelims) + 1);  // npos + 1 == 0 empties a blank text
    }
    if (left) {
        str.erase(0, str.find_first_not_of(kDelims));
    }
}

void StringUtil::toLowerCase(std::string& str) {
    std::transform(str.begin(), str.end(), str.begin(), lowerAscii);
}

void StringUtil::toUpperCase(std::string& str) {
    std::transform(str.begin(), str.end(), str.begin(), upperAscii);
}

std::string StringUtil::standardisePath(const std::string& path) {
    std::string ret = path;
    std::replace(ret.begin(), ret.end(), '\\', '/');
    // An empty path becomes "/", and "a\b" becomes "a/b/".
    if (ret.empty() || ret.back() != '/') {
        ret += '/';
    }
    return ret;
}

// The path keeps its final slash, so path plus base name gives the whole name again: "a\b\c.txt"
// splits into "a/b/" and "c.txt". Without a slash the path is empty.
void StringUtil::splitFilename(const std::string& qualifiedName, std::string& outBasename,
                               std::string& outPath) {
    std::string path = qualifiedName;
    std::replace(path.begin(), path.end(), '\\', '/');
    size_t i = path.find_last_of('/');
    if (i == std::string::npos) {
        outPath.clear();
        outBasename = qualifiedName;
    } else {
        outBasename = path.substr(i + 1);
        outPath = path.substr(0, i + 1);
    }
}

void StringUtil::splitBaseFilename(const std::string& fullName, std::string& outBasename,
                                   std::string& outExtension) {
    // The last dot decides and is itself dropped: "a.tar.gz" gives "a.tar" and "gz", ".cfg" gives
    // an empty base name and "cfg".
    size_t i = fullName.find_last_of('.');
    if (i == std::string::npos) {
        outExtension.clear();
        outBasename = fullName;
    } else {
        outExtension = fullName.substr(i + 1);
        outBasename = fullName.substr(0, i);
    }
}

// The path is cut off first, so a dot in a folder name is not taken for an extension:
// "v1.2/readme" has none.
void StringUtil::splitFullFilename(const std::string& qualifiedName, std::string& outBasename,
                                   std::string& outExtension, std::string& outPath) {
    std::string fullName;
    splitFilename(qualifiedName, fullName, outPath);
    splitBaseFilename(fullName, outBasename, outExtension);
}

// Greedy match with backtracking to the latest '*': on a mismatch the star
// absorbs one more character and matching resumes after it. Trailing stars
// match the empty rest, so "*" matches "" and "abc*" matches "abc".
bool StringUtil::match(const std::string& str, const std::string& pattern, bool caseSensitive) {
    std::string s = str;
    std::string p = pattern;
    if (!caseSensitive) {
        toLowerCase(s);
        toLowerCase(p);
    }
    size_t si = 0;
    size_t pi = 0;
    size_t star = std::string::npos;
    size_t mark = 0;
    while (si < s.size()) {
        // Tested before the plain comparison, so a '*' in the pattern is a wildcard even where the
        // text holds a '*' too.
        if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = si;
        } else if (pi < p.size() && p[pi] == s[si]) {
            ++pi;
            ++si;
        } else if (star != std::string::npos) {
            // With "aab" against "*ab", the star first absorbs nothing; 'a' matches, then 'b'
            // meets the second 'a'. The star takes one character, matching resumes at position 1,
            // and "ab" fits. Earlier stars need no retry, since the latest one can absorb whatever
            // they would have.
            pi = star + 1;
            si = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') {
        ++pi;
    }
    return pi == p.size();
}

std::string StringUtil::toString(float val, unsigned short precision, unsigned short width, char fill,
                                 std::ios::fmtflags flags) {
    std::ostringstream stream;
    // Counts significant digits unless flags hold std::ios::fixed: 3.14159 with precision 3 gives
    // "3.14", and with fixed "3.142".
    stream.precision(precision);
    stream.width(width);
    stream.fill(fill);
    if (flags) {
        stream.setf(flags);
    }
    stream << val;
    return stream.str();
}

std::string StringUtil::toString(int val, unsigned short width, char fill, std::ios::fmtflags flags) {
    return formatInteger(val, width, fill, flags);
}

std::string StringUtil::toString(unsigned int val, unsigned short width, char fill,
                                 std::ios::fmtflags flags) {
    return formatInteger(val, width, fill, flags);
}

std::string StringUtil::toString(unsigned short val, unsigned short width, char fill,
                                 std::ios::fmtflags flags) {
    return formatInteger(val, width, fill, flags);
}

std::string StringUtil::toString(long val, unsigned short width, char fill, std::ios::fmtflags flags) {
    return formatInteger(val, width, fill, flags);
}

std::string StringUtil::toString(const ZovRect& val) {
    std::ostringstream stream;
    stream << val.left << " " << val.top << " " << val.right << " " << val.bottom;
    return stream.str();
}

std::string StringUtil::toString(bool val, bool yesNo) {
    if (yesNo) {
        return val ? "yes" : "no";
    }
    return val ? "true" : "false";
}

// Elements are joined as they are, so one that contains a blank can't be told from two when the
// text is split again.
std::string StringUtil::toString(const std::vector<std::string>& val) {
    std::string ret;
    for (size_t i = 0; i < val.size(); ++i) {
        if (i != 0) {
            ret += ' ';
        }
        ret += val[i];
    }
    return ret;
}

float StringUtil::parseFloat(const std::string& val) {
    return parseValue<float>(val);
}

int StringUtil::parseInt(const std::string& val) {
    return parseValue<int>(val);
}

unsigned int StringUtil::parseUnsignedInt(const std::string& val) {
    return parseValue<unsigned int>(val);
}

long StringUtil::parseLong(const std::string& val) {
    return parseValue<long>(val);
}

unsigned long StringUtil::parseUnsignedLong(const std::string& val) {
    return parseValue<unsigned long>(val);
}

bool StringUtil::isNumber(const std::string& val) {
    std::istringstream stream(val);
    float test;
    stream >> test;
    // The number must reach the end of the text: " 12" passes, while "12 ", "12px" and an empty
    // text do not.
    return !stream.fail() && stream.eof();
}

// Writes the bytes from the highest down as decimal numbers: 0xFF800000 gives "255 128 0 0".
std::string StringUtil::toColorString(uint32_t color) {
    return toString(ZovRect(static_cast<float>((color >> 24) & 0xFF),
                            static_cast<float>((color >> 16) & 0xFF), static_cast<float>((color >> 8) & 0xFF),
                            static_cast<float>(color & 0xFF)));
}

void StringUtil::replace(std::string& str, const std::string& search, const std::string& replacement) {
    // An empty search text is found at every position, so the loop below would never end.
    if (search.empty()) {
        return;
    }
    size_t pos = 0;
    while ((pos = str.find(search, pos)) != std::string::npos) {
        str.replace(pos, search.size(), replacement);
        // Steps over the inserted text, so replacing "a" by "aa" ends and doubles each "a" once.
        pos += replacement.size();
    }
}

// Reads fields until the first one that does not fit and leaves the rest 0, so "2024-03-05" means
// midnight. mktime takes the fields as local time and carries odd values over: "2024-03" has day 0
// and lands on 29 February.
time_t StringUtil::stringToDateTime(const char* text) {
    int fields[6] = {0, 0, 0, 0, 0, 0};
    if (text != nullptr) {
        // The separators of "%d-%d-%d %d:%d:%d"; a blank matches any run of white space.
        static const char kSeparators[5] = {'-', '-', ' ', ':', ':'};
        const char* p = text;
        for (int i = 0; i < 6; ++i) {
            if (!scanInt(p, fields[i])) {
                break;
            }
            // The last field has no separator after it, and kSeparators has no sixth entry.
            if (i == 5) {
                break;
            }
            char sep = kSeparators[i];
            if (sep == ' ') {
                while (isSpace(*p)) {
                    ++p;
                }
            } else if (*p == sep) {
                ++p;
            } else {
                break;
            }
        }
    }
    struct tm t = {};
    // The year is clamped so that the offset from 1900 cannot overflow.
    t.tm_year = static_cast<int>(std::max<long long>(INT_MIN, static_cast<long long>(fields[0]) - 1900));
    t.tm_mon = static_cast<int>(std::max<long long>(INT_MIN, static_cast<long long>(fields[1]) - 1));
    t.tm_mday = fields[2];
    t.tm_hour = fields[3];
    t.tm_min = fields[4];
    t.tm_sec = fields[5];
    // Zero declares the time to be standard time, so a date in summer time comes out an hour later
    // on the local clock.
    t.tm_isdst = 0;
    return std::mktime(&t);
}

// An empty pattern never matches. lowerCase lowers the text alone, so the pattern must already be
// in lower case: "ABCdef" starts with "abc" that way, but not with "ABC".
bool StringUtil::startsWith(const std::string& str, const std::string& pattern, bool lowerCase) {
    if (pattern.empty() || pattern.size() > str.size()) {
        return false;
    }
    std::string start = str.substr(0, pattern.size());
    if (lowerCase) {
        toLowerCase(start);
    }
    return start == pattern;
}

// Follows the rules of startsWith, applied to the tail of the text.
bool StringUtil::endsWith(const std::string& str, const std::string& pattern, bool lowerCase) {
    if (pattern.empty() || pattern.size() > str.size()) {
        return false;
    }
    std::string end = str.substr(str.size() - pattern.size());
    if (lowerCase) {
        toLowerCase(end);
    }
    return end == pattern;
}

bool StringUtil::parseBool(const std::string& val) {
    // Only the beginning counts, so "10" and "yesterday" are true as well.
    return startsWith(val, "true") || startsWith(val, "yes") || startsWith(val, "1");
}

// Runs of delimiters give no empty pieces, but an empty text gives one empty piece. A maxSplits of
// 0 sets no limit; otherwise the text left after that many rounds becomes the last piece: "a,b,c"
// with 1 gives "a" and "b,c". A delimiter at the very start uses up a round too.
std::vector<std::string> StringUtil::split(const std::string& str, const std::string& delims,
                                           unsigned int maxSplits) {
    std::vector<std::string> ret;
    ret.reserve(maxSplits ? static_cast<size_t>(maxSplits) + 1 : 10);
    unsigned int numSplits = 0;
    size_t start = 0;
    size_t pos;
    do {
        pos = str.find_first_of(delims, start);
        if (pos == start) {
            // A delimiter at the start adds nothing (also the end-of-text case,
            // where both are npos).
            start = pos + 1;
        } else if (pos == std::string::npos || (maxSplits && numSplits == maxSplits)) {
            ret.push_back(str.substr(start));
            break;
        } else {
            ret.push_back(str.substr(start, pos - start));
            start = pos + 1;
        }
        // After a trailing delimiter this gives npos, which the next round treats as a delimiter
        // at the start, so the loop ends without adding a piece.
        start = str.find_first_not_of(delims, start);
        ++numSplits;
    } while (pos != std::string::npos);
    return ret;
}

std::vector<std::string> StringUtil::parseStringVector(const std::string& val) {
    return split(val, ", ");
}

ZovRect StringUtil::parseRect(const std::string& val) {
    std::vector<std::string> parts = split(val, ", ");
    // Missing parts become empty strings, which parseInt reads as 0, and extra ones are dropped:
    // "10, 20" gives 10, 20, 0, 0.
    parts.resize(4);
    return ZovRect(static_cast<float>(parseInt(parts[0])), static_cast<float>(parseInt(parts[1])),
                   static_cast<float>(parseInt(parts[2])), static_cast<float>(parseInt(parts[3])));
}

uint32_t StringUtil::parseColor(const std::string& val) {
    ZovRect r = parseRect(val);
    // Through 64 bits and unsigned arithmetic: a float made from INT_MAX does not
    // fit an int again, and the shifts of large values must wrap, not overflow.
    auto part = [](float f) { return static_cast<uint32_t>(static_cast<int64_t>(f)); };
    // The parts are added without being cut to a byte, so a value above 255 carries into the next
    // higher one: "0 256 0 0" gives 0x01000000. Within range, "255 128 0 0" gives 0xFF800000.
    return (part(r.left) << 24) + (part(r.top) << 16) + (part(r.right) << 8) + part(r.bottom);
}
