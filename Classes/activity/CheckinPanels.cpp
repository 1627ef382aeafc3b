#include "CheckinPanels.h"

#include <cstdio>

#include "CheckinManager.h"
#include "GuiManager.h"
#include "SceneMainCharacter.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"

void CheckinLayer::onCreate() {
    CCBIPanel::onCreate();
    CheckinManager::instance()->sendRequestInfo();
}

void CheckinLayer::onEnter() {
    CCBIPanel::onEnter();
    _data = CheckinManager::signals().signInDataChanged.connect([this] { refreshView(); });
    _summary = CheckinManager::signals().summaryChanged.connect([this] { refreshView(); });
}

void CheckinLayer::onExit() {
    _data.disconnect();
    _summary.disconnect();
    CCBIPanel::onExit();
}

void CheicinVIP::initLayerByData(int vipLevel) {
    _vipLevel = vipLevel;
    char text[96];
    std::snprintf(text, sizeof(text), "升级到VIP%d可以额外购买一次", vipLevel);
    _text = text;
}

void CheckinBox::clickBuy() {
    const uint32_t vip = SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getUserVipLevel() : 0;
    const uint32_t needed = CheckinManager::instance()->buyBox(_box, vip);
    if (needed == 0) {
        return;
    }
    CheicinVIP* popup = ZovGuiManager::createPanelOnly<CheicinVIP>();
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    if (popup == nullptr || top == nullptr) {
        return;
    }
    popup->initLayerByData(static_cast<int>(needed));
    popup->show(top);
}
