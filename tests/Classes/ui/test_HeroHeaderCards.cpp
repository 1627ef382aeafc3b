// The hero header in the running program: every area's makers and the shell's
// answers (app::ShellUiServices) over the real card store filled from a
// command 2003, so card loads, the assist card, the star strip and the card
// preview reach MonsterCardManager and the card area's NewCard.
#include <gtest/gtest.h>

#include <memory>

#include "Classes/card/CardTestSupport.h"
#include "Classes/card/RecordingCardPanels.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "ShellUiServices.h"
#include "TopUILayerBase.h"
#include "WidgetTestSupport.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Control.h"
#include "support/EngineTestFixture.h"
#include "support/TempDir.h"

namespace {

using widgettest::shows;

// A card record with its star count (offset 70 of the record).
std::vector<uint8_t> cardsWithStars(const std::vector<std::pair<CardTest::Card, uint32_t>>& cards) {
    // The record builder takes bare cards, so the star counts are split off here and patched into
    // the finished bytes below. Both lists keep the same order, which lets index i address the
    // same card in each.
    std::vector<CardTest::Card> plain;
    for (const auto& card : cards) {
        plain.push_back(card.first);
    }
    std::vector<uint8_t> command = CardTest::cardList(50, plain);
    for (size_t i = 0; i < cards.size(); ++i) {
        // Fifteen bytes precede the first record and each record takes 230, so the second card's
        // star count starts at 15 + 230 + 70 = 315.
        const size_t at = 15 + 230 * i + 70;
        for (int b = 0; b < 4; ++b) {
            // The count is written low byte first: 5 becomes 05 00 00 00.
            command[at + b] = static_cast<uint8_t>(cards[i].second >> (8 * b));
        }
    }
    return command;
}

// Builds a running scene with the real panel makers and a card store of two cards. The registry
// and the card store are singletons, so TearDown must destroy both or one test's cards and panels
// would reach the next.
class HeroHeaderCardsTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        m_director->getOpenGLView()->setFrameSize(640, 960);
        m_director->getOpenGLView()->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::SHOW_ALL);
        engine::FileUtils::getInstance()->addSearchPath(ZOV_GENERATED_ASSETS);
        m_registry = GuiManager::instance();
        m_registry->setServices(&m_shell);
        // The recording NewCard goes in ahead of the application's own makers, and it is the panel
        // the preview test later finds.
        ZovTest::addRecording<CardTest::RecordingNewCard>(m_registry->panelMakers());
        app::addAllPanelMakers(m_registry->panelMakers());
        m_registry->init();
        m_scene = engine::Scene::create();
        // The fixture keeps its own reference, so m_scene stays valid until TearDown releases it,
        // whatever the director does with the scene.
        m_scene->retain();
        m_scene->addChild(m_registry->getTopUILayer());
        m_director->runWithScene(m_scene);
        m_director->mainLoop(0.0f);
        widgettest::loadWidgetFrames(m_dir.path());
        widgettest::loadHeaderTables();
        // Card 900001 has base id 3001 and five stars, card 900002 has base id 3002 and one star.
        // Any other id counts as not owned in the tests below.
        const std::vector<uint8_t> list =
            cardsWithStars({{CardTest::Card{900001, 3001}, 5}, {CardTest::Card{900002, 3002}, 1}});
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against an
        // empty store.
        ASSERT_TRUE(MonsterCardManager::instance()->initData(list.data(), list.size()));
    }
    void TearDown() override {
        widgettest::clearHeaderTables();
        GuiManager::destroy();
        m_scene->release();
        MonsterCardManager::destroy();
        notifymanager::destroyInstance();
        // Objects held only by the autorelease pool are freed here, while the engine set up by the
        // base fixture still exists.
        engine::AutoreleasePool::getCurrent()->clear();
        EngineTestFixture::TearDown();
    }
    // Makes a header through the registry and hangs it on the scene, which then keeps it alive.
    // The check is the non-fatal EXPECT because gtest's ASSERT cannot be used in a function that
    // returns a value, so callers may get null.
    HeroHeader* header() {
        HeroHeader* made = GuiManager::createPanelOnly<HeroHeader>();
        EXPECT_NE(nullptr, made);
        if (made != nullptr) {
            m_scene->addChild(made);
        }
        return made;
    }

    TempDir m_dir;
    app::ShellUiServices m_shell;
    GuiManager* m_registry = nullptr;
    engine::Scene* m_scene = nullptr;
};

// What a header's listener hears of the card id.
struct CardListener : HeroHeaderDelegate {
    // Ids are appended rather than overwritten, so a test sees how many reports came and in which
    // order, not just the last one.
    void heroHeaderWithIdx(int id, const std::string&) override { ids.push_back(id); }
    void heroHeaderWithCardID(uint64_t cardId) override { cards.push_back(cardId); }
    std::vector<int> ids;
    std::vector<uint64_t> cards;
};

TEST_F(HeroHeaderCardsTest, AnOwnedCardShowsItsHeroAndKeepsItsId) {
    HeroHeader* h = header();
    ASSERT_NE(nullptr, h);
    CardListener listener;
    h->setHeroHeaderDelegate(&listener);
    h->loadHerdWithCardId(900001, 0, true, 0);
    h->loadHerdWithCardId(424242, 0, false, 0);  // not owned: nothing changes
    h->buttonCallback(nullptr, engine::Control::TOUCH_UP_INSIDE);
    EXPECT_EQ(std::vector<int>{3001}, listener.ids);
    EXPECT_EQ(std::vector<uint64_t>{900001}, listener.cards);
    // The refused load passed false, which gives the 75 by 75 hero further down, so an unchanged
    // 120 shows that it left the size alone as well.
    EXPECT_EQ(engine::Size(120.0f, 120.0f), h->getShowContentSize()) << "still the big hero";

    // Without an assist card nothing changes; with one its hero shows under the given id.
    h->loadHerdWithCardId(31, 0, false, 1);
    EXPECT_EQ(engine::Size(120.0f, 120.0f), h->getShowContentSize());
    auto assist = std::make_unique<MonsterCard>();
    assist->setBaseId(3002);
    // Ownership moves to the manager, and assist is null from here on.
    MonsterCardManager::instance()->updataZhuzhenCard(std::move(assist));
    h->loadHerdWithCardId(31, 0, false, 1);
    EXPECT_EQ(engine::Size(75.0f, 75.0f), h->getShowContentSize());
    h->buttonCallback(nullptr, engine::Control::TOUCH_UP_INSIDE);
    // The hero id comes from the assist card's base id 3002, while the card id reported is the 31
    // that the caller passed.
    EXPECT_EQ((std::vector<int>{3001, 3002}), listener.ids);
    EXPECT_EQ((std::vector<uint64_t>{900001, 31}), listener.cards);
}

TEST_F(HeroHeaderCardsTest, TheStarStripComesFromTheCardStore) {
    HeroHeader* h = header();
    // One header is loaded twice so that the strip has to follow the newer card. A strip left at
    // one star would make the count below 0, and a second five-star strip would make it 2.
    h->loadHerdWithCardId(900002, 0, true, 0);  // one star
    h->showHeadStar(true);
    h->loadHerdWithCardId(900001, 0, true, 0);  // five stars
    h->showHeadStar(true);
    // The strip is the header's only child sprite that shows a star picture.
    engine::SpriteFrame* five = widgettest::frame("mix_star5.png");
    ASSERT_NE(nullptr, five);
    int shown = 0;
    // Walks the whole subtree with an explicit stack, so the strip is found at any depth below the
    // header.
    std::vector<engine::Node*> pending(h->getChildren().begin(), h->getChildren().end());
    while (!pending.empty()) {
        engine::Node* node = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), node->getChildren().begin(), node->getChildren().end());
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        // The conditional operator binds more loosely than &&, so the whole chain yields 1 or 0. A
        // node that is no sprite stops at the null test.
        shown += sprite != nullptr && sprite->isVisible() && sprite->isFrameDisplayed(five) ? 1 : 0;
    }
    EXPECT_EQ(1, shown) << "the strip shows getResByStarNum(5)";
    EXPECT_TRUE(widgettest::toasts().empty());
}

TEST_F(HeroHeaderCardsTest, AHeroCardItemOpensTheCardAreasPreview) {
    HeroHeader* h = header();
    // The item id is 5012, but the preview must receive 3002, the base id of the hero behind the
    // item.
    h->loadDaoJuWithId(5012, 1, true);
    h->headTouchedAction();
    auto* card = ZovTest::recorded<CardTest::RecordingNewCard>();
    ASSERT_NE(nullptr, card);
    EXPECT_EQ(3002, card->baseId);
    EXPECT_TRUE(card->pvpLayerEnabled);
    EXPECT_EQ(m_registry->getTopUILayer(), card->getParent());
    // The centre of the 640 by 960 design size set in SetUp.
    EXPECT_EQ(engine::Vec2(320.0f, 480.0f), card->getPosition());
}

}  // namespace
