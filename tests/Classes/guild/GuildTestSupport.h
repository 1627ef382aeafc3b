#pragma once
// The guild tables the guild tests share: staged dungeons and a treasure hunt
// with their drop lists, two welfare rows and the assist hero's level setting.
#include "GuildFB_main.pb.h"
#include "Guild_receive.pb.h"
#include "TableCatalogue.h"
#include "droplistdata.pb.h"
#include "red_cliff_settings.pb.h"
#include "support/TableLoad.h"

namespace GuildTest {

// 10: stages 1001 -> 5 and 1002 -> 6 (the third piece has no value, 1001
// repeats); rewards 10 x 1 and 11 x 2 (the third id has no count).
// 11 repeats under a second row that is not used. 20: a treasure hunt with an
// empty stage list. 30: a dungeon whose duration is zero.
inline void loadGuildTables() {
    ZovTest::loadTable(tbx::GuildFB_main(), R"(
        datas { tbxid: 10 id: 10 name: "虎牢关" type: 1 time: 90 level: "1001,5;1002,6;1003;1001,9" FBreward: 7 }
        datas { tbxid: 11 id: 11 name: "first" type: 1 time: 30 level: "2001,1" }
        datas { tbxid: 12 id: 11 name: "second" type: 1 time: 30 level: "2002,1" }
        datas { tbxid: 20 id: 20 name: "宝藏" type: 3 time: 60 level: "" }
        datas { tbxid: 30 id: 30 name: "短" type: 1 time: 0 }
    )");
    ZovTest::loadTable(tbx::droplistdata(), R"(
        datas { tbxid: 7 id: 7 dropItemId: "10;11;12" dropItemNum: "1;2" }
    )");
    ZovTest::loadTable(tbx::Guild_receive(), R"(
        datas { tbxid: 1 id: 1 reward: "1001,5;1002,1;7" }
        datas { tbxid: 2 id: 2 reward: "" }
    )");
    ZovTest::loadTable(tbx::red_cliff_settings(), R"(
        datas { tbxid: 4 id: 4 settings_value: 30 }
    )");
}

}  // namespace GuildTest
