/*
 * Checks that instance() builds the object once and hands back the same pointer until destroy() or
 * a delete empties the slot. The slot is static and outlives a test, so each test starts by
 * calling destroy().
 */
#include <gtest/gtest.h>

#include "Singleton.h"

namespace {

struct Counter : Zov::Singleton<Counter> {
    static int constructed;
    Counter() { ++constructed; }
};
int Counter::constructed = 0;

TEST(Singleton, InstanceIsCreatedOnceAndRebuiltAfterDestroy) {
    Counter::destroy();
    // Reset after destroy(), so the builds below count from zero: 1 after the first instance()
    // calls, 2 after the rebuild.
    Counter::constructed = 0;
    Counter* a = Counter::instance();
    EXPECT_EQ(a, Counter::instance());
    EXPECT_EQ(a, Counter::getMe());
    EXPECT_EQ(1, Counter::constructed);
    Counter::destroy();
    EXPECT_FALSE(Counter::exists());
    Counter* b = Counter::instance();
    EXPECT_EQ(2, Counter::constructed);
    EXPECT_NE(nullptr, b);
    Counter::destroy();
}

TEST(Singleton, SecondObjectNeitherReplacesNorClearsTheInstance) {
    Counter::destroy();
    Counter* live = Counter::instance();
    {
        Counter stray;  // built while one is registered: not registered
        EXPECT_EQ(live, Counter::instance());
    }  // its destruction must not clear the live instance
    EXPECT_TRUE(Counter::exists());
    EXPECT_EQ(live, Counter::instance());
    Counter::destroy();
}

TEST(Singleton, DeletingTheRegisteredObjectClearsTheSlot) {
    Counter::destroy();
    Counter* live = Counter::instance();
    delete live;
    EXPECT_FALSE(Counter::exists());
}

}  // namespace
