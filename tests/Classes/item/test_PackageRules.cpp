// The game rules the item bag applies: who may wear a treasure, forging,
// strengthening, gear slots and recipes, and the activated properties.
#include <string>

#include "BagTestSupport.h"

using namespace BagTest;

namespace {

// Common data for the rule tests: card 7 is a hero of equip type 1 and card 8 one of type 4, both
// with star 3. GearSlots builds on the same set-up.
class PackageRules : public BagFixture {
  protected:
    void SetUp() override {
        BagFixture::SetUp();
        loadTable(tbx::itemlistdata(), R"(
            datas { tbxid: 900 type: 1 addMax: 99 sortValue: 1 biaoQian: 1 }
            datas { tbxid: 950 type: 9 addMax: 1 level: 3 sortValue: 9 biaoQian: 1 }
            datas { tbxid: 951 type: 9 addMax: 1 level: 2 sortValue: 8 biaoQian: 1 }
            datas { tbxid: 952 type: 9 addMax: 1 level: 2 sortValue: 7 biaoQian: 1 }
            datas { tbxid: 953 type: 9 addMax: 1 level: 1 sortValue: 6 biaoQian: 1 }
            datas { tbxid: 954 type: 9 addMax: 1 level: 4 sortValue: 5 biaoQian: 1 }
            datas { tbxid: 801 type: 1 addMax: 99 biaoQian: 1 }
            datas { tbxid: 802 type: 1 addMax: 99 biaoQian: 1 })");
        // Each row breaks or bends one wearing rule: 951 and 953 are of type 4, 952 of type 2, 953
        // is an experience book, and 954 needs star 5 while both cards have 3. Row 950 also
        // carries the forging recipe (two of 900) and the property list.
        loadTable(tbx::equipmentdata(), R"(
            datas { tbxid: 950 equip_type: 1 equip_place: 1 equip_level_max: 50 equip_exp: 25 equip_grow_id: 3
                    activate_nature: "1,0;2,10;3,0" equip_part: '[{"id":900,"num":2}]' }
            datas { tbxid: 951 equip_type: 4 equip_place: 2 activate_nature: "1,0" }
            datas { tbxid: 952 equip_type: 2 equip_place: 1 }
            datas { tbxid: 953 equip_type: 4 equip_place: 1 isJingYanShu: 1 }
            datas { tbxid: 954 equip_type: 1 equip_place: 3 equip_levelNeed: 5 })");
        loadTable(tbx::unitdata(), R"(
            datas { tbxid: 501 equip_type: 1 }
            datas { tbxid: 502 equip_type: 4 })");
        cards.add(7, 501, 3);
        cards.add(8, 502, 3);
    }
};

TEST_F(PackageRules, WhoMayWearATreasure) {
    put(treasure(60, 950));
    put(treasure(61, 951));
    put(treasure(62, 952));
    put(treasure(63, 953));
    put(treasure(64, 954));
    put(treasure(65, 950, 0, 9));
    put(record(66, 900));
    struct Case {
        uint64_t card, item;
        bool fits;
        const char* what;
    };
    // Type 4 is a wildcard on both sides, for a treasure and for a hero. It does not override the
    // other rules: the book is refused even to the type 4 hero, whom any type would suit.
    for (const Case& c : {
             Case{7, 60, true, "the same equip type"},
             Case{7, 61, true, "a treasure of type 4 fits any hero"},
             Case{7, 62, false, "another equip type"},
             Case{8, 62, true, "a hero of type 4 wears any treasure"},
             Case{7, 63, false, "an experience book, matching type"},
             Case{8, 63, false, "an experience book, hero of type 4"},
             Case{7, 64, false, "the star is below the need"},
             Case{7, 65, false, "already worn"},
             Case{7, 66, false, "not a treasure"},
             Case{99, 60, false, "no such card"},
         }) {
        EXPECT_EQ(c.fits, bag()->checkCanEquip(c.card, bag()->getItemById(c.item))) << c.what;
    }
    EXPECT_FALSE(bag()->checkCanEquip(7, nullptr));

    bag()->updateShowItems();
    std::vector<uint64_t> offered;
    // Position 1 leaves out 951, which belongs to position 2. The order is checked too: 60 has
    // sort value 9 and 62 has 7.
    for (const zObject* object : bag()->getAllCanEquipItem(8, 1, 0, 0)) {
        offered.push_back(object->thisid());
    }
    EXPECT_EQ((std::vector<uint64_t>{60, 62}), offered) << "the book and the worn treasure are never offered";
    // Here the position comes before the card, the reverse of getAllCanEquipItem. Of the two
    // offered, 60 is the id to leave out, so 62 remains.
    EXPECT_EQ(1, bag()->getEquipNumByPosition(1, 8, 0, 60)) << "the id left out";
    // Two treasures are offered, so index 2 is one past the end and gives null.
    EXPECT_EQ(nullptr, bag()->getEquipByIndexAndPosition(2, 1, 8, 0, 0));
    EXPECT_TRUE(bag()->getAllCanEquipItem(99, 1, 0, 0).empty());

    EXPECT_TRUE(bag()->checkHaveEquip(7, 1));
    EXPECT_FALSE(bag()->checkHaveEquip(7, 3)) << "the star-5 treasure does not count";
}

// Entry i describes equip place i + 1. Place 1 is worn and can be forged, place 2 is empty with a
// fitting treasure in the bag, and place 3 is empty with nothing to put there.
TEST_F(PackageRules, PositionsOfACard) {
    put(treasure(60, 950, 0, 7));
    put(treasure(61, 951));
    put(record(66, 900, 2));
    const std::vector<stObjectData> positions = bag()->getCardInfo(7);
    ASSERT_EQ(4u, positions.size());
    EXPECT_EQ(60u, positions[0].equip->thisid());
    EXPECT_TRUE(positions[0].canLevelup) << "two of 900 are held";
    EXPECT_EQ(nullptr, positions[1].equip);
    EXPECT_TRUE(positions[1].haveCanEquip);
    EXPECT_FALSE(positions[2].haveCanEquip);
    // True because of the empty second place, which object 61 can fill.
    EXPECT_TRUE(bag()->checkHeroHaveCanEquip(7));
    EXPECT_FALSE(bag()->checkHeroInTeamHaveCanEquip()) << "an empty line-up";
    // The 0 is a line-up entry that matches no card here; it must be passed over so that card 7
    // behind it is still found.
    cards.attack = {0, 7};
    EXPECT_TRUE(bag()->checkHeroInTeamHaveCanEquip());
    EXPECT_TRUE(bag()->checkHeroInTeamHaveLevelupEquip());
}

// A better treasure would be one of higher level or enhance. The spare has the same row and
// enhance 1 against 3, so there is nothing to change and the result is false.
TEST_F(PackageRules, AutomaticWearingWithTheBestAlreadyOnSendsNothing) {
    put(treasure(60, 950, 3, 7));
    put(treasure(61, 950, 1));  // same level, lower enhance
    EXPECT_FALSE(bag()->equipItemAuto(7));
    EXPECT_FALSE(bag()->equipItemAuto(99));
}

// Forging needs the listed materials in unworn stacks. The three steps hold none, then exactly the
// two required, then the same two with an owner.
TEST_F(PackageRules, ForgeMaterials) {
    put(treasure(60, 950));
    EXPECT_FALSE(bag()->checkCanLevelup(bag()->getItemById(60)));
    put(record(66, 900, 2));
    EXPECT_TRUE(bag()->checkCanLevelup(bag()->getItemById(60)));
    // The same id again, so this replaces the stack instead of adding a second one.
    put(record(66, 900, 2, 7));
    EXPECT_FALSE(bag()->checkCanLevelup(bag()->getItemById(60))) << "worn materials do not count";

    // One equip_part text and whether forging may go ahead with it.
    struct Part {
        const char* json;
        bool ok;
    };
    // The amounts asked for are 0, so a shortage cannot be why a text is refused; its shape is. It
    // has to be an array of objects with numeric ids. An empty array asks for nothing and passes,
    // and so does 0 of an item that is not held.
    for (const Part& p :
         {Part{"[]", true}, Part{"", false}, Part{"{\"id\":900,\"num\":0}", false}, Part{"[1]", false},
          Part{"[{\"id\":\"900\",\"num\":0}]", false}, Part{"[{\"id\":901,\"num\":0}]", true}}) {
        loadTable(tbx::equipmentdata(), std::string("datas { tbxid: 950 equip_part: '") + p.json + "' }");
        EXPECT_EQ(p.ok, bag()->checkCanLevelup(bag()->getItemById(60))) << p.json;
    }
    EXPECT_FALSE(bag()->checkCanLevelup(nullptr));
    EXPECT_FALSE(bag()->ptEquipLevelup(12345));
}

// A level is the number of upgrade steps that the total experience pays for in full. With 10 per
// step, 989 pays for 98 and leaves 9 unused; past the 99 rows further experience changes nothing.
TEST_F(PackageRules, LevelFromExperience) {
    std::string steps;
    for (int level = 1; level <= 99; ++level) {
        // The ids 30001 to 30099 line up with the equip_grow_id of 3 in row 950, the equipment
        // asked about below.
        steps += "datas { tbxid: " + std::to_string(30000 + level) + " exp: 10 } ";
    }
    loadTable(tbx::itemlistupgrade(), steps);
    struct Case {
        uint32_t total, level;
    };
    for (const Case c : {Case{0, 0}, Case{9, 0}, Case{10, 1}, Case{989, 98}, Case{990, 99}, Case{5000, 99}}) {
        EXPECT_EQ(c.level, Package::calcEquipLevel(950, c.total)) << "total " << c.total;
    }
}

// A material gives its row's equip_exp plus the experience it has gathered, and one of the
// target's own kind also raises the maximum level by the global 20, up to the row's limit.
TEST_F(PackageRules, StrengthenPreviewAndTheSameKindLimit) {
    loadGlobalset(R"(<globalset baowuup="20"/>)");
    std::string steps;
    for (int level = 1; level <= 99; ++level) {
        steps += "datas { tbxid: " + std::to_string(30000 + level) + " exp: 10 } ";
    }
    loadTable(tbx::itemlistupgrade(), steps);
    msg::t_Object target = treasure(60, 950);
    target.mutable_equipdata()->set_equipmaxlevel(40);
    target.mutable_equipdata()->set_equipexp(5);
    put(target);
    msg::t_Object sameKind = treasure(61, 950);
    sameKind.mutable_equipdata()->set_equipexp(10);
    put(sameKind);
    put(treasure(62, 951));
    put(treasure(63, 950));

    uint32_t level = 0, maxLevel = 0;
    // Both outputs are overwritten: the second call starts with maxLevel at 50 and must bring it
    // back to 40. getEquipExp below works the other way and adds to what it is given.
    bag()->equipEnhance(60, {61}, level, maxLevel);
    EXPECT_EQ(50u, maxLevel) << "40 plus a bonus of 20, capped at the row's 50";
    EXPECT_EQ(4u, level) << "25 + 10 from the material and 5 of its own: 40";
    bag()->equipEnhance(60, {62}, level, maxLevel);
    EXPECT_EQ(40u, maxLevel) << "another kind raises no maximum";
    uint32_t bonus = 1, experience = 1;
    // The two same-kind materials add 20 each to the starting 1. Object 61 gives 25 + 10
    // experience and 63 gives 25; the unknown id 777 adds nothing and does not stop the sum.
    bag()->getEquipExp(60, {61, 63, 777}, bonus, experience);
    EXPECT_EQ(41u, bonus) << "added to, not reset";
    EXPECT_EQ(1u + 35u + 25u, experience);

    // overLimit takes no arguments. It reads the target set here and the static selection, so both
    // must be in place before it is called.
    bag()->setStrengthId(60);
    Package::resetSelectMaterials({61});
    EXPECT_FALSE(bag()->overLimit()) << "(50 - 40) / 10 is 1, one same-kind material";
    // Two of the three are of the target's kind, which is more than the limit of 1. Object 62 is
    // of another kind and does not count.
    Package::resetSelectMaterials({61, 63, 62});
    EXPECT_TRUE(bag()->overLimit());
    // (50 - 55) / 10 is 0 when signed, so a single same-kind material is already too many.
    // Unsigned, the difference would wrap and the limit would become enormous.
    target.mutable_equipdata()->set_equipmaxlevel(55);
    put(target);
    Package::resetSelectMaterials({61});
    EXPECT_TRUE(bag()->overLimit()) << "a maximum past the row's divides as signed";
    // With no object behind the target id there is no limit to exceed, even though a material is
    // still selected.
    bag()->setStrengthId(999);
    EXPECT_FALSE(bag()->overLimit());
    Package::resetSelectMaterials({});
}

// The first rule that holds decides: worn is 0 whatever the rest says. An outstanding level gives
// 3, combinable or not, so a piece that could be combined shows as 2 only when needLevel is 0.
TEST_F(PackageRules, GearSlotStatus) {
    struct Case {
        stGridXZBData data;
        int status;
    };
    auto slot = [](uint8_t worn, uint8_t held, uint8_t combinable, uint32_t needLevel) {
        stGridXZBData d;
        d.worn = worn, d.held = held, d.combinable = combinable, d.needLevel = needLevel;
        return d;
    };
    for (const Case& c :
         {Case{slot(1, 1, 1, 9), 0}, Case{slot(0, 1, 0, 0), 1}, Case{slot(0, 0, 1, 0), 2},
          Case{slot(0, 0, 1, 30), 3}, Case{slot(0, 0, 0, 30), 3}, Case{slot(0, 0, 0, 0), 4}}) {
        EXPECT_EQ(c.status, Package::getXZBStatus(c.data));
    }
}

// Adds recipes for gear. 800 takes two of 801 and 100 coins, 801 takes one of 802, 810 and 811
// need each other, and 812 needs itself. The bag holds one 801 and one 802.
class GearSlots : public PackageRules {
  protected:
    void SetUp() override {
        PackageRules::SetUp();
        loadTable(tbx::itemlistNewZb(), R"(
            datas { tbxid: 800 zb_level: 30 isCombine: 1 zb_part: "801,2" money: 100 }
            datas { tbxid: 801 zb_level: 10 isCombine: 1 zb_part: "802,1;junk" money: 0 }
            datas { tbxid: 810 isCombine: 1 zb_part: "811,1" }
            datas { tbxid: 811 isCombine: 1 zb_part: "810,1" }
            datas { tbxid: 812 isCombine: 1 zb_part: "812,1" }
            datas { tbxid: 813 isCombine: 0 })");
        loadTable(tbx::unitzb(), R"(datas { tbxid: 501 max: 2 zb_type: "70:71" })");
        loadTable(tbx::itemlistZbType(), R"(datas { tbxid: 70 zb_1: 800 zb_2: 801 zb_3: 802 })");
        // A reference, so the changes reach the stored card. Card 7 is added by
        // PackageRules::SetUp, which therefore has to run first.
        item::CardFacts& hero = cards.cards[7];
        hero.level = 20;
        hero.gearWorn[2] = 1;
        put(record(1, 801, 1));
        put(record(2, 802, 1));
    }
};

// 800 lacks one 801, but that piece can be made from the 802 in the bag, so the recipe succeeds
// through a second level. Its 100 coins are the whole price, since 801 costs none: 100 is enough
// and 99 is not.
TEST_F(GearSlots, AShortMaterialThatIsItselfCombinablePassesOnTheTopItemsCoins) {
    SceneMainCharacter::instance()->setUserMoney(100);
    EXPECT_TRUE(bag()->checkCompositeXZB(800));
    SceneMainCharacter::instance()->setUserMoney(99);
    EXPECT_FALSE(bag()->checkCompositeXZB(800));
    // Passes with a recipe of "802,1;junk", so a malformed group is skipped and does not spoil the
    // valid one.
    EXPECT_TRUE(bag()->checkCompositeXZB(801));
    EXPECT_FALSE(bag()->checkCompositeXZB(813)) << "not combinable";
    EXPECT_FALSE(bag()->checkCompositeXZB(4242)) << "no row";
}

// The search follows short materials into their own recipes, so a loop in the table would recurse
// without end if it were not cut off. With 1000 coins at hand, money cannot be the cause of the
// false.
TEST_F(GearSlots, ACyclicRecipeEndsWithFalse) {
    SceneMainCharacter::instance()->setUserMoney(1000);
    EXPECT_FALSE(bag()->checkCompositeXZB(810));
    EXPECT_FALSE(bag()->checkCompositeXZB(812));
}

TEST_F(GearSlots, SlotsOfAHero) {
    SceneMainCharacter::instance()->setUserMoney(100);
    // A copy of the stored card, as is "ready" below, so the rank and worn flags set there do not
    // change card 7.
    const item::CardFacts hero = cards.cards[7];
    // The result has six places in any case. Row 70 fills three, and the unset ones come back as
    // 0.
    EXPECT_EQ((std::vector<uint32_t>{800, 801, 802, 0, 0, 0}), bag()->getXZBAllPos(&hero));
    EXPECT_TRUE(bag()->getXZBAllPos(nullptr).empty());
    const std::vector<stGridXZBData> slots = bag()->getXZBAllPosData(7);
    ASSERT_EQ(6u, slots.size());
    EXPECT_EQ(3, Package::getXZBStatus(slots[0])) << "combinable, but the hero is below level 30";
    EXPECT_EQ(30u, slots[0].needLevel);
    EXPECT_EQ(1, Package::getXZBStatus(slots[1])) << "held and the level is reached";
    EXPECT_EQ(0, Package::getXZBStatus(slots[2]));
    EXPECT_EQ(4, Package::getXZBStatus(slots[3])) << "missing, not combinable, no level needed";
    // Positions run from 0 to 5, so 6 gives empty data. The fields are unsigned, so a sum of 0
    // shows that each is 0.
    const stGridXZBData past = bag()->getXZBOnePosData(7, 6);
    EXPECT_EQ(0u, past.itemId + past.worn + past.needLevel);

    EXPECT_FALSE(bag()->levelupXZB(&hero)) << "slots 0 and 1 are not worn";
    item::CardFacts ready = hero;
    // The last three places require no piece, so their 0 must not hold back the rank.
    ready.gearWorn = {1, 1, 1, 0, 0, 0};
    EXPECT_TRUE(bag()->levelupXZB(&ready));
    // Row 501 has max: 2, so a hero at rank 2 has no next rank, even with the required pieces
    // worn.
    ready.equipLevel = 2;
    EXPECT_FALSE(bag()->levelupXZB(&ready)) << "at the highest rank";
    EXPECT_FALSE(bag()->levelupXZB(nullptr));

    // The line-up is still empty here. Nothing but card 7 joining it turns the same call true.
    EXPECT_FALSE(bag()->checkHeroInTeamHaveCanHeCheng());
    cards.attack = {7};
    EXPECT_TRUE(bag()->checkHeroInTeamHaveCanHeCheng());
}

// The gear lists are cut as every table list: doubled, leading and trailing
// separators add no entry, so the ranks keep their sets and a recipe entry
// keeps its numbers.
TEST_F(GearSlots, DoubledAndEndSeparatorsAddNoEntry) {
    // Each type row starts with a different piece, so the first place of the result tells which
    // rank's set was chosen.
    loadTable(tbx::itemlistZbType(), R"(
        datas { tbxid: 70 zb_1: 800 } datas { tbxid: 71 zb_1: 801 } datas { tbxid: 72 zb_1: 802 })");
    const struct {
        const char* zbType;
        uint32_t rank;
        uint32_t first;  // the piece rank `rank` requires at position 0
    } ranks[] = {
        {"70:71:72", 1, 801}, {"70::71:72", 1, 801}, {":70:71:72:", 2, 802}, {"70:71:", 2, 0},
        {"", 0, 0},           {"::", 0, 0},
    };
    for (const auto& c : ranks) {
        loadTable(tbx::unitzb(), std::string("datas { tbxid: 502 max: 3 zb_type: \"") + c.zbType + "\" }");
        item::CardFacts hero;
        hero.baseId = 502;
        hero.equipLevel = c.rank;
        // An empty result is checked before reading place 0. It counts as 0, the same as a set
        // without a first piece, so the cases expecting 0 do not tell the two apart.
        EXPECT_EQ(c.first, bag()->getXZBAllPos(&hero).empty() ? 0u : bag()->getXZBAllPos(&hero)[0])
            << c.zbType << " rank " << c.rank;
    }

    // The recipes below cost 0, so with no coins the materials alone decide.
    SceneMainCharacter::instance()->setUserMoney(0);
    const struct {
        const char* recipe;
        bool combinable;
    } recipes[] = {
        {"802,1", true},  {",802,1", true},          {"802,,1;", true}, {";;802,1;;", true},
        {",3", true},  // a lone number: an entry lacking a number is ignored
        {"802,2", false}, {"802,1;,,;803,1", false},
    };
    // One 802 is held and no 803. The last recipe must fail because of 803, which shows that the
    // empty group before it is skipped and reading goes on behind it.
    for (const auto& c : recipes) {
        loadTable(tbx::itemlistNewZb(),
                  std::string("datas { tbxid: 820 isCombine: 1 zb_part: \"") + c.recipe + "\" money: 0 }");
        EXPECT_EQ(c.combinable, bag()->checkCompositeXZB(820)) << c.recipe;
    }
}

// Each group of activate_nature is a property and the level that unlocks it. With "1,0;2,10;3,0"
// level 0 gives properties 1 and 3, and level 10 adds 2, the bound included.
TEST_F(PackageRules, ActivatedProperties) {
    EXPECT_EQ((std::vector<int>{1, 3}), Package::getAbleActiveProp(950, 0));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Package::getAbleActiveProp(950, 10));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Package::getAllActiveProp(950));
    // Runs parallel to the list of properties: entry 1 here, level 10, belongs to entry 1 there,
    // property 2.
    EXPECT_EQ((std::vector<int>{0, 10, 0}), Package::getAllActiveLevel(950));
    EXPECT_TRUE(Package::getAllActiveProp(951).empty()) << "a single group gives nothing";
    EXPECT_EQ("士气", Package::getPropNameByType(PROPERTY_SKILL_POINTS));
    // A value without a name gives an empty string.
    EXPECT_EQ("", Package::getPropNameByType(static_cast<PROPERTY_TYPE>(8)));
}

// Six treasures qualify and five are taken, so object 10, of the lower level and with the smallest
// id, is the one left over. Each of objects 1 to 4 is ruled out by a different condition.
TEST_F(PackageRules, OneKeyMaterialsTakeTheFirstFiveUnenhancedEasyPicks) {
    std::string items =
        "datas { tbxid: 960 type: 9 addMax: 1 level: 5 biaoQian: 1 item_id: 960 } "
        "datas { tbxid: 961 type: 9 addMax: 1 level: 2 biaoQian: 1 item_id: 961 } "
        "datas { tbxid: 962 type: 9 addMax: 1 level: 2 biaoQian: 0 item_id: 962 }";
    loadTable(tbx::itemlistdata(), items);
    loadTable(tbx::equipmentdata(), R"(
        datas { tbxid: 960 easyPick: 1 equip_exp: 10 }
        datas { tbxid: 961 easyPick: 1 equip_exp: 20 }
        datas { tbxid: 962 easyPick: 1 })");
    put(treasure(1, 960));        // the treasure being strengthened
    put(treasure(2, 960, 1));     // enhanced: not picked
    put(treasure(3, 961, 0, 7));  // worn: not picked
    put(treasure(4, 962));        // on no tab: not picked
    for (uint64_t id = 10; id < 14; ++id) {
        put(treasure(id, 961));
    }
    put(treasure(20, 960));
    put(treasure(21, 960));
    // The target is left out of both results, so it has to be set before either is asked for.
    bag()->setStrengthId(1);
    bag()->setNeedUpdateShowItems(true);
    EXPECT_EQ(bag()->getOneKeyMaterials(), (std::vector<uint64_t>{21, 20, 13, 12, 11}))
        << "higher level first, then the larger id";
    // Counts objects 2, 10 to 13, 20 and 21. The enhanced object 2 is included here though the
    // automatic pick passes it over.
    EXPECT_EQ(bag()->getEnhanceMaterialNum(), 7) << "every unworn listed treasure but the target";
}

TEST_F(PackageRules, FragmentSelections) {
    loadTable(tbx::itemlistdata(), R"(
        datas { tbxid: 930 type: 12 addMax: 999 level: 3 biaoQian: 4 }
        datas { tbxid: 931 type: 12 addMax: 999 level: 4 biaoQian: 4 })");
    loadTable(tbx::unithandbook(), R"(
        datas { tbxid: 930 id: 930 baseid: 601 exchange: 10 }
        datas { tbxid: 931 id: 931 baseid: 602 exchange: 10 })");
    loadTable(tbx::unitdata(), "datas { tbxid: 601 quality: 3 } datas { tbxid: 602 quality: 4 }");
    put(record(40, 930, 12));
    put(record(41, 931, 9));
    // Object 40 has enough, 12 of 10, but its hero is of quality 3. Object 41 belongs to a
    // quality-4 hero and is one short.
    EXPECT_FALSE(bag()->enoughChipToPurpleCard()) << "enough only of a quality-3 hero";
    put(record(41, 931, 10));
    EXPECT_TRUE(bag()->enoughChipToPurpleCard());
    cards.heroes = {602};
    EXPECT_FALSE(bag()->enoughChipToPurpleCard()) << "the hero is owned";

    // This state decides what autoSelectBlueChips does: on, it selects the fragments of level 3 or
    // less; off, it takes them out again.
    bag()->setIsOneKeyBlueState(true);
    bag()->autoSelectBlueChips();
    EXPECT_EQ(bag()->getChipsOnSale(), (std::vector<uint64_t>{40})) << "only fragments of level 3 or less";
    // False although object 40 is selected: the query does not answer for fragments of level 3. It
    // turns true once 41, of level 4, is added.
    EXPECT_FALSE(bag()->hasBlueSelected());
    bag()->updateChipOnSale(41);
    EXPECT_TRUE(bag()->hasBlueSelected());
    bag()->setIsOneKeyBlueState(false);
    bag()->autoSelectBlueChips();
    // Object 41 was added by hand and is above level 3, so switching off leaves it selected.
    EXPECT_EQ(bag()->getChipsOnSale(), (std::vector<uint64_t>{41}));
}

TEST_F(PackageRules, PropertiesOfAnEquipmentRow) {
    loadTable(tbx::equipmentdata(), R"(
        datas { tbxid: 1 equip_atk: 5 equip_hp: 9 }
        datas { tbxid: 2 equip_def: 1 equip_cri: 2 }
        datas { tbxid: 3 equip_hp: 4 }
        datas { tbxid: 4 equip_dodge: 3 }
        datas { tbxid: 5 equip_sp: 7 }
        datas { tbxid: 6 equip_def_int: 8 }
        datas { tbxid: 7 second_ability_type: 11 second_ability_value: 35 }
        datas { tbxid: 8 second_ability_type: 13 second_ability_value: 4 })");
    struct Main {
        uint32_t id;
        PROPERTY_TYPE type;
    };
    // Row 1 has both attack and life and counts as attack, so attack is looked at before life. Row
    // 6 shows that equip_def_int counts as defence too, and life is the answer for a row that does
    // not exist.
    for (const Main m : {Main{1, PROPERTY_ATTACK}, Main{2, PROPERTY_DEFENCE}, Main{3, PROPERTY_LIFE},
                         Main{4, PROPERTY_DODGE}, Main{5, PROPERTY_SKILL_POINTS}, Main{6, PROPERTY_DEFENCE},
                         Main{99, PROPERTY_LIFE}}) {
        EXPECT_EQ(m.type, Package::getMainProp(m.id)) << "row " << m.id;
    }
    const std::map<PROPERTY_TYPE, float> info = Package::equipInfoByBaseId(1);
    // The map holds the properties the row sets and has no entries of 0 for the rest.
    EXPECT_EQ(info, (std::map<PROPERTY_TYPE, float>{{PROPERTY_LIFE, 9.f}, {PROPERTY_ATTACK, 5.f}}));
    msg::t_Object item = treasure(50, 950);
    // Makes the equipment id differ from the base id 950, so the result shows which of the two is
    // used for the lookup.
    item.mutable_equipdata()->set_equipid(2);
    put(item);
    EXPECT_EQ(bag()->equipInfo(50),
              (std::map<PROPERTY_TYPE, float>{{PROPERTY_DEFENCE, 1.f}, {PROPERTY_CRITICAL, 2.f}}))
        << "by the item's own equipment id";
    EXPECT_TRUE(bag()->equipInfo(51).empty());
    // The second property's type decides the text: type 11 gives a name, a plus sign and the
    // value, type 13 the bare value.
    EXPECT_EQ("防御 +35", Package::getTreSecondPropStr(7));
    EXPECT_EQ("4", Package::getTreSecondPropStr(8));
}

}  // namespace
