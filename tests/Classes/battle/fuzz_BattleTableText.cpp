// The battle tables' JSON texts come from downloaded table files. Byte 0 picks
// the field; the rest goes into it: even, the stage's area list (`areaId`);
// odd, the area's heart draw (`hpPro`) and obstacles (`obstacleID`) and the
// units' boss skills, skills by star (`updateSkill`) and treasure bonds
// (`jiBanTreasure`). A battle then loads over the stage and the presentation
// reads the boss skills it caches, so no text can throw, stall or fault.
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/text_format.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "AreaTestSupport.h"
#include "BattleScene.h"
#include "BattleTestSupport.h"
#include "support/TableLoad.h"

namespace {

struct Setup {
    Setup() {
        BattleTest::loadTables(
            {{"unitdata", "datas { tbxid: 1 scale: 1 } datas { tbxid: 2 scale: 2 bossskill: '[7]' }"},
             {"mapdata", "datas { tbxid: 1 areaId: '[1, 2]' FuBen_type: 10 }"},
             {"areadata",
              "datas { tbxid: 1 tmx: 'base.tmx' factor: 1000 hpPro: '[1,2,3]'"
              " obstacleID: '[{\"id\": 1, \"num\": 3, \"rate\": 900}]' objectID: 1 }"
              "datas { tbxid: 2 tmx: 'base.tmx' factor: 1000 }"},
             {"areaobject", "datas { tbxid: 1 itemID: '5,6' num: '1,1' }"}});
        files.write("base.tmx",
                    BattleTest::tmx(6, 6,
                                    {{"guaiwu", {BattleTest::Spot{0, 160, "monsterRate", 3}}},
                                     {"zhangaiwu", {BattleTest::Spot{320, 320, "obstacleRate", 5}}}}));
        // The fixture rows leave columns out; each reload would say so.
        google::protobuf::SetLogHandler(nullptr);
        google::protobuf::TextFormat::ParseFromString(kMessage, &message);
        for (const auto& row : tbx::unitdata().datas()) {
            units.push_back(row);
        }
        stage = tbx::mapdata(1);
        areas.assign(tbx::areadata().datas().begin(), tbx::areadata().datas().end());
    }
    static constexpr const char* kMessage =
        "mapid: 1 random_value: [3, 9, 27] atkteam { baseid: 1 maxhp: 10 posx: 1 posy: 1 }"
        " area { area: 1 haveboard: true npcdata { npcinfo { baseid: 2 maxhp: 5 } } }"
        " area { area: 2 npcdata { npcinfo { baseid: 1 maxhp: 5 posx: 9 posy: 2 } } }";
    BattleTest::AreaFiles files;
    msg::RefreshMapData message;
    std::vector<pb::unitdata_data> units;
    pb::mapdata_data stage;
    std::vector<pb::areadata_data> areas;
};

// Puts the fixture rows back, then the text into the chosen fields.
void place(const Setup& setup, bool areaList, const std::string& text) {
    ZovTest::editRow(tbx::mapdata(), 1, [&](pb::mapdata_data& row) {
        row = setup.stage;
        if (areaList) {
            row.set_areaid(text);
        }
    });
    ZovTest::editRow(tbx::areadata(), 1, [&](pb::areadata_data& row) {
        row = setup.areas.front();
        if (!areaList) {
            row.set_hppro(text);
            row.set_obstacleid(text);
        }
    });
    ZovTest::editRow(tbx::unitdata(), 2, [&](pb::unitdata_data& row) {
        row = setup.units.back();
        if (!areaList) {
            row.set_bossskill(text);
            row.set_updateskill(text);
            row.set_jibantreasure(text);
        }
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    if (size == 0) {
        return 0;
    }
    place(setup, data[0] % 2 == 0, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    GameScene scene(1);
    scene.initWithMapData(setup.message);
    for (int i = 0; i < 3; ++i) {
        scene.refreshHeart(true);
    }
    scene.setAreaOver(true);
    scene.nextMapArea();
    BattleScene::bossSkillsOf(2);
    return 0;
}
