#pragma once
// Shared by the new-equipment tests: pieces as bag records, a card store
// stand-in that also answers who stands in the line-up shown, and a fixture
// that starts each test with an empty bag, empty new-equipment tables and a
// fresh store.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "CardQueries.h"
#include "NewEquipManager.h"
#include "Package.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "globalSettingSata.pb.h"
#include "itemlistNewEquip.pb.h"
#include "itemlistNewEquipGroup.pb.h"
#include "itemlistNewEquipJingLian.pb.h"
#include "itemlistNewEquipStar.pb.h"
#include "itemlistNewEquipUpgrade.pb.h"
#include "itemlistdata.pb.h"
#include "support/TableLoad.h"
#include "unitNewEquip.pb.h"

namespace NewEquipTest {

using ZovTest::loadTable;

// A piece in the bag: its unique and item id, wearer, level and star.
inline msg::t_Object piece(uint64_t thisid, uint32_t baseid, uint64_t owner = 0, uint32_t level = 0,
                           uint32_t star = 0) {
    msg::t_Object r;
    r.set_thisid(thisid);
    r.set_baseid(baseid);
    r.set_num(1);
    r.set_ne_ownerid(owner);
    r.set_newequiplv(level);
    r.set_newequipstar(star);
    return r;
}

// The card store as the store sees it: cards, line-up 0 (the one shown) and line-up 1.
struct TeamCards : item::CardQueries {
    std::map<uint64_t, item::CardFacts> cards;
    std::vector<uint64_t> attack;
    std::vector<uint64_t> defence;

    std::optional<item::CardFacts> card(uint64_t id) const override {
        const auto found = cards.find(id);
        return found == cards.end() ? std::nullopt : std::optional<item::CardFacts>(found->second);
    }
    std::vector<uint64_t> lineUpCardIds(int team) const override {
        return team == 0 ? attack : team == 1 ? defence : std::vector<uint64_t>();
    }
    uint64_t currentLineUpCardId(int position) const override {
        return position < 0 || static_cast<size_t>(position) >= attack.size() ? 0 : attack[size_t(position)];
    }
    void add(uint64_t id, uint32_t hero) {
        cards[id].id = id;
        cards[id].baseId = hero;
    }
};

inline equip::NewEquipData assignment(const std::vector<std::vector<uint64_t>>& sets,
                                      const std::vector<uint32_t>& defendIndex = {}) {
    equip::NewEquipData data;
    for (const std::vector<uint64_t>& set : sets) {
        equip::NewEquipIndexData* hero = data.add_data();
        for (uint64_t id : set) {
            hero->add_index()->set_itemid(id);
        }
    }
    for (uint32_t position : defendIndex) {
        data.add_defendindex(position);
    }
    return data;
}

class NewEquipFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        item::setCardQueries(&cards);
        loadTable(tbx::itemlistdata(), "");
        loadTable(tbx::itemlistNewEquip(), "");
        loadTable(tbx::itemlistNewEquipUpgrade(), "");
        loadTable(tbx::itemlistNewEquipStar(), "");
        loadTable(tbx::itemlistNewEquipGroup(), "");
        loadTable(tbx::itemlistNewEquipJingLian(), "");
        loadTable(tbx::unitNewEquip(), "");
        loadTable(tbx::globalSettingSata(), "");
    }
    void TearDown() override {
        item::setCardQueries(nullptr);
        Package::destroy();
        NewEquipManager::destroy();
        SceneMainCharacter::destroy();
    }
    static NewEquipManager* store() { return NewEquipManager::instance(); }
    static void put(const msg::t_Object& r) { Package::instance()->updateObject(r); }
    // Item rows of type 25 for these ids, quality grade 3.
    static std::string pieceRows(std::initializer_list<uint32_t> ids, uint32_t grade = 3) {
        std::string text;
        for (uint32_t id : ids) {
            text += "datas { tbxid: " + std::to_string(id) + " item_id: " + std::to_string(id) +
                    " type: 25 addMax: 1 level: " + std::to_string(grade) + " }\n";
        }
        return text;
    }

    TeamCards cards;
};

}  // namespace NewEquipTest
