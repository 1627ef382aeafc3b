/*
 * Fills the battle's leave dialog and carries out its answer. On entering, updateTip reads the
 * running battle through runningBattle and writes the stage name, the chapter name and, in two
 * game modes, the defeat warning into the labels that _members bound while the layout loaded. The
 * button handler then goes by the sender's tag: confirm leaves the battle, cancel only closes the
 * dialog.
 */
#include "QuitTipLayer.h"

#include "BattleControl.h"
#include "GamePassInfo.h"
#include "GameScene.h"
#include "GuiManager.h"
#include "TableCatalogue.h"
#include "engine/labels/LabelTTF.h"
#include "mapcopydata.pb.h"
#include "mapdata.pb.h"

namespace {

// Null while no BattleControl exists; exists() is asked first so that looking for a battle does
// not go through instance().
GameScene* runningBattle() {
    return BattleControl::exists() ? BattleControl::instance()->getGameScene() : nullptr;
}

}  // namespace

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
    // The map id finds the stage's own row, while the chapter's row needs the id GamePassInfo
    // derives from it. A label the layout did not bind is skipped.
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
    // A sender that is null or no node gives tag 0, which matches neither button, so nothing
    // happens.
    const int tag = button != nullptr ? button->getTag() : 0;
    // Popping releases the dialog while its button is still reporting.
    retain();
    // The pair leaves the reference count as it was, but the release waits for the autorelease
    // pool, so this stays valid through the calls below.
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

// The base still gets the touch, but its answer is dropped.
bool QuitTipLayer::ccTouchBegan(engine::Touch* touch) {
    CCBIPanel::ccTouchBegan(touch);
    return true;
}

QuitTipLayer::QuitTipLayer()
    : _members{"QuitTipLayer.cpp",
               {
                   ZOV_MEMBER("_title_tip_label", _title_tip_label),
                   ZOV_MEMBER("_copy_name_label", _copy_name_label),
                   ZOV_MEMBER("_info_", _info_),
               }} {}

bool QuitTipLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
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
