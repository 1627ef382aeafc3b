// The new-equipment tables are downloaded, so any number may stand in their
// cells. The input fills the rows of a hero's set of four pieces, loaded
// through the real table loader, and every figure the store answers is read
// over them: no cell may reach an undefined conversion, an overflowing sum or
// a loop that does not end. The hero's comma lists must read as the common
// cut reads them.
//
// Input: little-endian u32 cells, a short input reading 0 for the rest:
//   0-2   the attack, defence and life pieces' growth (float bits)
//   3-5   their base values
//   6, 7  the upgrade factor at the pieces' levels and at the next level
//   8-10  the star rows' attack, defence and life percentages
//   11-13 the suit rows' attack, defence and life bonuses
//   14-17 the four pieces' levels, 18-21 their stars
//   22    the player's level
// then texts separated by NUL: the next level's NE_item, the pieces'
// costFactor, the hero's level list, NE_initatk, NE_initdef, NE_inithp,
// global setting 1013 and the next star's cost.
#include <google/protobuf/stubs/logging.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "CardQueries.h"
#include "CharacterMainData.h"
#include "NewEquipManager.h"
#include "Package.h"
#include "RecordReader.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "equip.pb.h"
#include "globalSettingSata.pb.h"
#include "itemlistNewEquip.pb.h"
#include "itemlistNewEquipGroup.pb.h"
#include "itemlistNewEquipJingLian.pb.h"
#include "itemlistNewEquipStar.pb.h"
#include "itemlistNewEquipUpgrade.pb.h"
#include "itemlistdata.pb.h"
#include "message.pb.h"
#include "support/TableLoad.h"
#include "unitNewEquip.pb.h"

namespace {

constexpr uint64_t kCard = 1001;
constexpr uint32_t kHero = 501;
constexpr uint32_t kPlan = 1;
constexpr uint32_t kPieces[4] = {800, 801, 802, 803};  // attack, defence, life, attack of another suit

void expect(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

// The card 1001 of hero 501 at attack position 0 and defence position 1.
struct OneCard : item::CardQueries {
    std::optional<item::CardFacts> card(uint64_t id) const override {
        if (id != kCard) {
            return std::nullopt;
        }
        item::CardFacts facts;
        facts.id = kCard;
        facts.baseId = kHero;
        return facts;
    }
    std::vector<uint64_t> lineUpCardIds(int team) const override {
        return team == 1 ? std::vector<uint64_t>{0, kCard} : std::vector<uint64_t>{kCard};
    }
    uint64_t currentLineUpCardId(int position) const override { return position == 0 ? kCard : 0; }
};

void setUpOnce() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    // Rows built here leave required columns out, which protobuf reports at every load.
    google::protobuf::SetLogHandler(nullptr);
    std::string items;
    for (uint32_t id : kPieces) {
        items += "datas { tbxid: " + std::to_string(id) + " item_id: " + std::to_string(id) +
                 " type: 25 addMax: 1 level: 3 }\n";
    }
    ZovTest::loadWholeTable(tbx::itemlistdata(), items);
    static const OneCard cards;
    item::setCardQueries(&cards);
}

float floatOf(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

template <class T, class Row>
void load(const tbx::table<T, Row>& table, const T& rows) {
    ZovTest::loadTableBytes(table, rows.SerializePartialAsString());
}

// The hero's lists as the common cut reads them, against the store's walks.
void expectListsRead(const std::string& levels, const std::vector<std::string>& statLists) {
    NewEquipManager* store = NewEquipManager::instance();
    const std::vector<std::string> thresholds = tbx::listItemsOrOneEmpty(levels, ",");
    expect(store->getLevelNum() == static_cast<int32_t>(thresholds.size()));
    expect(store->getLevelByIndex(-1) == 0);
    expect(store->getLevelByIndex(static_cast<int32_t>(thresholds.size())) == 0);
    for (size_t i = 0; i < thresholds.size() && i < 64; ++i) {
        expect(store->getLevelByIndex(static_cast<int32_t>(i)) == tbx::itemInt(thresholds[i]));
    }
    for (int stat = 1; stat <= 3; ++stat) {
        const std::vector<std::string> values = tbx::listItemsOrOneEmpty(statLists[size_t(stat - 1)], ",");
        expect(store->getFourEquipPropValue(stat, -1) == 0);
        for (size_t i = 0; i <= values.size() && i < 64; ++i) {
            const int32_t expected = i < values.size() ? tbx::itemInt(values[i]) : 0;
            expect(store->getFourEquipPropValue(stat, static_cast<int32_t>(i)) == expected);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    setUpOnce();
    Zov::RecordReader in(data, size);
    std::array<uint32_t, 23> cell{};
    for (uint32_t& value : cell) {
        value = in.u32();
    }
    const size_t used = in.ok() ? in.offset() : size;
    std::vector<std::string> texts = tbx::listItemsKeepingPlaces(
        std::string(reinterpret_cast<const char*>(data) + used, size - used), '\0');
    texts.resize(8);
    const std::string& nextItems = texts[0];
    const std::string& costFactor = texts[1];
    const std::string& levels = texts[2];
    const std::vector<std::string> statLists{texts[3], texts[4], texts[5]};

    pb::itemlistNewEquip equips;
    pb::itemlistNewEquipUpgrade upgrades;
    pb::itemlistNewEquipStar stars;
    pb::itemlistNewEquipJingLian refines;
    for (size_t i = 0; i < 4; ++i) {
        const int stat = i == 3 ? 0 : static_cast<int>(i);
        pb::itemlistNewEquip_NewEquip* equip = equips.add_datas();
        equip->set_tbxid(kPieces[i]);
        equip->set_ne_type(static_cast<uint32_t>(i));
        equip->set_ne_group(i == 3 ? 9 : 7);
        equip->set_planid(kPlan);
        equip->set_costfactor(costFactor);
        if (stat == 0) {
            equip->set_ne_atk(cell[3]), equip->set_ne_atkgrowth(floatOf(cell[0]));
        } else if (stat == 1) {
            equip->set_ne_def(cell[4]), equip->set_ne_defgrowth(floatOf(cell[1]));
        } else {
            equip->set_ne_hp(cell[5]), equip->set_ne_hpgrowth(floatOf(cell[2]));
        }
        const uint32_t level = cell[14 + i];
        pb::itemlistNewEquipUpgrade_NewEquipUpgrade* now = upgrades.add_datas();
        now->set_tbxid(kPlan * 10000 + level);
        now->set_factor(cell[6]);
        pb::itemlistNewEquipUpgrade_NewEquipUpgrade* next = upgrades.add_datas();
        next->set_tbxid(kPlan * 10000 + level + 1);
        next->set_factor(cell[7]);
        next->set_ne_item(nextItems);
        const uint32_t star = cell[18 + i];
        pb::itemlistNewEquipStar_NewEquipStar* row = stars.add_datas();
        row->set_tbxid(star);
        row->set_atk_factor(cell[8]), row->set_def_factor(cell[9]), row->set_hp_factor(cell[10]);
        pb::itemlistNewEquipJingLian_NewEquipJingLian* refine = refines.add_datas();
        refine->set_tbxid(kPieces[i] * 100 + star + 1);
        refine->set_cost(texts[7]);
    }
    pb::itemlistNewEquipGroup groups;
    for (uint32_t suit : {7u, 9u}) {
        for (uint32_t n = 2; n <= 4; ++n) {
            pb::itemlistNewEquipGroup_NewEquipGroup* group = groups.add_datas();
            group->set_tbxid(suit * 1000 + n);
            group->set_ne_atk(cell[11]), group->set_ne_def(cell[12]), group->set_ne_hp(cell[13]);
        }
    }
    pb::unitNewEquip heroes;
    pb::unitNewEquip_NewEquip* hero = heroes.add_datas();
    hero->set_tbxid(kHero);
    hero->set_level(levels);
    hero->set_ne_initatk(statLists[0]), hero->set_ne_initdef(statLists[1]), hero->set_ne_inithp(statLists[2]);
    pb::globalSettingSata settings;
    pb::globalSettingSata_data* setting = settings.add_datas();
    setting->set_tbxid(NewEquipManager::kCapSettingId);
    setting->set_value(texts[6]);
    load(tbx::itemlistNewEquip(), equips);
    load(tbx::itemlistNewEquipUpgrade(), upgrades);
    load(tbx::itemlistNewEquipStar(), stars);
    load(tbx::itemlistNewEquipJingLian(), refines);
    load(tbx::itemlistNewEquipGroup(), groups);
    load(tbx::unitNewEquip(), heroes);
    load(tbx::globalSettingSata(), settings);

    Cmd::CharacterMainData player{};
    player.level = cell[22];
    SceneMainCharacter::instance()->SetMainData(&player);
    for (size_t i = 0; i < 4; ++i) {
        msg::t_Object piece;
        piece.set_thisid(i + 1);
        piece.set_baseid(kPieces[i]);
        piece.set_num(1);
        piece.set_ne_ownerid(kCard);
        piece.set_newequiplv(cell[14 + i]);
        piece.set_newequipstar(cell[18 + i]);
        Package::instance()->updateObject(piece);
    }
    // A fifth piece out of the bag's sets, as a candidate to swap in.
    msg::t_Object candidate;
    candidate.set_thisid(5), candidate.set_baseid(kPieces[0]), candidate.set_num(1);
    Package::instance()->updateObject(candidate);
    equip::NewEquipData assignment;
    for (const std::array<uint64_t, 4>& set :
         {std::array<uint64_t, 4>{1, 2, 3, 4}, std::array<uint64_t, 4>{4, 0, 2, 1}}) {
        equip::NewEquipIndexData* entry = assignment.add_data();
        for (uint64_t id : set) {
            entry->add_index()->set_itemid(id);
        }
    }
    assignment.add_defendindex(1);
    assignment.add_defendindex(0);

    NewEquipManager* store = NewEquipManager::instance();
    store->updateNewEquipData(assignment);
    const NewEquipManager::EquipSet full{1, 2, 3, 4};
    const NewEquipManager::EquipSet gap{1, 0, 3, 4};
    const zObject* first = Package::instance()->getItemById(1);
    for (int32_t extra : {0, 1, -1, INT32_MAX, INT32_MIN}) {
        for (uint64_t id = 1; id <= 5; ++id) {
            store->getEquipPropValue(id, extra);
        }
        store->getEquipPropValueCooki(first, extra);
    }
    for (int32_t stat = 0; stat <= 4; ++stat) {
        for (const NewEquipManager::EquipSet& set : {full, gap}) {
            store->getAllEquipBaseProp(set, stat);
            store->getEquipLevelAddProp(set, stat, kCard);
            store->getEquipSuitAddProp(set, stat);
            store->getAllEquipAddProp(set, stat, 0);
            store->getRefinePropFactor(set, stat);
        }
        store->getCurrentEquipAddProp(stat);
        for (int32_t position = -1; position <= 4; ++position) {
            store->getEquipPropForTeam(position, true, stat);
            store->getEquipPropForTeam(position, false, stat);
        }
        for (int32_t pieces = 0; pieces <= 5; ++pieces) {
            store->getSuitProp(1, pieces, stat);
        }
    }
    for (uint64_t replaced : {0, 1, 4}) {
        store->setOriEquipId(replaced);
        for (int32_t slot = -1; slot <= 4; ++slot) {
            store->setPosition(slot);
            store->changeEquipVector(5);
            store->changeEquipVector(0);
        }
    }
    for (uint64_t id = 1; id <= 5; ++id) {
        store->getStrMaterialByThisId(id);
        store->getRefineCostMasterialById(id);
        store->getActiveSuitNum(id);
    }
    store->getMaxStrLevel();
    store->getActiveMaxNum();
    store->getRefineMaxLevel();
    store->getEquipMinRefineLevel();
    store->setHeroIndex(0);
    expectListsRead(levels, statLists);

    Package::destroy();
    NewEquipManager::destroy();
    SceneMainCharacter::destroy();
    return 0;
}
