/*
 * Builds each reply from plain test values in one of two ways. The rank reply is laid out byte by
 * byte: a command body is opened, entries are appended at its end, and the result may be
 * shortened. The others fill a protobuf message and pass it to protoCommand for framing. Lists are
 * copied in the order given, without merging duplicates, and nothing is kept between calls.
 */
#include "RedBattleReplies.h"

#include <algorithm>
#include <cstring>

#include "battle.pb.h"
#include "copy.pb.h"

namespace loopservers {

namespace {

// Appends one 57-byte entry at the current end, so the order of calls decides where an entry
// lands. The first 8 bytes stay zero, the name takes 8 to 40, and four words follow from 41 to 56.
void putEntry(Bytes& body, const ChibiRankEntry& e) {
    const size_t at = body.size();
    body.resize(at + 57, 0);
    // The resize has already zeroed the field, so a short name is padded with zeros; one of 33
    // bytes or more fills it and leaves no terminator.
    std::memcpy(&body[at + 8], e.name.data(), std::min<size_t>(e.name.size(), 33));
    putLE32(body, at + 41, e.rank);
    putLE32(body, at + 45, e.score);
    putLE32(body, at + 49, e.headId);
    putLE32(body, at + 53, e.vipKind);
}

void fillStage(copy::QianLiPassData* data, const SoloStage& stage) {
    data->set_mapid(stage.mapId);
    data->set_star(stage.star);
    data->set_getthree(stage.getThree);
}

// Serves any message with data, items and is_double accessors of these types. With a null stage
// mutable_data is not called, because touching it would already mark the submessage as present.
template <class Message>
Bytes soloResult(const SoloStage* stage, const std::vector<std::pair<uint32_t, uint32_t>>& items,
                 bool isDouble) {
    Message message;
    if (stage != nullptr) {
        fillStage(message.mutable_data(), *stage);
    }
    for (const auto& item : items) {
        copy::QianLiRewardItem* entry = message.add_items();
        entry->set_objid(item.first);
        entry->set_objnum(item.second);
    }
    message.set_is_double(isDouble);
    return protoCommand(message);
}

}  // namespace

Bytes chibiRankCommand(uint16_t count, const ChibiRankEntry& own, const std::vector<ChibiRankEntry>& entries,
                       size_t size) {
    // The body must end at 12 here, since putEntry appends: the own entry then starts at 12 and
    // the first listed one at 12 + 57 = 69.
    Bytes body = commandBody(2035, 12);
    // Low byte first: a count of 300 is stored as 0x2c, 0x01. It is not compared with the entries,
    // so a test can announce more or fewer than follow.
    body[10] = static_cast<uint8_t>(count & 0xff);
    body[11] = static_cast<uint8_t>(count >> 8);
    putEntry(body, own);
    for (const ChibiRankEntry& e : entries) {
        putEntry(body, e);
    }
    // This can only shorten. With two listed entries the record has 12 + 3 * 57 = 183 bytes; a
    // size of 100 ends it 31 bytes into the first of them, and a size of 200 changes nothing.
    if (size != 0 && size < body.size()) {
        body.resize(size);
    }
    return body;
}

Bytes chibiMapCommand(const std::vector<std::pair<uint32_t, uint32_t>>& stages, bool flag, uint32_t score,
                      uint32_t leftCount, uint32_t passTimes) {
    battle::ChibiMapData message;
    for (const auto& s : stages) {
        battle::ChibiMap* stage = message.add_data();
        stage->set_mapid(s.first);
        stage->set_state(s.second);
    }
    message.set_flag(flag);
    message.set_score(score);
    message.set_left_count(leftCount);
    message.set_pass_times(passTimes);
    return protoCommand(message);
}

Bytes chibiDetailCommand(uint32_t mapId, const std::vector<ChibiCard>& players) {
    battle::ChibiBattleDetailInfo message;
    message.set_mapid(mapId);
    for (const ChibiCard& card : players) {
        msg::t_BattleCardData* entry = message.add_players();
        entry->set_thisid(card.thisId);
        entry->set_mercenary(card.mercenary);
        entry->set_lefthp(card.leftHp);
        entry->set_anger(card.anger);
    }
    return protoCommand(message);
}

Bytes chibiResultCommand(uint32_t score, uint32_t totalScore, bool isWin,
                         const std::vector<std::pair<uint32_t, uint32_t>>& rewards) {
    battle::ChibiBattleResult message;
    message.set_score(score);
    message.set_total_score(totalScore);
    message.set_iswin(isWin);
    for (const auto& r : rewards) {
        battle::RewardData* entry = message.add_reward();
        entry->set_itemid(r.first);
        entry->set_num(r.second);
    }
    return protoCommand(message);
}

Bytes cardReliveCommand(uint32_t ret) {
    battle::CardRelive message;
    message.set_ret(ret);
    return protoCommand(message);
}

// An empty vector gives a message with no data entries, which is still sent as a command.
Bytes qianLiPassListCommand(const std::vector<SoloStage>& stages) {
    copy::QianLiPassList message;
    for (const SoloStage& stage : stages) {
        fillStage(message.add_data(), stage);
    }
    return protoCommand(message);
}

Bytes qianLiInfoCommand(uint32_t left, uint32_t total, uint32_t haveBuy) {
    copy::QianLiInfo message;
    message.set_left(left);
    message.set_total(total);
    message.set_havebuy(haveBuy);
    return protoCommand(message);
}

// The stage is a reference, so data is present even when its fields are all at their defaults.
Bytes qianLiGetThreeCommand(const SoloStage& stage) {
    copy::QianLiGetThree message;
    fillStage(message.mutable_data(), stage);
    return protoCommand(message);
}

Bytes qianLiRewardCommand(const SoloStage* stage, const std::vector<std::pair<uint32_t, uint32_t>>& items,
                          bool isDouble) {
    return soloResult<copy::QianLiReward>(stage, items, isDouble);
}

Bytes qianLiRaidCommand(const SoloStage* stage, const std::vector<std::pair<uint32_t, uint32_t>>& items,
                        bool isDouble) {
    return soloResult<copy::QianLiRaid>(stage, items, isDouble);
}

}  // namespace loopservers
