/*
 * Feeds records straight into the bag and turns its whole state into one line of text that a test
 * can compare. A test builds records, hands them to put(), which goes through the bag's own
 * update, and then checks picture() or, for the display order alone, shownIds(). The card facts
 * live in the fixture and are reached by the game through a global pointer, so a change to them in
 * a test counts from the next query on. SetUp installs that pointer and TearDown takes it back.
 */
#pragma once
// Shared by the item bag tests: item records, a card store stand-in behind
// the bag's card queries, the bag's tables loaded from text, and a readable
// picture of what the bag holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CardQueries.h"
#include "Config.h"
#include "NewEquipManager.h"
#include "Package.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "equipmentdata.pb.h"
#include "itemlistNewZb.pb.h"
#include "itemlistZbType.pb.h"
#include "itemlistdata.pb.h"
#include "itemlistupgrade.pb.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"
#include "unithandbook.pb.h"
#include "unitzb.pb.h"

namespace BagTest {

using ZovTest::loadTable;

// The defaults describe a single item without an owner; picture() writes the owner only when it is
// not 0.
inline msg::t_Object record(uint64_t thisid, uint32_t baseid, uint32_t num = 1, uint64_t owner = 0) {
    msg::t_Object r;
    r.set_thisid(thisid);
    r.set_baseid(baseid);
    r.set_num(num);
    r.set_ownerid(owner);
    return r;
}

// The count is fixed at 1 and the equipment id repeats the item id. The equipment part is present
// even at enhancement 0, which sets a treasure apart from a plain record.
inline msg::t_Object treasure(uint64_t thisid, uint32_t baseid, uint32_t enhance = 0, uint64_t owner = 0) {
    msg::t_Object r = record(thisid, baseid, 1, owner);
    r.mutable_equipdata()->set_equipid(baseid);
    r.mutable_equipdata()->set_equiplevel(enhance);
    return r;
}

// The card store as the bag sees it.
struct FakeCards : item::CardQueries {
    std::map<uint64_t, item::CardFacts> cards;
    // Separate from the cards: add() does not enter the hero here, so a test that needs ownsHero()
    // to be true inserts the id itself.
    std::set<uint32_t> heroes;
    std::vector<uint64_t> attack;

    // Hands out a copy; a later change to the map does not reach facts already returned.
    std::optional<item::CardFacts> card(uint64_t id) const override {
        const auto found = cards.find(id);
        return found == cards.end() ? std::nullopt : std::optional<item::CardFacts>(found->second);
    }
    bool ownsHero(uint32_t heroId) const override { return heroes.count(heroId) != 0; }
    std::vector<uint64_t> lineUpCardIds(int team) const override {
        return team == 0 ? attack : std::vector<uint64_t>();
    }
    // An id added twice keeps its entry: hero and star are overwritten, the other facts stay. The
    // reference returned remains valid while more cards are added, because a std::map does not
    // move its entries.
    item::CardFacts& add(uint64_t id, uint32_t hero, uint32_t star = 0) {
        item::CardFacts& facts = cards[id];
        facts.id = id;
        facts.baseId = hero;
        facts.star = star;
        return facts;
    }
};

// Reads "globalset.xml" from a text, the other files left as they are.
inline void loadGlobalset(const std::string& xml) {
    // The text is captured by copy, so the loader does not depend on how long the caller's string
    // lives.
    config::init([xml](config::Doc& doc, const char* name) -> config::Node {
        if (std::string(name) != "globalset.xml") {
            return nullptr;
        }
        return config::parse_document(doc, xml.data(), xml.size());
    });
}

// Each test starts with an empty bag, the bag's tables empty and the card
// stand-in installed.
class BagFixture : public ::testing::Test {
  protected:
    // Runs before the test body, so a test loads the rows it needs afterwards; rows loaded earlier
    // would be emptied here.
    void SetUp() override {
        item::setCardQueries(&cards);
        loadTable(tbx::itemlistdata(), "");
        loadTable(tbx::equipmentdata(), "");
        loadTable(tbx::unithandbook(), "");
        loadTable(tbx::unitdata(), "");
        loadTable(tbx::unitzb(), "");
        loadTable(tbx::itemlistZbType(), "");
        loadTable(tbx::itemlistNewZb(), "");
        loadTable(tbx::itemlistupgrade(), "");
    }
    void TearDown() override {
        // The pointer leads to a member of this fixture, which is gone after the test, so it must
        // not stay installed.
        item::setCardQueries(nullptr);
        Package::destroy();
        NewEquipManager::destroy();
        SceneMainCharacter::destroy();
    }
    static Package* bag() { return Package::instance(); }
    static void put(const msg::t_Object& r) { bag()->updateObject(r); }

    // "items 1:900x5 2:901x1@7 | kinds 900[1] 901[2] | worn 7:2 | shown 2 1":
    // the hash maps in id order, the display list in its own order.
    static std::string picture() {
        std::ostringstream out;
        Package* b = bag();
        std::map<uint64_t, const zObject*> items(b->getItems().begin(), b->getItems().end());
        out << "items";
        for (const auto& entry : items) {
            // A record with id 2, item 901, count 1 and owner 7 comes out as 2:901x1@7.
            out << ' ' << entry.first << ':' << entry.second->baseid() << 'x' << entry.second->info.num();
            if (entry.second->info.ownerid() != 0) {
                out << '@' << entry.second->info.ownerid();
            }
        }
        out << " | kinds";
        // The outer map sorts the item ids and the sort below orders the ids within each. A kind
        // whose inner map is empty is not printed, since an entry is made only for an item found.
        std::map<uint64_t, std::vector<uint64_t>> kinds;
        for (const auto& kind : b->getItemsByBase()) {
            for (const auto& entry : kind.second) {
                kinds[kind.first].push_back(entry.first);
            }
        }
        for (auto& kind : kinds) {
            std::sort(kind.second.begin(), kind.second.end());
            out << ' ' << kind.first << '[';
            for (size_t i = 0; i < kind.second.size(); ++i) {
                out << (i == 0 ? "" : ",") << kind.second[i];
            }
            out << ']';
        }
        out << " | worn";
        for (const auto& entry : b->getWornEquip()) {
            out << ' ' << entry.first << ':' << entry.second->thisid();
        }
        out << " | shown";
        for (const zObject* object : b->getShowItems()) {
            out << ' ' << object->thisid();
        }
        return out.str();
    }

    static std::vector<uint64_t> shownIds() {
        std::vector<uint64_t> ids;
        for (const zObject* object : bag()->getShowItems()) {
            ids.push_back(object->thisid());
        }
        return ids;
    }

    // New for each test, as GoogleTest builds a fixture object per test.
    FakeCards cards;
};

}  // namespace BagTest
