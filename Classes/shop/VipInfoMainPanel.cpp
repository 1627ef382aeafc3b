#include "VipInfoMainPanel.h"

#include "SceneMainCharacter.h"
#include "VipManager.h"

namespace {
int playerVip() {
    return SceneMainCharacter::exists() ? static_cast<int>(SceneMainCharacter::instance()->getUserVipLevel())
                                        : 0;
}
}  // namespace

void VipInfoMainPanel::updateBaseInfo() {
    _headerVipLevel = playerVip();
}

void VipInfoMainPanel::initOffset() {
    const int vip = playerVip();
    VipManager::instance()->setCurrentPage(vip > 0 ? vip - 1 : 0);
}
