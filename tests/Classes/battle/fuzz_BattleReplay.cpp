// Hostile submitted results: a result (protobuf text, else wire form) replayed
// on a stage the first byte picks (bits 3-4: the three-area dungeon stage, an
// arena map against a line-up, a guild dungeon with its time limit); its bits
// 0-2 give the revives granted.
#include <google/protobuf/text_format.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "BattleVerifier.h"
#include "RoundTestSupport.h"

namespace {

// Replays one submitted result against a stage prepared once and kept for the whole process. The
// members build the stage messages and write the map file first; the constructor body then loads
// the tables and finishes the arena and guild messages. Each input yields a revive list and a
// parsed result, which a newly built verifier checks against the chosen stage.
struct Setup {
    Setup() {
        RoundTest::loadTables({
            {"mapdata",
             "datas { tbxid: 108 id: 108 areaId: '[1001]' FuBen_type: 8 }"
             "datas { tbxid: 301 id: 301 areaId: '[1001]' FuBen_type: 3 }"},
            {"GuildFB_settings", "datas { tbxid: 4 id: 4 value: 60 }"},
            {"battleconfigdata", "datas { tbxid: 17 id: 17 value: '1000' }"},
            {"pksettings",
             "datas { tbxid: 9 id: 9 value1: 30 } datas { tbxid: 11 id: 11 value1: 0 value2: 1 }"},
        });
        google::protobuf::TextFormat::ParseFromString(
            "mapid: 301 sceneid: 7 random_value: [499, 10, 700, 3, 8]"
            " atkteam { baseid: 1 maxhp: 5000 attack: 2000 critical: 30000 thisid: 501 }"
            " atkteam { baseid: 1 maxhp: 6000 attack: 2000 dodge: 20000 thisid: 502 posx: 1 }"
            " enemy { baseid: 2001 maxhp: 3000 attack: 500 fightpoint: 900 }"
            " enemy { baseid: 2001 maxhp: 3000 attack: 500 posx: 4 fightpoint: 800 }",
            &arena);
        // The guild's first enemy starts already hurt, with 1000 of its 3000 HP left.
        guild.mutable_area(0)->mutable_npcdata(0)->mutable_npcinfo()->set_lefthp(1000);
    }
    RoundTest::StageFiles files;
    msg::RefreshMapData map = RoundTest::stage(105);
    msg::RefreshMapData guild = RoundTest::stage(108);
    msg::RefreshPvpMapData arena;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    if (size == 0) {
        return 0;
    }
    // The list has three entries for any input. Byte 13 (binary 01101) gives true, false, true
    // from its low bits and, from the next two, 1: the arena.
    std::vector<bool> revives;
    for (int bit = 0; bit < 3; ++bit) {
        revives.push_back(((data[0] >> bit) & 1) != 0);
    }
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    battle::ReqLeaveMap result;
    // Input that is not text would log a parse error on nearly every run, so logging is off for
    // the parse and the old handler is put back before the early return.
    google::protobuf::LogHandler* previous = google::protobuf::SetLogHandler(nullptr);
    // The wire form is tried only when the text fails; ParseFromString clears the message first,
    // so fields from a half-read text do not stay.
    const bool parsed =
        google::protobuf::TextFormat::ParseFromString(body, &result) || result.ParseFromString(body);
    google::protobuf::SetLogHandler(previous);
    if (!parsed) {
        return 0;
    }
    switch ((data[0] >> 3) & 3) {
        case 1:
            BattleVerifier(setup.arena).verify(result, revives);
            break;
        case 2:
            BattleVerifier(setup.guild).verify(result, revives);
            break;
        // Values 0 and 3 both land here, on the dungeon stage.
        default:
            BattleVerifier(setup.map).verify(result, revives);
            break;
    }
    return 0;
}
