#include "QuitTipLayer.h"

#include "BattleControl.h"
#include "GamePassInfo.h"
#include "GameScene.h"
#include "GuiManager.h"
#include "ShellPanelBinding.h"
#include "TableCatalogue.h"
#include "engine/labels/LabelTTF.h"
#include "mapcopydata.pb.h"
#include "mapdata.pb.h"

using app::bindRetained;

namespace {

GameScene* runningBattle() {
    return BattleControl::exists() ? BattleControl::instance()->getGameScene() : nullptr;
}

}  // namespace

QuitTipLayer::~QuitTipLayer() {
    bindRetained(_title_tip_label, nullptr);
    bindRetained(_copy_name_label, nullptr);
    bindRetained(_info_, nullptr);
}

void QuitTipLayer::onEnter() {
    CCBIPanel::onEnter();
    updateTip();
    setEventLockMode(EVENT_LOCK_ALL);
}

void QuitTipLayer::updateTip() {
    GameScene* battle = runningBattle();
    if (battle == nullptr) {
        return;
    }
    const uint32_t mapId = battle->getMapId();
    const int32_t chapter = GamePassInfo::instance()->getChapterIdWithpassId(mapId);
    if (_copy_name_label != nullptr) {
        _copy_name_label->setString(tbx::mapdata(mapId).name());
    }
    if (_title_tip_label != nullptr) {
        _title_tip_label->setString(tbx::mapcopydata(static_cast<uint32_t>(chapter)).name());
    }
    const GameType gameType = battle->getGameType();
    if (_info_ != nullptr && (gameType == kGameTypeArena || gameType == kGameTypeSkillBattle)) {
        _info_->setString(kDefeatWarning);
    }
}

void QuitTipLayer::buttonCallBack(engine::Ref* sender, unsigned) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    const int tag = button != nullptr ? button->getTag() : 0;
    // Popping releases the dialog while its button is still reporting.
    retain();
    autorelease();
    if (tag == kConfirmTag) {
        GuiManager::instance()->popPanel();
        if (GameScene* battle = runningBattle()) {
            battle->leaveGame();
        }
        BattleControl::instance()->exitBattleScene(true);
    } else if (tag == kCancelTag) {
        GuiManager::instance()->popPanel();
    }
}

bool QuitTipLayer::ccTouchBegan(engine::Touch* touch) {
    CCBIPanel::ccTouchBegan(touch);
    return true;
}

bool QuitTipLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this) {
        if (memberName == "_title_tip_label") {
            bindRetained(_title_tip_label, node);
            return true;
        }
        if (memberName == "_copy_name_label") {
            bindRetained(_copy_name_label, node);
            return true;
        }
        if (memberName == "_info_") {
            bindRetained(_info_, node);
            return true;
        }
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler QuitTipLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "_buttonCallBack") {
        return engine::controlHandler(this, &QuitTipLayer::buttonCallBack);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
