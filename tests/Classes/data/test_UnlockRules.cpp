// The feature unlock rules: the level and stage maps built from the tables,
// the checks by player level and cleared stages, and the lock tip text.
#include "GameDataTestSupport.h"
#include "LockedTips.h"
#include "ShellUiServices.h"
#include "characterdata.pb.h"
#include "engine/files/FileUtils.h"
#include "mapdata.pb.h"

namespace {

using GameDataTest::mainRecord;

class UnlockRulesTest : public GameDataTest::GameDataFixture {
  protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        // Level rows in file order; id 12 appears twice, the first row wins.
        GameDataTest::loadTable(tbx::characterdata(), R"(
            datas { tbxid: 10 level: 10 open_new: "5, 7,,0,x" }
            datas { tbxid: 15 level: 15 open_new: "12" }
            datas { tbxid: 20 level: 20 open_new: "12,20" }
            datas { tbxid: 30 level: 30 open_new: "37" }
        )");
        // Id 22 is named by stages 101 and 102 and keeps 101, the first row. The third row has id
        // 0, so 44 gets an entry whose required stage is 0.
        GameDataTest::loadTable(tbx::mapdata(), R"(
            datas { tbxid: 101 id: 101 name: "黄巾之乱" mapUnlockfunc: "22,20" }
            datas { tbxid: 102 id: 102 name: "虎牢关" mapUnlockfunc: "22,34" }
            datas { tbxid: 103 id: 0 name: "" mapUnlockfunc: "44" }
        )");
        // The maps are built from the tables as they stand now, so both tables have to be loaded
        // before this call.
        player()->initCharacterData();
    }

    SceneMainCharacter* player() { return SceneMainCharacter::instance(); }

    // Stores a record with the given level and repeats the map setup, which changes nothing once
    // the maps exist.
    void login(uint32_t level) {
        const Cmd::CharacterMainData record = mainRecord(7, level, 0);
        player()->SetMainData(&record);
        player()->initCharacterData();
    }

    // The lock tip text after a funUnlockWithNotice, "" when none is shown.
    std::string tipFor(UnLockFunType id) {
        // A fresh GuiManager makes sure that the tip read below belongs to this call and not to an
        // earlier one. The search path and the UI services have to be set up again before a tip
        // can be built.
        GuiManager::destroy();
        engine::FileUtils::getInstance()->addSearchPath(ZOV_GENERATED_ASSETS);
        app::installUiServices();
        EXPECT_FALSE(player()->funUnlockWithNotice(id)) << id;
        LockedTips* tips = GuiManager::instance()->getLockedTips();
        // "(none)" keeps a missing tip apart from one that exists with empty text.
        return tips == nullptr ? std::string("(none)") : tips->getText();
    }
};

TEST_F(UnlockRulesTest, ListsAreReadAsDecimalIdsAndTheFirstRowWins) {
    struct Case {
        int id;
        uint32_t level;
        uint32_t stage;
    };
    // The getters answer 0 both for an id without an entry, such as 1, and for 44, whose entry
    // requires stage 0. Only the unlock check tells these two apart. Id 20 appears in both tables
    // and so has a level and a stage.
    for (const Case& c :
         {Case{5, 10, 0}, Case{7, 10, 0}, Case{12, 15, 0}, Case{20, 20, 101}, Case{22, 0, 101},
          Case{34, 0, 102}, Case{37, 30, 0}, Case{44, 0, 0}, Case{1, 0, 0}, Case{0, 0, 0}}) {
        const auto id = static_cast<UnLockFunType>(c.id);
        EXPECT_EQ(c.level, player()->getUnlockLevel(id)) << c.id;
        EXPECT_EQ(c.stage, player()->getUnlockPass(id)) << c.id;
    }
}

TEST_F(UnlockRulesTest, MapsAreBuiltOnce) {
    // The new table gives level 1 to an id that had no entry. The second setup call ignores it,
    // and the level of 30 from the first table stays.
    GameDataTest::loadTable(tbx::characterdata(), "datas { tbxid: 1 level: 1 open_new: '1' }");
    player()->initCharacterData();
    EXPECT_EQ(0u, player()->getUnlockLevel(UNLOCK_HERO_LEVELUP)) << "a table change is not picked up";
    EXPECT_EQ(30u, player()->getUnlockLevel(UNLOCK_GUILD));
}

TEST_F(UnlockRulesTest, LevelRuleAppliesOnceARecordIsStored) {
    EXPECT_TRUE(player()->funIsUnlock(UNLOCK_GUILD)) << "before the first record the level is not applied";
    // Level 12 lies between the two rules: the requirement of 30 is not met, that of 10 is.
    login(12);
    EXPECT_FALSE(player()->funIsUnlock(UNLOCK_GUILD));
    EXPECT_EQ("等级达到 30 级解锁", tipFor(UNLOCK_GUILD));
    EXPECT_TRUE(player()->funIsUnlock(UNLOCK_ELITE)) << "level 10 is reached";
    login(30);
    EXPECT_TRUE(player()->funIsUnlock(UNLOCK_GUILD)) << "equal level opens";
    EXPECT_TRUE(player()->funUnlockWithNotice(UNLOCK_GUILD));
}

TEST_F(UnlockRulesTest, StageRuleNeedsAStarOnTheStage) {
    // Level 50 is above every level in the table, so what stays closed here is closed by its
    // stage.
    login(50);
    EXPECT_FALSE(player()->funIsUnlock(UNLOCK_DAV_OZEDI)) << "no progress record";
    EXPECT_EQ("通过  黄巾之乱  可解锁", tipFor(UNLOCK_DAV_OZEDI));
    // The second argument is the star count. An entry with 0 stars does not count as cleared; 1
    // star is enough.
    GamePassInfo::instance()->addToUnlocData(101, 0, false);
    EXPECT_FALSE(player()->funIsUnlock(UNLOCK_DAV_OZEDI)) << "0 stars";
    GamePassInfo::instance()->addToUnlocData(101, 1, false);
    EXPECT_TRUE(player()->funIsUnlock(UNLOCK_DAV_OZEDI));
    EXPECT_FALSE(player()->funIsUnlock(UNLOCK_CASTLE_WAR)) << "stage 102 is not cleared";
}

TEST_F(UnlockRulesTest, BothRulesNameTheLevelInTheTip) {
    login(25);
    EXPECT_FALSE(player()->funIsUnlock(UNLOCK_AUTO_FIGHT)) << "level 20 reached, stage 101 missing";
    // The level is named although 25 already meets it and the stage is what is missing: the tip
    // text uses the level whenever the rule has one.
    EXPECT_EQ("等级达到 20 级解锁", tipFor(UNLOCK_AUTO_FIGHT));
    GamePassInfo::instance()->addToUnlocData(101, 3, false);
    EXPECT_TRUE(player()->funIsUnlock(UNLOCK_AUTO_FIGHT));
    // The stage stays cleared over the new record, so 19 against 20 is the only thing that closes
    // the function.
    login(19);
    EXPECT_FALSE(player()->funIsUnlock(UNLOCK_AUTO_FIGHT)) << "stage cleared, level missing";
}

TEST_F(UnlockRulesTest, UnnamedFunctionsAreOpenAndZeroRequirementsShowNoTip) {
    login(1);
    EXPECT_TRUE(player()->funIsUnlock(UNLOCK_HERO_LEVELUP));
    EXPECT_TRUE(player()->funUnlockWithNotice(UNLOCK_HERO_LEVELUP));
    EXPECT_EQ(nullptr, GuiManager::instance()->getLockedTips());
    // Stage entry from a row whose id is 0: closed, and nothing to name.
    EXPECT_EQ("(none)", tipFor(UNLOCK_SKIP_BATTLE));
}

TEST(LockedTips, TextByLevelThenStage) {
    // The stage name contains format characters on purpose: it must come out literally in the tip
    // and never be used as a format string itself.
    GameDataTest::loadTable(tbx::mapdata(), "datas { tbxid: 7 id: 7 name: '%s%n' mapUnlockfunc: '' }");
    struct Case {
        int level;
        unsigned stage;
        const char* text;
    };
    // A positive level wins over the stage, and 0 or -1 counts as no level. With neither there is
    // no text. Stage 9 has no row, so its name is empty and only the spaces around it remain.
    for (const Case& c : {Case{5, 7, "等级达到 5 级解锁"}, Case{0, 7, "通过  %s%n  可解锁"}, Case{0, 0, ""},
                          Case{-1, 0, ""}, Case{0, 9, "通过    可解锁"}}) {
        LockedTips* tips = LockedTips::create();
        tips->setLevel(c.level, c.stage);
        EXPECT_EQ(c.text, tips->getText()) << c.level << " " << c.stage;
    }
    // This test runs without the fixture, so it releases the tips made by create() itself.
    engine::AutoreleasePool::getCurrent()->clear();
}

}  // namespace
