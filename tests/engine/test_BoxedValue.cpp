/*
 * Checks that a boxed value answers int, float, bool and text getters whatever kind it was built
 * from. One test walks a table of created boxes; the other builds integers on the stack, compares
 * them with created ones and watches the object count of the current autorelease pool.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/AutoreleasePool.h"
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
    // Floats are cut toward zero, so 2.5 reads as 2, and 3e30 stops at the largest int,
    // 2147483647. Text reads as its leading number, so "12abc" gives 12, while text without one
    // gives 0 and false. A null pointer becomes a String box with empty text.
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

TEST_F(BoxedValueTest, AnIntegerMadeInPlaceReadsLikeACreatedOneAndOwesThePoolNothing) {
    const size_t pooled = engine::AutoreleasePool::getCurrent()->getObjectCount();
    for (int v : {0, -7, 2147483647}) {
        const BoxedValue local(v);
        const BoxedValue* created = BoxedValue::create(v);
        EXPECT_EQ(BoxedValue::Kind::Int, local.getKind());
        EXPECT_EQ(created->getIntValue(), local.getIntValue());
        EXPECT_FLOAT_EQ(created->getFloatValue(), local.getFloatValue());
        EXPECT_EQ(created->getBoolValue(), local.getBoolValue());
        EXPECT_EQ(created->getStringValue(), local.getStringValue());
        EXPECT_EQ(0u, local.getAutoreleaseCount());
    }
    // Three passes call create once each, which adds three. Had the stack objects been pooled too,
    // the count would have grown by six.
    EXPECT_EQ(pooled + 3, engine::AutoreleasePool::getCurrent()->getObjectCount());
}
