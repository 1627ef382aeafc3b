// What the battle controller's ways out of a battle send, over a logged-in
// session against the loopback gateway: a skip asks the server to finish the
// battle, and leaving a guild battle asks for the guild dungeons and opens
// their screen on the guild scene.
#include <gtest/gtest.h>

#include <string>

#include "BattleControl.h"
#include "BattleScene.h"
#include "Classes/net/LoginRoadFixture.h"
#include "FeatureCmds.h"
#include "GameScene.h"
#include "GuildPanels.h"
#include "RoundTestSupport.h"
#include "ZovGuiManager.h"

namespace {

class BattleControlGatewayTest : public LoginRoadTest {
  protected:
    void SetUp() override {
        LoginRoadTest::SetUp();
        RoundTest::loadTables();
        useSignIn(SignIn::Platform);
        ASSERT_TRUE(logIn());
        BattleControl* control = BattleControl::instance();
        control->setBattleScene(BattleScene::create());
        control->createSceneMap(101);
        control->getGameScene()->initWithMapData(RoundTest::stage(101));
        control->gameStart();
    }
    void TearDown() override {
        BattleControl::instance()->clearWhenNetError();
        GuiManager::instance()->clearPanelQueue();
        LoginRoadTest::TearDown();
    }

    // The protobuf messages of a type the gateway received, by their sizes.
    std::vector<uint32_t> received(const std::string& type) const {
        std::vector<uint32_t> sizes;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::protoTypeName(r.body) == type) {
                sizes.push_back(le32(r.body, 43));
            }
        }
        return sizes;
    }

    RoundTest::StageFiles _files;
};

TEST_F(BattleControlGatewayTest, ASkipAsksTheServerToFinishTheBattle) {
    BattleControl* control = BattleControl::instance();
    control->skipBattle();
    EXPECT_TRUE(control->getLockPush());
    ASSERT_TRUE(pumpUntil([this] { return !received("battle.SkipBattle").empty(); }));
    EXPECT_EQ(received("battle.SkipBattle").size(), 1u);
}

TEST_F(BattleControlGatewayTest, LeavingAGuildBattleAsksForTheDungeonsAndOpensTheirScreen) {
    BattleControl* control = BattleControl::instance();
    control->exitToLegionSence();
    EXPECT_EQ(GuiManager::instance()->getCurSceneName(), "ArmyMainUi");
    EXPECT_EQ(control->getGameScene(), nullptr);
    EXPECT_EQ(control->getBattleScene(), nullptr);
    LegionBattleLayer* dungeons = ZovGuiManager::getPanel<LegionBattleLayer>();
    ASSERT_NE(dungeons, nullptr);
    EXPECT_NE(dungeons->getParent(), nullptr) << "pushed on the panel stack";
    ASSERT_TRUE(pumpUntil([this] { return !received("union_fb.union_copy").empty(); }));
    EXPECT_EQ(received("union_fb.union_copy"), std::vector<uint32_t>{0}) << "one request, no field set";
}

}  // namespace
