/*
 * Wraps zlib, POSIX directory calls and small text routines as static helpers that keep no state
 * between calls. getLenForCn and getCharVecForCN both step through text with utf8CharLength, so a
 * text's width and its pieces agree on where characters begin. FindFiles empties the result once
 * and leaves the walk to listDirectory, which appends as it recurses. The directory code passes
 * over failures quietly, while the zlib wrappers report them through AssertFatal.
 */
#include "SystemUtil.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdio>

#include "ZovUtil.h"

namespace {

const char kSourcePath[] = "base/systemutil";

// Length of the UTF-8 character at p (at most left bytes readable): 2 to 4 for a
// well-formed multi-byte sequence, 1 for ASCII and for any truncated or invalid
// sequence, so a reader never runs past the end of the text.
size_t utf8CharLength(const unsigned char* p, size_t left) {
    unsigned char c = p[0];
    if (c < 0x80) {
        return 1;
    }
    size_t n;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) {
            lo = 0xA0;  // no overlong forms
        } else if (c == 0xED) {
            hi = 0x9F;  // no surrogates
        }
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) {
            lo = 0x90;
        } else if (c == 0xF4) {
            hi = 0x8F;  // nothing above U+10FFFF
        }
    } else {
        return 1;
    }
    // The length test comes first so that p[1] is read only when it exists: E4 B8 at the end of a
    // text gives n = 3 with left = 2, and E4 counts as one byte.
    if (n > left || p[1] < lo || p[1] > hi) {
        return 1;
    }
    for (size_t i = 2; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            return 1;
        }
    }
    return n;
}

// Appends in the order readdir yields, without sorting. Each level of recursion keeps its own
// directory open until its loop ends, and a directory that cannot be opened adds nothing.
void listDirectory(const std::string& directory, std::vector<Zov::FileSimpleInfo>& out, bool recursive) {
    DIR* dir = opendir(directory.c_str());
    if (dir == nullptr) {
        return;
    }
    while (struct dirent* entry = readdir(dir)) {
        // Besides hidden files this drops "." and "..", without which a recursive walk would enter
        // the same directory again and again.
        if (entry->d_name[0] == '.') {
            continue;
        }
        std::string full = directory + "/" + entry->d_name;
        struct stat st;
        if (lstat(full.c_str(), &st) != 0) {
            continue;
        }
        if (S_ISLNK(st.st_mode)) {
            // A link is listed by what it points to, but linked directories are
            // not descended: a link loop must not make the walk endless.
            if (stat(full.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
                continue;
            }
        }
        if (S_ISDIR(st.st_mode)) {
            if (recursive) {
                listDirectory(full, out, recursive);
            }
            continue;
        }
        Zov::FileSimpleInfo info;
        info.fullPath = full;
        info.fileName = entry->d_name;
        // Sizes wrap at 4 GiB: a file of 4294967301 bytes is stored as 5.
        info.fileSize = static_cast<uint32_t>(static_cast<uint64_t>(st.st_size) & 0xFFFFFFFFu);
        out.push_back(std::move(info));
    }
    closedir(dir);
}

}  // namespace

namespace Zov {

// crc32_z takes a size_t length, so long inputs are not cut to a uInt. The early 0 equals the
// CRC-32 of no bytes.
uint32_t SystemUtil::GeneratorCRC32(const void* data, size_t length) {
    if (data == nullptr || length == 0) {
        return 0;
    }
    // zlib's tables are static and read-only, so this is safe from any thread.
    return static_cast<uint32_t>(crc32_z(0L, static_cast<const Bytef*>(data), length));
}

bool SystemUtil::zlibCompress(const void* data, size_t length, std::vector<unsigned char>& out) {
    // Room is the larger of 120 percent plus 12 bytes and zlib's own bound; 1000 bytes of input
    // give 1212 from the first formula.
    uint64_t room = static_cast<uint64_t>(length) * 120 / 100 + 12;
    room = std::max<uint64_t>(room, compressBound(static_cast<uLong>(length)));
    std::vector<unsigned char> buffer(static_cast<size_t>(room));
    uLongf outLen = static_cast<uLongf>(room);
    int rc = compress(buffer.data(), &outLen, static_cast<const Bytef*>(data), static_cast<uLong>(length));
    if (rc != Z_OK) {
        if (rc == Z_MEM_ERROR) {
            AssertFatal("(%s)Z_MEM_ERROR.", kSourcePath);
        } else {
            AssertFatal("(%s)Z_BUF_ERROR.", kSourcePath);
        }
        return false;
    }
    buffer.resize(outLen);
    // The swap comes only after compress has succeeded, which is what keeps out unchanged on
    // failure.
    out.swap(buffer);
    return true;
}

bool SystemUtil::zlibUncompress(const void* source, size_t sourceLen, void* dest, unsigned long& destLen) {
    uLongf outLen = destLen;
    int rc = uncompress(static_cast<Bytef*>(dest), &outLen, static_cast<const Bytef*>(source),
                        static_cast<uLong>(sourceLen));
    switch (rc) {
        case Z_OK:
            destLen = outLen;
            return true;
        case Z_BUF_ERROR:
            AssertFatal("(%s)zlibUncompress 输出缓冲区不够大", kSourcePath);
            break;
        case Z_MEM_ERROR:
            AssertFatal("(%s)zlibUncompress 没有足够内存", kSourcePath);
            break;
        case Z_DATA_ERROR:
            AssertFatal("(%s)zlibUncompress 输入数据有错误", kSourcePath);
            break;
        default:
            AssertFatal("(%s)zlibUncompress 失败", kSourcePath);
            break;
    }
    return false;
}

void SystemUtil::replace_all(std::string& str, const std::string& search, const std::string& replacement) {
    if (search.empty()) {
        return;
    }
    // Here the scan has to step past the inserted text: replacing "a" by "aa" and searching again
    // from the same place would find a new "a" each time.
    if (replacement.find(search) != std::string::npos) {
        size_t pos = 0;
        while ((pos = str.find(search, pos)) != std::string::npos) {
            str.replace(pos, search.size(), replacement);
            pos += replacement.size();
        }
        return;
    }
    size_t pos;
    // Searching from the start again also catches matches formed by the replacement itself: "//"
    // to "/" turns "a///b" into "a//b" and then "a/b".
    while ((pos = str.find(search)) != std::string::npos) {
        str.replace(pos, search.size(), replacement);
    }
}

std::string SystemUtil::replaceSlash(const std::string& path) {
    std::string ret = path;
    std::replace(ret.begin(), ret.end(), '/', '\\');
    return ret;
}

// Only '/' separates here, so a path from replaceSlash comes back whole, and a path ending in '/'
// gives an empty name.
std::string SystemUtil::getShortName(const std::string& path) {
    size_t i = path.find_last_of('/');
    return i == std::string::npos ? path : path.substr(i + 1);
}

// Goes left to right because mkdir creates one level at a time: "a/b/c.txt" makes "a", then "a/b".
// A directory path needs a trailing slash for its last part to be created.
void SystemUtil::makeDir(const std::string& path) {
    for (size_t i = path.find('/'); i != std::string::npos; i = path.find('/', i + 1)) {
        if (i == 0) {
            continue;  // the root of an absolute path
        }
        mkdir(path.substr(0, i).c_str(), 0775);  // existing directories are fine
    }
}

int SystemUtil::getLenForCn(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    size_t size = text.size();
    int len = 0;
    for (size_t i = 0; i < size;) {
        if (p[i] == 0) {
            ++i;
            continue;
        }
        size_t n = utf8CharLength(p + i, size - i);
        len += n > 1 ? 2 : 1;
        i += n;
    }
    return len;
}

size_t SystemUtil::utf8PrefixLength(const std::string& text, size_t limit) {
    if (text.size() <= limit) {
        return text.size();
    }
    // text[cut] is the first byte left out, and it exists because the size exceeds limit. For
    // bytes 61 E4 B8 AD and limit 3, cut moves from AD to B8 to E4 and the result is 1.
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return cut;
}

void SystemUtil::getCharVecForCN(const std::string& text, std::vector<std::string>& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    size_t size = text.size();
    for (size_t i = 0; i < size;) {
        if (p[i] == 0) {
            ++i;
            continue;
        }
        size_t n = utf8CharLength(p + i, size - i);
        out.push_back(text.substr(i, n));
        i += n;
    }
}

std::string SystemUtil::getFormatTime(int seconds) {
    char text[32];
    // Whole hours are dropped: 3725 seconds give "02:05", where getFormatTimeHMS gives "01:02:05".
    std::snprintf(text, sizeof(text), "%.2d:%.2d", seconds % 3600 / 60, seconds % 60);
    return text;
}

std::string SystemUtil::getFormatTimeHMS(int seconds) {
    char text[48];
    std::snprintf(text, sizeof(text), "%.2d:%.2d:%.2d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

std::string SystemUtil::getLocalTime(time_t time) {
    struct tm t = {};
    localtime_r(&time, &t);
    char text[96];
    std::snprintf(text, sizeof(text), "[%.2d月%.2d日 %.2d:%.2d:%.2d]", t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec);
    return text;
}

std::string SystemUtil::getLocalDateime(time_t time) {
    struct tm t = {};
    localtime_r(&time, &t);
    char text[64];
    // tm_year counts from 1900 and is widened before the addition, so that an extreme year cannot
    // overflow an int.
    std::snprintf(text, sizeof(text), "%.2lld-%.2d-%.2d", static_cast<long long>(t.tm_year) + 1900,
                  t.tm_mon + 1, t.tm_mday);
    return text;
}

void SystemUtil::FindFiles(const std::string& directory, std::vector<FileSimpleInfo>& out, bool recursive) {
    out.clear();
    listDirectory(directory, out, recursive);
}

}  // namespace Zov
