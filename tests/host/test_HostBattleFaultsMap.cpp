// The stage's map before its map screen over 127.0.0.1: while the stage entry
// waits for its 2037 no battle is built from a map; the 2037 that answers that
// entry builds the held map's battle, and one that answers a later entry drops
// it, so a map held for an entry whose screen never came cannot start the
// next entry's battle in place of its own. The gateway sends the map, then the 2037, on one
// connection: the client handles them in that order.
#include "DataPool.h"
#include "FeatureCmds.h"
#include "GameTime.h"
#include "GuiManager.h"
#include "HostBattleFixture.h"

namespace {

// The stage entry's wait for its map screen, as the entry's transition starts it.
void awaitEntry() {
    NetErrorManager::instance()->sendMsg(MessageInfo::Req_Into_Map);
}

size_t entriesAwaited() {
    return NetErrorManager::instance()->pendingCount(MessageInfo::Req_Into_Map);
}

TEST_F(HostBattleTest, AMapBeforeItsScreenWaitsForTheScreenOfItsOwnEntry) {
    logInRunning();
    BattleControl* control = BattleControl::instance();

    // Its own entry's 2037 builds the held battle.
    ASSERT_FALSE(DataPool::instance()->isInBattle());
    awaitEntry();
    _gateway->send({loopservers::protoCommand(stage("stage101.txt"))});
    pumpBattleFor(300);
    EXPECT_EQ(control->getGameScene(), nullptr) << "no battle before its scene";
    _gateway->send({loopservers::mapScreenCommand(1)});
    ASSERT_TRUE(pumpBattle([control] { return control->getGameScene() != nullptr; }, 3000));
    EXPECT_EQ(control->getGameScene()->getMapId(), 101u);
    EXPECT_TRUE(control->getInBattle());
    EXPECT_EQ(entriesAwaited(), 0u);
    // The battle left for the main screen, as the result screen's confirm leaves it.
    leaveBattle();
    GuiManager::instance()->switchToScene("GameMainUi");
    ASSERT_TRUE(pumpBattle([] { return !DataPool::instance()->isInBattle(); }, 3000));

    // An entry's screen never comes and its wait ends: the 2037 of the next
    // entry finds the map held for the first stale, and the next entry's own
    // map, after its 2037, builds its battle.
    awaitEntry();
    _gateway->send({loopservers::protoCommand(stage("stage105.txt"))});
    pumpBattleFor(300);
    EXPECT_EQ(control->getGameScene(), nullptr);
    NetErrorManager::instance()->clearData();
    const uint64_t first = GameTime::instance()->GetServerMSTime();
    for (int i = 0; i < 1000 && GameTime::instance()->GetServerMSTime() == first; ++i) {
        usleep(1000);
    }
    awaitEntry();
    _gateway->send({loopservers::mapScreenCommand(1)});
    ASSERT_TRUE(pumpBattle([] { return entriesAwaited() == 0; }, 3000)) << "the 2037 was handled";
    pumpBattleFor(100);
    EXPECT_EQ(control->getGameScene(), nullptr) << "the stale map started nothing";
    _gateway->send({loopservers::protoCommand(stage("stage101.txt"))});
    ASSERT_TRUE(pumpBattle([control] { return control->getGameScene() != nullptr; }, 3000));
    EXPECT_EQ(control->getGameScene()->getMapId(), 101u);
    leaveBattle();
}

}  // namespace
