#pragma once
// A three-area stage for the round, result, AI and replay tests: two heroes
// that walk and strike one tile in every direction, enemies that do the same,
// areas read from hand-written map files. Stage 101 ends in a loss; stage 105
// may be continued after a wipe-out.
#include <google/protobuf/text_format.h>

#include <map>
#include <string>

#include "AreaTestSupport.h"
#include "BattleTestSupport.h"

namespace RoundTest {

inline const char* kUnits =
    "datas { tbxid: 1 id: 1 scale: 1 actionType: 11111111 attackType: 11111111 selfProtectWeight: 1.5"
    " artRes: 'U_hero' }"
    "datas { tbxid: 2001 id: 2001 scale: 1 actionType: 11111111 attackType: 11111111 selfProtectWeight: 1"
    " artRes: 'U_enemy' }"
    "datas { tbxid: 2002 id: 2002 scale: 1 actionType: 0 attackType: 0 selfProtectWeight: 1 artRes: "
    "'U_enemy' }";

inline const char* kMaps =
    "datas { tbxid: 101 id: 101 areaId: '[1001, 1002, 1003]' FuBen_type: 1 }"
    "datas { tbxid: 105 id: 105 areaId: '[1001, 1002, 1003]' FuBen_type: 1 BattleContinue: 1 }";

inline const char* kAreas =
    "datas { tbxid: 1001 id: 1001 type: 0 factor: 1000 tmx: 'map/r.tmx' }"
    "datas { tbxid: 1002 id: 1002 type: 1 factor: 1000 tmx: 'map/r.tmx' }"
    "datas { tbxid: 1003 id: 1003 type: 0 factor: 1000 tmx: 'map/r.tmx' }";

// heroAttack: the heroes' attack; enemyAttack: each enemy's.
inline std::string stageText(uint32_t mapId, const std::string& heroAttack, const std::string& enemyAttack,
                             const std::string& extraArea = "") {
    return "mapid: " + std::to_string(mapId) +
           " sceneid: 7 ownerid: 88 random_value: [499, 10, 700, 3, 8]\n"
           "atkteam { baseid: 1 maxhp: 5000 attack: " +
           heroAttack +
           " thisid: 501 posx: 0 posy: 0 leader: true }\n"
           "atkteam { baseid: 1 maxhp: 6000 attack: " +
           heroAttack +
           " thisid: 502 posx: 1 posy: 0 }\n"
           "area { area: 1001 npcdata { npcid: 1 money: 5 drop { objid: 1001 objnum: 2 }"
           " npcinfo { baseid: 2001 maxhp: 3000 attack: " +
           enemyAttack +
           " posx: 0 posy: 0 } } }\n"
           "area { area: 1002 npcdata { npcid: 2 npcinfo { baseid: 2001 maxhp: 3000 attack: " +
           enemyAttack + " posx: 4 posy: 0 } } " + extraArea +
           "}\n"
           "area { area: 1003 npcdata { npcid: 3 npcinfo { baseid: 2001 maxhp: 4000 attack: " +
           enemyAttack + " posx: 0 posy: 4 } } }\n";
}

inline msg::RefreshMapData stage(uint32_t mapId, const std::string& heroAttack = "2000",
                                 const std::string& enemyAttack = "500", const std::string& extraArea = "") {
    msg::RefreshMapData out;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(
        stageText(mapId, heroAttack, enemyAttack, extraArea), &out));
    return out;
}

// The stage's tables plus extra rows by table name.
inline void loadTables(std::map<std::string, std::string> extra = {}) {
    std::map<std::string, std::string> texts = {
        {"unitdata", kUnits}, {"mapdata", kMaps}, {"areadata", kAreas}};
    for (auto& [name, text] : extra) {
        texts[name] += text;
    }
    BattleTest::loadTables(texts);
}

// What leaves the battle, kept in order.
class RecordingSender : public BattleSender {
  public:
    bool send(const google::protobuf::Message& message) override {
        names.push_back(message.GetTypeName());
        if (const auto* r = dynamic_cast<const battle::ReqLeaveMap*>(&message)) {
            results.push_back(*r);
        }
        if (const auto* l = dynamic_cast<const battle::BattleRoundLog*>(&message)) {
            logs.push_back(*l);
        }
        return true;
    }
    void updateLeaveMapInfo(const battle::ReqLeaveMap& /*result*/) override {
        names.push_back("updateLeaveMapInfo");
    }
    void sendMsg(uint32_t kind) override { names.push_back("sendMsg " + std::to_string(kind)); }
    void addLoadingPanel(bool restart) override {
        names.push_back(restart ? "addLoadingPanel 1" : "addLoadingPanel 0");
    }

    std::vector<std::string> names;
    std::vector<battle::ReqLeaveMap> results;
    std::vector<battle::BattleRoundLog> logs;
};

// The map file every area of the stage reads: a 5 x 5 grid without spots.
struct StageFiles {
    StageFiles() { files.write("map/r.tmx", BattleTest::tmx(5, 5, {})); }
    BattleTest::AreaFiles files;
};

}  // namespace RoundTest
