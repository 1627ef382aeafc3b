#include "MakeMoneyTreeTips.h"

#include <algorithm>

#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "engine/ui/UiHandlers.h"
#include "vipRight_base.pb.h"

int MakeMoneyTreeTips::highestVipLevel() {
    int highest = 0;
    for (const pb::vipRight_base_base& row : tbx::vipRight_base().datas()) {
        highest = std::max(highest, static_cast<int>(row.viplevel()));
    }
    return highest;
}

engine::ControlHandler MakeMoneyTreeTips::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                        const std::string& selectorName) {
    if (target == this && selectorName == "clickClose") {
        using Button = void (MakeMoneyTreeTips::*)(engine::Ref*, unsigned);
        return engine::controlHandler(this, static_cast<Button>(&MakeMoneyTreeTips::clickClose));
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void MakeMoneyTreeTips::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void MakeMoneyTreeTips::updateBaseInfo() {
    const uint32_t vip = SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getUserVipLevel() : 0;
    _offerShown = static_cast<int>(vip) < highestVipLevel();
}
