#pragma once
// Shared by the card store tests: table fixtures from text, card commands
// laid out byte by byte at their offsets, a toast recorder and the teardown
// of the card stores.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CardStoreListener.h"
#include "CardTeamManager.h"
#include "MonsterCardManager.h"
#include "NewEquipManager.h"
#include "RecordReader.h"
#include "RelationData.h"
#include "TableCatalogue.h"
#include "battleconfigdata.pb.h"
#include "jiBanTreasure_data.pb.h"
#include "jiBan_data.pb.h"
#include "lieutenantGenerals_data.pb.h"
#include "lieutenantGenerals_settings.pb.h"
#include "red_cliff_settings.pb.h"
#include "skillbody.pb.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"
#include "unitevolution.pb.h"
#include "unitquality.pb.h"
#include "unitupgrade.pb.h"

namespace CardTest {

using ZovTest::loadTable;

// The fields of a card record a test sets, written at their wire offsets.
struct Card {
    uint64_t id = 0;
    uint32_t baseid = 0;
    uint64_t time = 0;
    uint32_t level = 0;
    uint32_t hp = 0, attack = 0, defend = 0;
    uint32_t critical = 0, dodge = 0, tough = 0, acc = 0;
    uint32_t state = 0;
    uint8_t inteam[4] = {};
    uint32_t capacity = 0;
    uint32_t newAtk = 0, newDef = 0, newHp = 0;
    uint32_t equipLevel = 0;
    uint32_t gear[6] = {};  // nonzero: the gear slot holds its item
};

inline void writeCard(Zov::RecordWriter& out, size_t at, const Card& c) {
    out.u64(at, c.id).u32(at + 8, c.baseid).u64(at + 12, c.time).u32(at + 28, c.level);
    out.u32(at + 32, c.hp).u32(at + 36, c.attack).u32(at + 40, c.defend);
    out.u32(at + 48, c.critical).u32(at + 52, c.dodge).u32(at + 56, c.tough).u32(at + 60, c.acc);
    out.u32(at + 66, c.state);
    for (size_t i = 0; i < 4; ++i) {
        out.u8(at + 86 + i, c.inteam[i]);
    }
    out.u32(at + 150, c.capacity).u32(at + 218, c.newAtk).u32(at + 222, c.newDef).u32(at + 226, c.newHp);
    out.u32(at + 82, c.equipLevel);
    for (size_t i = 0; i < 6; ++i) {
        out.u32(at + 190 + 4 * i, c.gear[i]);
    }
}

// Command 2003: header, one unread byte, capacity at 11, count at 13, records from 15.
inline std::vector<uint8_t> cardList(uint16_t maxsize, const std::vector<Card>& cards) {
    Zov::RecordWriter out(15 + 230 * cards.size());
    out.u16(11, maxsize).u16(13, static_cast<uint16_t>(cards.size()));
    for (size_t i = 0; i < cards.size(); ++i) {
        writeCard(out, 15 + 230 * i, cards[i]);
    }
    return out.take();
}

// Command 2015: header and one record at 10.
inline std::vector<uint8_t> cardUpdate(const Card& card) {
    Zov::RecordWriter out(240);
    writeCard(out, 10, card);
    return out.take();
}

struct ToastRecorder : CardStoreListener {
    std::vector<std::string> texts;
    std::vector<int> types;
    void showmsg(const char* text, int type, float) override {
        texts.push_back(text);
        types.push_back(type);
    }
};

// Each test starts with no card stores, the tables they read empty and the
// toasts recorded.
class CardStoreFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        setCardStoreListener(&toasts);
        loadTable(tbx::unitdata(), "");
        loadTable(tbx::battleconfigdata(), "");
        loadTable(tbx::unitquality(), "");
        loadTable(tbx::unitupgrade(), "");
        loadTable(tbx::skillbody(), "");
        loadTable(tbx::unitevolution(), "");
        loadTable(tbx::red_cliff_settings(), "");
        loadTable(tbx::jiBan_data(), "");
        loadTable(tbx::jiBanTreasure_data(), "");
        loadTable(tbx::lieutenantGenerals_data(), "");
        loadTable(tbx::lieutenantGenerals_settings(), "");
    }
    void TearDown() override {
        setCardStoreListener(nullptr);
        CardTeamManager::destroy();
        MonsterCardManager::destroy();
        RelationData::destroy();
        NewEquipManager::destroy();
    }
    static MonsterCardManager* cards() { return MonsterCardManager::instance(); }
    static bool load(const std::vector<uint8_t>& command) {
        return cards()->initData(command.data(), command.size());
    }
    static bool update(const Card& card, bool showGains) {
        const std::vector<uint8_t> command = cardUpdate(card);
        return cards()->refreshData(command.data(), command.size(), showGains);
    }

    ToastRecorder toasts;
};

}  // namespace CardTest
