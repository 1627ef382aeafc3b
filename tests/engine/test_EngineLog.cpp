/*
 * Checks which lines the engine log passes to its sink as the main and debug switches change, and
 * how assertion lines are formatted. The switches and the sink are static state shared by all
 * tests, so the fixture installs a collecting sink before each test and restores the defaults
 * after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineLog.h"

namespace {
class EngineLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::EngineLog::setSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        engine::EngineLog::setEnabled(true);
        engine::EngineLog::setDebugEnabled(false);
        // The sink captures this fixture, which is destroyed after the test, so it must be
        // detached here.
        engine::EngineLog::setSink(nullptr);
    }
    std::vector<std::string> lines;
};

TEST_F(EngineLogTest, SwitchedOffDropsLinesUntilSwitchedOn) {
    engine::EngineLog::log("one %d", 1);
    engine::EngineLog::setEnabled(false);
    EXPECT_FALSE(engine::EngineLog::isEnabled());
    engine::EngineLog::log("two");
    engine::EngineLog::assertion("panel", "onAssignCCBMemberVariable", 12);
    engine::EngineLog::setEnabled(true);
    engine::EngineLog::log("three");
    // Lines logged while off are lost rather than queued, assertions included.
    EXPECT_EQ((std::vector<std::string>{"one 1", "three"}), lines);
}

// Debug lines reach the log only while switched on, and never while the log is off.
TEST_F(EngineLogTest, DebugLinesAreFilteredUnlessSwitchedOn) {
    EXPECT_FALSE(engine::EngineLog::isDebugEnabled());
    engine::EngineLog::debug("hidden %d", 1);
    engine::EngineLog::setDebugEnabled(true);
    EXPECT_TRUE(engine::EngineLog::isDebugEnabled());
    engine::EngineLog::debug("shown %d", 2);
    engine::EngineLog::setEnabled(false);
    engine::EngineLog::debug("log off %d", 3);
    engine::EngineLog::setEnabled(true);
    engine::EngineLog::setDebugEnabled(false);
    engine::EngineLog::debug("hidden again %d", 4);
    engine::EngineLog::log("plain %d", 5);
    // Call 3 had debug on but the log itself off, so both switches are needed; plain lines ignore
    // the debug switch.
    EXPECT_EQ((std::vector<std::string>{"shown 2", "plain 5"}), lines);
}

TEST_F(EngineLogTest, AssertionLineNamesSourceFunctionAndLine) {
    engine::EngineLog::assertion("starshow", "onAssignCCBMemberVariable", 57);
    // A null source prints as "?", and the percent signs come out literally.
    engine::EngineLog::assertion(nullptr, "%s%n", -1);  // texts are arguments, never the format
    EXPECT_EQ((std::vector<std::string>{"starshow function:onAssignCCBMemberVariable line:57",
                                        "? function:%s%n line:-1"}),
              lines);
}
}  // namespace
