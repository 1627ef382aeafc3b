// The game's registry: the shell's services installed at start-up (its top UI
// layer and panel rows), the state the session's requests leave, and the
// recording double the session tests read.
#include <gtest/gtest.h>

#include "CastleWarMapLayer.h"
#include "Classes/event/RecordingEventPanels.h"
#include "Classes/item/RecordingItemPanels.h"
#include "Classes/shop/RecordingShopPanels.h"
#include "Classes/ui/RecordingGuiManager.h"
#include "GameCity.h"
#include "ItemInfoPanel.h"
#include "LoadingLayer.h"
#include "LockedTips.h"
#include "OpenShopTip.h"
#include "ShellUiServices.h"
#include "TopUILayer.h"
#include "VipLevelUpPanel.h"
#include "ZovScene.h"
#include "engine/core/EngineLog.h"
#include "engine/files/FileUtils.h"
#include "support/EngineTestFixture.h"

namespace {

// The registry is reached everywhere through one shared instance(), so it is destroyed after every
// test. Otherwise makers, scenes and overlays left by one test would still be there in the next.
class GuiManagerTest : public EngineTestFixture {
  protected:
    // The registry goes before the base fixture's own teardown, because it still holds engine
    // nodes such as the top UI layer.
    void TearDown() override {
        GuiManager::destroy();
        EngineTestFixture::TearDown();
    }
};

TEST_F(GuiManagerTest, TheShellInstallsItsTopUILayerAndPanelRowsOnce) {
    app::installUiServices();
    GuiManager* registry = GuiManager::instance();
    TopUILayerBase* top = registry->getTopUILayer();
    // The cast shows that the layer behind the base pointer is the shell's own class, which a
    // plain null check would not tell.
    EXPECT_NE(nullptr, dynamic_cast<TopUILayer*>(top));
    for (const char* name : {"LockedTips", "GameCity", "HeroInfoPanel", "VipLevelUpPanel", "NewPvpShopPanel",
                             "RewardMainPanel"}) {
        EXPECT_TRUE(registry->isRegistered(name)) << name;
    }
    app::installUiServices();
    EXPECT_EQ(top, registry->getTopUILayer()) << "a second start-up changes nothing";
}

TEST_F(GuiManagerTest, TheSessionsRequestsLeaveTheirState) {
    // Tests that open scenes or panels add the generated assets first. The registration test above
    // does without them.
    engine::FileUtils::getInstance()->addSearchPath(ZOV_GENERATED_ASSETS);
    app::installUiServices();
    GuiManager* gui = GuiManager::instance();
    gui->switchToScene("EnterGame");
    gui->addLoadingPanel(true);
    EXPECT_TRUE(gui->isLoadingShown());
    EXPECT_FALSE(gui->isReconnectShown());
    EXPECT_EQ(gui->getTopUILayer(), gui->getLoadingPanel()->getParent());
    gui->showLoadingConnect(0);
    EXPECT_TRUE(gui->isReconnectShown());
    // One removal has to clear both states, since the reconnect offer is the same overlay in
    // another mode.
    gui->removeLoadingPanel(true);
    EXPECT_FALSE(gui->isLoadingShown());
    EXPECT_FALSE(gui->isReconnectShown());
    gui->adddebugView();
    EXPECT_TRUE(gui->hasDebugView()) << "the shell's GM view";
    engine::EngineLog::setEnabled(true);
    // The GM view is a child of its scene (the recorder test counts it there by tag), so it does
    // not follow into the next one.
    gui->switchToScene("gameMapScene");
    EXPECT_EQ("gameMapScene", gui->getCurSceneName());
    EXPECT_FALSE(gui->hasDebugView()) << "a new scene has no GM view while the GM switch is off";
    gui->setIsShowReLogin(true);
    EXPECT_TRUE(gui->getIsShowReLogin());
    // The re-login flag is only a request. The next frame consumes it, clearing the flag and
    // showing the reconnect offer, which had been removed above.
    gui->run();
    EXPECT_FALSE(gui->getIsShowReLogin());
    EXPECT_TRUE(gui->isReconnectShown());
}

TEST_F(GuiManagerTest, TheRecorderWatchesTheRequestsAndStillServesThem) {
    engine::FileUtils::getInstance()->addSearchPath(ZOV_GENERATED_ASSETS);
    // The recorder must be installed before anything else asks for the registry, so that the
    // shell's services and instance() both end up with it.
    RecordingGuiManager* recorder = RecordingGuiManager::install();
    EXPECT_EQ(recorder, RecordingGuiManager::current());
    app::installUiServices();
    GuiManager* gui = GuiManager::instance();
    ASSERT_EQ(recorder, gui);
    // Each request passed on does the registry's own work.
    gui->switchToScene("EnterGame");
    EXPECT_EQ("EnterGame", gui->getCurSceneName());
    ZovScene* scene = gui->getSceen("EnterGame");
    ASSERT_NE(nullptr, scene);
    gui->addLoadingPanel(false);
    EXPECT_TRUE(gui->isLoadingShown());
    EXPECT_FALSE(gui->isReconnectShown());
    EXPECT_EQ(gui->getTopUILayer(), gui->getLoadingPanel()->getParent());
    gui->showLoadingConnect(2);
    EXPECT_TRUE(gui->isReconnectShown()) << "the wait overlay turns into the reconnect offer";
    gui->adddebugView();
    gui->adddebugView();
    EXPECT_TRUE(gui->hasDebugView());
    // hasDebugView() cannot tell one view from two, so the scene's direct children are counted by
    // tag.
    size_t views = 0;
    for (const engine::Node* child : scene->getChildren()) {
        views += child->getTag() == GuiManager::kDebugViewTag ? 1 : 0;
    }
    EXPECT_EQ(1u, views) << "the second request adds no second view";
    gui->removeLoadingPanel(true);
    EXPECT_FALSE(gui->isLoadingShown());
    EXPECT_FALSE(gui->isReconnectShown());
    EXPECT_EQ(nullptr, gui->getTopUILayer()->getChildByTag(GuiManager::kLoadingTag));
    gui->run();
    EXPECT_FALSE(gui->isLoadingShown()) << "a frame with no request shows nothing";
    // The repeated adddebugView appears once in this list, and removeLoadingPanel appears without
    // its argument. The getters leave no entry, and run() is counted by frames() instead.
    const std::vector<std::string> want = {"switchToScene(EnterGame)", "addLoadingPanel(false)",
                                           "showLoadingConnect(2)", "adddebugView", "removeLoadingPanel"};
    EXPECT_EQ(want, recorder->calls());
    EXPECT_EQ(1u, recorder->frames());
    EXPECT_EQ("EnterGame", gui->getCurSceneName());
    EXPECT_FALSE(gui->isLoadingShown());
    engine::EngineLog::setEnabled(true);
    // Destroying the registry here must also clear current(). TearDown then calls destroy() a
    // second time, so that call has to cope with a registry already gone.
    GuiManager::destroy();
    EXPECT_EQ(nullptr, RecordingGuiManager::current());
}

TEST_F(GuiManagerTest, TheShellFillsTheScenesAndThePopups) {
    engine::FileUtils::getInstance()->addSearchPath(ZOV_GENERATED_ASSETS);
    ui::PanelMakers& makers = GuiManager::instance()->panelMakers();
    // The recording makers go in before the shell's services, and the casts below succeed only if
    // they are still the ones in use afterwards.
    recording::addEventRecordings(makers);
    recording::addShopRecordings(makers);
    ItemTest::addItemRecordings(makers);
    app::installUiServices();
    GuiManager* gui = GuiManager::instance();
    gui->switchToScene("CastleWar");
    // The cast gives null both when the panel is not open and when it was built as another class,
    // so the one assertion covers both.
    auto* map = dynamic_cast<recording::CastleWarMapLayer*>(gui->getPanel("CastleWarMapLayer"));
    ASSERT_NE(nullptr, map);
    // An update count of 1 means that opening the scene filled the layer, and did so once.
    EXPECT_EQ(1, map->getUpdateCount());
    gui->switchToScene("gameMapScene");
    EXPECT_NE(nullptr, gui->getSceen("gameMapScene"));
    gui->addOpenShopPanel();
    auto* tip = dynamic_cast<recording::OpenShopTip*>(gui->getPanel("OpenShopTip"));
    ASSERT_NE(nullptr, tip);
    EXPECT_EQ(1, tip->getUpdateCount());
    gui->addItemInfoPanel(77);
    auto* info = dynamic_cast<ItemTest::RecordingItemInfoPanel*>(gui->getPanel("ItemInfoPanel"));
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(77u, info->getTableId());
    EXPECT_EQ(1, info->updates);
}

// The second request is expected to keep the same tip object and change only its text, from level
// 12 to level 20.
TEST_F(GuiManagerTest, TheLockTipIsReplacedByTheNextOne) {
    engine::FileUtils::getInstance()->addSearchPath(ZOV_GENERATED_ASSETS);
    app::installUiServices();
    GuiManager* gui = GuiManager::instance();
    gui->setLockedTips(12, 0);
    LockedTips* first = gui->getLockedTips();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("等级达到 12 级解锁", first->getText());
    EXPECT_EQ("LockedTips", first->getTypeName());
    gui->setLockedTips(20, 0);
    EXPECT_EQ(first, gui->getLockedTips());
    EXPECT_EQ("等级达到 20 级解锁", gui->getLockedTips()->getText());
}

}  // namespace
