/*
 * Small read-only lookups shared by the rob panels, over the design tables, the bag and the
 * player's data.
 */
#include "RobPanelText.h"

#include <cctype>

#include "Package.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "globalSettingSata.pb.h"
#include "itemlistdata.pb.h"
#include "vipRight_funcOn.pb.h"

namespace rob {

namespace {

constexpr unsigned kHighScoutRight = 4;

}  // namespace

uint32_t settingNumber(unsigned row) {
    const std::string& value = tbx::globalSettingSata(row).value();
    uint64_t number = 0;
    for (char c : value) {
        // "1203,5" gives 1203; a leading space or sign gives 0. The cast is needed because isdigit
        // is undefined for negative chars.
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
            break;
        }
        number = number * 10 + static_cast<unsigned>(c - '0');
        // Tested after every digit, so the 64-bit number cannot overflow itself: "4294967296"
        // returns 4294967295.
        if (number > 0xffffffffull) {
            return 0xffffffffu;
        }
    }
    return static_cast<uint32_t>(number);
}

uint32_t itemCount(uint32_t itemId) {
    Package* bag = getPackage();
    // A missing bag counts as 0, which makes the scouting and protection actions choose gold.
    return bag != nullptr ? bag->checkItemNum(itemId) : 0;
}

uint32_t itemPrice(uint32_t itemId) {
    return tbx::itemlistdata(itemId).buyprice();
}

uint32_t playerGold() {
    return SceneMainCharacter::instance()->getUserGold();
}

int playerVipLevel() {
    const auto* main = SceneMainCharacter::instance()->GetMainData();
    return main != nullptr ? static_cast<int>(main->vipLevel) : 0;
}

int highScoutVipLevel() {
    return static_cast<int>(tbx::vipRight_funcOn(kHighScoutRight).unlockviplevel());
}

}  // namespace rob
