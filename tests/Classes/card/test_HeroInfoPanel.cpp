// The hero details panel redraws its fighting capacity on each record applied
// to the card it shows, while it is on screen, through the card store's signal.
#include "CardTestSupport.h"
#include "HeroInfoPanel.h"
#include "RecordingCardPanels.h"
#include "support/EngineTestFixture.h"

using namespace CardTest;

namespace {

class HeroInfoPanelTest : public EngineTestFixture {
  protected:
    void TearDown() override {
        MonsterCardManager::destroy();
        EngineTestFixture::TearDown();
    }
};

TEST_F(HeroInfoPanelTest, RedrawsTheShownCardOnItsRecordsWhileOnScreen) {
    RecordingHeroInfoPanel* panel = ZovTest::make<RecordingHeroInfoPanel>();
    panel->retain();
    panel->setMyId(2);
    MonsterCardManager* cards = MonsterCardManager::instance();
    const std::vector<uint8_t> list = cardList(50, {Card{1}, Card{2}});

    cards->initData(list.data(), list.size());  // not on screen yet
    EXPECT_EQ(0, panel->fightRedraws);

    panel->onEnter();
    const std::vector<uint8_t> other = cardUpdate(Card{1});
    const std::vector<uint8_t> shown = cardUpdate(Card{2, 0, 0, 9});
    cards->refreshData(other.data(), other.size(), false);
    EXPECT_EQ(0, panel->fightRedraws);
    cards->refreshData(shown.data(), shown.size(), false);
    EXPECT_EQ(1, panel->fightRedraws);
    Cmd::CardData record;
    record.thisid = 2;
    cards->updateMonsterData(cards->getCardById(2), record);  // raises nothing
    EXPECT_EQ(1, panel->fightRedraws);

    panel->onExit();
    cards->refreshData(shown.data(), shown.size(), false);
    EXPECT_EQ(1, panel->fightRedraws);
    panel->release();
}

}  // namespace
