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
    EXPECT_EQ((std::vector<std::string>{"one 1", "three"}), lines);
}

TEST_F(EngineLogTest, AssertionLineNamesSourceFunctionAndLine) {
    engine::EngineLog::assertion("starshow", "onAssignCCBMemberVariable", 57);
    engine::EngineLog::assertion(nullptr, "%s%n", -1);  // texts are arguments, never the format
    EXPECT_EQ((std::vector<std::string>{"starshow function:onAssignCCBMemberVariable line:57",
                                        "? function:%s%n line:-1"}),
              lines);
}
}  // namespace
