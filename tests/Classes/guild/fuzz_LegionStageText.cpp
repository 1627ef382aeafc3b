// A guild stage's enemy and reward lists (`enemyInfo`, `rewardInfo`) come from
// a downloaded table: any bytes go through the stage popups' id reading and
// item order, so no text can throw, wrap an id or fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "LegionBattleEnterLayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    LegionBattleEnterLayer::byItemLevel(LegionBattleEnterLayer::jsonIds(text));
    return 0;
}
