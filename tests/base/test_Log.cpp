/*
 * Checks Zov::log by what it leaves behind: the tests send messages and then read the log file or
 * the captured standard output. A message's level, compared with the log's threshold, decides
 * between the two, and a log without a file uses standard output. Several tests read the file
 * while the log is still open, so they depend on each line being on disk when logMsg returns. The
 * remaining tests cover the instance registration, switching files and the roll at the size limit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "Log.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

class LogTest : public ::testing::Test {
  protected:
    // Joins without a separator, so the directory's path has to end in one for the file to land
    // inside it.
    std::string path(const char* name) const { return _dir.path() + name; }
    static std::string contents(const std::string& p) { return ZovTest::readFile(p); }
    // Moves on by one character after a hit, so overlapping hits count too: "aa" occurs twice in
    // "aaa".
    static size_t count(const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t i = text.find(what); i != std::string::npos; i = text.find(what, i + 1)) ++n;
        return n;
    }
    // "hh:mm:ss: " at the start of a line.
    static bool hasTimeStamp(const std::string& line) {
        // The stamp takes 10 characters, as in "12:34:56: ", so this check keeps the indexes 0 to
        // 9 below within the line.
        if (line.size() < 10)
            return false;
        for (size_t i : {0, 1, 3, 4, 6, 7}) {
            if (line[i] < '0' || line[i] > '9')
                return false;
        }
        return line[2] == ':' && line[5] == ':' && line[8] == ':' && line[9] == ' ';
    }
    // A fixture member, so it outlives the logs that the test bodies create as locals.
    TempDir _dir;
};

TEST_F(LogTest, RegistersAsTheSingletonInstance) {
    {
        Zov::log l;
        EXPECT_EQ(&l, Zov::log::instance());
        Zov::log other;  // a second object leaves the live instance alone
        EXPECT_EQ(&l, Zov::log::instance());
    }
    // Both objects are destroyed here, the second one first, and no instance may remain
    // registered.
    EXPECT_FALSE(Zov::log::exists());
}

// A level at or above the threshold goes to the file, a lower one to standard output, and no
// message goes to both. So a normal message is filed at threshold normal but printed at threshold
// critical.
TEST_F(LogTest, LevelsChooseFileOrStandardOutput) {
    std::string p = path("game.log");
    Zov::log l(p);
    struct Case {
        Zov::LogMessageLevel threshold;
        Zov::LogMessageLevel level;
        const char* text;
        bool toFile;
    };
    const Case cases[] = {
        {Zov::LML_NORMAL, Zov::LML_TRIVIAL, "trivial at normal", false},
        {Zov::LML_NORMAL, Zov::LML_NORMAL, "normal at normal", true},
        {Zov::LML_NORMAL, Zov::LML_CRITICAL, "critical at normal", true},
        {Zov::LML_CRITICAL, Zov::LML_NORMAL, "normal at critical", false},
        {Zov::LML_TRIVIAL, Zov::LML_TRIVIAL, "trivial at trivial", true},
        {Zov::LML_NORMAL, Zov::LML_TRIVIAL, "%s%n%d", false},  // never used as a format
    };
    for (const Case& c : cases) {
        l.setLogDetail(c.threshold);
        testing::internal::CaptureStdout();
        l.logMsg(c.text, c.level);
        std::string out = testing::internal::GetCapturedStdout();
        std::string file = contents(p);
        if (c.toFile) {
            EXPECT_EQ("", out) << c.text;
            EXPECT_EQ(1u, count(file, c.text)) << c.text;
        } else {
            EXPECT_EQ(std::string("Log: ") + c.text + "\n", out);
            EXPECT_EQ(0u, count(file, c.text)) << c.text;
        }
    }
    // Every file line carries the local time stamp "hh:mm:ss: ".
    std::string file = contents(p);
    // The begin line comes from opening the file; the other three are the rows with toFile set,
    // which makes the 4 lines expected below.
    const std::set<std::string> texts = {"------[Begin Log]------", "normal at normal", "critical at normal",
                                         "trivial at trivial"};
    size_t lines = 0;
    for (size_t start = 0; start < file.size();) {
        size_t end = file.find('\n', start);
        // Every line has to end in a line feed. Without this stop, npos + 1 would wrap to 0 and
        // the loop would start over.
        ASSERT_NE(std::string::npos, end);
        std::string text = file.substr(start, end - start);
        EXPECT_TRUE(hasTimeStamp(text)) << text;
        // Limits the offset to the line's length, because substr throws when it starts past the
        // end.
        EXPECT_EQ(1u, texts.count(text.substr(std::min<size_t>(10, text.size())))) << text;
        start = end + 1;
        ++lines;
    }
    EXPECT_EQ(4u, lines);
}

TEST_F(LogTest, WithoutAFileEverythingGoesToStandardOutput) {
    Zov::log l;
    testing::internal::CaptureStdout();
    l.logMsg("nowhere", Zov::LML_CRITICAL);
    EXPECT_EQ("Log: nowhere\n", testing::internal::GetCapturedStdout());
}

TEST_F(LogTest, AppendsToAnExistingFile) {
    std::string p = path("keep.log");
    // The temporary stream closes at the end of the statement, so the old line is on disk before
    // the log opens the file.
    std::ofstream(p) << "old line\n";
    {
        Zov::log l(p);
        l.logMsg("new line");
    }
    std::string file = contents(p);
    EXPECT_EQ(0u, file.find("old line\n"));
    EXPECT_EQ(1u, count(file, "new line"));
}

TEST_F(LogTest, SetNameSwitchesFiles) {
    std::string a = path("a.log");
    std::string b = path("b.log");
    Zov::log l(a);
    l.logMsg("into a");
    l.setName(a);  // same name: nothing, no second begin line
    EXPECT_EQ(1u, count(contents(a), "[Begin Log]"));
    l.setName(b);
    l.logMsg("into b");
    EXPECT_EQ(0u, count(contents(a), "into b"));
    EXPECT_EQ(1u, count(contents(b), "into b"));
    EXPECT_EQ(1u, count(contents(b), "[Begin Log]"));

    // A second log beside the live one does not become the instance, yet it writes to its own
    // file.
    Zov::log late;
    late.setName(path("late.log"));  // a log built without a file starts one here
    late.logMsg("late line");
    EXPECT_EQ(1u, count(contents(path("late.log")), "late line"));
}

TEST_F(LogTest, RollsOverPastOneMebibyte) {
    std::string p = path("big.log");
    Zov::log l(p);
    const std::string chunk(1000, 'x');
    bool rolled = false;
    uintmax_t largest = 0;
    // 1200 lines of at least 1012 bytes (10 for the stamp, 1001 of text, the line feed) come to
    // over 1,214,000 bytes, enough to pass 1,048,576.
    for (int i = 0; i < 1200 && !rolled; ++i) {
        l.logMsg(chunk + std::to_string(i));
        uintmax_t size = fs::file_size(p);
        // A file that has shrunk since the last line is the sign of a roll; largest keeps the peak
        // from before it.
        if (size < largest) {
            rolled = true;
        }
        largest = std::max(largest, size);
    }
    ASSERT_TRUE(rolled);
    // The line that crosses the limit triggers the roll at once, so the file is
    // never seen above it, and it was rolled within one line of reaching it.
    EXPECT_LE(largest, 1048576u);
    // A line is at most 1015 bytes here, so 1100 leaves room for the one that did not fit.
    EXPECT_GT(largest, 1048576u - 1100u);
    std::string file = contents(p);
    EXPECT_EQ(1u, count(file, "------[Clean and Continue log]------"));
    EXPECT_EQ(0u, count(file, "[Begin Log]"));
    // Under 100 bytes there is no room for a 1000 character chunk, so the line that triggered the
    // roll is gone as well.
    EXPECT_LT(file.size(), 100u);
    l.logMsg("after roll");
    EXPECT_EQ(1u, count(contents(p), "after roll"));
}

TEST_F(LogTest, AnOversizedFileIsRolledWhenOpenedBySetName) {
    std::string p = path("huge.log");
    // One byte more than the limit of 1,048,576.
    std::ofstream(p) << std::string(1048577, 'y');
    Zov::log l;
    l.setName(p);
    std::string file = contents(p);
    EXPECT_LT(file.size(), 200u);
    EXPECT_EQ(1u, count(file, "[Clean and Continue log]"));
    // Rolling does not replace the usual opening: the begin line is written as well, which the
    // roll during logging above does not do.
    EXPECT_EQ(1u, count(file, "[Begin Log]"));
}

}  // namespace
