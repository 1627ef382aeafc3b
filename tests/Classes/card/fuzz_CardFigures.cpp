// The numbers behind the card figures, from any bytes: a hero's base stats,
// growths and rates, its level and star rows, a card record and the player's
// balances, the level-up reply's doubles, the general stars' shares and lit
// counts, the assistant settings, a bond's rates and the battle settings'
// fight-point factors. Each figure the screens form from them is formed here
// (the stat rule, the upgrade panel, the hero pop-up's page, the card detail,
// the level-up layer and step, the development contribution, the handbook's
// bonus sums, the bond effects, fight points and detail lines, the assistant
// percents), so no value may reach a conversion out of range. The input is
// read in the order below; past its end every value reads 0.
#include <google/protobuf/stubs/logging.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "CardData.h"
#include "CardInfoProperty.h"
#include "CharacterMainData.h"
#include "DataPool.h"
#include "HandBookManager.h"
#include "HeroInfoLevelUp.h"
#include "LieutenantGenerals.h"
#include "LieutenantGeneralsInfoCell.h"
#include "MonsterCard.h"
#include "MonsterCardInfoPanel.h"
#include "MonsterCardManager.h"
#include "MonsterUpgrade.h"
#include "RecordReader.h"
#include "RelationData.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "WorkerThread.h"
#include "battleconfigdata.pb.h"
#include "card.pb.h"
#include "jiBan_data.pb.h"
#include "jiangxingdata.pb.h"
#include "lieutenantGenerals_settings.pb.h"
#include "star_effect_data.pb.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"
#include "unitlevelability.pb.h"
#include "unitstar.pb.h"
#include "unitupgrade.pb.h"

namespace {

// The fuzzer's bytes as little-endian values; 0 once they run out.
class Input {
  public:
    Input(const uint8_t* data, size_t size) : _data(data), _size(size) {}

    uint64_t bytes(size_t n) {
        uint64_t value = 0;
        for (size_t i = 0; i < n; ++i) {
            const uint64_t byte = _at < _size ? _data[_at] : 0;
            value |= byte << (8 * i);
            ++_at;
        }
        return value;
    }
    uint8_t u8() { return static_cast<uint8_t>(bytes(1)); }
    uint32_t u32() { return static_cast<uint32_t>(bytes(4)); }
    uint64_t u64() { return bytes(8); }
    float f32() {
        const uint32_t bits = u32();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    double f64() {
        const uint64_t bits = u64();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // A text of a length byte and that many bytes (fewer when they run out).
    std::string text() {
        const size_t length = u8();
        std::string out;
        while (out.size() < length && _at < _size) {
            out.push_back(static_cast<char>(_data[_at++]));
        }
        return out;
    }

  private:
    const uint8_t* _data;
    size_t _size;
    size_t _at = 0;
};

constexpr uint32_t kHero = 101;
constexpr uint32_t kPartner = 102;
constexpr uint64_t kCard = 7;
constexpr uint64_t kPartnerCard = 8;

void loadFixtures() {
    // The level-up step's 2024 goes out through the session, here without a
    // connection or its worker.
    Zov::WorkerThread* jobs = Zov::WorkerThread::instance();
    jobs->stop();
    jobs->join();
    // Fuzzed texts are seldom UTF-8, which protobuf reports at every reload.
    google::protobuf::SetLogHandler(nullptr);
    ZovTest::loadWholeTable(tbx::unitdata(), R"(
        datas { tbxid: 101 id: 101 name: "a" levelExpPlan: 1 MaxLevel: 99 quality: 3 wuxing: 1 }
        datas { tbxid: 102 id: 102 name: "b" levelExpPlan: 1 MaxLevel: 99 quality: 3 wuxing: 1 })");
    ZovTest::loadWholeTable(tbx::unitupgrade(), R"(
        datas { tbxid: 10001 planid: 1 } datas { tbxid: 10002 planid: 1 } datas { tbxid: 10003 planid: 1 })");
    ZovTest::loadWholeTable(tbx::unitlevelability(), R"(
        datas { tbxid: 1 level: 1 } datas { tbxid: 2 level: 2 } datas { tbxid: 3 level: 3 })");
    ZovTest::loadWholeTable(tbx::unitstar(), R"(
        datas { tbxid: 1 id: 1 } datas { tbxid: 2 id: 2 } datas { tbxid: 3 id: 3 })");
    ZovTest::loadWholeTable(tbx::star_effect_data(), R"(datas { tbxid: 1 id: 1 } datas { tbxid: 2 id: 2 })");
    // Hero 101's stars 1 to 3 and hero 102's star 1, in categories 1 and 2.
    ZovTest::loadWholeTable(tbx::jiangxingdata(), R"(
        datas { tbxid: 1011 id: 1011 unitId: 101 type: 1 buffId: 1 }
        datas { tbxid: 1012 id: 1012 unitId: 101 type: 1 buffId: 2 }
        datas { tbxid: 1013 id: 1013 unitId: 101 type: 2 buffId: 1 }
        datas { tbxid: 1021 id: 1021 unitId: 102 type: 2 buffId: 2 })");
    ZovTest::loadWholeTable(tbx::lieutenantGenerals_settings(), R"(
        datas { tbxid: 1 id: 1 jiBanName: "1" } datas { tbxid: 2 id: 2 jiBanName: "0.05" })");
    ZovTest::loadWholeTable(tbx::jiBan_data(), R"(
        datas { tbxid: 1 jiBanID: 1 jiBanName: "x" wuJiangIncluding: "101;102" effect: "[]" })");
    ZovTest::loadWholeTable(tbx::battleconfigdata(), R"(
        datas { tbxid: 4 id: 4 } datas { tbxid: 5 id: 5 } datas { tbxid: 6 id: 6 })");
}

// The fuzzed cells written into the fixture rows.
void editTables(Input& in) {
    ZovTest::editRow(tbx::unitdata(), kHero, [&](pb::unitdata_data& row) {
        row.set_initmaxhp(in.u32());
        row.set_initattack(in.u32());
        row.set_initdefence(in.u32());
        row.set_maxhpgrowth(in.f32());
        row.set_attackgrowth(in.f32());
        row.set_defencegrowth(in.f32());
        row.set_initdodge(in.f32());
        row.set_initacc(in.f32());
        row.set_baseexp(in.u32());
        row.set_starlevel(in.u8() % 4);
    });
    for (uint32_t level = 1; level <= 3; ++level) {
        const uint32_t value = in.u32();
        ZovTest::editRow(tbx::unitlevelability(), level,
                         [&](pb::unitlevelability_levelability& row) { row.set_value(value); });
    }
    for (uint32_t star = 1; star <= 3; ++star) {
        const float grow = in.f32();
        ZovTest::editRow(tbx::unitstar(), star, [&](pb::unitstar_star& row) { row.set_grow_value(grow); });
    }
    for (uint32_t effect = 1; effect <= 2; ++effect) {
        const float num = in.f32();
        ZovTest::editRow(tbx::star_effect_data(), effect,
                         [&](pb::star_effect_data_data& row) { row.set_num(num); });
    }
    for (uint32_t setting = 1; setting <= 2; ++setting) {
        const std::string value = in.text();
        ZovTest::editRow(tbx::lieutenantGenerals_settings(), setting,
                         [&](pb::lieutenantGenerals_settings_settings& row) { row.set_jibanname(value); });
    }
    // The bond's rates as its effect text writes them (not a number and the
    // infinities are no JSON numbers: the bond then has no such effect).
    char effect[256];
    const float base = in.f32();
    const float add = in.f32();
    std::snprintf(effect, sizeof effect,
                  "[{\"effect\":\"life\",\"basevalue\":%.9g,\"addvalue\":%.9g},"
                  "{\"effect\":\"attack\",\"basevalue\":%.9g,\"addvalue\":0}]",
                  static_cast<double>(base), static_cast<double>(add), static_cast<double>(add));
    ZovTest::editRow(tbx::jiBan_data(), 1, [&](pb::jiBan_data_data& row) { row.set_effect(effect); });
    // The fight-point factors of attack, defence and life, as their cells hold them.
    for (uint32_t factor = 4; factor <= 6; ++factor) {
        const std::string value = in.text();
        ZovTest::editRow(tbx::battleconfigdata(), factor,
                         [&](pb::battleconfigdata_battleconfig& row) { row.set_value(value); });
    }
}

// The player and two cards: the fuzzed one of hero 101 and its bond partner.
void fillStores(Input& in) {
    Cmd::CharacterMainData player;
    std::memset(&player, 0, sizeof player);
    player.level = in.u32();
    player.money = in.u32();
    player.exploit = in.u64();
    SceneMainCharacter::instance()->SetMainData(&player);

    Zov::RecordWriter out(15 + 2 * Cmd::CardData::kSize);
    out.u16(11, 10).u16(13, 2);
    Cmd::CardData card;
    card.thisid = kCard;
    card.baseid = kHero;
    card.level = 1 + in.u8() % 3;
    card.star = in.u8() % 3;
    card.maxhp = in.u32();
    card.attack = in.u32();
    card.defend = in.u32();
    card.acuexp = in.u64();
    card.newequipatk = in.u32();
    card.fightingCapacity = in.u32();
    card.write(out, 15);
    Cmd::CardData partner;
    partner.thisid = kPartnerCard;
    partner.baseid = kPartner;
    partner.fightingCapacity = in.u32();
    partner.write(out, 15 + Cmd::CardData::kSize);
    MonsterCardManager* cards = MonsterCardManager::instance();
    cards->initData(out.data().data(), out.size());
    cards->setDevelopingId(kPartnerCard);
}

// The panels' figures, their members unbound.
template <class Panel, class Draw>
void drawOn(Draw draw) {
    auto* panel = new Panel();
    draw(*panel);
    panel->release();
}

void drawHeroFigures(Input& in) {
    MonsterCardManager* cards = MonsterCardManager::instance();
    const MonsterCard* card = cards->getCardById(kCard);
    (void)card->getDeveContriExp();
    (void)card->getEquipFighting();
    const uint32_t base = in.u32();
    const float growth = in.f32();
    const int star = in.u8() % 4;
    const int level = in.u8() % 4;
    (void)DataPool::instance()->getBaseValue(static_cast<int>(base), growth, star, level);
    (void)DataPool::instance()->getShownBaseValue(base, growth, static_cast<uint32_t>(star),
                                                  static_cast<uint32_t>(level));
    drawOn<MonsterUpgrade>([](MonsterUpgrade& panel) { panel.updateBaseInfo(kCard); });
    drawOn<MonsterCardInfoPanel>([](MonsterCardInfoPanel& panel) { panel.updateBaseInfo(kCard); });
    drawOn<CardInfoProperty>([](CardInfoProperty& page) { page.updateBaseInfo(static_cast<int>(kHero)); });
    card::CardLevelUpInfo reply;
    reply.set_maxhp(in.f64());
    reply.set_attack(in.f64());
    reply.set_defence(in.f64());
    reply.set_maxhp_grow(in.f64());
    reply.set_attack_grow(in.f64());
    reply.set_defence_grow(in.f64());
    drawOn<HeroInfoLevelUp>([&](HeroInfoLevelUp& layer) {
        layer.setMyCardId(kCard);
        layer.setLevelUpData(reply);
    });
    // The step repeats while held; the rows hold three levels.
    int steps = 0;
    while (steps < 3 && cards->clientUpTheCard(kCard)) {
        ++steps;
    }
}

void sumGeneralStars(Input& in) {
    card::ResponseCardStar stars;
    for (uint32_t hero : {kHero, kPartner, kHero}) {
        card::CardStar* record = stars.add_card_star();
        record->set_card_id(hero);
        record->set_card_star(in.u32());
    }
    HandBookManager* book = HandBookManager::instance();
    book->updateResponseCardStar(stars);
    book->updateOthersResponseCardStar(stars);
    (void)book->getActiveStarNum();
    (void)book->getOthersActiveStarNum();
    for (int type = 0; type <= 2; ++type) {
        (void)book->getAddPropNum(type);
        (void)book->getOthersAddPropNum(type);
    }
    (void)book->getActiveAddPropNum();
}

void formBonds() {
    RelationData::destroy();
    RelationData* bonds = RelationData::instance();
    MonsterCardManager* cards = MonsterCardManager::instance();
    std::vector<card::CardBaseInfo> mains(1);
    std::vector<card::CardBaseInfo> others(1);
    for (const auto& [info, id] :
         {std::make_pair(&mains[0], kCard), std::make_pair(&others[0], kPartnerCard)}) {
        const MonsterCard* card = cards->getCardById(id);
        info->set_id(id);
        info->set_baseid(card->getBaseId());
        info->set_hp(card->getMaxHp());
        info->set_attack(card->getAttack());
        info->set_defence(card->getDefend());
        info->set_fightcapacity(card->getFightingCapacity());
    }
    std::vector<RelationEffect> effects;
    bonds->getRelationEffect(mains, others, effects);
    (void)bonds->getTotalFightCapacity(effects);
    for (const RelationEffect& effect : effects) {
        (void)LieutenantGenerals::percentOf(effect.attackRate);
        (void)LieutenantGenerals::percentOf(effect.hpRate + LieutenantGenerals::fullSetLifeBonus());
    }
    std::vector<RelationDetailInfo> details;
    bonds->fillRelationDetailInfo(mains, others, {kPartner}, details);
    for (const RelationDetailInfo& detail : details) {
        drawOn<LieutenantGeneralsInfoCell>(
            [&](LieutenantGeneralsInfoCell& cell) { cell.updateCell(detail); });
    }
    RelationData::destroy();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool loaded = [] {
        loadFixtures();
        return true;
    }();
    (void)loaded;
    Input in(data, size);
    editTables(in);
    fillStores(in);
    drawHeroFigures(in);
    sumGeneralStars(in);
    formBonds();
    return 0;
}
