#pragma once
// Static byte-string helpers: trimming, case, paths, wildcard matching, number,
// boolean, rectangle and colour texts, and splitting. Case rules are ASCII only.
#include <cstdint>
#include <ctime>
#include <ios>
#include <string>
#include <vector>

#include "ZovRect.h"

class StringUtil {
  public:
    static const std::string BLANK;

    // Removes blanks, tabs and carriage returns (not line feeds) from the chosen ends.
    static void trim(std::string& str, bool left = true, bool right = true);
    static void toLowerCase(std::string& str);
    static void toUpperCase(std::string& str);

    // Backslashes become slashes and a trailing slash is ensured ("" gives "/").
    static std::string standardisePath(const std::string& path);
    static void splitFilename(const std::string& qualifiedName, std::string& outBasename,
                              std::string& outPath);
    static void splitBaseFilename(const std::string& fullName, std::string& outBasename,
                                  std::string& outExtension);
    static void splitFullFilename(const std::string& qualifiedName, std::string& outBasename,
                                  std::string& outExtension, std::string& outPath);

    // Whole-string match with '*' as the only wildcard.
    static bool match(const std::string& str, const std::string& pattern, bool caseSensitive = true);

    static std::string toString(float val, unsigned short precision = 6, unsigned short width = 0,
                                char fill = ' ', std::ios::fmtflags flags = std::ios::fmtflags(0));
    static std::string toString(int val, unsigned short width = 0, char fill = ' ',
                                std::ios::fmtflags flags = std::ios::fmtflags(0));
    static std::string toString(unsigned int val, unsigned short width = 0, char fill = ' ',
                                std::ios::fmtflags flags = std::ios::fmtflags(0));
    static std::string toString(unsigned short val, unsigned short width = 0, char fill = ' ',
                                std::ios::fmtflags flags = std::ios::fmtflags(0));
    static std::string toString(long val, unsigned short width = 0, char fill = ' ',
                                std::ios::fmtflags flags = std::ios::fmtflags(0));
    static std::string toString(const ZovRect& val);
    static std::string toString(bool val, bool yesNo = false);
    static std::string toString(const std::vector<std::string>& val);

    // Stream reads of one value; 0 when nothing could be read. An out-of-range
    // value reads as the nearest limit of the type (the stream clamps it).
    static float parseFloat(const std::string& val);
    static int parseInt(const std::string& val);
    static unsigned int parseUnsignedInt(const std::string& val);
    static long parseLong(const std::string& val);
    static unsigned long parseUnsignedLong(const std::string& val);
    static bool isNumber(const std::string& val);

    // The colour's four bytes, highest first, as four numbers separated by blanks.
    static std::string toColorString(uint32_t color);

    // Replaces every occurrence left to right; inserted text is never searched again.
    static void replace(std::string& str, const std::string& search, const std::string& replacement);

    // "%d-%d-%d %d:%d:%d" in local time (no daylight saving); missing fields are 0.
    static time_t stringToDateTime(const char* text);

    // The pattern is expected in lower case when lowerCase is set.
    static bool startsWith(const std::string& str, const std::string& pattern, bool lowerCase = true);
    static bool endsWith(const std::string& str, const std::string& pattern, bool lowerCase = true);

    // True for texts starting with "true", "yes" or "1", any case.
    static bool parseBool(const std::string& val);

    // Every character of delims separates; empty pieces are dropped, but an empty
    // text gives one empty piece; maxSplits 0 means no limit, and every pass
    // (also one that only skipped a leading delimiter) counts toward it.
    static std::vector<std::string> split(const std::string& str, const std::string& delims = "\t\n ",
                                          unsigned int maxSplits = 0);
    static std::vector<std::string> parseStringVector(const std::string& val);
    static ZovRect parseRect(const std::string& val);
    // first * 2^24 + second * 2^16 + third * 2^8 + fourth, each unclamped.
    static uint32_t parseColor(const std::string& val);
};
