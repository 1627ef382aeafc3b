// Hostile map input: the first byte picks the reader; the rest is an area
// map file (read through the resource manager) or a map message (protobuf
// wire form) loaded into a battle over a small stage.
#include <cstddef>
#include <cstdint>
#include <string>

#include "AreaTestSupport.h"
#include "BattleTestSupport.h"

namespace {

// Loads a battle from one input over tables and a second area that are built once, then drives it
// past the load. In either branch one side is well formed: an even first byte pairs the input's
// map file with kMessage, an odd one pairs a plain 5 x 5 map with the input's message. Both
// branches write fuzz.tmx before loading, so a run does not read the file left by the one before.
struct Setup {
    Setup() {
        BattleTest::loadTables({{"unitdata", "datas { tbxid: 1 scale: 1 } datas { tbxid: 2 scale: 2 }"},
                                {"mapdata", "datas { tbxid: 1 areaId: '[1, 2]' FuBen_type: 10 }"},
                                {"areadata",
                                 "datas { tbxid: 1 tmx: 'fuzz.tmx' factor: 1000 hpPro: '[1,2,3]'"
                                 " obstacleID: '[{\"id\": 1, \"num\": 3, \"rate\": 900}]' objectID: 1 }"
                                 "datas { tbxid: 2 tmx: 'base.tmx' factor: 1000 }"},
                                {"areaobject", "datas { tbxid: 1 itemID: '5,6' num: '1,1' }"}});
        files.write("base.tmx",
                    BattleTest::tmx(6, 6, {{"guaiwu", {BattleTest::Spot{0, 160, "monsterRate", 3}}}}));
    }
    BattleTest::AreaFiles files;
};

// The enemy of area 2 stands at column 9, outside the 6 x 6 base map, so the even branch also
// meets a position off the grid.
const char* kMessage =
    "mapid: 1 random_value: [3, 9, 27] atkteam { baseid: 1 maxhp: 10 posx: 1 posy: 1 }"
    " area { area: 1 haveboard: true npcdata { npcinfo { baseid: 2 maxhp: 5 } } }"
    " area { area: 2 npcdata { npcinfo { baseid: 1 maxhp: 5 posx: 9 posy: 2 } } }";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    if (size == 0) {
        return 0;
    }
    // The empty input has already returned, so size - 1 cannot wrap; a one-byte input gives an
    // empty body.
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    GameScene scene(1);
    if (data[0] % 2 == 0) {
        setup.files.write("fuzz.tmx", body);
        msg::RefreshMapData message;
        google::protobuf::TextFormat::ParseFromString(kMessage, &message);
        scene.initWithMapData(message);
    } else {
        setup.files.write("fuzz.tmx",
                          BattleTest::tmx(5, 5, {{"guaiwu", {BattleTest::Spot{0, 320, "monsterRate", 1}}}}));
        msg::RefreshMapData message;
        if (!message.ParseFromString(body)) {
            return 0;
        }
        scene.initWithMapData(message);
    }
    // No fight is played here, so the area is marked over by hand before the next one is asked
    // for.
    scene.setAreaOver(true);
    scene.nextMapArea();
    for (int i = 0; i < 3; ++i) {
        scene.refreshHeart(true);
    }
    return 0;
}
