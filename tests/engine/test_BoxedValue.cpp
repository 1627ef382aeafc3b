#include <gtest/gtest.h>

#include <string>

#include "engine/layout/BoxedValue.h"
#include "support/EngineTestFixture.h"

using engine::BoxedValue;

class BoxedValueTest : public EngineTestFixture {};

TEST_F(BoxedValueTest, EachKindAnswersEveryGetter) {
    struct Case {
        BoxedValue* box;
        BoxedValue::Kind kind;
        int asInt;
        float asFloat;
        bool asBool;
        std::string asText;
    };
    const Case cases[] = {
        {BoxedValue::create(-7), BoxedValue::Kind::Int, -7, -7.0f, true, "-7"},
        {BoxedValue::create(2.5f), BoxedValue::Kind::Float, 2, 2.5f, true, "2.5"},
        {BoxedValue::create(3e30f), BoxedValue::Kind::Float, 2147483647, 3e30f, true, "3e+30"},
        {BoxedValue::create(false), BoxedValue::Kind::Bool, 0, 0.0f, false, "false"},
        {BoxedValue::create(std::string("12abc")), BoxedValue::Kind::String, 12, 12.0f, true, "12abc"},
        {BoxedValue::create("曹操"), BoxedValue::Kind::String, 0, 0.0f, false, "曹操"},
        {BoxedValue::create(static_cast<const char*>(nullptr)), BoxedValue::Kind::String, 0, 0.0f, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.kind, c.box->getKind()) << c.asText;
        EXPECT_EQ(c.asInt, c.box->getIntValue()) << c.asText;
        EXPECT_FLOAT_EQ(c.asFloat, c.box->getFloatValue()) << c.asText;
        EXPECT_EQ(c.asBool, c.box->getBoolValue()) << c.asText;
        EXPECT_EQ(c.asText, c.box->getStringValue());
    }
}
