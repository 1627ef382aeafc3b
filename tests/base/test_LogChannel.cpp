#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "Log.h"
#include "LogNumber.h"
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

// A text that fills the capacity, with a prefix: standard error gets the
// prefix, the text cut to the capacity and the line's end, and nothing of an
// earlier, longer line stays in the buffer.
TEST(LogChannel, AFullLineOnStandardErrorIsThePrefixTheCutTextAndTheEnd) {
    Zov::LogChannel channel("engine: ", Zov::LML_NORMAL, 4096, Zov::LogOutput::StandardError);
    const std::string longText(5000, 'x');
    testing::internal::CaptureStderr();
    channel.write("%s", longText.c_str());
    channel.write("%s %d", "short", 2);
    channel.write("%s", "");
    EXPECT_EQ("engine: " + std::string(4095, 'x') + "\nengine: short 2\nengine: \n",
              testing::internal::GetCapturedStderr());
}

// The log's numbers read as printf's "%f" writes them, for the values a
// map gives and the edges of a float and a double.
TEST(LogNumber, FixedTextIsWhatPrintfWrites) {
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -1.5,
                             749.0f,
                             1450.25f,
                             0.1f,
                             0.1,
                             2.5e-7,
                             -2.5e-7,
                             0.0000005,
                             1234567.891011,
                             16777217.0f,
                             1e20,
                             FLT_MAX,
                             -FLT_MAX,
                             FLT_MIN,
                             DBL_MAX,
                             -DBL_MAX,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::nan(""),
                             -std::nan("")};
    for (const double value : values) {
        char expected[512];
        std::snprintf(expected, sizeof expected, "%f", value);
        EXPECT_EQ(std::string(expected), Zov::FixedText(value).c_str()) << value;
    }
}

}  // namespace
