// The battle's action queue: run order, locks by name, timed unlocks on the
// queue's own clock, what it refuses and when it frees its records, on a
// battle of stage 101 with a battle scene.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ActionRecords.h"
#include "BattleControl.h"
#include "BattleScene.h"
#include "BattleViewTestSupport.h"
#include "GameActionQueue.h"
#include "support/EngineTestFixture.h"

namespace {

// A record that counts its destruction.
struct Probe : BaseActionCmd {
    Probe(int* freed, std::string name, uint32_t type = 1014)
        : BaseActionCmd(type, std::move(name)), _freed(freed) {}
    // Counting here makes both a leak and a double free visible as a wrong total. The counter must
    // outlive the queue, which holds for a member of the fixture when the queue is local to the
    // test.
    ~Probe() override { ++*_freed; }
    int value = 7;

  private:
    int* _freed;
};

// A queue whose handler keeps the names it runs and does what a test asks
// for a name.
class TestQueue : public GameActionQueue {
  public:
    // The queue is tied to the BattleControl that exists now, so the fixture has to set it up
    // first and the queue must be gone before TearDown destroys it.
    TestQueue() : GameActionQueue(*BattleControl::instance()) {}
    // The name is noted before the action runs, so a record whose action clears the queue still
    // appears in the list.
    void HandleActionQueue(BaseActionCmd* cmd) override {
        ran.push_back(cmd->getName());
        const auto it = on.find(cmd->getName());
        if (it != on.end()) {
            it->second(cmd);
        }
    }
    std::vector<std::string> ran;
    std::map<std::string, std::function<void(BaseActionCmd*)>> on;
};

class GameActionQueueTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        // BattleControl is one shared instance; destroying what an earlier test left lets each
        // test begin with a new battle.
        BattleControl::destroy();
        BattleViewTest::loadStageTables();
        BattleControl* control = BattleControl::instance();
        control->createSceneMap(101);
        control->setBattleScene(BattleScene::create());
    }
    void TearDown() override {
        BattleControl::destroy();
        // Objects still waiting for their automatic release are freed here, after the battle has
        // let go of them and before the base fixture is torn down.
        engine::AutoreleasePool::getCurrent()->clear();
        EngineTestFixture::TearDown();
    }
    std::unique_ptr<Probe> probe(const std::string& name) { return std::make_unique<Probe>(&freed, name); }
    // The locks a queue holds, as it writes them (showAllLockInfo).
    std::vector<std::string> heldLocks(const GameActionQueue& queue) {
        // The log keeps growing during a test, so only the lines written after this point belong
        // to the call.
        const size_t from = m_log.size();
        queue.showAllLockInfo();
        return std::vector<std::string>(m_log.begin() + static_cast<std::ptrdiff_t>(from), m_log.end());
    }

    RoundTest::StageFiles _files;
    int freed = 0;
};

TEST_F(GameActionQueueTest, ARecordPushedWhileOneRunsRunsAfterAllThatWaited) {
    TestQueue queue;
    // The follow-up is pushed from inside a running record, while b and c are still waiting.
    queue.on["a"] = [&](BaseActionCmd*) { queue.pushActionCmd(probe("follow-up")); };
    for (const char* name : {"a", "b", "c"}) {
        ASSERT_TRUE(queue.pushActionCmd(probe(name)));
    }
    EXPECT_TRUE(queue.isAcionEmpty()) << "pushed records join the queue at its next run";
    // The first update only takes the pushed records in. The second runs a, b and c, and then the
    // follow-up in the same update.
    queue.update(0.0f);
    EXPECT_TRUE(queue.ran.empty());
    queue.update(0.0f);
    EXPECT_EQ(queue.ran, (std::vector<std::string>{"a", "b", "c", "follow-up"}));
    EXPECT_EQ(freed, 4) << "each record freed once it has run";
}

TEST_F(GameActionQueueTest, LocksCountByNameAndStopTheWholeQueue) {
    TestQueue queue;
    // The lock is taken in the middle of an update and takes effect at once: the next record stays
    // in the queue although it has nothing to do with type 1001.
    queue.on["locks"] = [&](BaseActionCmd*) { queue.LockActionByType(1001); };
    queue.pushActionCmd(probe("locks"));
    queue.pushActionCmd(probe("held"));
    queue.update(0.0f);
    queue.update(0.0f);
    EXPECT_EQ(queue.ran, std::vector<std::string>{"locks"});
    queue.LockActionByType(1001);
    EXPECT_EQ(heldLocks(queue), std::vector<std::string>{"lock name:ACTION_TYPE_MOVE lockNum:2"});
    queue.unLockActionByType(1001);
    queue.update(0.0f);
    EXPECT_EQ(queue.ran.size(), 1u) << "two locks need two unlocks";
    queue.unLockActionByType(1001);
    queue.update(0.0f);
    EXPECT_EQ(queue.ran, (std::vector<std::string>{"locks", "held"}));
    EXPECT_FALSE(logged("unlock error"));
    // One unlock too many is logged and leaves no lock behind, so the count cannot go below zero
    // and swallow a later lock.
    queue.unLockActionByType(1001);
    EXPECT_TRUE(logged("unlock error ACTION_TYPE_MOVE"));
    EXPECT_TRUE(heldLocks(queue).empty());
}

TEST_F(GameActionQueueTest, TypesWithoutANameLockUnderUnknow) {
    struct Case {
        int type;
        const char* name;
    } cases[] = {{1043, "unknow 1043"},          {1044, "unknow 1044"},
                 {1050, "unknow 1050"},          {-3, "unknow -3"},
                 {1045, "ACTION_TYPE_LUA_CALL"}, {1047, "ACTION_TYPE_RELIVE"},
                 {1051, "ACTION_TYPE_TREA_FIND"}};
    TestQueue queue;
    // The number is part of the fallback name, so two unnamed types such as 1043 and 1044 do not
    // share a lock.
    for (const Case& c : cases) {
        EXPECT_EQ(GameActionQueue::getActionNameByType(c.type), c.name);
    }
    queue.LockActionByType(1043);
    EXPECT_EQ(heldLocks(queue), std::vector<std::string>{"lock name:unknow 1043 lockNum:1"});
}

TEST_F(GameActionQueueTest, ATimedUnlockFreesInTheFirstUpdateAfterTheClockPassesIt) {
    TestQueue queue;
    queue.LockActionByType(1040);
    queue.delayUnLockActionByType(1040, 0.5f);
    queue.LockActionByType(1041);
    queue.delayUnLockActionByType(1041, 0.499f);
    queue.pushActionCmd(probe("waits"));
    // A quarter is exact in binary, so two updates bring the clock to exactly 0.5. The unlock due
    // at 0.499 is then past; the one due at 0.5 must wait for the next update because the clock
    // has to go beyond it.
    queue.update(0.25f);
    queue.update(0.25f);
    EXPECT_EQ(heldLocks(queue),
              std::vector<std::string>{"lock name:ACTION_TYPE_UNIT_ATTACK_FINISH lockNum:1"})
        << "the clock at 0.5: the unlock due before it given back, the one due at 0.5 not yet";
    EXPECT_TRUE(queue.checkActionLock()) << "due at 0.5, so not yet at 0.5";
    EXPECT_TRUE(queue.ran.empty());
    queue.update(0.25f);
    EXPECT_FALSE(queue.checkActionLock());
    EXPECT_EQ(queue.ran, std::vector<std::string>{"waits"}) << "and the queue runs in the same update";
}

TEST_F(GameActionQueueTest, TheClockKeepsAdvancingAfterDaysOfBattle) {
    TestQueue queue;
    // Near 1.1e6 neighbouring float values are 0.125 apart, so adding a frame of about 0.033 would
    // round back to the same number.
    queue.update(1.1e6f);  // some 12.7 days: a float clock would no longer move by a frame
    queue.LockActionByType(1040);
    queue.delayUnLockActionByType(1040, 0.3f);
    const float frame = 1.0f / 30.0f;
    int frames = 0;
    // The limit of 100 frames turns a clock that stands still into a failed check instead of an
    // endless loop.
    while (queue.checkActionLock() && frames < 100) {
        queue.update(frame);
        ++frames;
    }
    EXPECT_NEAR(frames * frame, 0.3, frame) << "freed within a frame of its time";
}

TEST_F(GameActionQueueTest, ClearingDropsTheTimedUnlocksOfTheBattleLeft) {
    TestQueue queue;
    queue.LockActionByType(1040);
    queue.delayUnLockActionByType(1040, 0.3f);
    queue.setLockPush(true);
    queue.clearActionCmd();
    EXPECT_FALSE(queue.checkActionLock());
    EXPECT_FALSE(queue.getLockPush()) << "clearing unblocks pushing";
    // This has the same type as the lock before the clearing. A timed unlock kept from then would
    // be due at 0.3, and the update of 0.5 would release the wrong lock.
    queue.LockActionByType(1040);  // the next battle's own hold
    queue.update(0.5f);
    EXPECT_TRUE(queue.checkActionLock()) << "not freed by the old unlock";
    EXPECT_FALSE(logged("unlock error"));
}

TEST_F(GameActionQueueTest, AHandlerThatClearsTheQueueFreesItsRecordOnce) {
    TestQueue queue;
    int readAfterClear = 0;
    queue.on["leaves"] = [&](BaseActionCmd* cmd) {
        queue.clearActionCmd();  // the handler leaves the battle
        // The record is read after the queue was cleared from inside its own handler. Clearing may
        // therefore free the waiting records but not the one that is running.
        readAfterClear = static_cast<Probe*>(cmd)->value;
    };
    queue.pushActionCmd(probe("leaves"));
    queue.pushActionCmd(probe("dropped"));
    queue.update(0.0f);
    queue.update(0.0f);
    EXPECT_EQ(queue.ran, std::vector<std::string>{"leaves"});
    EXPECT_EQ(readAfterClear, 7) << "the record outlives its handler";
    // One for the running record and one for the dropped one; freeing the first in both places
    // would give 3.
    EXPECT_EQ(freed, 2);
    EXPECT_TRUE(queue.isAcionEmpty());
}

TEST_F(GameActionQueueTest, RefusedRecordsAreFreedAtOnce) {
    BattleControl* control = BattleControl::instance();
    TestQueue queue;
    // The queue takes ownership with the call, so a refused record is destroyed before the call
    // returns and the caller has nothing left to free.
    queue.setLockPush(true);
    EXPECT_FALSE(queue.pushActionCmd(probe("blocked")));
    EXPECT_EQ(freed, 1);
    queue.setLockPush(false);
    control->setBattleScene(nullptr);
    EXPECT_FALSE(queue.pushActionCmd(probe("no battle scene")));
    EXPECT_EQ(freed, 2);
    // The scene is put back so that the next refusal comes from the deleted battle alone.
    control->setBattleScene(BattleScene::create());
    control->deleteGameScene();
    EXPECT_FALSE(queue.pushActionCmd(probe("no battle")));
    EXPECT_EQ(freed, 3);
    EXPECT_FALSE(queue.pushActionCmd(nullptr));
}

TEST_F(GameActionQueueTest, ATreasureBattleShowsOnlyWhatIsTaggedForIt) {
    BattleControl* control = BattleControl::instance();
    control->createSceneMap(110);
    control->gameStart();
    ASSERT_EQ(control->getBattleType(), 10u);
    auto collected = [](uint32_t sceneType) {
        auto record = std::make_unique<stCollectByEntry>();
        record->setSceneType(sceneType);
        return record;
    };
    // Type 10 is the battle type of stage 110. A plain move is refused, and so is a collect record
    // tagged 0; the same record tagged 10 matches the battle type and passes.
    EXPECT_FALSE(control->pushActionCmd(std::make_unique<stMoveData>()));
    EXPECT_FALSE(control->pushActionCmd(collected(0)));
    EXPECT_TRUE(control->pushActionCmd(collected(10)));
    EXPECT_TRUE(control->pushActionCmd(std::make_unique<stAttackData>())) << "an attack passes the filter";
    // Changing to stage 101 lifts the filter: the kind of move refused above is now accepted
    // without a tag.
    control->createSceneMap(101);
    control->gameStart();
    EXPECT_TRUE(control->pushActionCmd(std::make_unique<stMoveData>())) << "a stage shows everything";
}

}  // namespace
