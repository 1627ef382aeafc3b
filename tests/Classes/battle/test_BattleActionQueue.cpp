// The battle controller's action queue over stage 101 on the virtual clock:
// how an attack is split into its steps and what each step asks of the unit
// views, the scripts' call before a death, the combo statistics, and the
// pace of the steps at the battle's speeds, with and without views.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BattleStepRecords.h"
#include "BattleViewTestSupport.h"

namespace {

using BattleTest::RecordingUnit;

// The id that strike() and attackOf() both write into their records. A test that wants to see the
// target's calls shows a view under this same id.
constexpr uint32_t kTarget = 21;

// Builds one entry of an attack. leftHp is the target's blood after this entry, so the values in a
// list count down: damage 90, 95 and 80 go with 910, 815 and 735 left.
stAttackSingleData strike(uint32_t attacker, uint32_t attack, uint32_t direction, float ratio,
                          uint32_t damage, uint32_t leftHp) {
    stAttackSingleData s;
    s.m_selfID = attacker;
    s.m_enemyID = kTarget;
    s.m_attackTimes = 1;
    s.m_attack = attack;
    s.m_direction = direction;
    s.m_hurtValue = damage;
    s.m_leftHp = leftHp;
    s.m_combRatio = ratio;
    return s;
}

// Derives both counts from the number of entries: three strikes give a ratio count of 3 and a
// combo count of 4, the two numbers that reach the target's view as "showMultipleCombo 4 3".
std::unique_ptr<stAttackData> attackOf(std::vector<stAttackSingleData> strikes, bool knockFlying = false,
                                       int32_t knockX = 0, int32_t knockY = 0) {
    auto attack = std::make_unique<stAttackData>();
    attack->m_id = kTarget;
    attack->m_attackRatioCount = static_cast<uint32_t>(strikes.size());
    attack->m_combCount = static_cast<uint32_t>(strikes.size()) + 1;
    attack->m_jifei = knockFlying;
    attack->m_offsetx = knockX;
    attack->m_offsety = knockY;
    // Moved last, because the counts above read strikes.size(), which can't be relied on after the
    // move.
    attack->m_dataArray = std::move(strikes);
    return attack;
}

class BattleActionQueueTest : public BattleViewTest::ViewFixture {
  protected:
    void SetUp() override {
        ViewFixture::SetUp();
        ASSERT_NE(enterBattleView(), nullptr);
        ASSERT_NE(startBattle(), nullptr);
        drain();  // the records of the battle's start
        // Forgets what the start of the battle ran, so that the first ran() or playedRuns() of a
        // test begins with that test's own attack.
        runs.clear();
    }

    // The names of the records run since the last call.
    std::vector<std::string> ran() {
        std::vector<std::string> names;
        for (const Run& run : runs) {
            names.push_back(run.name);
        }
        // Emptied on every call, so that a loop over cases compares the records of its own round.
        runs.clear();
        return names;
    }

    // Pushes an attack and a marker behind it, and plays them.
    void play(std::unique_ptr<stAttackData> attack) {
        // The marker gives the attack's last step a successor. checkPace() measures a lock as the
        // gap to the next run, so without the marker the finishing pause would go unmeasured. A
        // failed ASSERT here leaves play() but not the test that called it.
        ASSERT_TRUE(control()->pushActionCmd(std::move(attack)));
        ASSERT_TRUE(control()->pushActionCmd(std::make_unique<stMoneyUpdate>()));
        drain(120.0);
    }
};

TEST_F(BattleActionQueueTest, AnAttackIsSplitIntoItsStepsInOrder) {
    // With two entries, each has its own ratio and prepare step, while rush, reset, damage and
    // finish come once for the whole attack. The order differs too: a single entry's damage comes
    // before the reset, a combined attack's after it. The lists leave out the marker that play()
    // adds.
    struct Case {
        const char* name;
        std::vector<stAttackSingleData> strikes;
        bool knockFlying;
        std::vector<std::string> steps;
    } cases[] = {
        {"no entry: nothing", {}, false, {"stAttackData"}},
        {"one entry",
         {strike(11, 300, 2, 1.0f, 90, 910)},
         false,
         {"stAttackData", "stBattleAttackPrepare", "stRushUnit", "stBattleDemage", "stResetUnit", "stHitUnit",
          "stUnitAttackFinish"}},
        {"two entries",
         {strike(11, 300, 2, 1.0f, 90, 910), strike(12, 200, 4, 1.5f, 80, 830)},
         false,
         {"stAttackData", "stAttackRatio", "stBattleAttackPrepare", "stAttackRatio", "stBattleAttackPrepare",
          "stRushUnit", "stResetUnit", "stBattleDemage", "stBattleMultipleAttack", "stHitUnit",
          "stUnitAttackFinish"}},
        {"two entries knocked flying: no hurt",
         {strike(11, 300, 2, 1.0f, 90, 910), strike(12, 200, 4, 1.5f, 80, 0)},
         true,
         {"stAttackData", "stAttackRatio", "stBattleAttackPrepare", "stAttackRatio", "stBattleAttackPrepare",
          "stRushUnit", "stResetUnit", "stBattleDemage", "stBattleMultipleAttack", "stUnitAttackFinish"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play(attackOf(c.strikes, c.knockFlying));
        std::vector<std::string> steps = c.steps;
        steps.push_back("stMoneyUpdate");
        EXPECT_EQ(ran(), steps);
    }
}

// The view is given the recorded direction plus one, so direction 2 arrives as "attack 3". A lone
// strike shows its plain attack of 300, with no showAttackRatio on the attacker and no showRatio
// on the target.
TEST_F(BattleActionQueueTest, TheStepsOfOneStrikeAskTheViewsInTurn) {
    RecordingUnit* attacker = addUnit(11, BaseUnit::kEnemyKind);
    RecordingUnit* target = addUnit(kTarget, BaseUnit::kPlayerKind);
    play(attackOf({strike(11, 300, 2, 1.0f, 90, 910)}));
    // The attack first takes the combo display down, and with it every
    // view's target lock.
    EXPECT_EQ(attacker->getCalls(),
              (std::vector<std::string>{"stopLockTarget", "jump", "showAttack 300", "attack 3", "hideFire",
                                        "hideAttackRatio", "bodyScaleNormal"}));
    EXPECT_EQ(target->getCalls(), (std::vector<std::string>{"stopLockTarget", "demage 90", "setUnitBlood 910",
                                                            "showAttackLight", "hurt"}));
}

// A ratio applies to the unit's own attack, not to the number shown before it: 300 x 1.5 = 450,
// then 300 x 1.75 = 525, with the old and the new number in the same call. Both attackers grow
// through all three entries, so the second goes from 200 over 300 to 350.
TEST_F(BattleActionQueueTest, ACombinedAttackGrowsItsNumbersAndEndsWithItsCombo) {
    RecordingUnit* first = addUnit(11, BaseUnit::kPlayerKind);
    RecordingUnit* second = addUnit(12, BaseUnit::kPlayerKind);
    RecordingUnit* target = addUnit(kTarget, BaseUnit::kEnemyKind);
    // The first attacker strikes twice in a row, then the second once.
    play(attackOf({strike(11, 300, 2, 1.0f, 90, 910), strike(11, 300, 6, 1.5f, 95, 815),
                   strike(12, 200, 4, 1.75f, 80, 735)}));
    // Two entries make the first attacker jump twice but attack once. Direction 2 of its first
    // entry gives "attack 3"; direction 6 of its second entry leaves no attack call.
    EXPECT_EQ(first->getCalls(),
              (std::vector<std::string>{"stopLockTarget", "showAttackRatio 300 300 1", "jump",
                                        "showAttackRatio 300 450 1.5", "jump", "showAttackRatio 450 525 1.75",
                                        "attack 3", "hideFire", "hideAttackRatio", "bodyScaleNormal",
                                        "hideFire", "hideAttackRatio"}))
        << "one rush per attacker, in the direction recorded first";
    // This attacker's entry is the last, so its jump follows the third ratio, and its direction 4
    // becomes "attack 5".
    EXPECT_EQ(second->getCalls(),
              (std::vector<std::string>{"stopLockTarget", "showAttackRatio 200 200 1",
                                        "showAttackRatio 200 300 1.5", "showAttackRatio 300 350 1.75", "jump",
                                        "attack 5", "hideFire", "hideAttackRatio", "bodyScaleNormal",
                                        "hideFire", "hideAttackRatio"}));
    // Three damage numbers are shown but the blood is set once, to the 735 left after the last
    // entry.
    EXPECT_EQ(target->getCalls(),
              (std::vector<std::string>{"stopLockTarget", "showRatio 1", "showRatio 1.5", "showRatio 1.75",
                                        "demage 90", "demage 95", "demage 80", "setUnitBlood 735",
                                        "showAttackLight", "hideRatio", "showMultipleCombo 4 3", "hurt"}));
    // The count is kept by the number of entries, 3, and not by m_combCount, which is 4 here.
    EXPECT_EQ(control()->getComboCount(3), 1) << "three entries on an enemy";
}

// The attack itself fits an unsigned 32-bit number, but 4,000,000,000 x 1.5 = 6,000,000,000 does
// not. The number shown has to stop at 4,294,967,295; wrapping round would give 1,705,032,704.
TEST_F(BattleActionQueueTest, AGrownAttackPastTheUnsignedRangeShowsItsBound) {
    RecordingUnit* first = addUnit(11, BaseUnit::kPlayerKind);
    addUnit(12, BaseUnit::kPlayerKind);
    addUnit(kTarget, BaseUnit::kEnemyKind);
    play(attackOf({strike(11, 4000000000u, 2, 1.0f, 90, 910), strike(12, 4000000000u, 4, 1.5f, 80, 830)}));
    std::vector<std::string> ratios;
    for (const std::string& call : first->getCalls()) {
        // rfind with a start of 0 can match at the first character alone, which makes this a
        // prefix test that drops the jumps and hides between the ratio calls.
        if (call.rfind("showAttackRatio", 0) == 0) {
            ratios.push_back(call);
        }
    }
    EXPECT_EQ(ratios, (std::vector<std::string>{"showAttackRatio 4000000000 4000000000 1",
                                                "showAttackRatio 4000000000 4294967295 1.5"}))
        << "4,000,000,000 x 1.5 is past 2^32";
}

// A component of 0 counts as 1; then x is multiplied by 160 and y by -160. So (0, 0) flies to 160
// -160, (-1, 2) to -160 -320 and (3, 0) to 480 -160.
TEST_F(BattleActionQueueTest, AKnockedFlyingTargetFliesAlongTheSummedDirection) {
    struct Case {
        int32_t x, y;
        const char* death;
    } cases[] = {{0, 0, "death 1 160 -160"}, {-1, 2, "death 1 -160 -320"}, {3, 0, "death 1 480 -160"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.death);
        RecordingUnit* target = addUnit(kTarget, BaseUnit::kEnemyKind);
        play(attackOf({strike(11, 300, 2, 1.0f, 90, 910), strike(12, 200, 4, 1.5f, 80, 0)}, true, c.x, c.y));
        EXPECT_EQ(target->getCalls().back(), c.death);
        // The next round shows a new view under the same id, so this one has to leave the scene
        // first.
        target->removeFromParent();
    }
}

TEST_F(BattleActionQueueTest, OnlyCombinedAttacksOnTheEnemiesSideAreCounted) {
    // A factory and not a shared attack, since a push takes ownership of what it is given.
    const auto threeStrikes = [] {
        return attackOf({strike(11, 300, 2, 1.0f, 1, 9), strike(12, 300, 4, 1.5f, 1, 8),
                         strike(13, 300, 6, 1.75f, 1, 7)});
    };
    EXPECT_EQ(control()->getComboCount(3), 0);
    ASSERT_TRUE(control()->pushActionCmd(threeStrikes()));
    EXPECT_EQ(control()->getComboCount(3), 0) << "no view of the target";
    RecordingUnit* hero = addUnit(kTarget, BaseUnit::kPlayerKind);
    ASSERT_TRUE(control()->pushActionCmd(threeStrikes()));
    EXPECT_EQ(control()->getComboCount(3), 0) << "a hero";
    // The boss below uses the same id, so the hero has to be gone for the target to be found as a
    // boss.
    hero->removeFromParent();
    addUnit(kTarget, BaseUnit::kBossKind);
    // Nothing is drained between these pushes and the check, so the count of 2 can't come from
    // steps that were played.
    ASSERT_TRUE(control()->pushActionCmd(threeStrikes()));
    ASSERT_TRUE(control()->pushActionCmd(threeStrikes()));
    ASSERT_TRUE(control()->pushActionCmd(attackOf({strike(11, 300, 2, 1.0f, 1, 9)})));
    EXPECT_EQ(control()->getComboCount(3), 2) << "a boss, counted at the push";
    EXPECT_EQ(control()->getComboCount(1), 0) << "a single strike is no combined attack";
    control()->gameStart();
    EXPECT_EQ(control()->getComboCount(3), 0) << "a new battle starts afresh";
}

// The controller's queue rules on a queue of the test's own, which keeps
// what it runs.
class CapturingQueue : public BattleActionQueue {
  public:
    CapturingQueue() : BattleActionQueue(*BattleControl::instance()) {}
    // Replaces the carrying out of a record: the handler notes the type and takes no lock, so no
    // record holds up the next. The type is checked before the cast, and the id is copied because
    // the pointer is not kept.
    void HandleActionQueue(BaseActionCmd* cmd) override {
        types.push_back(cmd->getType());
        if (cmd->getType() == ACTION_TYPE_DEAD_LUA_CALL) {
            baseIds.push_back(static_cast<const stDeadLuaCall*>(cmd)->baseUnitId);
        }
    }
    std::vector<uint32_t> types;
    std::vector<uint32_t> baseIds;
};

// Unit 31 has a view with base id 2002, unit 32 has none. The two deaths therefore come out as the
// scripts' call (1050) and the death (1003) for the first, and the death alone for the second.
TEST_F(BattleActionQueueTest, AShownDeathIsPrecededByTheScriptsCallWithItsBaseId) {
    RecordingUnit* shownUnit = BattleTest::makeUnit<RecordingUnit>(2002, 31, BaseUnit::kEnemyKind);
    control()->getBattleScene()->getOrderLayer(BattleScene::kUnitLayer)->addChild(shownUnit, 0, 31);
    CapturingQueue queue;
    auto shown = std::make_unique<stDeadData>();
    shown->unitId = 31;
    auto hidden = std::make_unique<stDeadData>();
    hidden->unitId = 32;
    ASSERT_TRUE(queue.pushActionCmd(std::move(shown)));
    ASSERT_TRUE(queue.pushActionCmd(std::move(hidden)));
    queue.update(0.0f);  // joins the queue
    queue.update(0.0f);
    EXPECT_EQ(queue.types, (std::vector<uint32_t>{1050, 1003, 1003}));
    // The call carries the base id 2002, not the unit id 31 from the death record.
    EXPECT_EQ(queue.baseIds, std::vector<uint32_t>{2002});
}

// The steps' pace: every lock is freed in the first frame after its time of
// queue time, which the battle's speed scales.
class BattleActionPaceTest : public BattleActionQueueTest {
  protected:
    // The queue-time lock each step takes, by record name (seconds as the
    // steps give them, in single precision).
    static double lockOf(const std::string& name) {
        // The float literals widen to double on return, so 0.3f becomes a value slightly above
        // 0.3. The comparisons in checkPace() need the lock as it is in single precision.
        if (name == "stBattleAttackPrepare") {
            return 0.45f;
        }
        if (name == "stRushUnit") {
            return 0.06f;
        }
        if (name == "stHitUnit") {
            return 0.3f;
        }
        return 0.0;  // the finishing pause's comes from its record
    }
    // Checks each gap against its lock; answers the sum of the locks. A
    // combined attack's end holds only for a flight.
    double checkPace(const std::vector<Run>& played, double finish, double frame, double flight = 0.0) {
        double sum = 0;
        // Written as i + 1 < size() so that an empty list gives no round, where size() - 1 would
        // wrap. The last run has no successor and is not checked; after play() that is the marker.
        for (size_t i = 0; i + 1 < played.size(); ++i) {
            const std::string& name = played[i].name;
            // Two locks depend on the attack and not just on the step, so the caller passes them:
            // the finishing pause is 0.3 s for one entry and 0.7 s for two, and a flight holds 0.5
            // s.
            const double lock = name == "stUnitAttackFinish"       ? finish
                                : name == "stBattleMultipleAttack" ? flight
                                                                   : lockOf(name);
            const double gap = played[i + 1].clock - played[i].clock;
            SCOPED_TRACE(played[i].name);
            if (lock == 0) {
                EXPECT_EQ(gap, 0.0) << "no lock: the next step runs in the same frame";
            } else {
                // A lock can end only on a frame. At 30 frames a second 0.45 s is 13.5 frames, so
                // the next step runs on the 14th, about 0.467 s later: more than the lock, but
                // less than the lock plus one frame.
                EXPECT_GT(gap, lock) << "freed only after its time";
                EXPECT_LE(gap, lock + frame + 1e-6) << "in the first frame after it";
            }
            // Adds the nominal lock and not the measured gap, so the sum does not vary with the
            // frame length.
            sum += lock;
        }
        return sum;
    }
    // Keeps the whole runs with their clocks, where ran() keeps the names alone.
    std::vector<Run> playedRuns(std::unique_ptr<stAttackData> attack) {
        play(std::move(attack));
        std::vector<Run> played = runs;
        runs.clear();
        return played;
    }
};

// Prepare 0.45, rush 0.06, hit 0.3 and the finishing pause 0.3 make 1.11. The eight runs are seven
// steps and the marker.
TEST_F(BattleActionPaceTest, OneAttackersStepsTake111SecondsOfQueueTime) {
    addUnit(11, BaseUnit::kEnemyKind);
    addUnit(kTarget, BaseUnit::kPlayerKind);
    const std::vector<Run> played = playedRuns(attackOf({strike(11, 300, 2, 1.0f, 90, 910)}));
    ASSERT_EQ(played.size(), 8u);
    EXPECT_NEAR(checkPace(played, 0.3f, 1.0f / 30.0f), 1.11, 1e-6);
}

// The prepare lock is taken per entry but the rush lock once: 2 x 0.45 + 0.06 + 0.3 + 0.7 = 1.96.
TEST_F(BattleActionPaceTest, TwoAttackersStepsTake196SecondsOfQueueTime) {
    addUnit(11, BaseUnit::kEnemyKind);
    addUnit(12, BaseUnit::kEnemyKind);
    addUnit(kTarget, BaseUnit::kPlayerKind);
    const std::vector<Run> played =
        playedRuns(attackOf({strike(11, 300, 2, 1.0f, 90, 910), strike(12, 200, 4, 1.5f, 80, 830)}));
    ASSERT_EQ(played.size(), 12u);
    EXPECT_NEAR(checkPace(played, 0.7f, 1.0f / 30.0f), 1.96, 1e-6);
}

TEST_F(BattleActionPaceTest, AFlightHoldsTheCombinedAttacksEndInsteadOfTheHurt) {
    addUnit(kTarget, BaseUnit::kEnemyKind);
    const std::vector<Run> played =
        playedRuns(attackOf({strike(11, 300, 2, 1.0f, 90, 910), strike(12, 200, 4, 1.5f, 80, 0)}, true));
    ASSERT_EQ(played.size(), 11u);
    EXPECT_NEAR(checkPace(played, 0.7f, 1.0f / 30.0f, 0.5f), 2.16, 1e-6);
}

// No unit is added here, so the same eight runs and 1.11 s show that the locks don't depend on a
// view being there.
TEST_F(BattleActionPaceTest, WithoutViewsTheStepsKeepTheirLocks) {
    const std::vector<Run> played = playedRuns(attackOf({strike(11, 300, 2, 1.0f, 90, 910)}));
    ASSERT_EQ(played.size(), 8u);
    EXPECT_NEAR(checkPace(played, 0.3f, 1.0f / 30.0f), 1.11, 1e-6);
}

TEST_F(BattleActionPaceTest, TheFightSpeedAndBulletTimeScaleTheRealTime) {
    struct Case {
        const char* name;
        float scale;
    } cases[] = {{"double speed", 2.0f}, {"bullet time", BattleControl::kBulletTimeScale}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scale changes how much queue time a frame brings. The locks are fixed in queue time,
        // so their sum stays 1.11 at either speed.
        m_director->getScheduler()->setTimeScale(c.scale);
        const std::vector<Run> played = playedRuns(attackOf({strike(11, 300, 2, 1.0f, 90, 910)}));
        ASSERT_EQ(played.size(), 8u);
        // The frame allowance has to grow with the scale: at double speed a frame of 1/30 s brings
        // 1/15 s of queue time, and a lock may be overrun by that much.
        const double frame = static_cast<float>(1.0 / 30.0) * c.scale;
        EXPECT_NEAR(checkPace(played, 0.3f, frame), 1.11, 1e-6);
        const double queueTime = played.back().clock - played.front().clock;
        const double realTime = played.back().realTime - played.front().realTime;
        // At double speed 1.2 s of queue time takes 0.6 s of real time. The tolerance is relative,
        // a thousandth of the queue time.
        EXPECT_NEAR(realTime * c.scale, queueTime, 1e-3 * queueTime);
    }
}

}  // namespace
