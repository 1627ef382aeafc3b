// The game's registry: the shell's services installed at start-up (its top UI
// layer and panel rows), the state the session's requests leave, and the
// recording double the session tests read.
#include <gtest/gtest.h>

#include "Classes/ui/RecordingGuiManager.h"
#include "GameCity.h"
#include "LockedTips.h"
#include "ShellUiServices.h"
#include "TopUILayer.h"
#include "VipLevelUpPanel.h"
#include "support/EngineTestFixture.h"

namespace {

class GuiManagerTest : public EngineTestFixture {
  protected:
    void TearDown() override {
        GuiManager::destroy();
        EngineTestFixture::TearDown();
    }
};

TEST_F(GuiManagerTest, TheShellInstallsItsTopUILayerAndPanelRowsOnce) {
    app::installUiServices();
    GuiManager* registry = GuiManager::instance();
    TopUILayerBase* top = registry->getTopUILayer();
    EXPECT_NE(nullptr, dynamic_cast<TopUILayer*>(top));
    for (const char* name : {"LockedTips", "GameCity", "HeroInfoPanel", "VipLevelUpPanel", "NewPvpShopPanel",
                             "RewardMainPanel"}) {
        EXPECT_TRUE(registry->isRegistered(name)) << name;
    }
    app::installUiServices();
    EXPECT_EQ(top, registry->getTopUILayer()) << "a second start-up changes nothing";
}

TEST_F(GuiManagerTest, TheSessionsRequestsLeaveTheirState) {
    GuiManager* gui = GuiManager::instance();
    gui->addLoadingPanel(true);
    EXPECT_TRUE(gui->isLoadingShown());
    EXPECT_FALSE(gui->isReconnectShown());
    gui->showLoadingConnect(0);
    EXPECT_TRUE(gui->isReconnectShown());
    gui->removeLoadingPanel(true);
    EXPECT_FALSE(gui->isLoadingShown());
    EXPECT_FALSE(gui->isReconnectShown());
    gui->adddebugView();
    EXPECT_TRUE(gui->hasDebugView());
    gui->switchToScene("gameMapScene");
    EXPECT_EQ("gameMapScene", gui->getCurSceneName());
    EXPECT_FALSE(gui->hasDebugView()) << "a new scene has no debug view yet";
    gui->setIsShowReLogin(true);
    EXPECT_TRUE(gui->getIsShowReLogin());
}

TEST_F(GuiManagerTest, TheRecorderWatchesTheRequestsAndStillServesThem) {
    RecordingGuiManager* recorder = RecordingGuiManager::install();
    EXPECT_EQ(recorder, RecordingGuiManager::current());
    GuiManager* gui = GuiManager::instance();
    gui->addLoadingPanel(false);
    gui->showLoadingConnect(2);
    gui->adddebugView();
    gui->adddebugView();
    gui->switchToScene("EnterGame");
    gui->removeLoadingPanel(true);
    gui->run();
    const std::vector<std::string> want = {"addLoadingPanel(false)", "showLoadingConnect(2)", "adddebugView",
                                           "switchToScene(EnterGame)", "removeLoadingPanel"};
    EXPECT_EQ(want, recorder->calls());
    EXPECT_EQ(1u, recorder->frames());
    EXPECT_EQ("EnterGame", gui->getCurSceneName());
    EXPECT_FALSE(gui->isLoadingShown());
    GuiManager::destroy();
    EXPECT_EQ(nullptr, RecordingGuiManager::current());
}

TEST_F(GuiManagerTest, TheLockTipIsReplacedByTheNextOne) {
    GuiManager* gui = GuiManager::instance();
    gui->setLockedTips(12, 0);
    LockedTips* first = gui->getLockedTips();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("等级达到 12 级解锁", first->getText());
    EXPECT_EQ("LockedTips", first->getTypeName());
    gui->setLockedTips(20, 0);
    EXPECT_NE(nullptr, gui->getLockedTips());
    EXPECT_EQ("等级达到 20 级解锁", gui->getLockedTips()->getText());
}

}  // namespace
