#pragma once
// Static system helpers: CRC-32, zlib one-call compression, path rewriting,
// directory creation and listing, UTF-8 character splitting and time texts.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace Zov {

// One entry of a directory listing.
struct FileSimpleInfo {
    std::string fullPath;   // directory + "/" + name
    std::string fileName;   // the bare name
    uint32_t fileSize = 0;  // low 32 bits of the size on disk
};

class SystemUtil {
  public:
    // CRC-32 of IEEE 802.3 / zlib; the same value as zlib's crc32 (which it calls).
    static uint32_t GeneratorCRC32(const void* data, size_t length);

    // Compresses into out (resized to the compressed size); false leaves out as it was.
    static bool zlibCompress(const void* data, size_t length, std::vector<unsigned char>& out);
    // Inflates into dest, whose room is destLen on entry and the output size on
    // success; on failure reports through AssertFatal and leaves destLen as it was.
    static bool zlibUncompress(const void* source, size_t sourceLen, void* dest, unsigned long& destLen);

    // Replaces until the search text is gone; a replacement that contains the
    // search text is applied in one left-to-right pass so the loop always ends.
    static void replace_all(std::string& str, const std::string& search, const std::string& replacement);
    static std::string replaceSlash(const std::string& path);
    static std::string getShortName(const std::string& path);

    // Creates every directory named before a slash (0775); the last part is a file name.
    static void makeDir(const std::string& path);

    // Display width of UTF-8 text: a multi-byte character counts 2, a single byte 1,
    // a zero byte nothing; a truncated or invalid sequence is one single byte.
    static int getLenForCn(const std::string& text);
    // Appends each character of the text (same rule as getLenForCn) to out.
    static void getCharVecForCN(const std::string& text, std::vector<std::string>& out);
    // The length of the longest prefix of at most limit bytes that does not end
    // inside a UTF-8 character: a cut on a continuation byte moves back to the
    // character's first byte.
    static size_t utf8PrefixLength(const std::string& text, size_t limit);

    static std::string getFormatTime(int seconds);     // "mm:ss" within the hour
    static std::string getFormatTimeHMS(int seconds);  // "hh:mm:ss", hours not wrapped
    static std::string getLocalTime(time_t time);      // "[MM月DD日 hh:mm:ss]" local time
    static std::string getLocalDateime(time_t time);   // "YYYY-MM-DD" local time

    // Empties out, then lists the files of the directory (names starting with a
    // dot skipped), descending into subdirectories when recursive is set.
    static void FindFiles(const std::string& directory, std::vector<FileSimpleInfo>& out, bool recursive);
};

}  // namespace Zov
