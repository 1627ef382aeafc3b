#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Log.h"
#include "Trace.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

namespace {

// Each output kind, without a sink and with one: the sink sees the bare text
// (cut to the capacity) and the standing output nothing; without a sink the
// standing output gets the prefixed text.
TEST(LogChannel, TextGoesToTheSinkOrElseToTheStandingOutput) {
    TempDir dir;
    const std::string file = dir.path() + "game.log";
    Zov::log baseLog(file);
    struct Case {
        Zov::LogOutput output;
        size_t capacity;
        const char* expectedStderr;  // without a sink
        const char* expectedInFile;  // without a sink
        const char* sinkSees;
    };
    const Case cases[] = {
        {Zov::LogOutput::Discard, 64, "", nullptr, "row 7 of errorcode"},
        {Zov::LogOutput::StandardError, 64, "test: row 7 of errorcode\n", nullptr, "row 7 of errorcode"},
        {Zov::LogOutput::BaseLog, 64, "", "test: row 7 of errorcode", "row 7 of errorcode"},
        {Zov::LogOutput::StandardError, 6, "test: row 7\n", nullptr, "row 7"},
    };
    for (const Case& c : cases) {
        Zov::LogChannel channel("test: ", Zov::LML_NORMAL, c.capacity, c.output);
        const size_t fileBefore = ZovTest::readFile(file).size();
        testing::internal::CaptureStderr();
        channel.write("row %d of %s", 7, "errorcode");
        EXPECT_EQ(c.expectedStderr, testing::internal::GetCapturedStderr());
        const std::string added = ZovTest::readFile(file).substr(fileBefore);
        if (c.expectedInFile != nullptr) {
            EXPECT_NE(std::string::npos, added.find(c.expectedInFile)) << added;
        } else {
            EXPECT_EQ("", added);
        }

        static std::vector<std::string> seen;
        seen.clear();
        channel.setSink([](const char* text) { seen.push_back(text); });
        testing::internal::CaptureStderr();
        const size_t before = ZovTest::readFile(file).size();
        channel.write("row %d of %s", 7, "errorcode");
        EXPECT_EQ("", testing::internal::GetCapturedStderr());
        EXPECT_EQ(before, ZovTest::readFile(file).size());
        EXPECT_EQ(std::vector<std::string>{c.sinkSees}, seen);
        channel.setSink(nullptr);
    }
}

// The channels share one lock: a sink may log on its own channel and on
// another one, and may replace itself while it runs.
TEST(LogChannel, SinksMayLogAndReplaceThemselves) {
    static std::vector<std::string> seen;
    seen.clear();
    static Zov::LogChannel other("other: ", Zov::LML_NORMAL, 64, Zov::LogOutput::Discard);
    other.setSink([](const char* text) { seen.push_back(std::string("other ") + text); });
    Zov::setTraceSink([](const char* text) {
        seen.push_back(std::string("trace ") + text);
        if (std::string(text) == "first") {
            other.write("from the trace sink");
            TRACE("nested");
            Zov::setTraceSink(nullptr);  // the running call finishes safely
            TRACE("dropped");
        }
    });
    TRACE("first");
    TRACE("after");
    other.setSink(nullptr);
    const std::vector<std::string> expected = {"trace first", "other from the trace sink", "trace nested"};
    EXPECT_EQ(expected, seen);
}

}  // namespace
