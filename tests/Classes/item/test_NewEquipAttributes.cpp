// The numbers of the new equipment against worked figures: a piece's stat,
// the level, suit and refine bonuses of a set, the line-up bonus, the
// strengthening cap and the next level's materials; and the same figures over
// hostile table cells, which read as defined bounds.
#include <cstdint>
#include <string>

#include "CharacterMainData.h"
#include "NewEquipTestSupport.h"

using namespace NewEquipTest;

namespace {

class NewEquipAttributes : public NewEquipFixture {
  protected:
    void SetUp() override {
        NewEquipFixture::SetUp();
        loadTable(tbx::itemlistdata(), pieceRows({800, 801, 802, 803, 807, 809}));
        // 800 attack with growth, 801 defence, 802 life, 803 attack; 807 and 809 suits 7 and 9.
        loadTable(tbx::itemlistNewEquip(), R"(
            datas { tbxid: 800 NE_type: 0 NE_atk: 100 NE_atkGrowth: 2.5 planId: 1 NE_group: 7
                    costFactor: "1.5,0,0.3" }
            datas { tbxid: 801 NE_type: 1 NE_def: 40 NE_group: 7 }
            datas { tbxid: 802 NE_type: 2 NE_hp: 300 NE_group: 7 }
            datas { tbxid: 803 NE_type: 3 NE_atk: 20 NE_group: 9 }
            datas { tbxid: 807 NE_type: 0 NE_hp: 1 NE_group: 7 }
            datas { tbxid: 809 NE_type: 1 NE_hp: 1 NE_group: 7 })");
        loadTable(tbx::itemlistNewEquipUpgrade(), R"(
            datas { tbxid: 10005 factor: 10 }
            datas { tbxid: 10006 factor: 12 NE_item: "5,3;6,3;7,10;8,2;bad" })");
        loadTable(tbx::itemlistNewEquipStar(), R"(
            datas { tbxid: 1 star: 1 atk_factor: 10 def_factor: 5 hp_factor: 1 }
            datas { tbxid: 2 star: 2 atk_factor: 20 def_factor: 10 hp_factor: 2 }
            datas { tbxid: 3 star: 3 atk_factor: 30 def_factor: 15 hp_factor: 3 })");
        loadTable(tbx::itemlistNewEquipGroup(), R"(
            datas { tbxid: 7002 NE_atk: 5 NE_def: 1 } datas { tbxid: 7003 NE_atk: 11 }
            datas { tbxid: 7004 NE_atk: 100 } datas { tbxid: 9002 NE_atk: 1000 })");
        loadTable(tbx::unitNewEquip(), R"(
            datas { tbxid: 501 level: "10,20,30" NE_initatk: "7,70,700" NE_initdef: "1" })");
        cards.add(1001, 501);
        cards.add(1002, 502);  // no unitNewEquip row
        cards.attack = {1001, 1002};
        cards.defence = {1002, 1001};
    }
};

TEST_F(NewEquipAttributes, OnePiecesStat) {
    put(piece(1, 800, 1001, 5, 2));
    // trunc((100 + 10 x 2.5) x 1.2) = 150; without the star 125.
    EXPECT_EQ(150, store()->getEquipPropValue(1, 0));
    EXPECT_EQ(125, store()->getEquipPropValueCooki(Package::instance()->getItemById(1), 0));
    EXPECT_EQ(130, store()->getEquipPropValueCooki(Package::instance()->getItemById(1), 1))
        << "100 + 12 x 2.5";
    EXPECT_EQ("攻击", store()->getEquipProp(1));
    EXPECT_EQ("", store()->getEquipProp(99));
    EXPECT_EQ(0, store()->getEquipPropValue(99, 0));
    EXPECT_EQ(0, store()->getEquipPropValueCooki(nullptr, 0));
}

TEST_F(NewEquipAttributes, SetBonuses) {
    put(piece(1, 800, 1001, 25, 3));
    put(piece(2, 801, 1001, 31, 2));
    put(piece(3, 802, 1001, 40, 1));
    put(piece(4, 803, 1001, 22, 3));
    const NewEquipManager::EquipSet full{1, 2, 3, 4};
    const NewEquipManager::EquipSet gap{1, 2, 3, 0};

    // Suits 7, 7, 7 and 9: rows 7002 and 7003, nothing for the single 9.
    EXPECT_EQ(16, store()->getEquipSuitAddProp(full, 1));
    EXPECT_EQ(1, store()->getEquipSuitAddProp(full, 2));
    // Levels 25/31/40/22 against 10/20/30: L = 22, two reached, the second value.
    EXPECT_EQ(70, store()->getEquipLevelAddProp(full, 1, 1001));
    EXPECT_EQ(0, store()->getEquipLevelAddProp(full, 2, 1001)) << "the defence list has one value";
    EXPECT_EQ(70, store()->getEquipLevelAddProp(full, 1, 0)) << "card 0: the shown hero's";
    EXPECT_EQ(0, store()->getEquipLevelAddProp(full, 1, 1002)) << "no unitNewEquip row";
    EXPECT_EQ(0, store()->getEquipLevelAddProp(full, 1, 4242)) << "no such card";
    // Stars 3/2/1/3: the weakest, 1.
    EXPECT_EQ(10, store()->getRefinePropFactor(full, 1));
    EXPECT_EQ(0, store()->getRefinePropFactor(full, 4));
    // An empty slot: no level bonus, no refine percentage.
    EXPECT_EQ(0, store()->getEquipLevelAddProp(gap, 1, 1001));
    EXPECT_EQ(0, store()->getRefinePropFactor(gap, 1));
    // Base: 800 at 25 (no upgrade row: 100) x 1.3 = 130, 803 at 22 x 1.3 = 26.
    EXPECT_EQ(156, store()->getAllEquipBaseProp(full, 1));
    EXPECT_EQ(156 + 70 + 16, store()->getAllEquipAddProp(full, 1, 1001));
}

// The hero's lists keep this table's own cut: a run of commas counts as one
// and the ends add nothing, but the empty text is one empty item worth 0.
TEST_F(NewEquipAttributes, TheHerosListsCountRunsAsOneAndTheEmptyTextAsOneItem) {
    for (uint64_t id = 1; id <= 4; ++id) {
        put(piece(id, 799 + static_cast<uint32_t>(id), 1001, 30));
    }
    store()->updateNewEquipData(assignment({{1, 2, 3, 4}}));
    store()->setHeroIndex(0);
    const NewEquipManager::EquipSet full{1, 2, 3, 4};
    const struct {
        const char* levels;
        const char* attack;
        int32_t bonus;  // the level part at the set's level 30
        int32_t thresholds;
    } cases[] = {
        {"10,20,30", "7,70,700", 700, 3},
        {"10,20,30,", "7,70,700,", 700, 3},
        {"10,,20,30", "7,,70,700", 700, 3},
        {",10,20,30", ",7,70,700", 700, 3},
        {"10,20,40", "7,70,700", 70, 3},
        {"", "5", 5, 1},
        {"", "", 0, 1},
    };
    for (const auto& c : cases) {
        loadTable(tbx::unitNewEquip(), std::string("datas { tbxid: 501 level: \"") + c.levels +
                                           "\" NE_initatk: \"" + c.attack + "\" }");
        EXPECT_EQ(c.bonus, store()->getEquipLevelAddProp(full, 1, 1001)) << c.levels << " / " << c.attack;
        EXPECT_EQ(c.thresholds, store()->getLevelNum()) << c.levels;
    }
}

TEST_F(NewEquipAttributes, ShownHeroAndLevelLists) {
    put(piece(1, 800, 1001, 25));
    put(piece(2, 801, 1001, 31));
    put(piece(3, 802, 1001, 40));
    put(piece(4, 803, 1001, 22));
    store()->updateNewEquipData(assignment({{1, 2, 3, 4}}));
    EXPECT_EQ(3, store()->getLevelNum());
    EXPECT_EQ(20, store()->getLevelByIndex(1));
    EXPECT_EQ(0, store()->getLevelByIndex(3)) << "past the list";
    EXPECT_EQ(0, store()->getLevelByIndex(-1));
    EXPECT_EQ(700, store()->getFourEquipPropValue(1, 2));
    EXPECT_EQ(0, store()->getFourEquipPropValue(2, 1)) << "past the list";
    EXPECT_EQ(2, store()->getActiveMaxNum());
    EXPECT_EQ(0, store()->getEquipMinRefineLevel());
    EXPECT_EQ(2, store()->getActiveSuitNum(1)) << "801 and 802 share suit 7";
    EXPECT_EQ(0, store()->getActiveSuitNum(4));
    EXPECT_EQ(11, store()->getSuitProp(1, 3, 1));
    EXPECT_EQ(0, store()->getSuitProp(99, 3, 1));
    EXPECT_EQ(3, store()->getRefineMaxLevel());
    store()->setHeroIndex(1);
    // No unitNewEquip row for the second hero: its empty level list is one
    // empty threshold, read as 0.
    EXPECT_EQ(1, store()->getLevelNum());
    EXPECT_EQ(0, store()->getLevelByIndex(0));
    EXPECT_EQ(1000, store()->getEquipMinRefineLevel()) << "no set";
}

// The line-up bonus scales the set bonus by its refine percentage in float.
TEST_F(NewEquipAttributes, LineUpBonusScaledInFloat) {
    struct Case {
        uint32_t suitBonus;  // 7004's attack; 7002 and 7003 give none here
        uint32_t refine;
        int32_t expected;
    };
    for (const Case& c : {Case{200, 15, 230}, Case{1000, 7, 1070}, Case{333, 3, 342}, Case{200, 0, 200}}) {
        SCOPED_TRACE(c.suitBonus);
        loadTable(tbx::itemlistNewEquipGroup(),
                  "datas { tbxid: 7004 NE_atk: " + std::to_string(c.suitBonus) + " }");
        loadTable(tbx::itemlistNewEquipStar(),
                  "datas { tbxid: 1 star: 1 atk_factor: " + std::to_string(c.refine) + " }");
        Package::destroy();
        for (uint64_t id = 1; id <= 4; ++id) {
            put(piece(id, id % 2 == 0 ? 807 : 809, 1001, 0, 1));
            put(piece(10 + id, id % 2 == 0 ? 807 : 809, 1002, 0, 1));
        }
        store()->updateNewEquipData(assignment({{1, 2, 3, 4}, {11, 12, 13, 14}}, {1, 0}));
        EXPECT_EQ(c.expected, store()->getEquipPropForTeam(0, true, 1));
        EXPECT_EQ(c.expected, store()->getEquipPropForTeam(1, false, 1)) << "defence 1 uses set 0";
        EXPECT_EQ(c.expected, store()->getEquipPropForTeam(0, false, 1)) << "defence 0 uses set 1";
    }
    EXPECT_EQ(0, store()->getEquipPropForTeam(2, false, 1)) << "no defendindex names position 2";
    EXPECT_EQ(0, store()->getEquipPropForTeam(5, true, 1)) << "no set 5";
    store()->updateNewEquipData(assignment({{1, 2, 3, 4}}));
    EXPECT_EQ(0, store()->getEquipPropForTeam(0, false, 1)) << "no defendindex at all";
}

TEST_F(NewEquipAttributes, NextLevelsMaterials) {
    put(piece(1, 800, 1001, 5));
    // 3 x 1.5 = 4.5 -> 5; factor 0 -> 0; 10 x 0.3 in float is 3 (4 in double);
    // 8 has no factor -> 0; "bad" has one part and is skipped.
    const std::map<uint32_t, uint32_t> expected{{5, 5}, {6, 0}, {7, 3}, {8, 0}};
    EXPECT_EQ(expected, store()->getStrMaterialByThisId(1));
    EXPECT_TRUE(store()->getStrMaterialByThisId(99).empty());

    loadTable(tbx::itemlistNewEquipJingLian(), R"(datas { tbxid: 80001 cost: "9999,500;5,2;5,7" })");
    const std::map<uint32_t, uint32_t> refine{{5, 2}, {9999, 500}};
    EXPECT_EQ(refine, store()->getRefineCostMasterialById(1));
    EXPECT_TRUE(store()->getRefineCostMasterialById(99).empty());
}

TEST_F(NewEquipAttributes, StrengtheningCap) {
    loadTable(tbx::globalSettingSata(), R"(datas { tbxid: 1013 id: 1013 value: "10" })");
    Cmd::CharacterMainData data{};
    data.level = 30;
    SceneMainCharacter::instance()->SetMainData(&data);
    EXPECT_EQ(50, store()->getMaxStrLevel());
}

TEST_F(NewEquipAttributes, ChangeOfASwap) {
    put(piece(1, 800, 1001, 5, 0));  // worn in slot 0: 125
    put(piece(5, 803, 0, 0, 0));     // a candidate: 20
    store()->updateNewEquipData(assignment({{1, 0, 0, 0}}));
    store()->setOriEquipId(1);
    store()->setPosition(0);
    const std::array<int32_t, 3> change = store()->changeEquipVector(5);
    EXPECT_EQ(-105, change[0]);
    EXPECT_EQ(0, change[1]);
    EXPECT_EQ(0, change[2]);
    store()->setOriEquipId(0);
    store()->setPosition(1);
    EXPECT_EQ(20, store()->changeEquipVector(5)[0]) << "into the empty slot 1";
}

// Downloaded cells that are no sensible figure: a float growth, a material's
// count and a cost factor each take the hostile text. A float past an
// integer's range shows that integer's bound, NaN and the non-finite texts
// read 0, and the sums of a set are taken wide before they are clamped.
TEST_F(NewEquipAttributes, HostileCellsReadAsBounds) {
    constexpr int32_t kTop = 2147483647;
    constexpr int32_t kBottom = -2147483647 - 1;
    constexpr uint32_t kMost = 4294967295u;
    const struct {
        const char* cell;
        int32_t strengthened;  // getEquipPropValueCooki: 100 + 10 x growth
        int32_t refined;       // getEquipPropValue: the same x 1.2
        int32_t base;          // four such pieces
        int32_t all;           // with the suit's 116
        int32_t lineUp;        // the whole x 1.2
        int32_t swap;          // attack change when piece 803 replaces slot 0
        uint32_t count;        // item 5: the cell as the count, x 1.5
        uint32_t factor;       // item 6: 2 x the cell as the factor
    } cases[] = {
        {"-3", 70, 84, 336, 452, 542, -254, 0, 0},
        {"-1", 90, 108, 432, 548, 657, -297, 0, 0},
        {"nan", 0, 0, 0, 116, 139, -103, 0, 0},
        {"inf", kTop, kTop, kTop, kTop, kTop, kTop, 0, 0},
        {"-inf", kBottom, kBottom, kBottom, kBottom, kBottom, kBottom, 0, 0},
        {"1e10", kTop, kTop, kTop, kTop, kTop, kTop, kMost, kMost},
        {"-1e10", kBottom, kBottom, kBottom, kBottom, kBottom, kBottom, 0, 0},
        {"2147483648", kTop, kTop, kTop, kTop, kTop, kTop, 3221225472u, kMost},
        {"9223372036854775808", kTop, kTop, kTop, kTop, kTop, kTop, kMost, kMost},
        {"1e30", kTop, kTop, kTop, kTop, kTop, kTop, kMost, kMost},
        {"5000000000", kTop, kTop, kTop, kTop, kTop, kTop, kMost, kMost},
    };
    for (uint64_t id = 1; id <= 4; ++id) {
        put(piece(id, 800, 1001, 5, 2));
    }
    put(piece(5, 803));
    store()->updateNewEquipData(assignment({{1, 2, 3, 4}}));
    store()->setOriEquipId(1);
    store()->setPosition(0);
    const NewEquipManager::EquipSet set{1, 2, 3, 4};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        const std::string cell = c.cell;
        loadTable(tbx::itemlistNewEquip(), "datas { tbxid: 800 NE_atk: 100 NE_atkGrowth: " + cell +
                                               " planId: 1 NE_group: 7 costFactor: \"1.5," + cell +
                                               "\" }"
                                               " datas { tbxid: 803 NE_atk: 20 NE_group: 9 }");
        loadTable(tbx::itemlistNewEquipUpgrade(),
                  "datas { tbxid: 10005 factor: 10 } datas { tbxid: 10006 NE_item: \"5," + cell + ";6,2\" }");
        EXPECT_EQ(c.strengthened, store()->getEquipPropValueCooki(Package::instance()->getItemById(1), 0));
        EXPECT_EQ(c.refined, store()->getEquipPropValue(1, 0));
        EXPECT_EQ(c.base, store()->getAllEquipBaseProp(set, 1));
        EXPECT_EQ(c.all, store()->getAllEquipAddProp(set, 1, 1001));
        EXPECT_EQ(c.lineUp, store()->getEquipPropForTeam(0, true, 1));
        EXPECT_EQ(c.swap, store()->changeEquipVector(5)[0]);
        const std::map<uint32_t, uint32_t> need{{5, c.count}, {6, c.factor}};
        EXPECT_EQ(need, store()->getStrMaterialByThisId(1));
    }
}

// Unsigned table values past int32 (a suit row, a star's percentage, a base
// stat) show int32's top, not a wrapped negative figure.
TEST_F(NewEquipAttributes, UnsignedCellsPastInt32ShowItsTop) {
    constexpr int32_t kTop = 2147483647;
    loadTable(tbx::itemlistNewEquipGroup(), R"(
        datas { tbxid: 7002 NE_atk: 4294967295 } datas { tbxid: 7003 NE_atk: 2147483648 }
        datas { tbxid: 7004 NE_atk: 4294967295 })");
    loadTable(tbx::itemlistNewEquipStar(), R"(datas { tbxid: 1 atk_factor: 4294967295 def_factor: 25 })");
    for (uint64_t id = 1; id <= 4; ++id) {
        put(piece(id, id == 4 ? 801 : 800, 1001, 5, 1));
    }
    store()->updateNewEquipData(assignment({{1, 2, 3, 4}}));
    const NewEquipManager::EquipSet set{1, 2, 3, 4};
    EXPECT_EQ(kTop, store()->getSuitProp(1, 2, 1));
    EXPECT_EQ(kTop, store()->getSuitProp(1, 3, 1));
    EXPECT_EQ(kTop, store()->getEquipSuitAddProp(set, 1));
    EXPECT_EQ(kTop, store()->getRefinePropFactor(set, 1));
    EXPECT_EQ(kTop, store()->getEquipPropValue(1, 0));
    EXPECT_EQ(kTop, store()->getEquipPropForTeam(0, true, 1));
    // The defence piece's own figures stay in range: 40 x 1.25.
    EXPECT_EQ(50, store()->getEquipPropValue(4, 0));
    EXPECT_EQ(25, store()->getRefinePropFactor(set, 2));

    loadTable(tbx::itemlistNewEquip(), R"(datas { tbxid: 800 NE_atk: 4294967295 })");
    loadTable(tbx::itemlistNewEquipStar(), "");
    EXPECT_EQ(kTop, store()->getEquipPropValueCooki(Package::instance()->getItemById(1), 0));
    EXPECT_EQ(kTop, store()->getAllEquipBaseProp(set, 1)) << "three pieces of 2^32 - 1, summed wide";
}

// The cap is the player's level x 2 less the setting, read as a table
// integer (its leading digits, clamped to int32), the difference clamped.
TEST_F(NewEquipAttributes, StrengtheningCapOverHostileSettings) {
    Cmd::CharacterMainData data{};
    data.level = 30;
    SceneMainCharacter::instance()->SetMainData(&data);
    const struct {
        const char* setting;
        int32_t cap;
    } cases[] = {
        {"-3", 63},
        {"nan", 60},
        {"inf", 60},
        {"1e10", 59},
        {"2147483648", -2147483587},
        {"9223372036854775808", -2147483587},
        {"-9223372036854775808", 2147483647},
    };
    for (const auto& c : cases) {
        loadTable(tbx::globalSettingSata(),
                  std::string("datas { tbxid: 1013 id: 1013 value: \"") + c.setting + "\" }");
        EXPECT_EQ(c.cap, store()->getMaxStrLevel()) << c.setting;
    }
}

}  // namespace
