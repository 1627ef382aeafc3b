// The innate-skill table as the battle reads it: each `star_effect_data` row's
// JSON text turned into typed effects, and the rows that get no unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InnateSkillData.h"
#include "TableCatalogue.h"
#include "star_effect_data.pb.h"
#include "support/TableLoad.h"

namespace {

// The three columns the store reads; target becomes the kind of the unit and effect holds the JSON
// text.
struct Row {
    uint32_t id;
    uint32_t target;
    std::string effect;
};

// Joins the rows in the order given, which matters where an id comes twice. The effect is put
// between single quotes without escaping, so it may hold double quotes but no single ones.
std::string rowsText(const std::vector<Row>& rows) {
    std::string text;
    for (const Row& row : rows) {
        text += "datas { tbxid: " + std::to_string(row.id) + " id: " + std::to_string(row.id) +
                " target: " + std::to_string(row.target) + " effect: '" + row.effect + "' }\n";
    }
    return text;
}

// The store is one shared object that is filled when it is first asked for. It is destroyed before
// and after each test, and the table is emptied at the end, so that no rows reach a later test.
class InnateSkillTable : public ::testing::Test {
  protected:
    void SetUp() override { InnateSkillData::destroy(); }
    void TearDown() override {
        InnateSkillData::destroy();
        ZovTest::loadTable(tbx::star_effect_data(), "");
    }
    // The table is replaced first, then the old store is destroyed, and asking for it again builds
    // it from the new rows. Without the destroy the old units would be returned. Units found in an
    // earlier load must not be used after this.
    static InnateSkillData* load(const std::vector<Row>& rows) {
        ZovTest::loadTable(tbx::star_effect_data(), rowsText(rows));
        InnateSkillData::destroy();
        return getInnateSkillData();
    }
};

// The JSON of one element and the effect expected from it, field by field.
struct EffectCase {
    const char* json;
    int32_t type;
    int32_t target;
    int32_t source;
    int32_t value;
    double percent;
};

TEST_F(InnateSkillTable, OneElementGivesOneEffect) {
    // An id wins over a value: 5 with 3001 gives 3001. Fields left out give 0 and kInnateAnyone.
    // Names count with their case: "Attack" becomes kInnateOther, and "Wei" becomes kInnateAnyone,
    // so a misspelt condition lets everyone through rather than no one.
    const EffectCase cases[] = {
        {R"([{"type":"attack","percent":0.1}])", kInnateAttack, kInnateAnyone, kInnateAnyone, 0, 0.1},
        {R"([{"type":"attack","value":5,"id":3001}])", kInnateAttack, kInnateAnyone, kInnateAnyone, 3001,
         0.0},
        {R"([{"type":"mp","id":3001}])", kInnateMp, kInnateAnyone, kInnateAnyone, 3001, 0.0},
        {R"([{"type":"killCast","id":3001,"target":"wei"}])", kInnateKillCast, kInnateWei, kInnateAnyone,
         3001, 0.0},
        {R"([{"type":"Attack","source":"woman","target":"Wei"}])", kInnateOther, kInnateAnyone, kInnateWoman,
         0, 0.0},
        {R"([{"target":"qun","value":-4}])", kInnateOther, kInnateQun, kInnateAnyone, -4, 0.0},
    };
    for (const EffectCase& c : cases) {
        // Each case loads a table with a single row, so nothing is left over from the case before.
        InnateSkillData* data = load({{7, 1, c.json}});
        const InnateSkillUnit* unit = data->findInnateSkillUnit(7);
        ASSERT_NE(nullptr, unit) << c.json;
        ASSERT_EQ(1u, unit->effects.size()) << c.json;
        const InnateSkillEffect& e = unit->effects[0];
        EXPECT_EQ(c.type, e.type) << c.json;
        EXPECT_EQ(c.target, e.targetCondition) << c.json;
        EXPECT_EQ(c.source, e.sourceCondition) << c.json;
        EXPECT_EQ(c.value, e.value) << c.json;
        EXPECT_DOUBLE_EQ(c.percent, e.percent) << c.json;
    }
}

TEST_F(InnateSkillTable, RowsThatAreNoArrayGetNoUnit) {
    InnateSkillData* data = load({
        {1, 1, "{}"},
        {2, 1, "[]"},
        {3, 1, "[{\"type\":"},
        {4, 1, "5"},
        {5, 1, "\"attack\""},
        {6, 1, ""},
    });
    EXPECT_EQ(nullptr, data->findInnateSkillUnit(1)) << "an object";
    const InnateSkillUnit* empty = data->findInnateSkillUnit(2);
    // An empty array is valid and gives a unit without effects, so callers must tell a null unit
    // from an empty list.
    ASSERT_NE(nullptr, empty) << "an empty array";
    EXPECT_TRUE(empty->effects.empty());
    EXPECT_EQ(nullptr, data->findInnateSkillUnit(3)) << "not JSON";
    EXPECT_EQ(nullptr, data->findInnateSkillUnit(4)) << "a number";
    EXPECT_EQ(nullptr, data->findInnateSkillUnit(5)) << "a string";
    EXPECT_EQ(nullptr, data->findInnateSkillUnit(6)) << "empty text";
    // Only row 2 counts; the five rejected rows leave no empty entry behind.
    EXPECT_EQ(1u, data->getUnitCount());
}

TEST_F(InnateSkillTable, TheLaterRowOfAnIdWinsAndTheRowsTargetHolds) {
    InnateSkillData* data = load({
        {9, 1, R"([{"type":"hit"},{"type":"dodge"}])"},
        {9, 2, R"([{"type":"tough","target":"man"}])"},
        {10, 2, R"([{"type":"antiDamage","target":"shu","source":"wu"}])"},
    });
    const InnateSkillUnit* nine = data->findInnateSkillUnit(9);
    ASSERT_NE(nullptr, nine);
    EXPECT_EQ(9u, nine->id);
    // The whole unit is replaced, its kind as well as its effects.
    EXPECT_EQ(2u, nine->kind);
    ASSERT_EQ(1u, nine->effects.size()) << "the earlier list is replaced, not extended";
    EXPECT_EQ(kInnateTough, nine->effects[0].type);
    EXPECT_EQ(kInnateMan, nine->effects[0].targetCondition);

    const InnateSkillUnit* ten = data->findInnateSkillUnit(10);
    ASSERT_NE(nullptr, ten);
    // "target" is used twice: the column of the row gives the kind, while the field in an element
    // gives the condition of that effect.
    EXPECT_EQ(2u, ten->kind) << "the row's own target, whatever its elements say";
    EXPECT_EQ(kInnateShu, ten->effects[0].targetCondition);
    EXPECT_EQ(kInnateWu, ten->effects[0].sourceCondition);
}

TEST_F(InnateSkillTable, AnArrayLongerThanSixteenBitsIsReadWhole) {
    std::string json = "[";
    // 65,539 elements: a counter of sixteen bits would wrap round and stop at 3.
    const size_t n = 65536 + 3;
    for (size_t i = 0; i < n; ++i) {
        // Only the first element has a type, so the check of the first and last effects below also
        // shows that the order is kept.
        json += i == 0 ? "{\"type\":\"hit\"}" : ",{}";
    }
    json += "]";
    std::vector<InnateSkillEffect> effects;
    // readEffects needs neither the table nor the store, so the long text goes straight to the
    // parser.
    ASSERT_TRUE(InnateSkillData::readEffects(json, effects));
    ASSERT_EQ(n, effects.size());
    EXPECT_EQ(kInnateHit, effects.front().type);
    EXPECT_EQ(kInnateOther, effects.back().type);
}

}  // namespace
