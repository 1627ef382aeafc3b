// Chapter 101's auto fight and a lost stage through the running program: the
// host binary on a copy of the sample set drives a command script against the
// loopback login server and gateway in this process (the sample world, and
// the battle mode on one stage with the run's own progress at log-in).
//
// Auto (host/campaign101auto.steps, 101 passed at log-in): each entry of 101
// is a tap on its building on the chapter map. The first starts in manual
// fight; the HUD's auto button, allowed on a passed stage below the VIP level
// of auto fight, plays the battle to its result with no touch on the field,
// the gateway verifies it and answers 2042 and 2040, and the result screen
// confirms back; the choice is stored under the player's "Fuben_" key, so the
// next entry of 101 starts in auto fight and plays to its result again.
//
// Loss (host/campaign103lose.steps, 101 and 102 cleared at log-in): stage 103,
// entered by a tap on its node, whose heroes fall; the stage may be continued,
// so the battle offers a revive with the stage's one drop, which is given
// up: no revive request, and
// the battle plays "lose" and then the defeat advice "LoseGuide", whose tag 1
// returns to the main screen; the
// gateway sends neither reward nor progress, and the chapter map shows the
// same stages before and after.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BattleMode.h"
#include "FeatureCmds.h"
#include "HostCampaignServers.h"
#include "LoopServers.h"
#include "battle.pb.h"
#include "message.pb.h"

namespace fs = std::filesystem;

namespace {

using loopservers::Bytes;

// The node tree "show NAME" printed (the n-th, from 0): its lines, each
// indented, after the step's own line; empty when there is none.
std::string section(const std::string& out, const std::string& name, int nth = 0) {
    size_t at = std::string::npos;
    for (int i = 0; i <= nth; ++i) {
        at = out.find("show " + name + "\n", at == std::string::npos ? 0 : at + 1);
        if (at == std::string::npos) {
            return std::string();
        }
    }
    size_t end = out.find('\n', at) + 1;
    while (end < out.size() && out.compare(end, 2, "  ") == 0) {
        end = out.find('\n', end);
        end = end == std::string::npos ? out.size() : end + 1;
    }
    return out.substr(at, end - at);
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

// Whether the tree shows a label with that text (a button's title).
bool showsButton(const std::string& tree, const std::string& title) {
    return tree.find("\"" + title + "\"") != std::string::npos;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

class HostCampaignRunTest : public ::testing::Test, protected HostCampaignServers {
  protected:
    // The servers for one run: the battle mode on the map with the run's own
    // progress at log-in.
    void startServers(const std::string& mapFile, const std::string& progressFile, uint32_t rewardStar = 3) {
        loopservers::BattleSettings settings;
        settings.mapFile = mapFile;
        settings.progressFile = progressFile;
        settings.rewardStar = rewardStar;
        HostCampaignServers::startServers(settings, true);
    }
    void TearDown() override { stopServers(); }

    // The host binary on the script, with the client's log (not quiet): the
    // test reads the game's own log lines too.
    std::string runHost(const std::string& steps, int* status) {
        const std::string command = std::string(ZOV_HOST_BINARY) + " --resources=" + installed.string() +
                                    " --private=" + privateDir().string() +
                                    " --update=http://127.0.0.1:" + std::to_string(update.port()) +
                                    " --script " + ZOV_SOURCE_DIR + "/host/" + steps +
                                    " --seconds 180 --wait-timeout 40 2>&1";
        return runCommand(command, status);
    }

    fs::path privateDir() const { return fs::path(dir.path()) / "private"; }

    // The requests of that command id or protobuf type, in arrival order.
    std::vector<loopservers::Exchange> exchangesOf(uint16_t id,
                                                   const std::string& type = std::string()) const {
        return HostCampaignServers::exchangesOf([&](const Bytes& request) {
            return type.empty() ? loopservers::commandId(request) == id
                                : loopservers::protoTypeOf(request) == type;
        });
    }

    // The game's log lines that tell of a fault the road must not show.
    static void expectNoFaultLines(const std::string& out) {
        EXPECT_EQ(std::string::npos, out.find("panel log: ")) << out;
        EXPECT_EQ(std::string::npos, out.find("unlock error")) << out;
        EXPECT_EQ(std::string::npos, out.find("can't find action cmd type")) << out;
    }
};

TEST_F(HostCampaignRunTest, AutoFightOnAPassedStageIsStoredAndTheNextEntryStartsInIt) {
    // Two stars a win, as at log-in: a stage at three stars offers only the sweep.
    startServers(std::string(ZOV_BATTLE_DATA) + "/stage101.txt",
                 std::string(ZOV_SOURCE_DIR) + "/host/campaign101auto.progress", 2);
    int status = -1;
    const std::string out = runHost("campaign101auto.steps", &status);
    ASSERT_EQ(0, status) << out;
    expectNoFaultLines(out);

    // Two entries of 101, each verified and answered with the reward and the progress.
    EXPECT_EQ(2u, exchangesOf(2036).size()) << out;
    const auto results = exchangesOf(0, battle::ReqLeaveMap().GetTypeName());
    ASSERT_EQ(2u, results.size()) << out;
    for (const loopservers::Exchange& result : results) {
        ASSERT_EQ(2u, result.replies.size());
        EXPECT_EQ(2042u, loopservers::commandId(result.replies[0]));
        EXPECT_EQ(2040u, loopservers::commandId(result.replies[1]));
    }
    const std::vector<std::string> notes = mode->notes();
    EXPECT_EQ(2, std::count(notes.begin(), notes.end(), "result: pass")) << out;
    EXPECT_EQ(2, std::count(notes.begin(), notes.end(), "stage 101 entered"));
    // Every result was a win the client sent once (no resend: each was answered in time).
    for (const Bytes& sent : gateway->protoMessages(battle::ReqLeaveMap().GetTypeName())) {
        battle::ReqLeaveMap result;
        ASSERT_TRUE(result.ParseFromArray(sent.data(), static_cast<int>(sent.size())));
        EXPECT_TRUE(result.win());
    }

    // The first entry's HUD: manual fight (the auto button shown); after the
    // press the manual button is shown instead.
    const std::string manual = section(out, "BattleSceneLayer", 0);
    const std::string pressed = section(out, "BattleSceneLayer", 1);
    const std::string next = section(out, "BattleSceneLayer", 2);
    ASSERT_FALSE(next.empty()) << out;
    EXPECT_TRUE(showsButton(manual, "自动")) << manual;
    EXPECT_FALSE(showsButton(manual, "手动")) << manual;
    EXPECT_TRUE(showsButton(pressed, "手动")) << pressed;
    EXPECT_FALSE(showsButton(pressed, "自动")) << pressed;
    // The next entry starts in auto fight, before any touch.
    EXPECT_TRUE(showsButton(next, "手动")) << next;
    EXPECT_FALSE(showsButton(next, "自动")) << next;
    // Both battles reached their result screen, and each confirm returned to the main screen.
    EXPECT_NE(std::string::npos, section(out, "BattleEndLayer", 0).find("\"战斗胜利\"")) << out;
    EXPECT_NE(std::string::npos, section(out, "BattleEndLayer", 1).find("\"战斗胜利\"")) << out;
    EXPECT_EQ(3u, count(out, "\nscene GameMainUi\n")) << out;

    // The choice, where the game keeps it: the stored settings of the
    // private folder, under the sample player's id (4242).
    const std::string settings = readFile(privateDir() / "files" / "UserDefault.xml");
    EXPECT_NE(std::string::npos, settings.find("key=\"Fuben_4242\">1<")) << settings;
}

TEST_F(HostCampaignRunTest,
       AStageWhoseHeroesFallOffersAReviveThenShowsTheDefeatAdviceAndLeavesTheChapterAsItWas) {
    startServers(std::string(ZOV_SOURCE_DIR) + "/assets/sample/battle/stage103.txt",
                 std::string(ZOV_SOURCE_DIR) + "/host/campaign103lose.progress");
    int status = -1;
    const std::string out = runHost("campaign103lose.steps", &status);
    ASSERT_EQ(0, status) << out;
    expectNoFaultLines(out);

    // The log-in's 2039: 101 and 102 cleared, so 103 is open.
    EXPECT_NE(std::string::npos, out.find("101: 3 star(s), 102: 3 star(s), 103: open")) << out;
    // One entry of 103, one lost result (the side wiped out), and no progress for it.
    EXPECT_EQ(1u, exchangesOf(2036).size()) << out;
    const std::vector<Bytes> sent = gateway->protoMessages(battle::ReqLeaveMap().GetTypeName());
    ASSERT_EQ(1u, sent.size()) << out;
    battle::ReqLeaveMap result;
    ASSERT_TRUE(result.ParseFromArray(sent[0].data(), static_cast<int>(sent[0].size())));
    EXPECT_FALSE(result.win());
    EXPECT_EQ(2u, result.result()) << "the player's side was wiped out";
    for (const loopservers::Exchange& e : gateway->exchanges()) {
        for (const Bytes& reply : e.replies) {
            EXPECT_NE(2042u, loopservers::commandId(reply)) << "no reward for a lost stage";
            EXPECT_NE(2040u, loopservers::commandId(reply)) << "no progress for a lost stage";
        }
    }
    const std::vector<std::string> notes = mode->notes();
    EXPECT_EQ(1, std::count(notes.begin(), notes.end(), "result: pass")) << "verified all the same";
    EXPECT_EQ(1, std::count(notes.begin(), notes.end(), "stage 103 entered"));

    // The tap on 103's node opened 103's stage entry.
    EXPECT_NE(std::string::npos, section(out, "EnterBattleTips").find("\"断桥夜战\"")) << out;

    // The revive offer: its price and the diamonds owned, given up with no
    // revive request. It shows the stage's drops as its entry does: 103's
    // rewardInfo is [5101] alone, one icon in the first slot, the picture
    // item_5101.png (cell 10 of the sample's 64-pixel table_items sheet).
    const std::string offer = section(out, "SoloReliveLayer");
    ASSERT_FALSE(offer.empty()) << out;
    EXPECT_NE(std::string::npos, offer.find("\"是否复活\"")) << offer;
    EXPECT_EQ(1u, count(offer, "EnterBattleTipsHero")) << offer;
    EXPECT_NE(std::string::npos, offer.find("tag 1 at (70, 420) size 0x0\n        EnterBattleTipsHero tag 1"))
        << offer;
    EXPECT_NE(std::string::npos, offer.find("size 64x64 frame at (640, 0)\n")) << offer;
    EXPECT_TRUE(gateway->protoMessages(battle::CardRelive().GetTypeName()).empty());
    EXPECT_TRUE(mode->revives().empty());

    // "lose", then the defeat advice with its buttons; its tag 1 leaves.
    const std::string advice = section(out, "LoseBattleTip");
    ASSERT_FALSE(advice.empty()) << out;
    EXPECT_NE(std::string::npos, advice.find("\"战斗失败\"")) << advice;
    EXPECT_NE(std::string::npos, advice.find("\"离开\"")) << advice;
    EXPECT_EQ(std::string::npos, out.find("show BattleEndLayer")) << "no result screen for a loss";
    const size_t lost = out.find("show LoseBattleTip\n");
    EXPECT_LT(out.find("scene gameMapScene"), out.find("show SoloReliveLayer\n"));
    EXPECT_LT(out.find("show SoloReliveLayer\n"), lost);
    EXPECT_LT(lost, out.rfind("scene GameMainUi"));

    // The chapter map before the battle and after it: the same tree.
    const std::string before = section(out, "CopyMainFun", 0);
    const std::string after = section(out, "CopyMainFun", 1);
    ASSERT_FALSE(before.empty()) << out;
    ASSERT_FALSE(after.empty()) << out;
    EXPECT_EQ(before.substr(before.find('\n')), after.substr(after.find('\n')));
    EXPECT_EQ(count(before, "Sprite"), count(after, "Sprite"));
}
