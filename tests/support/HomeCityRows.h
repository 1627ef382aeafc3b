#pragma once
// The home city a log-in lands on builds its buildings from the `city_main`
// row of the player's tier; without one its empty place texts are bad data
// and the city drops the link with quit dialog 8. These five rows give the
// loopback gateway's player (level 12, VIP 3) tier 1, with seven places that
// cut in two and no background named (so no frame toast); tiers 2 to 5 are
// out of its reach.
//
// The test links the table store and zov_test_tabletext.
#include <string>

#include "TableCatalogue.h"
#include "city_main.pb.h"
#include "support/TableLoad.h"

namespace ZovTest {

inline void loadHomeCityRows() {
    static const char* const kPlaces[] = {"GuanDi", "MinJu",    "YingDi", "TieJiangPu",
                                          "ShiJi",  "TongYong", "JunTuan"};
    std::string rows;
    for (int tier = 1; tier <= 5; ++tier) {
        const int reach = tier == 1 ? 0 : 99;
        rows += "datas { tbxid: " + std::to_string(tier) + " unlockLevel: " + std::to_string(reach) +
                " unlockVip: " + std::to_string(reach);
        for (int n = 0; n < 7; ++n) {
            rows += std::string(" ") + kPlaces[n] + ": \"" + std::to_string(100 + 60 * n) + ",400;1\"";
        }
        rows += " }";
    }
    loadWholeTable(tbx::city_main(), rows);
}

}  // namespace ZovTest
