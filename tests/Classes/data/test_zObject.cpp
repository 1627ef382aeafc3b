// The item object: its record and table rows, equipment attributes, treasure
// experience and granted skills.
#include "GameDataTestSupport.h"
#include "Trace.h"
#include "equipmentdata.pb.h"
#include "itemlistdata.pb.h"
#include "itemlistupgrade.pb.h"
#include "zObject.h"

namespace {

// The tables are filled once and then only read, so the tests can run in any order. Each test
// builds its own item from record() or from an entry.
class zObjectTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        GameDataTest::loadTable(tbx::itemlistdata(), R"(
            datas { tbxid: 900 item_id: 900 name: "玉玺" type: 9 }
            datas { tbxid: 901 item_id: 901 name: "铁剑" type: 5 }
            datas { tbxid: 50 item_id: 50 name: "虎符" type: 9 }
        )");
        // 50 uses the integer columns (main_ability_type above 9); 900 the float ones.
        GameDataTest::loadTable(tbx::equipmentdata(), R"(
            datas { tbxid: 50 main_ability_type: 10 }
            datas { tbxid: 900 main_ability_type: 1 }
            datas { tbxid: 7000 equip_level_max: 10 equip_ability_grow: 2.5 grow_int: 4 equip_grow_id: 3
                    equip_hp: 100 equip_atk: 50 equip_def: 0 equip_cri: 0 equip_criDef: 8 equip_hit: 0
                    equip_dodge: 3 equip_hp_int: 1000 equip_atk_int: 500 equip_def_int: 200 equip_sp: 6
                    activate_nature: "501,1;502,5;503" add_nature: 600 add_lvneed: 3 add_max: 1 }
            datas { tbxid: 7001 activate_nature: ";;501,x,1;" add_nature: 600 add_lvneed: 3 add_max: 0 }
            datas { tbxid: 7002 add_nature: 0 add_lvneed: 0 add_max: 0 }
        )");
        // These steps carry planid 3, which row 7000 names in equip_grow_id. Added up they end at
        // 100, 220 and 370 experience.
        GameDataTest::loadTable(tbx::itemlistupgrade(), R"(
            datas { tbxid: 30001 planid: 3 exp: 100 }
            datas { tbxid: 30002 planid: 3 exp: 120 }
            datas { tbxid: 30003 planid: 3 exp: 150 }
        )");
    }

    // The id 1234567890123 needs more than 32 bits, so a narrowed copy would show. Calling
    // mutable_equipdata() makes the sub-record present even when equipid and level are 0.
    static msg::t_Object record(uint32_t baseid, uint32_t equipid, uint32_t level) {
        msg::t_Object object;
        object.set_baseid(baseid);
        object.set_thisid(1234567890123ULL);
        object.mutable_equipdata()->set_equipid(equipid);
        object.mutable_equipdata()->set_equiplevel(level);
        return object;
    }
};

TEST_F(zObjectTest, KeepsTheRecordAndItsRows) {
    // Built on the heap because destroy() deletes through the caller's pointer and sets it to
    // null.
    zObject* item = new zObject(record(900, 7000, 2), tbx::itemlistdata(900));
    EXPECT_EQ(900u, item->baseid());
    EXPECT_EQ(1234567890123ULL, item->thisid());
    EXPECT_EQ("玉玺", item->base().name());
    EXPECT_EQ(10u, item->equipData().equip_level_max());
    msg::t_Object changed = record(901, 0, 0);
    // No table row is passed here, so updateInfo() has to find the row of 901 itself; keeping the
    // old one would leave the name of 900.
    item->updateInfo(changed);
    EXPECT_EQ("铁剑", item->base().name());
    // Passes whether the equipment record is absent or present with id 0, since both mean no
    // equipment.
    EXPECT_FALSE(item->info.has_equipdata() && item->info.equipdata().equipid() != 0);
    zObject::destroy(item);
    EXPECT_EQ(nullptr, item);
    zObject::destroy(item);  // a null pointer is fine
}

TEST_F(zObjectTest, BuiltFromAnotherPlayersEntry) {
    const stObjectDataInfo entry{900, 2, 77, 7000, 4};
    zObject item(entry);
    EXPECT_EQ(900u, item.info.baseid());
    EXPECT_EQ(2u, item.info.num());
    EXPECT_EQ(77u, item.info.ownerid());
    EXPECT_EQ(7000u, item.info.equipdata().equipid());
    EXPECT_EQ(4u, item.info.equipdata().equiplevel());
    // The entry carries neither a unique id nor experience, so both read as 0.
    EXPECT_EQ(0u, item.thisid());
    EXPECT_EQ(0u, item.info.equipdata().equipexp());
    EXPECT_EQ("玉玺", item.base().name());
}

TEST_F(zObjectTest, EquipmentAttributesAtTheItemsLevel) {
    struct Case {
        uint32_t baseid;
        uint32_t level;
        int type;
        double value;
    };
    // Float columns grow by level x 2.5; integer columns by level x 4.
    for (const Case& c : {Case{900, 0, 0, 100}, Case{900, 2, 0, 105}, Case{900, 2, 1, 55}, Case{900, 2, 2, 5},
                          Case{900, 2, 3, 0}, Case{900, 2, 4, 13}, Case{900, 2, 5, 0}, Case{900, 2, 6, 8},
                          Case{900, 2, 7, 11}, Case{900, 2, 8, 0}, Case{900, 2, -1, 0}, Case{50, 3, 0, 1012},
                          Case{50, 3, 1, 512}, Case{50, 3, 2, 212}, Case{50, 3, 4, 20}, Case{50, 3, 3, 0}}) {
        const zObject item(record(c.baseid, 7000, c.level), tbx::itemlistdata(c.baseid));
        EXPECT_DOUBLE_EQ(c.value, item.getEquipProperty(static_cast<PROPERTY_TYPE>(c.type)))
            << c.baseid << " level " << c.level << " type " << c.type;
    }
}

TEST_F(zObjectTest, NoEquipmentRecordReadsTheZeroRowAndLogs) {
    // A lambda without captures can still reach a static local. It is set to 0 again so that a
    // repeated run does not start with old counts.
    static int errors = 0;
    errors = 0;
    Zov::setTraceSink([](const char* text) { errors += std::string(text) == "zObject error" ? 1 : 0; });
    msg::t_Object bare;
    bare.set_baseid(900);
    const zObject item(bare, tbx::itemlistdata(900));
    EXPECT_DOUBLE_EQ(0.0, item.getEquipProperty(PROPERTY_LIFE));
    EXPECT_DOUBLE_EQ(0.0, item.getEquipProperty(PROPERTY_CRITICAL_DEFENCE));
    EXPECT_TRUE(item.getEquipSkills().empty());
    Zov::setTraceSink(nullptr);
    // A lower bound, so a read that logs more than once still passes.
    EXPECT_GE(errors, 2);
}

TEST_F(zObjectTest, TreasureExperienceInsideItsLevel) {
    struct Case {
        uint32_t baseid;
        uint32_t exp;
        uint32_t maxLevel;
        uint32_t inside;
    };
    // 250 is 100 + 120 + 30, so 30 lies inside the third level. 370 uses up all three steps
    // exactly and 400 goes past them, and both give 0. Item 901 has type 5 and gives 0 too. The
    // largest uint32_t as maximum level checks that a huge bound, where adding one wraps to 0,
    // does no harm.
    for (const Case& c :
         {Case{900, 250, 5, 30}, Case{900, 99, 5, 99}, Case{900, 370, 5, 0}, Case{900, 400, 5, 0},
          Case{900, 250, 1, 0}, Case{900, 250, 0, 0}, Case{901, 250, 5, 0}, Case{900, 400, 4294967295u, 0},
          Case{900, 0, 4294967295u, 0}}) {
        msg::t_Object object = record(c.baseid, 7000, 1);
        object.mutable_equipdata()->set_equipexp(c.exp);
        object.mutable_equipdata()->set_equipmaxlevel(c.maxLevel);
        const zObject item(object, tbx::itemlistdata(c.baseid));
        EXPECT_EQ(c.inside, item.getEquipExp()) << c.baseid << " exp " << c.exp << " max " << c.maxLevel;
    }
}

TEST_F(zObjectTest, SkillsGrantedAtTheLevel) {
    using Skills = std::vector<uint32_t>;
    struct Case {
        uint32_t equip;
        uint32_t level;
        Skills skills;
    };
    // In "501,1;502,5;503" each skill is followed by its level, so level 4 grants 501, level 5
    // adds 502, and 503 without a level is not granted. Skill 600 with add_max 1 comes at level
    // 10, the row's equip_level_max, but not at 5 or 11; with add_max 0 it comes from level 3 on.
    // The malformed text of row 7001 grants nothing, and an add_nature of 0 adds no skill.
    for (const Case& c :
         {Case{7000, 5, {501, 502}}, Case{7000, 4, {501}}, Case{7000, 0, {}}, Case{7000, 10, {501, 502, 600}},
          Case{7000, 11, {501, 502}}, Case{7001, 2, {}}, Case{7001, 3, {600}}, Case{7002, 5, {}}}) {
        EXPECT_EQ(c.skills, zObject::getEquipSkills(record(900, c.equip, c.level)))
            << c.equip << " level " << c.level;
    }
}

}  // namespace
