#include "MakeMoneyTreeTips.h"

#include <algorithm>

#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "vipRight_base.pb.h"

int MakeMoneyTreeTips::highestVipLevel() {
    int highest = 0;
    for (const pb::vipRight_base_base& row : tbx::vipRight_base().datas()) {
        highest = std::max(highest, static_cast<int>(row.viplevel()));
    }
    return highest;
}

void MakeMoneyTreeTips::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void MakeMoneyTreeTips::updateBaseInfo() {
    const uint32_t vip = SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getUserVipLevel() : 0;
    _offerShown = static_cast<int>(vip) < highestVipLevel();
}
