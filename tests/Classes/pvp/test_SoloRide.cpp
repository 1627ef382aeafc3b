// The solo ride over loopback TCP: a logged-in session whose gateway sends
// the mode's replies byte for byte and receives what its panels send; the
// real handlers, the two solo stores, the panels on the layouts of
// assets/layout/ and the game's tables as text. The stage data and its
// unlocks, the stage list, the stage entry, the purchase, relive and
// three-star popups, and the ranking.
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "AnimateNode.h"
#include "BattleControl.h"
#include "ChoosePasscellInLayer.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "EnterBattleTipsHero.h"
#include "HeroHeader.h"
#include "QianLi_data.pb.h"
#include "QianLi_settings.pb.h"
#include "SceneMainCharacter.h"
#include "SoloBattleCell.h"
#include "SoloBattleEnter.h"
#include "SoloBattleLayer.h"
#include "SoloFightBuyLayer.h"
#include "SoloPassData.h"
#include "SoloRankCell.h"
#include "SoloRankData.h"
#include "SoloRankLayer.h"
#include "SoloReliveLayer.h"
#include "SoloStarRewardLayer.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "copy.pb.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/Control.h"
#include "errorcode.pb.h"
#include "gamedata.h"
#include "itemlistdata.pb.h"
#include "mapdata.pb.h"
#include "newmassive.pb.h"
#include "notifymanager.h"
#include "support/TableLoad.h"
#include "vipRight_base.pb.h"

namespace {

using loopservers::Bytes;

// The 2134 of a message read from protobuf text.
template <class Message>
Bytes reply(const std::string& text) {
    Message message;
    // A text that does not parse fails the test without stopping it, so the message is still sent
    // with whatever was read. The text printed here is then the first failure to look at.
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message)) << text;
    return loopservers::protoCommand(message);
}

std::string textOf(engine::Node* node) {
    auto* label = dynamic_cast<engine::LabelTTF*>(node);
    return label != nullptr ? label->getString() : "<none>";
}

// A missing node counts as hidden, so a true result proves both that the member exists and that it
// is visible.
bool shown(engine::Node* node) {
    return node != nullptr && node->isVisible();
}

// The placeholder covers a null node and a node without an animation manager alike. It equals no
// timeline name the tests expect, so either case fails the comparison instead of crashing.
std::string timelineOf(AnimateNode* node) {
    engine::AnimationManager* manager = node != nullptr ? node->getCCBAnimationManager() : nullptr;
    return manager != nullptr ? manager->getRunningSequenceName() : "(no timelines)";
}

// Stands in for the button a callback receives. The callback tells its buttons apart by tag, so a
// bare node with the right tag is enough.
engine::Node* pressOn(int tag) {
    engine::Node* button = engine::Node::create();
    button->setTag(tag);
    return button;
}

// The toasts waiting, then none.
std::vector<std::string> toasts() {
    // The texts are copied before the queue is cleared. Reading therefore empties it, and a second
    // call without a new toast returns an empty list.
    std::vector<std::string> texts;
    for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
        texts.push_back(info.text);
    }
    notifymanager::instance()->clear();
    return texts;
}

// Seven stages in a chain by map id (11 to 17), each needing a star more
// than the one before from 12 (16 two more); their drops in mapdata.
constexpr const char* kChain = R"(
    datas { tbxid: 11 MapId: 11 name: "一关" UnlockStarNum: 0 NextLevelId: 0 First3Stars: "905,1;901,3;904,2;903,1;902,5;900,4;905,9" }
    datas { tbxid: 12 MapId: 12 name: "二关" UnlockStarNum: 1 NextLevelId: 11 }
    datas { tbxid: 13 MapId: 13 name: "三关" UnlockStarNum: 2 NextLevelId: 12 }
    datas { tbxid: 14 MapId: 14 name: "四关" UnlockStarNum: 3 NextLevelId: 13 }
    datas { tbxid: 15 MapId: 15 name: "五关" UnlockStarNum: 4 NextLevelId: 14 }
    datas { tbxid: 16 MapId: 16 name: "六关" UnlockStarNum: 6 NextLevelId: 15 }
    datas { tbxid: 17 MapId: 17 name: "七关" UnlockStarNum: 7 NextLevelId: 16 }
)";

// Each test starts logged in on the seven-stage chain, with two purchases allowed, 1000 gold and
// no relives counted. The solo store keeps what it parsed from the tables, so a test that loads
// other stage rows and reads them through solo() calls SoloPassData::destroy() after loading; the
// next access then builds the store from the new rows.
class SoloRideTest : public PropertyRoadTest {
  protected:
    void SetUp() override {
        PropertyRoadTest::SetUp();
        ZovTest::loadWholeTable(tbx::QianLi_data(), kChain);
        // The rows differ on purpose. 13 holds text that is no JSON, 14 names an item twice and
        // has a comment after its list, 17 has no list, and 15 and 16 have no row at all. All
        // seven stages must still load, since the stages themselves come from the chain.
        ZovTest::loadWholeTable(tbx::mapdata(), R"(
            datas { tbxid: 11 id: 11 name: "东岭" rewardInfo: "[900, 901, 902, 903, 904, 905, 906, 907, 908, 909, 910]" }
            datas { tbxid: 12 id: 12 name: "洛阳" rewardInfo: "[900, 902]" }
            datas { tbxid: 13 id: 13 name: "汜水" rewardInfo: "not json" }
            datas { tbxid: 14 id: 14 name: "荥阳" rewardInfo: "[902, 902] // twice" }
            datas { tbxid: 17 id: 17 name: "黄河" }
        )");
        // Levels: 906 highest, then 910, 901, ...; 907 has no row (level 0).
        ZovTest::loadWholeTable(tbx::itemlistdata(), R"(
            datas { tbxid: 900 level: 1 } datas { tbxid: 901 level: 8 } datas { tbxid: 902 level: 3 }
            datas { tbxid: 903 level: 5 } datas { tbxid: 904 level: 2 } datas { tbxid: 905 level: 6 }
            datas { tbxid: 906 level: 10 } datas { tbxid: 908 level: 4 } datas { tbxid: 909 level: 7 }
            datas { tbxid: 910 level: 9 }
        )");
        // The prices the later tests work out come from these values: a purchase costs 20 plus 10
        // for each one already made, a relive 10 plus 20 for each one already granted.
        ZovTest::loadWholeTable(tbx::QianLi_settings(), R"(
            datas { tbxid: 1 id: 1 value: 20 } datas { tbxid: 2 id: 2 value: 10 }
            datas { tbxid: 3 id: 3 value: 10 } datas { tbxid: 4 id: 4 value: 20 }
        )");
        // The refusal toasts are compared with these texts, so changing one here means changing
        // the expected toasts too.
        ZovTest::loadWholeTable(tbx::errorcode(), R"(
            datas { tbxid: 22002 id: 22002 alertCn: "次数不足" }
            datas { tbxid: 22006 id: 22006 alertCn: "购买已满" }
        )");
        // Both stores outlive a test. They are dropped after the tables are loaded and before the
        // log-in, so that whatever touches them first builds them from these rows.
        SoloPassData::destroy();
        SoloRankData::destroy();
        logInRunning();
        closePanels();
        // The running scene enters, so panels shown over it run.
        engine::Director::getInstance()->mainLoop(0.0f);
        engine::Director::getInstance()->mainLoop(0.0f);
        // Has to follow the log-in, because it picks the row by the logged-in player's VIP level.
        allowPurchases(2);
        SceneMainCharacter::instance()->setUserGold(1000);
        // BattleControl and gamedata are shared by all tests, so the relive count, which sets the
        // relive price, and the mode's new flag, which decides whether opening the list sends a
        // message, are put back to their starting values.
        BattleControl::instance()->setReliveNum(0);
        gamedata::instance()->updateFunEffectState(SoloBattleLayer::kNewFlag, 0);
    }
    // Panels go first, while the session and the stores they read still exist. The stores are
    // dropped last, so the next test does not inherit its stars.
    void TearDown() override {
        closePanels();
        PropertyRoadTest::TearDown();
        SoloPassData::destroy();
        SoloRankData::destroy();
    }

    // Removes the mode's panels by name and then whatever is left on the top layer, where the
    // entry, purchase and relive popups are shown. The toasts are dropped as well. Also used
    // inside tests, between the cases of a loop.
    static void closePanels() {
        removePanels({"SoloBattleLayer", "SoloBattleEnter", "SoloFightBuyLayer", "SoloReliveLayer",
                      "SoloStarRewardLayer", "SoloRankLayer", "gachaHintCash"});
        if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
            top->removeAllChildrenWithCleanup(true);
        }
        notifymanager::instance()->clear();
    }

    // Asks for the store on each call, so it stays usable after SoloPassData::destroy(). A
    // reference or a SoloMapInfo pointer kept from before a destroy must not be used after it.
    static SoloPassData& solo() { return *getSoloPassData(); }

    // The fight purchases the player's VIP row allows.
    static void allowPurchases(int32_t n) {
        // The row for a VIP level is the one numbered a step higher: level 0 reads row 1. Writing
        // any other row would leave the player's allowance as it was.
        const std::string id = std::to_string(SceneMainCharacter::instance()->getUserVipLevel() + 1);
        ZovTest::loadWholeTable(tbx::vipRight_base(), "datas { tbxid: " + id + " id: " + id +
                                                          " QianLiBuyTimes: " + std::to_string(n) + " }");
    }
    // Every label text under the node.
    static std::vector<std::string> labels(engine::Node* node) {
        // Collects depth first, a node's own text before those of its children. Hidden labels are
        // included, so finding a text does not prove that it can be seen.
        std::vector<std::string> texts;
        if (auto* label = dynamic_cast<engine::LabelTTF*>(node)) {
            texts.push_back(label->getString());
        }
        for (engine::Node* child : node->getChildren()) {
            for (const std::string& t : labels(child)) {
                texts.push_back(t);
            }
        }
        return texts;
    }
    static bool hasLabel(engine::Node* node, const std::string& text) {
        const std::vector<std::string> texts = labels(node);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // The stars of the stages, as the server's full list sends them.
    bool passList(const std::string& entries) { return deliver(reply<copy::QianLiPassList>(entries)); }
    // Sends the fights left, the fights in total and the purchases made. The panels compare the
    // last with the allowance of allowPurchases(): with 2 allowed, counts(2, 5, 1) leaves one
    // purchase.
    bool counts(uint32_t left, uint32_t total, uint32_t bought) {
        return deliver(reply<copy::QianLiInfo>("left: " + std::to_string(left) +
                                               " total: " + std::to_string(total) +
                                               " havebuy: " + std::to_string(bought)));
    }

    // Returns the payloads alone, as strings, so a message without fields is "". An expected
    // payload that contains a zero byte must be built with its length, or the string would end
    // there.
    std::vector<std::string> received(const std::string& type) const {
        std::vector<std::string> out;
        for (const Bytes& bytes : _gateway->protoMessages(type)) {
            out.emplace_back(bytes.begin(), bytes.end());
        }
        return out;
    }
    // What the client sent so far has arrived: a probe sent after it has.
    void flush() {
        const size_t before =
            received("copy.QianLiBuy").size() + received("newmassive.ReqQianliRankList").size();
        // The ranking request serves as the probe. Messages on one connection arrive in order, so
        // once it is in, so is everything sent before it, and a test can then check that a message
        // was not sent. It adds a ranking request to the record, which is why the ranking test,
        // expecting exactly one, does not call flush().
        CmdHandler::instance()->send_protomsg(newmassive::ReqQianliRankList());
        ASSERT_TRUE(_gateway->waitForProto("newmassive.ReqQianliRankList", 3000,
                                           before - received("copy.QianLiBuy").size() + 1));
    }

    // The check inside does not stop the test, so the result can be null, and tests that use the
    // list assert it again.
    static SoloBattleLayer* openList() {
        auto* panel = ZovGuiManager::registry()->showCentredPanel<SoloBattleLayer>();
        EXPECT_TRUE(panel != nullptr && panel->isRunning());
        return panel;
    }
    // Goes from the cell to its child with tag 1 and on to the content that child wraps; a missing
    // step gives null. The tests fetch a row again after a reply or a refresh instead of keeping
    // the old pointer, as the table may have rebuilt its cells.
    static SoloBattleCell* row(SoloBattleLayer* list, unsigned i) {
        engine::TableViewCell* cell = list->getTable()->cellAtIndex(i);
        auto* wrapper =
            cell != nullptr ? dynamic_cast<ChoosePasscellInLayer*>(cell->getChildByTag(1)) : nullptr;
        return wrapper != nullptr ? dynamic_cast<SoloBattleCell*>(wrapper->getContent()) : nullptr;
    }
    // Empty slots are left out, so the result lists the items in slot order and its size is the
    // number of icons shown.
    static std::vector<uint32_t> dropIcons(engine::Node* root, int slots) {
        std::vector<uint32_t> items;
        for (int k = 1; k <= slots; ++k) {
            engine::Node* slot = root->getChildByTag(k);
            auto* icon =
                slot != nullptr ? dynamic_cast<EnterBattleTipsHero*>(slot->getChildByTag(1)) : nullptr;
            if (icon != nullptr) {
                items.push_back(icon->getItemId());
            }
        }
        return items;
    }
};

// Seven stages of three stars each give the total of 21. Indexes run from 0 to 6, so 7 is the
// first one past the end and gives null.
TEST_F(SoloRideTest, StagesLoadFromTheTablesWithTheirRewardsAndMaterialSources) {
    EXPECT_EQ(solo().getMapCount(), 7u);
    EXPECT_EQ(solo().getTotalStar(), 21u);
    EXPECT_EQ(solo().getMapUnLockSize(), 0) << "locked until the first list";
    const SoloMapInfo* first = solo().getMapInfoByIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->mapId, 11u);
    EXPECT_FALSE(first->unlocked);
    // The text gives 905 first with 1 and last with 9, and the 1 stays. The map also sorts the
    // ids, whatever their order in the text.
    EXPECT_EQ(first->threeStarReward,
              (std::map<uint32_t, uint32_t>{{900, 4}, {901, 3}, {902, 5}, {903, 1}, {904, 2}, {905, 1}}))
        << "the first pair of an item wins";
    EXPECT_EQ(solo().getMapInfoByIndex(7), nullptr);

    struct Case {
        uint64_t item;
        std::list<uint32_t> stages;
    } cases[] = {
        {902, {11, 12, 14}},                    // 14 names it twice, listed once
        {900, {11, 12}},                        // in stage order
        {(uint64_t{7} << 32) | 900, {11, 12}},  // the low 32 bits
        {999, {}},                              // dropped by no stage
    };
    for (const Case& c : cases) {
        EXPECT_EQ(solo().getPassListInfoById(c.item), c.stages) << c.item;
    }
    for (uint64_t item : {900u, 901u, 902u}) {
        for (uint32_t stage : solo().getPassListInfoById(item)) {
            EXPECT_NE(stage, 13u) << "a rewardInfo that is not JSON gives no materials";
        }
    }
}

TEST_F(SoloRideTest, ResultsKeepTheBestStarsAndListsCountEveryEntry) {
    // Stage 99 is in no table. Its 3 stars are neither stored nor counted, so the count is 3 and
    // not 6.
    ASSERT_TRUE(passList("data { mapid: 11 star: 3 getthree: true } data { mapid: 99 star: 3 }"));
    EXPECT_EQ(solo().getStarCount(), 3u) << "a stage that is none is skipped";
    EXPECT_EQ(solo().getMapInfoById(11)->star, 3u);

    // A result with fewer stars: best and count stay, the flag follows it.
    ASSERT_TRUE(deliver(reply<copy::QianLiGetThree>("data { mapid: 11 star: 1 getthree: false }")));
    // A single result is merged field by field: the stars stay at the larger of 3 and 1, while
    // getThree is overwritten even when that takes it back to false. starChanged is set although
    // no star was gained.
    const SoloMapInfo* stage = solo().getMapInfoById(11);
    EXPECT_EQ(stage->star, 3u);
    EXPECT_EQ(solo().getStarCount(), 3u);
    EXPECT_FALSE(stage->getThree);
    EXPECT_TRUE(stage->starChanged);

    // A list naming a stage twice: the larger stars kept, both counted;
    // the stored best never falls.
    ASSERT_TRUE(passList("data { mapid: 12 star: 1 } data { mapid: 12 star: 2 } data { mapid: 11 star: 1 }"));
    // The count is taken from the list's entries, not from the stored stars: 1 + 2 + 1 = 4,
    // although the stages now hold 2 and 3. The count and the sum of the best stars can therefore
    // differ.
    EXPECT_EQ(solo().getMapInfoById(12)->star, 2u);
    EXPECT_EQ(solo().getMapInfoById(11)->star, 3u);
    EXPECT_EQ(solo().getStarCount(), 4u);
}

// A reward text with names in it (bytes above 127) is read as every table
// number is: a value that does not start with a digit reads 0.
TEST_F(SoloRideTest, ARewardTextWithChineseNamesReadsTheNamesAsZero) {
    ZovTest::loadWholeTable(tbx::QianLi_data(), R"(
        datas { tbxid: 31 MapId: 31 First3Stars: "张飞,5;901,3;902,关羽;903,2" }
    )");
    SoloPassData::destroy();
    const SoloMapInfo* stage = solo().getMapInfoById(31);
    ASSERT_NE(stage, nullptr);
    // An unreadable number does not drop its entry. A name in the place of the item gives item 0
    // with count 5, and a name in the place of the count gives item 902 with count 0.
    EXPECT_EQ(stage->threeStarReward, (std::map<uint32_t, uint32_t>{{0, 5}, {901, 3}, {902, 0}, {903, 2}}));
}

// An entry is used when it has at least two values, cut as every table list
// and read as atoi reads numbers.
TEST_F(SoloRideTest, ThreeStarRewardEntriesAreCutAsEveryTableList) {
    using Reward = std::map<uint32_t, uint32_t>;
    const struct {
        const char* text;
        Reward reward;
    } cases[] = {
        {"900,20", {{900, 20}}},
        {"900,20,", {{900, 20}}},
        {"900, 20", {{900, 20}}},
        {"900,,20;;901,1;", {{900, 20}, {901, 1}}},
        {";900,20,7", {{900, 20}}},
        {"900;901,", {}},
        {"", {}},
    };
    // Empty pieces vanish in the cut, so "900,,20" is the pair 900 and 20, and a stray separator
    // at either end changes nothing. A space before a number is skipped and a third value is
    // ignored. "900;901," makes two entries of one value each, and both are dropped.
    for (const auto& c : cases) {
        ZovTest::loadWholeTable(tbx::QianLi_data(),
                                std::string("datas { tbxid: 31 MapId: 31 First3Stars: \"") + c.text + "\" }");
        SoloPassData::destroy();
        const SoloMapInfo* stage = solo().getMapInfoById(31);
        ASSERT_NE(stage, nullptr) << c.text;
        EXPECT_EQ(stage->threeStarReward, c.reward) << c.text;
    }
}

TEST_F(SoloRideTest, UnlocksFollowTheStarsAndAPrerequisiteOfLargerIdOneRecomputationLater) {
    // 21 needs 22 cleared (a larger map id); 22 needs nothing; 23 needs 5 stars.
    ZovTest::loadWholeTable(tbx::QianLi_data(), R"(
        datas { tbxid: 21 MapId: 21 UnlockStarNum: 0 NextLevelId: 22 }
        datas { tbxid: 22 MapId: 22 UnlockStarNum: 0 NextLevelId: 0 }
        datas { tbxid: 23 MapId: 23 UnlockStarNum: 5 NextLevelId: 0 }
        datas { tbxid: 99 MapId: 24 UnlockStarNum: 9 NextLevelId: 23 }
    )");
    // The rows were replaced after the store had been built, so it must be dropped before the
    // first reply reaches it.
    SoloPassData::destroy();
    // The stages are recomputed by rising map id. 21 is judged while 22 does not yet count as
    // cleared and stays locked; 22 is marked after it. With 24, whose row number is 99 and is not
    // found under 24, two stages are open.
    ASSERT_TRUE(passList("data { mapid: 22 star: 2 }"));
    EXPECT_FALSE(solo().getMapInfoById(21)->unlocked) << "22 is recomputed after it";
    EXPECT_TRUE(solo().getMapInfoById(22)->cleared);
    EXPECT_FALSE(solo().getMapInfoById(23)->unlocked) << "2 stars of 5";
    EXPECT_TRUE(solo().getMapInfoById(24)->unlocked) << "its row is not found by map id: the all-zero row";
    EXPECT_EQ(solo().getMapUnLockSize(), 2);
    // The reply changes no stars, but the recomputation it sets off now finds 22 cleared from the
    // round before, which opens 21 and brings the number to three.
    ASSERT_TRUE(deliver(reply<copy::QianLiGetThree>("data { mapid: 77 }")));
    EXPECT_TRUE(solo().getMapInfoById(21)->unlocked) << "a result of no stage still recomputes";
    EXPECT_EQ(solo().getMapUnLockSize(), 3);
    // 2 + 3 = 5 stars reach exactly what stage 23 asks for, so the limit itself is enough.
    ASSERT_TRUE(passList("data { mapid: 22 star: 2 } data { mapid: 23 star: 3 }"));
    EXPECT_TRUE(solo().getMapInfoById(23)->unlocked);
    EXPECT_EQ(solo().getMapUnLockSize(), 4);
}

TEST_F(SoloRideTest, TheListShowsTheUnlockedStagesAndOneMoreAndScrollsFromTheSixth) {
    SoloBattleLayer* list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->getTable(), nullptr);
    EXPECT_EQ(list->getTable()->getNumberOfCells(), 1u) << "nothing unlocked: the first stage";
    SoloBattleCell* first = row(list, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getMapId(), 11u);
    EXPECT_TRUE(shown(first->getMember("lockNode")));
    EXPECT_EQ(textOf(first->getMember("nameLabel")), "东岭");

    // One star on each of five stages makes 5. Stage 15 needs 4 and is open, 16 needs 6 and is
    // not, so five rows are unlocked and a sixth shows the next goal.
    ASSERT_TRUE(
        passList("data { mapid: 11 star: 1 } data { mapid: 12 star: 1 } data { mapid: 13 star: 1 }"
                 "data { mapid: 14 star: 1 } data { mapid: 15 star: 1 }"));
    ASSERT_TRUE(counts(2, 5, 0));
    EXPECT_EQ(textOf(list->getMember("startLabel")), "5 / 21");
    EXPECT_EQ(textOf(list->getMember("fightLabel")), "2 / 5");
    EXPECT_TRUE(shown(list->getMember("buyFightNumIcon")));
    EXPECT_EQ(list->getTable()->getNumberOfCells(), 6u);
    const engine::Vec2 top = list->getTable()->getContentOffset();
    const float height = list->getTable()->getContainer()->getContentSize().height;
    // The value compared is the offset the scroll rule would give for five unlocked stages, so the
    // check fails if scrolling starts one stage too early.
    EXPECT_NE(top.y, height - 5 * SoloBattleLayer::kRowHeight) << "5 unlocked: not scrolled";

    // The sixth star opens stage 16, while 17 needs 7 and is the extra row. This is the first
    // state in which the list scrolls.
    ASSERT_TRUE(
        passList("data { mapid: 11 star: 1 } data { mapid: 12 star: 1 } data { mapid: 13 star: 1 }"
                 "data { mapid: 14 star: 1 } data { mapid: 15 star: 1 } data { mapid: 16 star: 1 }"));
    EXPECT_EQ(list->getTable()->getNumberOfCells(), 7u);
    EXPECT_EQ(list->getTable()->getContentOffset().y,
              list->getTable()->getContainer()->getContentSize().height - 6 * SoloBattleLayer::kRowHeight)
        << "6 unlocked: the newest in view";

    // A locked stage whose stars suffice but whose prerequisite is not
    // cleared shows the lock overlay alone: 13 (2 stars) after 12, which is
    // open but has none.
    SoloPassData::destroy();
    // The list stays open while its store is dropped, and the next reply has to fill it from the
    // new one. With 2 stars and 11 cleared, 12 is open; 13 has its 2 stars but waits for 12, so
    // the third row is a locked 13.
    ASSERT_TRUE(passList("data { mapid: 11 star: 2 }"));
    EXPECT_EQ(list->getTable()->getNumberOfCells(), 3u);
    SoloBattleCell* locked = row(list, 2);
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->getMapId(), 13u);
    EXPECT_TRUE(shown(locked->getMember("lockNode")));
    for (const char* name : {"unLockTipLabel", "unLockStar", "unLockStarNum", "unLockDscpLabel", "lockBkg"}) {
        EXPECT_FALSE(shown(locked->getMember(name))) << name;
    }
    // One that lacks stars names them: the list counts 1 star (11 keeps its 2).
    ASSERT_TRUE(passList("data { mapid: 11 star: 1 }"));
    // The list counts 1 star now, one short of the 2 that stage 13 needs, so the lock names the
    // stars. The best of 11 stays 2, which shows that unlocking goes by the count and not by the
    // stored stars.
    EXPECT_EQ(solo().getStarCount(), 1u);
    EXPECT_EQ(solo().getMapInfoById(11)->star, 2u);
    locked = row(list, 2);
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(shown(locked->getMember("unLockTipLabel")));
    EXPECT_EQ(textOf(locked->getMember("unLockStarNum")), " 2");
}

// A stage's star timeline has two forms: "3star" is played when a single result has just arrived,
// "3starcopy" in any other drawing. Drawing the row uses up starChanged, so the refresh at the end
// goes back to the second form.
TEST_F(SoloRideTest, AResultPlaysTheStarGainOnceAndAWaitingRewardItsAnimation) {
    ASSERT_TRUE(passList("data { mapid: 11 star: 3 }"));
    SoloBattleLayer* list = openList();
    ASSERT_NE(list, nullptr);
    SoloBattleCell* first = row(list, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(timelineOf(first->getStarAni()), "3starcopy");
    EXPECT_TRUE(shown(first->getMember("starRewardAniNode"))) << "three stars, reward waiting";
    ASSERT_TRUE(deliver(reply<copy::QianLiGetThree>("data { mapid: 11 star: 2 getthree: true }")));
    first = row(list, 0);
    // The result brought 2 stars, but the row shows the stored best of 3. The same reply says that
    // the reward was collected, which hides the reward's animation.
    EXPECT_EQ(timelineOf(first->getStarAni()), "3star") << "once after a single result";
    EXPECT_FALSE(shown(first->getMember("starRewardAniNode")));
    EXPECT_FALSE(solo().getMapInfoById(11)->starChanged);
    list->refreshView();
    EXPECT_EQ(timelineOf(row(list, 0)->getStarAni()), "3starcopy");
}

// SetUp puts the flag at 0, so the first opening sends the message and raises the state to 2. The
// second opening finds 2 and must stay silent.
TEST_F(SoloRideTest, EnteringMarksTheModeSeenOnce) {
    openList();
    ASSERT_TRUE(_gateway->waitForProto("newmassive.ThousandMilesNew", 3000));
    EXPECT_EQ(received("newmassive.ThousandMilesNew"),
              (std::vector<std::string>{std::string("\x08\x02", 2)}));
    // Flags are numbered from 1 while the list of states starts at 0, hence the step back by one.
    EXPECT_EQ(gamedata::instance()->getFunEffectState()[SoloBattleLayer::kNewFlag - 1], 2u);
    removePanels({"SoloBattleLayer"});
    openList();
    // Without the probe, a second message could still be on its way when the count is taken.
    flush();
    EXPECT_EQ(received("newmassive.ThousandMilesNew").size(), 1u) << "state 2: nothing sent";
}

TEST_F(SoloRideTest, TheBuyButtonOpensThePurchaseOnlyWhileFightsAreMissingAndPurchasesLeft) {
    SoloBattleLayer* list = openList();
    ASSERT_NE(list, nullptr);
    struct Case {
        uint32_t left, total, bought;
        int32_t allowed;
        bool popup;
        std::vector<std::string> toasts;
    } cases[] = {
        {5, 5, 0, 2, false, {}},            // full: nothing, purchases remaining or not
        {2, 5, 1, 2, true, {}},             // one of two left
        {2, 5, 2, 2, false, {"购买已满"}},  // none left
        {0, 5, 0, 0, false, {"购买已满"}},  // the VIP row allows none
    };
    for (const Case& c : cases) {
        // The allowance is set before the reply, so both numbers are in place when the button is
        // pressed. Old toasts are cleared so that the list read below belongs to this press.
        allowPurchases(c.allowed);
        ASSERT_TRUE(counts(c.left, c.total, c.bought));
        notifymanager::instance()->clear();
        list->moreFightNum(nullptr, 0);
        // A closed popup can still be registered, so open means registered and with a parent.
        // closePanels() at the end of the case keeps the popup of the second case out of the
        // third.
        auto* popup = ZovGuiManager::getPanel<SoloFightBuyLayer>();
        EXPECT_EQ(popup != nullptr && popup->getParent() != nullptr, c.popup) << c.left << "/" << c.bought;
        EXPECT_EQ(toasts(), c.toasts) << c.left << "/" << c.bought;
        closePanels();
    }
}

// The entry is opened twice, for 12 with two stars and for 11 with three. The second call fills
// the same panel again, so `entry` stays in use and each button has to change its state.
TEST_F(SoloRideTest, TheEntryOffersTheSweepAndTheRewardOnlyForThreeStars) {
    ASSERT_TRUE(passList("data { mapid: 11 star: 3 } data { mapid: 12 star: 2 }"));
    SoloBattleEnter* entry = SoloBattleEnter::showSoloBattleEnter(12);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getParent(), GuiManager::instance()->getTopUILayer());
    // The top layer's event lock mode is 32 while the entry is open, and closing must bring it
    // back to 2, as checked at the end.
    EXPECT_EQ(GuiManager::instance()->getTopUILayer()->getEventLockMode(), 32u);
    EXPECT_EQ(textOf(entry->getMember("battleName")), "二关");
    EXPECT_TRUE(shown(entry->getMember("startFightBtnSingle")));
    EXPECT_FALSE(shown(entry->getMember("startFightBtn")));
    EXPECT_FALSE(shown(entry->getMember("sweepBtn")));
    EXPECT_FALSE(shown(entry->getMember("starRewardAniNode")));

    SoloBattleEnter::showSoloBattleEnter(11);
    EXPECT_FALSE(shown(entry->getMember("startFightBtnSingle")));
    EXPECT_TRUE(shown(entry->getMember("startFightBtn")));
    EXPECT_TRUE(shown(entry->getMember("sweepBtn")));
    EXPECT_TRUE(shown(entry->getMember("starRewardAniNode"))) << "until collected";
    EXPECT_EQ(timelineOf(entry->getRewardAni()), "ready_loop");
    EXPECT_FALSE(shown(entry->getMember("starRewardLayer")));
    // Eleven drops: the eight of highest level, highest first.
    EXPECT_EQ(dropIcons(entry->getMember("rewardBkgLayer"), 8),
              (std::vector<uint32_t>{906, 910, 901, 909, 905, 903, 908, 902}));

    // The reward's popup claims it; the reply marks it collected.
    entry->starRewardBtnCall(nullptr, 0);
    auto* reward = ZovGuiManager::getPanel<SoloStarRewardLayer>();
    ASSERT_NE(reward, nullptr);
    // The press sends the claim and closes the popup, but the entry does not change until the
    // reply arrives with getthree set.
    reward->rewardBtnCall(nullptr, 0);
    ASSERT_TRUE(_gateway->waitForProto("copy.QianLiGetThree", 3000));
    // Field 1 is a message of two bytes, and in it field 1 is 11 (0x0b). The sweep request below
    // has the same bytes.
    EXPECT_EQ(received("copy.QianLiGetThree").back(), std::string("\x0a\x02\x08\x0b", 4))
        << "data { mapid: 11 }";
    EXPECT_EQ(reward->getParent(), nullptr);
    ASSERT_TRUE(deliver(reply<copy::QianLiGetThree>("data { mapid: 11 star: 3 getthree: true }")));
    EXPECT_TRUE(shown(entry->getMember("starRewardLayer")));
    EXPECT_FALSE(shown(entry->getMember("starRewardAniNode")));
    entry->starRewardBtnCall(nullptr, 0);
    EXPECT_EQ(reward->getParent(), nullptr) << "collected: no popup";

    entry->clickClose(nullptr, 0);
    EXPECT_EQ(entry->getParent(), nullptr);
    EXPECT_EQ(GuiManager::instance()->getTopUILayer()->getEventLockMode(), 2u);
}

TEST_F(SoloRideTest, ASweepLocksItsButtonForThreeSeconds) {
    ASSERT_TRUE(passList("data { mapid: 11 star: 3 }"));
    // Fights must be left, or the press would be refused before the lock mattered.
    ASSERT_TRUE(counts(3, 5, 0));
    SoloBattleEnter* entry = SoloBattleEnter::showSoloBattleEnter(11);
    ASSERT_NE(entry, nullptr);
    const std::string sweep("\x0a\x02\x08\x0b", 4);  // data { mapid: 11 }
    entry->sweepBtnCall(nullptr, 0);
    // Moves the scheduler's timers alone, without waiting. At 2.9 s the second press must still be
    // swallowed; the 0.2 s added below make 3.1 s and release the lock.
    engine::Director::getInstance()->getScheduler()->update(2.9f);
    entry->sweepBtnCall(nullptr, 0);
    flush();
    EXPECT_EQ(received("copy.QianLiRaid"), (std::vector<std::string>{sweep})) << "within 3 s: one";
    engine::Director::getInstance()->getScheduler()->update(0.2f);
    EXPECT_FALSE(entry->isClickLocked());
    entry->sweepBtnCall(nullptr, 0);
    ASSERT_TRUE(_gateway->waitForProto("copy.QianLiRaid", 3000, 2));
    EXPECT_EQ(received("copy.QianLiRaid"), (std::vector<std::string>{sweep, sweep}));
}

// Both buttons run through both cases. Two purchases are allowed, so with 2 made the toast comes
// alone, and with 1 made the purchase popup comes with it.
TEST_F(SoloRideTest, OutOfFightsTheButtonsRefuseAndOfferThePurchaseWhileOneIsLeft) {
    ASSERT_TRUE(passList("data { mapid: 11 star: 3 }"));
    SoloBattleEnter* entry = SoloBattleEnter::showSoloBattleEnter(11);
    ASSERT_NE(entry, nullptr);
    struct Case {
        uint32_t bought;
        bool purchase;
    } cases[] = {{2, false}, {1, true}};
    for (const Case& c : cases) {
        ASSERT_TRUE(counts(0, 5, c.bought));
        for (bool sweep : {false, true}) {
            notifymanager::instance()->clear();
            // Cleared before each press: a press that led to a battle would leave a name here, so
            // an empty name afterwards shows that none began.
            gamedata::instance()->setPassPanelName("");
            sweep ? entry->sweepBtnCall(nullptr, 0) : entry->startFightBtnCall(nullptr, 0);
            EXPECT_EQ(toasts(), (std::vector<std::string>{"次数不足"})) << c.bought;
            auto* popup = ZovGuiManager::getPanel<SoloFightBuyLayer>();
            EXPECT_EQ(popup != nullptr && popup->getParent() != nullptr, c.purchase) << c.bought;
            EXPECT_EQ(gamedata::instance()->getPassPanelName(), "") << "no battle";
            // Taken off its parent before the next press, so that an open popup in the next round
            // is one the next press opened.
            if (popup != nullptr) {
                popup->removeFromParent();
            }
        }
    }
    flush();
    EXPECT_TRUE(received("copy.QianLiRaid").empty());
}

TEST_F(SoloRideTest, ThePurchaseCostsTheSettingsAndChecksTheDiamonds) {
    ASSERT_TRUE(counts(1, 5, 3));
    SoloFightBuyLayer* buy = SoloFightBuyLayer::showSoloFightBuyLayer();
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(textOf(buy->getMember("goldLabel")), "50") << "20 + 3 x 10";
    // The number left is 2 - 3 = -1 and is shown as it is, not raised to 0.
    EXPECT_EQ(textOf(buy->getMember("timeLabel")), "-1") << "2 allowed, 3 made";

    // 49 is one diamond short of the price of 50. The popup closes and the hint takes its place,
    // found among the top layer's children by its type name.
    SceneMainCharacter::instance()->setUserGold(49);
    buy->moreFightNumBuy(nullptr, 0);
    EXPECT_EQ(buy->getParent(), nullptr);
    bool hint = false;
    for (engine::Node* c : GuiManager::instance()->getTopUILayer()->getChildren()) {
        auto* panel = dynamic_cast<Panel*>(c);
        hint = hint || (panel != nullptr && panel->getTypeName() == "gachaHintCash");
    }
    EXPECT_TRUE(hint) << "the not-enough-diamonds popup";

    // Exactly the price is enough. The popup is opened again because the refused purchase closed
    // it.
    SceneMainCharacter::instance()->setUserGold(50);
    buy = SoloFightBuyLayer::showSoloFightBuyLayer();
    // Forgets the calls recorded so far, so the loading panel found below was added by this
    // purchase.
    RecordingGuiManager::current()->clearCalls();
    buy->moreFightNumBuy(nullptr, 0);
    EXPECT_EQ(buy->getParent(), nullptr);
    EXPECT_TRUE(RecordingGuiManager::current()->called("addLoadingPanel(false)"));
    ASSERT_TRUE(_gateway->waitForProto("copy.QianLiBuy", 3000));
    // The list covers both presses of the test, so it also shows that the refused one sent
    // nothing. The request has no fields and is therefore an empty payload.
    EXPECT_EQ(received("copy.QianLiBuy"), (std::vector<std::string>{""})) << "one, no fields";
}

TEST_F(SoloRideTest, ARelivePricesByTheRelivesGrantedAndWaitsThreeSecondsBetweenRequests) {
    BattleControl* control = BattleControl::instance();
    // The stage and the relive count are set before the panel opens, since it takes its map id,
    // price and drops from the battle.
    control->setMapId(11);
    control->setReliveNum(1);
    auto* relive =
        dynamic_cast<SoloReliveLayer*>(ZovGuiManager::registry()->showCentredOnTopLayer("SoloReliveLayer"));
    ASSERT_NE(relive, nullptr);
    EXPECT_EQ(relive->getMapID(), 11u);
    EXPECT_EQ(textOf(relive->getMember("castGoldLabel")), "30") << "10 + 1 x 20";
    EXPECT_EQ(textOf(relive->getMember("totalGoldLabel")), "1000");
    // Stage 11 drops eleven items, which fill all eight slots.
    EXPECT_EQ(dropIcons(relive->getMember("reliveRoot"), 8).size(), 8u);

    engine::Director* director = engine::Director::getInstance();
    // The director's clock moves on with its scheduler held, so nothing else runs.
    auto at = [&](double seconds) {
        director->pause();
        // mainLoop() takes the time passed, not a point in time, so the difference to the present
        // total is handed over: from 100.0 to 103.5 it is 3.5.
        director->mainLoop(static_cast<float>(seconds - director->getTotalTime()));
        director->resume();
    };
    struct Step {
        double time;
        uint32_t gold;
        size_t sent;
        std::vector<std::string> toasts;
    } steps[] = {
        {100.0, 1000, 1, {}},
        {103.5, 1000, 1, {"复活中 请稍后"}},
        {104.0, 1000, 2, {}},
        {200.0, 29, 2, {"钻石不足"}},
    };
    // The steps name fixed times and the clock can only be moved forward, so it must still be
    // before the first of them.
    ASSERT_LT(director->getTotalTime(), 100.0);
    // The press 3.5 s after the first request is still refused, and the one 4.0 s after it goes
    // out. The last step is long past the wait but has 29 diamonds for a price of 30, so the
    // number of requests stays at 2.
    for (const Step& s : steps) {
        at(s.time);
        SceneMainCharacter::instance()->setUserGold(s.gold);
        notifymanager::instance()->clear();
        relive->reliveUnit(nullptr, 0);
        EXPECT_EQ(toasts(), s.toasts) << s.time;
        flush();
        EXPECT_EQ(received("battle.CardRelive").size(), s.sent) << s.time;
    }
    EXPECT_EQ(received("battle.CardRelive").back(), "");
    // Sending does not close the panel, which is why the same pointer serves all four steps.
    EXPECT_EQ(relive->getParent(), GuiManager::instance()->getTopUILayer()) << "open until the reply";
}

// The relive offer of a battle on a stage that may be continued: a solo-ride
// battle (game type 6) shows the drops of the stage its solo-ride row names,
// any other battle its own stage's, the highest item level first. Id 103 is a
// dungeon stage and, in these tables, also a solo-ride row naming stage 12:
// the battle's type picks, not the table that holds the id.
TEST_F(SoloRideTest, TheReliveOfferShowsTheDropsOfTheStageTheBattleFights) {
    // The chain is kept and row 103 is added to it, pointing at map 12. The number 103 is thus a
    // stage in one table and a row for another stage in the other.
    ZovTest::loadWholeTable(tbx::QianLi_data(), std::string(kChain) + R"(
        datas { tbxid: 103 MapId: 12 name: "断桥" UnlockStarNum: 0 NextLevelId: 0 })");
    struct Case {
        // Expected icons follow the item levels: 905 (6), 903 (5), 900 (1), 907 (0) for the
        // stage's own list, and 902 (3), 900 (1) for stage 12.
        uint32_t map;
        uint32_t gameType;  // the FuBen_type of the battle's stage
        std::vector<uint32_t> icons;
    };
    const Case cases[] = {
        {103, 1, {905, 903, 900, 907}},  // the dungeon stage's own drops
        {103, 2, {905, 903, 900, 907}},
        {103, 6, {902, 900}},  // the solo ride: stage 12's, through row 103
        {12, 6, {902, 900}},
        {104, 6, {}},     // a solo-ride battle without its row: none, as before
        {104, 1, {904}},  // a dungeon stage no solo-ride row shares (the last: type 1 stays)
    };
    // A stage that may be continued, of that game type.
    const auto stage = [](uint32_t id, const std::string& drops, uint32_t type) {
        // BattleContinue is set on each row, so the relive offer depends on the game type and the
        // drops alone.
        return "datas { tbxid: " + std::to_string(id) + " id: " + std::to_string(id) + " rewardInfo: \"" +
               drops + "\" BattleContinue: 1 FuBen_type: " + std::to_string(type) + " } ";
    };
    BattleControl* control = BattleControl::instance();
    for (const Case& c : cases) {
        // The map rows are written again for each case, because the type belongs to the stage's
        // row. The stage being fought gets the case's type, the other of 103 and 104 gets 1, and
        // 12 stays a solo-ride stage.
        ZovTest::loadWholeTable(tbx::mapdata(),
                                stage(12, "[900, 902]", 6) +
                                    stage(103, "[900, 903, 907, 905]", c.map == 103 ? c.gameType : 1) +
                                    stage(104, "[904]", c.map == 104 ? c.gameType : 1));
        // The map rows must be in place before this call, as the battle's type comes from them.
        // The assertion below stops the test when the type is not the case's, since the icons
        // would then prove nothing.
        control->createSceneMap(c.map);
        control->gameStart();
        control->setMapId(static_cast<int>(c.map));
        ASSERT_EQ(c.gameType, control->getBattleType()) << c.map;
        control->showReliveLayer();
        auto* relive = ZovGuiManager::getPanel<SoloReliveLayer>();
        ASSERT_NE(relive, nullptr);
        ASSERT_TRUE(relive->isRunning());
        EXPECT_EQ(relive->getMapID(), c.map);
        EXPECT_EQ(dropIcons(relive->getMember("reliveRoot"), 8), c.icons) << c.map << " type " << c.gameType;
        // Panel and game scene both go before the next case, so the next offer is built for its
        // own battle and not read from this one.
        closePanels();
        control->deleteGameScene();
    }
}

// The reward holds six items, 900 to 905, and the popup has four slots. They are filled by rising
// id and not in the order of the text, which begins with 905; 904 and 905 are not shown.
TEST_F(SoloRideTest, TheThreeStarRewardShowsTheFourItemsOfLowestId) {
    ASSERT_TRUE(passList("data { mapid: 11 star: 3 }"));
    SoloStarRewardLayer* reward = SoloStarRewardLayer::showSoloStarRewardLayer(11);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(timelineOf(reward->getStarAni()), "3starcopy");
    // Each slot is checked for its item and for the count belonging to it, so an icon paired with
    // another item's count fails.
    const std::pair<unsigned, std::string> expected[] = {{900, "4"}, {901, "3"}, {902, "5"}, {903, "1"}};
    for (int k = 1; k <= 4; ++k) {
        engine::Node* slot = reward->getMember("rewardBkg")->getChildByTag(k);
        auto* head = slot != nullptr ? dynamic_cast<HeroHeader*>(slot->getChildByTag(1)) : nullptr;
        ASSERT_NE(head, nullptr) << k;
        EXPECT_EQ(head->getItemId(), expected[k - 1].first) << k;
        EXPECT_TRUE(hasLabel(head, expected[k - 1].second)) << k;
    }
    // The panel takes over the map id even when no stage has it, and leaves the rest as it was.
    reward->updateLayer(99);
    EXPECT_EQ(reward->getMapId(), 99u) << "no stage: the icons stay";
}

TEST_F(SoloRideTest, TheRankingShowsFiftyRowsTheOwnLineAndAsksForAProfile) {
    SoloRankLayer* ranking = ZovGuiManager::registry()->showCentredPanel<SoloRankLayer>();
    ASSERT_NE(ranking, nullptr);
    // Opening the panel sends the request by itself, once and without fields. The own line stays
    // hidden until there is something to show.
    ASSERT_TRUE(_gateway->waitForProto("newmassive.ReqQianliRankList", 3000));
    EXPECT_EQ(received("newmassive.ReqQianliRankList"), (std::vector<std::string>{""}));
    EXPECT_FALSE(shown(ranking->getMember("rank"))) << "hidden until the reply";

    // The reply's own entry carries a foreign name on purpose: the line must take its rank, stars
    // and stage from the reply but the name from the player's main record.
    std::string text = "myrank { name: \"别人的名字\" rank: 9 stars: 14 mapid: 12 }";
    for (int i = 1; i <= 60; ++i) {
        text += " ranks { charid: " + std::to_string(700000 + i) + " name: \"p" + std::to_string(i) +
                "\" leaderid: " + std::to_string(100 + i) + " rank: " + std::to_string(i) +
                " stars: " + std::to_string(70 - i) + " mapid: 11 }";
    }
    ASSERT_TRUE(deliver(reply<newmassive::RetQianliRankList>(text)));
    // Sixty entries were sent and the table stops at fifty.
    EXPECT_EQ(ranking->getTable()->getNumberOfCells(), 50u);
    EXPECT_EQ(textOf(ranking->getMember("rank")), "第9名");
    EXPECT_EQ(textOf(ranking->getMember("starNum")), "14");
    // Stage 12 is shown by its name in the map table, not by the one in the stage chain, which is
    // "二关".
    EXPECT_EQ(textOf(ranking->getMember("taskName")), "洛阳");
    EXPECT_EQ(textOf(ranking->getMember("userName")),
              SceneMainCharacter::instance()->GetMainData()->nameText())
        << "the main record's name";
    EXPECT_TRUE(shown(ranking->getMember("userName")));

    // Cells count from 0 and ranks from 1, so cell 2 holds the third entry: p3, character 700003,
    // leader 103.
    engine::TableViewCell* cell = ranking->getTable()->cellAtIndex(2);
    auto* third = cell != nullptr ? dynamic_cast<SoloRankCell*>(cell->getChildByTag(1000)) : nullptr;
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->getIndex(), 3);
    EXPECT_EQ(textOf(third->getMember("userName")), "p3");
    EXPECT_EQ(textOf(third->getMember("rankNum")), "3");
    EXPECT_EQ(textOf(third->getMember("taskName")), "东岭");
    // The first press has a tag that is not the view button's and must send nothing. The list
    // compared below holds a single request, so a request from either press too many would fail
    // it.
    third->buttonCallBack(pressOn(2), 0);
    third->buttonCallBack(pressOn(SoloRankCell::kViewTag), 0);
    ASSERT_TRUE(_gateway->waitForProto("massive.GetOtherUserInfo", 3000));
    // type 0, userid 700003, cardtbxid 103.
    EXPECT_EQ(received("massive.GetOtherUserInfo"),
              (std::vector<std::string>{std::string("\x08\x00\x10\xe3\xdc\x2a\x18\x67", 8)}));

    // A reply without an own entry: rank 0, 0 stars, the all-zero stage.
    ASSERT_TRUE(deliver(reply<newmassive::RetQianliRankList>("ranks { rank: 1 }")));
    // Missing fields read as zero, so the line is drawn again with empty values instead of keeping
    // the 9 and 14 of the reply before. The table shrinks from fifty rows to one in the same way.
    EXPECT_EQ(textOf(ranking->getMember("rank")), "第0名");
    EXPECT_EQ(textOf(ranking->getMember("starNum")), "0");
    EXPECT_EQ(textOf(ranking->getMember("taskName")), "");
    EXPECT_EQ(ranking->getTable()->getNumberOfCells(), 1u);
}

}  // namespace
