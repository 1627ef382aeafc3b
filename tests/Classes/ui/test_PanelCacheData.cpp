// The panel history: records per visited panel, the saved values replaced or
// erased on the same top record, and the empty stack.
#include <gtest/gtest.h>

#include "PanelCacheData.h"

namespace {

// The cache is one shared object, so each test has to destroy it or its records would leak into
// the next. A new fixture object is built for each test, which calls instance() again and so never
// keeps a pointer to the destroyed cache.
class PanelCacheDataTest : public ::testing::Test {
  protected:
    void TearDown() override { PanelCacheData::destroy(); }
    PanelCacheData* m_cache = PanelCacheData::instance();
};

TEST_F(PanelCacheDataTest, OneKeyTwiceKeepsTheLaterValueAnotherPanelBetweenGivesASecondRecord) {
    m_cache->addHisData("CardBag", Zov::VarType("tab"), Zov::VarType("1"));
    // The name matches the top record, so the value is overwritten in place and the size stays 1.
    m_cache->addHisData("CardBag", Zov::VarType("tab"), Zov::VarType("2"));
    ASSERT_EQ(1u, m_cache->getPanelCacheData().size());
    EXPECT_EQ(1u, m_cache->getTopPanelStack().data.size());
    EXPECT_EQ("2", m_cache->getTopPanelStack().data.at(Zov::VarType("tab")).str());

    m_cache->addHisData("HeroDetail", Zov::VarType("id"), Zov::VarType("7"));
    // Only the top record is compared: CardBag is in the stack already, but HeroDetail lies above
    // it, so a third record is pushed. The lowest keeps "2" and the new one holds "3".
    m_cache->addHisData("CardBag", Zov::VarType("tab"), Zov::VarType("3"));
    const std::vector<PanelHisData> all = m_cache->getPanelCacheData();
    ASSERT_EQ(3u, all.size());
    EXPECT_EQ("CardBag", all[0].panelName);
    EXPECT_EQ("2", all[0].data.at(Zov::VarType("tab")).str()) << "records below stay untouched";
    EXPECT_EQ("HeroDetail", all[1].panelName);
    EXPECT_EQ("3", all[2].data.at(Zov::VarType("tab")).str());
}

TEST_F(PanelCacheDataTest, EmptyKeyOrValueStoresNothingButStillErasesOnTheSameTop) {
    // The first pair lacks a value and the second lacks a key. Either way the visit itself is
    // recorded.
    const std::vector<std::pair<std::string, std::string>> cases = {{"tab", ""}, {"", "1"}};
    for (const auto& [key, value] : cases) {
        m_cache->clearPanelCacheData();
        m_cache->addHisData("Bag", Zov::VarType(key), Zov::VarType(value));
        ASSERT_EQ(1u, m_cache->getPanelCacheData().size()) << "a record, without the pair";
        EXPECT_TRUE(m_cache->getTopPanelStack().data.empty());
    }
    m_cache->clearPanelCacheData();
    m_cache->addHisData("Bag", Zov::VarType("tab"), Zov::VarType("1"));
    m_cache->addHisData("Bag", Zov::VarType("page"), Zov::VarType("4"));
    // An empty value for a stored key removes that key, so "page" is the one entry left.
    m_cache->addHisData("Bag", Zov::VarType("tab"), Zov::VarType(""));
    const PanelHisData top = m_cache->getTopPanelStack();
    EXPECT_EQ(1u, top.data.size());
    EXPECT_EQ(0u, top.data.count(Zov::VarType("tab")));
}

TEST_F(PanelCacheDataTest, TheEmptyStack) {
    const PanelHisData top = m_cache->getTopPanelStack();
    EXPECT_EQ("", top.panelName);
    EXPECT_TRUE(top.data.empty());
    // Popping an empty stack has to be harmless, and reading its top gives a blank record, so
    // callers need no size check first.
    m_cache->popTopPanelStack();
    EXPECT_TRUE(m_cache->getPanelCacheData().empty());
    m_cache->addHisData("A", Zov::VarType("k"), Zov::VarType("v"));
    m_cache->addHisData("B", Zov::VarType("k"), Zov::VarType("v"));
    m_cache->popTopPanelStack();
    EXPECT_EQ("A", m_cache->getTopPanelStack().panelName);
}

}  // namespace
