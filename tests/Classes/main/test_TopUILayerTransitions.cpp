// The top UI layer's battle transitions in a session against the loopback
// gateway, on the director's virtual clock: the covering node's timelines from
// the layouts of assets/layout, the requests each transition sends (byte for
// byte), the map reply that uncovers the battle, and the clears of an
// unanswered request.
#include <gtest/gtest.h>

#include <vector>

#include "Classes/app/PropertyRoadFixture.h"
#include "NetErrorManager.h"
#include "RobCmds.h"
#include "RobReplies.h"
#include "TopUILayer.h"
#include "engine/director/Director.h"
#include "gamedata.h"

namespace {

using loopservers::Bytes;

uint32_t fixedClock() {
    return 1712345678u;
}

class TopUILayerTransitionsTest : public PropertyRoadTest {
  protected:
    void SetUp() override {
        PropertyRoadTest::SetUp();
        app::installAnimateNodes();
        rob::setDeviceClock(fixedClock);
        logInRunning();
        settle();
        ASSERT_NE(top(), nullptr);
        // A scene switch still pending lands on the next frame; the layer
        // then runs in the scene.
        engine::Director::getInstance()->mainLoop(0.0f);
        ASSERT_TRUE(top()->isRunning());
        top()->clearSceneReplace(false);
        top()->stopAllActions();
    }
    void TearDown() override {
        rob::setDeviceClock(nullptr);
        PropertyRoadTest::TearDown();
    }

    static TopUILayer* top() { return dynamic_cast<TopUILayer*>(GuiManager::instance()->getTopUILayer()); }
    // Runs the director's clock on in frames of 1/64 s (exact in binary), so
    // that the timelines' ends fall on a frame.
    static void advance(float seconds) {
        for (int frames = static_cast<int>(seconds * 64.0f + 0.5f); frames > 0; --frames) {
            engine::Director::getInstance()->mainLoop(1.0f / 64.0f);
        }
    }
    // Pumps frames (the virtual clock still) until a command of this id has
    // reached the gateway.
    bool arrives(uint16_t id) {
        return pumpUntil([this, id] { return !sent(id).empty(); }, 3000);
    }
    // The record as sent: its id and fields; the send path stamps bytes 2-9
    // and the link pads the batch.
    static void expectRecord(const std::vector<uint8_t>& expected, const Bytes& body) {
        ASSERT_GE(body.size(), expected.size());
        EXPECT_EQ(Bytes(expected.begin(), expected.begin() + 2), Bytes(body.begin(), body.begin() + 2));
        EXPECT_EQ(Bytes(expected.begin() + 10, expected.end()),
                  Bytes(body.begin() + 10, body.begin() + static_cast<long>(expected.size())));
    }
    // Lets the network settle without moving the virtual clock.
    static void settle() { pumpFor(60); }

    std::vector<Bytes> sent(uint16_t id) const {
        std::vector<Bytes> out;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::commandId(r.body) == id) {
                out.push_back(r.body);
            }
        }
        return out;
    }
    bool covered() const { return top()->getChildByTag(TopUILayer::kCoverTag) != nullptr; }
};

TEST_F(TopUILayerTransitionsTest, DungeonStageSendsItsRequestWhenTheScreenIsClosed) {
    GuiManager::instance()->startSceneReplace(101);
    ASSERT_TRUE(covered());
    advance(31.0f / 64.0f);
    settle();
    EXPECT_TRUE(sent(rob::kReqIntoMap).empty()) << "the screen is still closing";
    advance(1.0f / 64.0f);
    ASSERT_TRUE(arrives(rob::kReqIntoMap));
    const std::vector<Bytes> requests = sent(rob::kReqIntoMap);
    ASSERT_EQ(1u, requests.size());
    expectRecord(rob::reqIntoMap(101, fixedClock()), requests[0]);
    const loopservers::RobRequest request = loopservers::readRobRequest(requests[0]);
    EXPECT_TRUE(request.ok);
    EXPECT_EQ(18u, request.size);
    EXPECT_EQ(101u, request.stageId);
    EXPECT_EQ(1712345678u, request.clientTime);
    EXPECT_EQ(1u, pending(MessageInfo::Req_Into_Map));
}

TEST_F(TopUILayerTransitionsTest, SecondStartWhileCoveredSendsOneRequestWithTheLastStage) {
    GuiManager::instance()->startSceneReplace(101);
    GuiManager::instance()->startSceneReplace(102);
    advance(0.5f);
    ASSERT_TRUE(arrives(rob::kReqIntoMap));
    settle();
    const std::vector<Bytes> requests = sent(rob::kReqIntoMap);
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(102u, loopservers::readRobRequest(requests[0]).stageId);
}

TEST_F(TopUILayerTransitionsTest, UnansweredRequestIsClearedAfterThreeSeconds) {
    GuiManager::instance()->startSceneReplace(101);
    advance(191.0f / 64.0f);
    EXPECT_TRUE(covered()) << "not before 3.0 s";
    advance(1.0f / 64.0f);
    EXPECT_FALSE(covered());
    EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, top()->getEventLockMode());
}

TEST_F(TopUILayerTransitionsTest, FinishBeforeTheScreenIsClosedSendsNothing) {
    GuiManager::instance()->startSceneReplace(101);
    advance(0.2f);
    GuiManager::instance()->finishSceneReplace(1);
    advance(0.5f);
    settle();
    EXPECT_TRUE(sent(rob::kReqIntoMap).empty());
}

TEST_F(TopUILayerTransitionsTest, ArenaTakesEveryTouchUntilItsRequestGoesOut) {
    const uint64_t target = (1ull << 40) + 5;
    GuiManager::instance()->startPvpSceneReplace(target, 3);
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, top()->getEventLockMode());
    advance(0.5f);
    ASSERT_TRUE(arrives(rob::kReqPvpBattle));
    const Bytes body = sent(rob::kReqPvpBattle)[0];
    expectRecord(rob::reqPvpBattle(target, 3, fixedClock()), body);
    const loopservers::RobRequest request = loopservers::readRobRequest(body);
    EXPECT_EQ(23u, request.size);
    EXPECT_EQ(target, request.tarCharId);
    EXPECT_EQ(3, request.arenaKind);
    EXPECT_EQ(1712345678u, request.clientTime);
    EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, top()->getEventLockMode());
    EXPECT_EQ("PvpMatchList", gamedata::instance()->getPassPanelName());
    EXPECT_EQ(1u, pending(MessageInfo::st_Req_Pvp_Battle));
}

TEST_F(TopUILayerTransitionsTest, ArenaStartRefusedWhileADungeonNodeCoversLeavesTouchesNormal) {
    GuiManager::instance()->startSceneReplace(101);
    GuiManager::instance()->startPvpSceneReplace(9, 1);
    EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, top()->getEventLockMode());
    advance(0.5f);
    ASSERT_TRUE(arrives(rob::kReqIntoMap));
    settle();
    EXPECT_TRUE(sent(rob::kReqPvpBattle).empty());
}

// The rob table: (fight again, gold) and what goes out when.
TEST_F(TopUILayerTransitionsTest, RobWithItemSendsTheBattleAtTheEndOfTheClosing) {
    top()->startRobSecneReplace(77, 0, 0);
    const auto* cover = top()->getChildByTag(TopUILayer::kCoverTag);
    ASSERT_NE(nullptr, cover);
    EXPECT_EQ(TopUILayer::kCoverTag, cover->getZOrder());
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, top()->getEventLockMode());
    settle();
    EXPECT_TRUE(sent(rob::kReqRobCityBattle).empty());
    advance(0.5f);
    ASSERT_TRUE(arrives(rob::kReqRobCityBattle));
    expectRecord(rob::reqRobCityBattle(77, fixedClock()), sent(rob::kReqRobCityBattle)[0]);
    EXPECT_TRUE(sent(rob::kAddBattleNum).empty());
    EXPECT_EQ("RobInfoLayer", gamedata::instance()->getPassPanelName());
    EXPECT_EQ(1u, pending(MessageInfo::st_Req_Rob_City_Battle));
    EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, top()->getEventLockMode());
}

TEST_F(TopUILayerTransitionsTest, PursuitSendsTheContinueAndNeverBuysAnAttempt) {
    top()->startRobSecneReplace(0x0102030405060708ull, 1, 1);
    advance(0.5f);
    ASSERT_TRUE(arrives(rob::kRobCityContinue));
    const Bytes body = sent(rob::kRobCityContinue)[0];
    expectRecord(rob::robCityContinue(0x0102030405060708ull, true), body);
    EXPECT_TRUE(loopservers::readRobRequest(body).restZero);
    EXPECT_TRUE(sent(rob::kAddBattleNum).empty());
    EXPECT_EQ(1u, pending(MessageInfo::Rob_City_Continue));
}

TEST_F(TopUILayerTransitionsTest, GoldRobWaitsForTheHeldAcknowledgement) {
    loopservers::Config config = _gateway->config();
    loopservers::Script ack;
    ack.commandId = rob::kAddBattleNum;
    ack.replies = {loopservers::retAddBattleNumCommand(true)};
    ack.hold = true;
    config.scripts.push_back(ack);
    _gateway->setConfig(config);
    // The running link reads its scripts from the settings of its connection.
    resetSession();
    logInRunning();
    settle();
    top()->clearSceneReplace(false);

    top()->startRobSecneReplace(78, 0, 1);
    ASSERT_TRUE(arrives(rob::kAddBattleNum));
    expectRecord(rob::addBattleNum(true), sent(rob::kAddBattleNum)[0]);
    advance(0.5f);
    settle();
    EXPECT_TRUE(sent(rob::kReqRobCityBattle).empty()) << "the purchase is not confirmed yet";
    EXPECT_EQ(1u, _gateway->releaseHeld());
    ASSERT_TRUE(arrives(rob::kReqRobCityBattle));
    expectRecord(rob::reqRobCityBattle(78, fixedClock()), sent(rob::kReqRobCityBattle)[0]);
}

TEST_F(TopUILayerTransitionsTest, GoldRobRefusedSendsNothingAndIsCleared) {
    top()->startRobSecneReplace(79, 0, 1);
    ASSERT_TRUE(deliver(loopservers::retAddBattleNumCommand(false)));
    advance(0.5f);
    settle();
    EXPECT_TRUE(sent(rob::kReqRobCityBattle).empty());
    advance(2.5f);
    EXPECT_FALSE(covered());
}

TEST_F(TopUILayerTransitionsTest, DavOzediAsksForTheMapAfterTheClouds) {
    top()->enterRedBattleScene();
    auto* cloud = top()->getChildByTag(TopUILayer::kCloudTag);
    ASSERT_NE(nullptr, cloud);
    EXPECT_EQ(TopUILayer::kCloudTag, cloud->getZOrder());
    advance(25.0f / 64.0f);
    settle();
    EXPECT_TRUE(_gateway->protoMessages("battle.ChibiMapData").empty());
    advance(1.0f / 64.0f);
    ASSERT_TRUE(_gateway->waitForProto("battle.ChibiMapData", 3000));
    battle::ChibiMapData request;
    const Bytes bytes = _gateway->protoMessages("battle.ChibiMapData")[0];
    ASSERT_TRUE(request.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
    EXPECT_TRUE(request.flag());
    advance(4.6f);
    settle();
    EXPECT_EQ(nullptr, top()->getChildByTag(TopUILayer::kCloudTag)) << "unanswered: cleared at 5.0 s";
    EXPECT_FALSE(top()->isRedBattleAniRunning());
}

TEST_F(TopUILayerTransitionsTest, FinishWithoutCloudsOnlyLogs) {
    top()->finishRedBattleAni();
    EXPECT_EQ(nullptr, top()->getChildByTag(TopUILayer::kCloudTag));
}

}  // namespace
