/*
 * Helpers with no state of their own: they read the refresh price and card from the settings table
 * and the gems from the player, and turn a refresh choice into its request.
 */
#include "MissionDailyRules.h"

#include <string>

#include "CmdHandler.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "daily_mission_settings.pb.h"
#include "engine/labels/LabelTTF.h"
#include "massive.pb.h"

namespace mission_daily {

RefreshChoice choosePaidRefresh(int price, int gems, uint32_t cards) {
    if (cards != 0) {
        return RefreshChoice::Card;
    }
    // A price equal to the gems is still covered: 50 against 50 gives Gems, 51 against 50 gives
    // ShortOfGems.
    return price > gems ? RefreshChoice::ShortOfGems : RefreshChoice::Gems;
}

float vitalityPercent(int vitality) {
    // 75 gives 50 percent and 119 about 79.3; at 120 the bar jumps to 100.
    return vitality >= 120 ? 100.0f : static_cast<float>(vitality) * 100.0f / 150.0f;
}

int refreshPrice() {
    return static_cast<int>(tbx::daily_mission_settings(2).set_value());
}

uint32_t refreshCardId() {
    return tbx::daily_mission_settings(3).set_value();
}

void setNumber(engine::LabelTTF* label, int64_t value) {
    if (label != nullptr) {
        label->setString(std::to_string(value));
    }
}

int gems() {
    return SceneMainCharacter::exists() ? static_cast<int>(SceneMainCharacter::instance()->getUserGold()) : 0;
}

int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node != nullptr ? node->getTag() : 0;
}

void sendRefresh(RefreshChoice type) {
    massive::RefreshDailyMission request;
    // ShortOfGems is -1 and no request type, so it has to be settled before this call.
    request.set_type(static_cast<uint32_t>(type));
    CmdHandler::instance()->send_protomsg(request);
}

}  // namespace mission_daily
