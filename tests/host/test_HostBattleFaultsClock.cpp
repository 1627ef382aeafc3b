// A reward cut short over 127.0.0.1, on a battle clock the test moves: the
// gateway's battle mode with short_reward answers the first verified win with
// a 2042 one byte short of its fixed part; the client refuses it before any
// handler reads it, so the battle stays unanswered and sends the same result
// again at 5 s of battle clock, not before, and the whole reward that answers
// it ends the resends.
#include <algorithm>

#include "FeatureCmds.h"
#include "HostBattleFixture.h"
#include "HostBattleNotes.h"

namespace {

using hostbattle::noted;

using Phase = host::HostBattle::Phase;

TEST_F(HostBattleTest, ARewardCutShortIsRefusedAndTheResultComesAgainAtFiveSeconds) {
    loopservers::BattleSettings settings;
    settings.shortReward = true;
    useBattle(settings, stage("stage101.txt"));
    logInRunning();
    ASSERT_TRUE(play(101, Phase::Finished));
    ASSERT_TRUE(_gateway->waitForProto("battle.ReqLeaveMap", 3000, 1));
    ASSERT_TRUE(pumpBattle([this] { return noted(*_mode, "answer: 2042 cut to 101 bytes"); }, 3000));
    // The cut reward reaches the client and is dropped: no reward, still sent.
    pumpBattleFor(300);
    EXPECT_EQ(_battle->reward(), nullptr);
    EXPECT_EQ(_battle->scene()->getCleanState(), GameScene::CleanSent);

    advanceClock(49, std::chrono::milliseconds(100));  // 4.9 s
    pumpBattleFor(100);
    EXPECT_EQ(received("battle.ReqLeaveMap"), 1u) << "not before 5 s";
    advanceClock(1, std::chrono::milliseconds(100));  // 5.0 s
    ASSERT_TRUE(_gateway->waitForProto("battle.ReqLeaveMap", 3000, 2)) << "again at 5 s";
    const std::vector<loopservers::Bytes> sent = _gateway->protoMessages("battle.ReqLeaveMap");
    EXPECT_EQ(sent[0], sent[1]) << "the stored result, unchanged";

    // The whole reward answers it: the result is taken and the resends end.
    ASSERT_TRUE(pumpBattle([this] { return _battle->phase() == Phase::Answered; }));
    ASSERT_NE(_battle->reward(), nullptr);
    EXPECT_EQ(_battle->reward()->passId, 101u);
    EXPECT_EQ(_battle->reward()->stars, 3u);
    EXPECT_EQ(_battle->scene()->getCleanState(), GameScene::CleanAnswered);
    EXPECT_TRUE(noted(*_mode, "answer: 2042"));
    advanceClock(30, std::chrono::seconds(1));
    pumpBattleFor(100);
    EXPECT_EQ(received("battle.ReqLeaveMap"), 2u);
}

}  // namespace
