// Chapter 101's touch battle when the gateway's answer goes wrong, through the
// running program: the host binary on a copy of the sample set drives a
// host/campaign101fault*.steps script against the loopback login server and
// gateway in this process (the sample world, and the battle mode on stage 101
// with host/campaign101.progress: nothing cleared). A refused result uploads
// one round log a round and shows the error dialog, whose button returns to
// the main screen; a reward cut short is refused and the result sent again,
// whose whole answer opens the result screen; an unanswered result is sent
// again at 5 s of the run's clock, not before; the map before its map screen
// still starts the battle once the scene has loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BattleMode.h"
#include "FeatureCmds.h"
#include "HostBattleNotes.h"
#include "HostCampaignServers.h"
#include "LoopServers.h"
#include "battle.pb.h"

namespace fs = std::filesystem;

namespace {

using hostbattle::noted;

using loopservers::Bytes;

// The part of the output from "show NAME" to the next "show".
std::string section(const std::string& out, const std::string& name) {
    const size_t at = out.find("show " + name + "\n");
    if (at == std::string::npos) {
        return std::string();
    }
    return out.substr(at, out.find("\nshow ", at + 1) - at);
}

}  // namespace

class HostBattleFaultsTest : public ::testing::Test, protected HostCampaignServers {
  protected:
    // The servers around the run: the battle mode on stage 101, nothing
    // cleared, with these settings.
    void serve(loopservers::BattleSettings settings) {
        settings.mapFile = std::string(ZOV_BATTLE_DATA) + "/stage101.txt";
        settings.progressFile = std::string(ZOV_SOURCE_DIR) + "/host/campaign101.progress";
        startServers(settings, false);
    }
    void TearDown() override { stopServers(); }

    // Runs the host binary on the steps file (under host/), then the extra
    // steps; its output.
    std::string runHost(const std::string& steps, int* status, const std::vector<std::string>& then = {}) {
        std::string command =
            std::string(ZOV_HOST_BINARY) + " --resources=" + installed.string() + " --private=" + dir.path() +
            "private --update=http://127.0.0.1:" + std::to_string(update.port()) + " --script " +
            ZOV_SOURCE_DIR + "/host/" + steps + " --seconds 180 --wait-timeout 40 --quiet";
        for (const std::string& step : then) {
            command += " --do '" + step + "'";
        }
        command += " 2>&1";
        return runCommand(command, status);
    }

    std::vector<loopservers::Exchange> results() const {
        return exchangesOf(
            [](const Bytes& r) { return loopservers::protoTypeOf(r) == "battle.ReqLeaveMap"; });
    }
    // The results the gateway received, parsed.
    std::vector<battle::ReqLeaveMap> resultMessages() const {
        std::vector<battle::ReqLeaveMap> out;
        for (const Bytes& bytes : gateway->protoMessages("battle.ReqLeaveMap")) {
            battle::ReqLeaveMap result;
            EXPECT_TRUE(result.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
            out.push_back(result);
        }
        return out;
    }
};

// battle_verdict=refuse: BattleVerifyFail; the client uploads one round log a
// round, in round order, shows the error dialog once the battle's animations
// have played, and its button returns to "GameMainUi".
TEST_F(HostBattleFaultsTest, ARefusedResultShowsTheErrorDialogWhoseButtonReturnsToTheMainScreen) {
    loopservers::BattleSettings settings;
    settings.verdict = loopservers::BattleVerdict::Refuse;
    serve(settings);
    int status = -1;
    const std::string out = runHost("campaign101faultrefuse.steps", &status);
    ASSERT_EQ(0, status) << out;
    EXPECT_EQ(std::string::npos, out.find("panel log: ")) << out;

    const std::vector<loopservers::Exchange> sent = results();
    ASSERT_EQ(1u, sent.size()) << "a refusal ends the resends\n" << out;
    ASSERT_EQ(1u, sent[0].replies.size());
    EXPECT_EQ("battle.BattleVerifyFail", loopservers::protoTypeOf(sent[0].replies[0]));
    EXPECT_TRUE(noted(*mode, "result: round 0: refused"));
    const std::vector<battle::ReqLeaveMap> result = resultMessages();
    ASSERT_EQ(1u, result.size());
    EXPECT_TRUE(result[0].win()) << "the battle was won; the server refused it";

    // One log a round, the rounds in order, each with the lines the battle wrote.
    ASSERT_TRUE(gateway->waitForProto("battle.BattleRoundLog", 5000, result[0].round()));
    const std::vector<battle::BattleRoundLog> logs = mode->roundLogs();
    ASSERT_EQ(result[0].round(), logs.size()) << out;
    for (size_t i = 0; i < logs.size(); ++i) {
        EXPECT_EQ(i + 1, logs[i].round());
        EXPECT_GT(logs[i].infos_size(), 0) << i;
    }

    // The error dialog, its text and button, then the main screen; no result screen.
    const std::string dialog = section(out, "BattleErrorLayer");
    ASSERT_FALSE(dialog.empty()) << out;
    EXPECT_NE(std::string::npos, dialog.find("\"战斗数据异常，请重新挑战\"")) << dialog;
    EXPECT_NE(std::string::npos, dialog.find("\"确定\"")) << dialog;
    EXPECT_EQ(std::string::npos, out.find("show BattleEndLayer")) << out;
    const size_t shown = out.find("show BattleErrorLayer\n");
    EXPECT_NE(std::string::npos, out.find("scene GameMainUi", shown)) << out;
}

// short_reward=1: the first answer, a 2042 one byte short of its fixed part,
// is refused before any handler reads it, so the battle stays unanswered and
// sends its result again; the whole reward and the stage's progress answer
// that, and the result screen opens once.
TEST_F(HostBattleFaultsTest, ARewardCutShortIsRefusedAndTheResultIsSentAgain) {
    loopservers::BattleSettings settings;
    settings.shortReward = true;
    serve(settings);
    int status = -1;
    const std::string out = runHost("campaign101faultshort.steps", &status);
    ASSERT_EQ(0, status) << out;
    EXPECT_EQ(std::string::npos, out.find("panel log: ")) << out;

    const std::vector<loopservers::Exchange> sent = results();
    ASSERT_EQ(2u, sent.size()) << out;
    const std::vector<Bytes> messages = gateway->protoMessages("battle.ReqLeaveMap");
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ(messages[0], messages[1]) << "the same stored result, sent again";
    ASSERT_EQ(1u, sent[0].replies.size());
    const Bytes& cut = sent[0].replies[0];
    EXPECT_EQ(2042, loopservers::commandId(cut));
    EXPECT_EQ(loopservers::kPassMapRewardFixed - 1, cut.size());
    const std::vector<battle::ReqLeaveMap> result = resultMessages();
    ASSERT_EQ(2u, result.size());
    ASSERT_TRUE(result[0].win());
    ASSERT_EQ(2u, sent[1].replies.size());
    const Bytes& whole = sent[1].replies[0];
    ASSERT_GE(whole.size(), loopservers::kPassMapRewardFixed);
    EXPECT_EQ(cut, Bytes(whole.begin(), whole.begin() + static_cast<long>(cut.size())));
    EXPECT_EQ(loopservers::passMapOne({101, result[0].round(), 3}, 0, 0), sent[1].replies[1]);
    const std::vector<std::string> notes = mode->notes();
    const auto cutNote = std::find(notes.begin(), notes.end(), "answer: 2042 cut to 101 bytes");
    ASSERT_NE(notes.end(), cutNote);
    EXPECT_NE(notes.end(), std::find(cutNote, notes.end(), "answer: 2042"));

    // The result screen of the whole reward, with the level it carries.
    const std::string screen = section(out, "BattleEndLayer");
    ASSERT_FALSE(screen.empty()) << out;
    EXPECT_NE(std::string::npos, screen.find("\"战斗胜利\"")) << screen;
    EXPECT_NE(std::string::npos, screen.find("\"12\"")) << screen;
}

// battle_verdict=silent: the won result, sent as the last round's touch
// lifts, stays unanswered; the battle sends the same result again once 5 s of
// its clock have passed, not before. The run's waits count on the clock the
// battle reads, so a run that quits 4.8 s after the last touch has sent it
// once, and one that quits at 5.3 s twice. Each case is a run of its own on
// fresh servers.
struct SilentCase {
    const char* wait;
    size_t sent;
};

class HostBattleSilentTest : public HostBattleFaultsTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(HostBattleSilentTest, AnUnansweredResultIsSentAgainAtFiveSecondsNotBefore) {
    loopservers::BattleSettings settings;
    settings.verdict = loopservers::BattleVerdict::Silent;
    serve(settings);
    int status = -1;
    const std::string out = runHost("campaign101faultsilent.steps", &status, {GetParam().wait, "quit"});
    ASSERT_EQ(0, status) << out;
    EXPECT_EQ(std::string::npos, out.find("panel log: ")) << out;
    EXPECT_EQ(std::string::npos, out.find("show BattleEndLayer")) << out;

    const std::vector<loopservers::Exchange> sent = results();
    ASSERT_EQ(GetParam().sent, sent.size()) << out;
    const std::vector<Bytes> messages = gateway->protoMessages("battle.ReqLeaveMap");
    ASSERT_EQ(sent.size(), messages.size());
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_TRUE(sent[i].replies.empty()) << i;
        EXPECT_EQ(messages[0], messages[i]) << "the stored result, unchanged";
    }
    battle::ReqLeaveMap result;
    ASSERT_TRUE(result.ParseFromArray(messages[0].data(), static_cast<int>(messages[0].size())));
    EXPECT_TRUE(result.win());
    const std::vector<std::string> notes = mode->notes();
    EXPECT_EQ(static_cast<long>(sent.size()),
              std::count(notes.begin(), notes.end(), "result kept, no answer"));
}

INSTANTIATE_TEST_SUITE_P(Waits, HostBattleSilentTest,
                         ::testing::Values(SilentCase{"wait 4.8", 1}, SilentCase{"wait 5.3", 2}),
                         [](const ::testing::TestParamInfo<SilentCase>& info) {
                             return info.param.sent == 1 ? std::string("NotBefore") : std::string("AtFive");
                         });

// map_first=1: the map message before its map screen 2037, then the entry's
// connect result; the battle starts once its scene has loaded, the touches
// play its rounds and the verified win opens the result screen.
TEST_F(HostBattleFaultsTest, TheMapBeforeItsScreenStartsTheBattleOnceTheSceneHasLoaded) {
    loopservers::BattleSettings settings;
    settings.mapFirst = true;
    serve(settings);
    int status = -1;
    const std::string out = runHost("campaign101faultmapfirst.steps", &status);
    ASSERT_EQ(0, status) << out;
    EXPECT_EQ(std::string::npos, out.find("panel log: ")) << out;

    const auto entries = exchangesOf([](const Bytes& r) { return loopservers::commandId(r) == 2036; });
    ASSERT_EQ(1u, entries.size()) << out;
    ASSERT_EQ(3u, entries[0].replies.size());
    EXPECT_EQ("msg.RefreshMapData", loopservers::protoTypeOf(entries[0].replies[0]));
    EXPECT_EQ(loopservers::mapScreenCommand(101), entries[0].replies[1]);
    EXPECT_EQ(loopservers::mapEnteredCommand(), entries[0].replies[2]);

    const std::vector<battle::ReqLeaveMap> result = resultMessages();
    ASSERT_EQ(1u, result.size()) << out;
    EXPECT_TRUE(result[0].win());
    EXPECT_TRUE(noted(*mode, "result: pass"));
    EXPECT_NE(std::string::npos, out.find("scene gameMapScene")) << out;
    EXPECT_NE(std::string::npos, section(out, "BattleEndLayer").find("\"战斗胜利\"")) << out;
}
