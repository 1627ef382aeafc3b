// The campaign tab's mode list in a session against the loopback gateway,
// with its fixture layouts, on the director's virtual clock: the five entries
// with their banners, texts, locks (Dav Ozedi opens at level 30, above the
// player's 12), red points from the gateway's ResExpeditionPoint and new
// badges; the touches with their unlock and forbid checks and what each sends
// (the Dav Ozedi rank request 2034 byte for byte), the unlock effects and the
// new-state messages they send once, each checked at the gateway.
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "AnimateNode.h"
#include "CampaignScreenSupport.h"
#include "CharacterMainData.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/main/RecordingMainPanels.h"
#include "FeatureCmds.h"
#include "GamePassInfo.h"
#include "PVEList2.h"
#include "PveListCell.h"
#include "SceneMainCharacter.h"
#include "ShellUiServices.h"
#include "TableCatalogue.h"
#include "TopUILayer.h"
#include "ZovGuiManager.h"
#include "characterdata.pb.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Scene.h"
#include "gamedata.h"
#include "mapdata.pb.h"
#include "newmassive.pb.h"
#include "notifymanager.h"
#include "pk_All_Servers_settings.pb.h"
#include "support/TableLoad.h"
#include "taskControlManager.h"

namespace {

using campaignscreen::le32;
using campaignscreen::payloadOf;
using campaignscreen::pressOn;
using campaignscreen::shown;
using campaignscreen::textOf;

using loopservers::Bytes;

// Each test logs in anew and gets a recording main frame. Two kinds of waiting matter: advance()
// runs director frames for timers and effects, while settle() and the pump calls let the traffic
// with the gateway through. A check that something was not sent has to follow a settle(), or it
// would pass before the message could arrive.
class ModeListRoad : public PropertyRoadTest {
  protected:
    static void SetUpTestSuite() { setUpSuite(&MainTest::addMainRecordings); }

    void SetUp() override {
        // Function 22 opens at level 30, and row 19 holds the hint the season's entry shows. Both
        // tables go in before the login, so the session runs with them from its start.
        ZovTest::loadTable(tbx::characterdata(), R"(datas { tbxid: 30 level: 30 open_new: "22" })");
        ZovTest::loadTable(tbx::pk_All_Servers_settings(),
                           R"(datas { tbxid: 19 id: 19 words: "每周六开启" })");
        // The stage progress sits behind a static instance, so stars stored by a previous test
        // would still count. Dropping it makes this test begin with an empty store.
        GamePassInfo::destroy();
        PropertyRoadTest::SetUp();
        app::installAnimateNodes();
        configure(loopservers::Config());
        logInRunning();
        pumpFor(60);
        engine::Director::getInstance()->mainLoop(0.0f);
        top()->clearSceneReplace(false);
        top()->stopAllActions();
        SceneMainCharacter::instance()->setZeroInfo(0);
        // Every mode entered but the arena, whose unlock is still to be shown.
        for (int state = 1; state <= 6; ++state) {
            // Slots count from 1 here, yet getFunEffectState() is indexed from 0: slot 3, the
            // arena, is read back as [2] and slot 6, the season, as [5]. State 0 means the unlock
            // is still to be played, 1 that it was announced, 2 that the mode was entered.
            gamedata::instance()->updateFunEffectState(state, state == 3 ? 0 : 2);
        }
        // setUpSuite() registered the recording panels, which is why the cast can succeed. Were
        // another class created, _frame would be null and the fatal check would skip the test
        // body, while TearDown still runs.
        _frame = dynamic_cast<MainTest::RecordingGameMainUi*>(
            GuiManager::instance()->createPanel(GameMainUi::msClassTypeName, false));
        ASSERT_NE(nullptr, _frame);
        _frame->refreshView();
        // Drops the messages queued during login and setup, so that waiting() later holds toasts
        // the test itself caused.
        notifymanager::instance()->clear();
    }
    void TearDown() override {
        // Off the scene first: a list left there would go on following the stores.
        if (Panel* list = GuiManager::instance()->getPanel("PVEList2")) {
            list->removeFromParent();
        }
        static const char* const kPanels[] = {"PVEList2", "GameMainUi", "PvpMain", "LockedTips"};
        removePanels(kPanels);
        // The forbid lists live in a shared manager, and a test stopped by a fatal check can leave
        // them filled. Resetting them here keeps them out of the next test's touches.
        taskControlManager::instance()->setForbidAllInfo(newmassive::FuncAllForbidInfo());
        taskControlManager::instance()->setForbidSigleInfo(newmassive::FuncForbidInfo());
        PropertyRoadTest::TearDown();
        GamePassInfo::destroy();
        ZovTest::loadTable(tbx::characterdata(), "");
        ZovTest::loadTable(tbx::pk_All_Servers_settings(), "");
    }

    static TopUILayer* top() { return dynamic_cast<TopUILayer*>(GuiManager::instance()->getTopUILayer()); }
    static engine::Node* scene() { return engine::Director::getInstance()->getRunningScene(); }
    static void advance(float seconds) {
        // Rounds up to whole frames: 0.6 s is 38.4 frames, so 39 run and 0.609 s pass. The 0.001
        // taken off keeps a float product just above a whole number from adding a frame, so 0.5 s
        // stays at 32.
        for (int frames = static_cast<int>(std::ceil(seconds * 64.0f - 0.001f)); frames > 0; --frames) {
            engine::Director::getInstance()->mainLoop(1.0f / 64.0f);
        }
    }
    // Uses EXPECT because gtest's fatal checks need a void function; callers therefore check the
    // pointer themselves. The panel joins the scene when it has no parent yet, as a node can hang
    // under one parent at a time.
    PVEList2* openList() {
        auto* list = dynamic_cast<PVEList2*>(GuiManager::instance()->createPanel("PVEList2", false));
        EXPECT_NE(nullptr, list);
        if (list != nullptr && list->getParent() == nullptr) {
            scene()->addChild(list);
        }
        return list;
    }
    // Builds a cell of its own beside the list, drawn from the stores as they are at this moment.
    // It shows what an entry should look like now, but says nothing about whether an open list has
    // redrawn.
    static PveListCell* entry(int type) {
        auto* cell = ZovGuiManager::createPanelOnly<PveListCell>();
        EXPECT_NE(nullptr, cell);
        if (cell != nullptr) {
            scene()->addChild(cell);
            cell->updateLayer(type);
        }
        return cell;
    }
    bool redPoints(const std::string& text) {
        // Fields left out of the text stay unset in the message, so "token: 0" also carries no
        // count for the other modes. A text that does not parse fails the test, but what was read
        // is still delivered.
        newmassive::ResExpeditionPoint points;
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &points));
        return deliver(
            loopservers::protoMessage("newmassive.ResExpeditionPoint", points.SerializeAsString()));
    }
    bool atLevel(uint32_t level) {
        // Starts from a copy of the client's current record and changes the level alone; a record
        // built from zeros would also wipe stamina, gold and the rest. The struct is copied in
        // whole at its data offset.
        Cmd::CharacterMainData data = *getMainData();
        data.level = level;
        Bytes body = loopservers::commandBody(2142, Cmd::stDataCharacterMain::kSize);
        std::memcpy(body.data() + Cmd::stDataCharacterMain::kDataOffset, &data, sizeof data);
        return deliver(body);
    }
    std::vector<Bytes> sentProto(const std::string& type) const {
        // Scans everything the gateway holds, in order of arrival, and copies the matches. Counts
        // are therefore totals for the session and not what came since the last call.
        std::vector<Bytes> out;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::protoTypeName(r.body) == type) {
                out.push_back(r.body);
            }
        }
        return out;
    }
    std::vector<Bytes> sent(uint16_t id) const {
        std::vector<Bytes> out;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::commandId(r.body) == id) {
                out.push_back(r.body);
            }
        }
        return out;
    }
    // Waits a little for what the client may still send.
    void settle() { pumpFor(150); }

    MainTest::RecordingGameMainUi* _frame = nullptr;
};

TEST_F(ModeListRoad, FiveEntriesShowTheirBannersTextsLocksRedPointsAndBadges) {
    // The counts expected below come from here: token 3 on entry 1, the castle siege's flag as "1"
    // on entry 3, battler_server 2 on entry 4. red_cliff 5 must stay hidden, because entry 2 is
    // locked.
    ASSERT_TRUE(redPoints("token: 3 red_cliff: 5 is_attack_castle: true battler_server: 2"));
    PVEList2* list = openList();
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(5u, list->numberOfCellsInTableView(list->getTable()));
    EXPECT_EQ(engine::Size(600, 200), list->cellSizeForTable(list->getTable()));

    const struct {
        int type;
        const char* reward;
        const char* hint;
        bool locked;
        const char* count;  // null: no red point
        bool badge;
    } cases[] = {
        {0, "白银奖章", "可获得：", false, nullptr, true},  // the arena: state 0, never a red point
        {1, "高级宝物碎片", "可获得：", false, "3", false},
        {2, "炙炎奖章", "可获得：", true, nullptr, false},  // locked: nothing but the lock
        {3, "", "每天20时开启", false, "1", false},         // never the badge
        {4, "", "每周六开启", false, "2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        PveListCell* cell = entry(c.type);
        ASSERT_NE(nullptr, cell);
        EXPECT_EQ(c.reward, textOf(cell->getMember("awardDscp")));
        EXPECT_EQ(c.hint, textOf(cell->getMember("tipLabel")));
        EXPECT_EQ(c.locked, shown(cell->getMember("lockSprite")));
        EXPECT_EQ(c.count != nullptr, shown(cell->getMember("redPoint")));
        EXPECT_EQ(c.count != nullptr, shown(cell->getMember("nums")));
        // The guard is needed: comparing a null char pointer with a std::string is undefined.
        if (c.count != nullptr) {
            EXPECT_EQ(c.count, textOf(cell->getMember("nums")));
        }
        EXPECT_EQ(c.badge, shown(cell->getMember("newSprite")));
    }
    // The banners are not in this set: each toasts its name.
    std::vector<std::string> banners;
    for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
        if (info.type == notifymanager::Notify4) {
            banners.push_back(info.text);
        }
    }
    EXPECT_NE(banners.end(), std::find(banners.begin(), banners.end(), "fuben_ZhuLu.png"));

    // Red points replaced by the server redraw the open list; none at 0.
    ASSERT_TRUE(redPoints("token: 0"));
    PveListCell* rob = entry(1);
    EXPECT_FALSE(shown(rob->getMember("redPoint")));
    EXPECT_FALSE(shown(rob->getMember("nums")));
    // The cell is fetched after the delivery, from the table itself. The fresh cell above would
    // show no red point even if the open list had missed the update.
    engine::TableViewCell* first = list->getTable()->cellAtIndex(1);
    ASSERT_NE(nullptr, first);
    auto* listed = dynamic_cast<PveListCell*>(first->getChildByTag(PVEList2::kCellTag));
    ASSERT_NE(nullptr, listed);
    EXPECT_FALSE(shown(listed->getMember("redPoint"))) << "the open list redrew";
}

// Dav Ozedi's entry also waits for stage 1003's stars here, so that its lock
// can be lifted in the store alone, without a main record.
class ModeListRoadPassLock : public ModeListRoad {
  protected:
    void SetUp() override {
        // Both tables name function 22, which gives the entry two conditions: level 30 from the
        // base fixture and the stars of stage 1003 from this row. It is loaded first because the
        // base SetUp already logs in.
        ZovTest::loadTable(tbx::mapdata(), R"(datas { tbxid: 1003 id: 1003 mapUnlockfunc: "22" })");
        ModeListRoad::SetUp();
    }
    void TearDown() override {
        ModeListRoad::TearDown();
        ZovTest::loadTable(tbx::mapdata(), "");
    }

    bool davOzediLocked(PVEList2* list) const {
        // Reads the lock as it was last drawn in the open list, which is what makes a missing
        // redraw visible. A missing cell records a failure and returns false, so a caller
        // expecting "unlocked" does not pass unnoticed.
        engine::TableViewCell* cell = list->getTable()->cellAtIndex(2);
        auto* listed =
            cell != nullptr ? dynamic_cast<PveListCell*>(cell->getChildByTag(PVEList2::kCellTag)) : nullptr;
        EXPECT_NE(nullptr, listed);
        return listed != nullptr && shown(listed->getMember("lockSprite"));
    }
    // The stage's stars, stored as the progress store keeps them: nothing redraws.
    static void starsOnTheStage() { GamePassInfo::instance()->addToUnlocData(1003, 3, false); }
};

// A main record that reaches level 30 redraws the open list: Dav Ozedi's
// entry drops its lock.
TEST_F(ModeListRoadPassLock, TheMainRecordRedrawsTheOpenList) {
    PVEList2* list = openList();
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(davOzediLocked(list));
    // With the stars stored, the level is the one condition left. The record that follows brings
    // both that level and the redraw.
    starsOnTheStage();
    ASSERT_TRUE(davOzediLocked(list)) << "not redrawn yet";
    ASSERT_TRUE(atLevel(30));
    EXPECT_FALSE(davOzediLocked(list)) << "the main record redrew the list";
}

// A stage battle's reward (2042) redraws the open list on its own: the lock
// lifted in the store before it shows once the reward arrives.
TEST_F(ModeListRoadPassLock, AStageBattlesRewardRedrawsTheOpenList) {
    PVEList2* list = openList();
    ASSERT_NE(nullptr, list);
    // This record redraws the list with the level already met, so the lock still shown is due to
    // the stars alone. Once they are stored, the drawn lock is out of date until something else
    // redraws.
    ASSERT_TRUE(atLevel(30));
    ASSERT_TRUE(davOzediLocked(list)) << "the stage's stars are still missing";
    starsOnTheStage();
    ASSERT_TRUE(davOzediLocked(list)) << "not redrawn yet";
    loopservers::RewardFields reward;
    // Stage 1002, not 1003: the reward's own stars cannot satisfy the lock, so the lock can drop
    // only through the redraw.
    reward.passId = 1002;
    reward.stars = 3;
    ASSERT_TRUE(deliver(loopservers::passMapReward(reward, 0)));
    EXPECT_FALSE(davOzediLocked(list)) << "the reward redrew the list";
}

TEST_F(ModeListRoad, TheArenasUnlockPlaysOnceAtItsEntryAndTellsTheServerOnce) {
    PVEList2* list = openList();
    ASSERT_NE(nullptr, list);
    advance(0.6f);
    ASSERT_FALSE(list->getEntries().empty());
    engine::Node* arena = list->getEntries()[0];
    AnimateNode* effect = nullptr;
    for (engine::Node* child : arena->getChildren()) {
        effect = effect != nullptr ? effect : dynamic_cast<AnimateNode*>(child);
    }
    ASSERT_NE(nullptr, effect) << "UI_openlock on the arena's entry";
    // The effect is a child of the entry, yet its position includes the entry's own. The offset of
    // 300 is half the 600 cell width.
    EXPECT_EQ(arena->getPosition().x + 300.0f, effect->getPosition().x);
    EXPECT_EQ(arena->getPosition().y + 95.0f, effect->getPosition().y);
    EXPECT_EQ(PVEList2::kEffectZ, effect->getZOrder());
    EXPECT_EQ(1u, gamedata::instance()->getFunEffectState()[2]);
    // A second refresh gives the unlock another chance to play and send. State 1, set by the first
    // showing, is what must hold it back.
    list->refreshView();
    advance(0.6f);
    settle();
    const std::vector<Bytes> seen = sentProto("newmassive.CompetitionNew");
    ASSERT_EQ(1u, seen.size()) << "once: the state is 1 now";
    EXPECT_EQ(1u, payloadOf<newmassive::CompetitionNew>(seen[0]).competition());
    EXPECT_TRUE(sentProto("newmassive.UnderCoverNew").empty()) << "city robbing was entered";
    EXPECT_TRUE(shown(entry(0)->getMember("newSprite"))) << "the badge stays until the arena is entered";
    EXPECT_GE(_frame->newSpriteUpdates, 2);
}

TEST_F(ModeListRoad, ScrollingTheSeasonIntoViewPlaysItsUnlockWhileItsStateIsZero) {
    // Set before the list opens, since SetUp left this slot at 2. The arena's slot is 0 as well,
    // so its unlock may play too; the checks below therefore look for the season's message and
    // entry.
    gamedata::instance()->updateFunEffectState(6, 0);
    PVEList2* list = openList();
    ASSERT_NE(nullptr, list);
    engine::TableView* table = list->getTable();
    // A view of 900 over five entries of 200: the last one is in view
    // at every offset the list can take (-100 to 0).
    for (float y : {-100.0f, -50.0f, 0.0f, -20.0f}) {
        // Without animation the offset applies at once, so no frames have to run between the four
        // scrolls. Each of them could announce the season again, and one message in total is
        // expected.
        table->setContentOffset(engine::Vec2(0.0f, y), false);
    }
    settle();
    const std::vector<Bytes> seen = sentProto("newmassive.ServerBattleNew");
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(1u, payloadOf<newmassive::ServerBattleNew>(seen[0]).server_battle());
    EXPECT_EQ(1u, gamedata::instance()->getFunEffectState()[5]);
    ASSERT_EQ(5u, list->getEntries().size());
    bool played = false;
    for (engine::Node* child : list->getEntries()[4]->getChildren()) {
        played = played || dynamic_cast<AnimateNode*>(child) != nullptr;
    }
    EXPECT_TRUE(played) << "on the season's entry";
}

TEST_F(ModeListRoad, TouchesCheckTheUnlockAndTheForbidListsThenOpenOrAsk) {
    PVEList2* list = openList();
    ASSERT_NE(nullptr, list);
    // The arena: the all-functions list, then the single one.
    const struct {
        // Row two is refused by the first list. In row three that list names function 4 with mark
        // 1, so the refusal has to come from the second list, whose mark is 0.
        const char* all;
        const char* single;
        bool opens;
    } forbids[] = {
        {"", "", true},
        {"info { funcid: 4 funcmark: 0 functip: \"维护\" }", "", false},
        {"info { funcid: 4 funcmark: 1 }", "info { funcid: 4 funcmark: 0 functip: \"维护\" }", false}};
    for (const auto& f : forbids) {
        SCOPED_TRACE(std::string(f.all) + " / " + f.single);
        newmassive::FuncAllForbidInfo all;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(f.all, &all));
        newmassive::FuncForbidInfo single;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(f.single, &single));
        taskControlManager::instance()->setForbidAllInfo(all);
        taskControlManager::instance()->setForbidSigleInfo(single);
        // Emptied for each case, otherwise the PvpMain switch of the first row would count as
        // opened in the refused ones.
        _frame->switches.clear();
        list->tableCellTouched(0);
        const bool opened = !_frame->switches.empty() && _frame->switches[0].first == "PvpMain";
        EXPECT_EQ(f.opens, opened);
    }
    taskControlManager::instance()->setForbidAllInfo(newmassive::FuncAllForbidInfo());
    taskControlManager::instance()->setForbidSigleInfo(newmassive::FuncForbidInfo());

    _frame->clearCalls();
    list->tableCellTouched(1);
    EXPECT_EQ(std::vector<std::string>{"switchToRob"}, _frame->getCalls());

    // Dav Ozedi: locked at level 12, nothing sent; at 30 the rank request
    // and the clouds.
    list->tableCellTouched(2);
    settle();
    EXPECT_TRUE(sent(2034).empty());
    EXPECT_FALSE(top()->isRedBattleAniRunning());
    ASSERT_TRUE(atLevel(30));
    list->tableCellTouched(2);
    ASSERT_TRUE(pumpUntil([this] { return !sent(2034).empty(); }, 3000));
    const Bytes rank = sent(2034)[0];
    ASSERT_GE(rank.size(), 18u) << "18 bytes and the batch pad";
    // The command id in little-endian order: 242 + 7 * 256 = 2034. The two 32-bit values follow at
    // 10 and 14, which ends the request at byte 18.
    EXPECT_EQ(242, rank[0]);
    EXPECT_EQ(7, rank[1]);
    EXPECT_EQ(1u, le32(rank, 10));
    EXPECT_EQ(20u, le32(rank, 14));
    EXPECT_TRUE(top()->isRedBattleAniRunning());

    // Every function forbidden: the castle siege asks nothing, the season
    // consults no forbid list.
    newmassive::FuncAllForbidInfo everything;
    ASSERT_TRUE(
        google::protobuf::TextFormat::ParseFromString("info { funcid: 99 funcmark: 0 }", &everything));
    taskControlManager::instance()->setForbidAllInfo(everything);
    // The siege is touched here and again once the list is lifted. The single GetCityBattleInfo
    // expected below is thus the second touch's, while the season's request comes from its touch
    // under the ban.
    list->tableCellTouched(3);
    list->tableCellTouched(4);
    taskControlManager::instance()->setForbidAllInfo(newmassive::FuncAllForbidInfo());
    list->tableCellTouched(3);
    settle();
    ASSERT_EQ(1u, sentProto("battle.GetCityBattleInfo").size());
    // Offset 43 holds the payload's length, so 0 means a message with no fields set.
    EXPECT_EQ(0u, le32(sentProto("battle.GetCityBattleInfo")[0], 43)) << "sent empty";
    ASSERT_EQ(1u, sentProto("csvrBattle.CSvrCheckInSync").size());
    EXPECT_EQ(0u, le32(sentProto("csvrBattle.CSvrCheckInSync")[0], 43)) << "sent empty";
}

TEST_F(ModeListRoad, TheLayoutButtonsOpenTheModesWithoutTheForbidLists) {
    PVEList2* list = openList();
    ASSERT_NE(nullptr, list);
    newmassive::FuncAllForbidInfo everything;
    ASSERT_TRUE(
        google::protobuf::TextFormat::ParseFromString("info { funcid: 99 funcmark: 0 }", &everything));
    taskControlManager::instance()->setForbidAllInfo(everything);
    _frame->switches.clear();
    _frame->clearCalls();
    // The buttons' tags are the entries' numbers plus one: 1 the arena, 2 city robbing, 3 Dav
    // Ozedi. The ban on every function is still in force, and the first two open all the same.
    list->buttonCallback(pressOn(1), 0);
    list->buttonCallback(pressOn(2), 0);
    ASSERT_FALSE(_frame->switches.empty());
    EXPECT_EQ("PvpMain", _frame->switches[0].first);
    const std::vector<std::string> calls = _frame->getCalls();
    EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), "switchToRob"));
    // Skipping the forbid lists does not skip the unlock: at level 12 this press must send no rank
    // request.
    list->buttonCallback(pressOn(3), 0);  // Dav Ozedi still locked
    settle();
    EXPECT_TRUE(sent(2034).empty());
}

TEST_F(ModeListRoad, TheSeasonOpeningHidesTheListAndStopsItsTouches) {
    PVEList2* list = openList();
    ASSERT_NE(nullptr, list);
    list->clearTableViewEvent();
    EXPECT_FALSE(list->getTable()->isVisible());
    EXPECT_FALSE(list->getTableTouches());
}

}  // namespace
