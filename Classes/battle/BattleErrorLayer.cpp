/*
 * Wires the layout's one button to buttonCallBack, which picks the panel to return to by battle
 * type, keeps the dialog alive across the scene exit and clears the target character last.
 */
#include "BattleErrorLayer.h"

#include "BattleControl.h"
#include "RobData.h"
#include "gamedata.h"

namespace {

constexpr uint32_t kArena = 3;
constexpr uint32_t kRedCliff = 5;

}  // namespace

void BattleErrorLayer::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void BattleErrorLayer::buttonCallBack(engine::Ref* /*sender*/, unsigned /*event*/) {
    BattleControl* battle = BattleControl::instance();
    const uint32_t type = battle->getBattleType();
    // Battle types other than these two leave the pass panel name as it was.
    if (type == kArena) {
        gamedata::instance()->setPassPanelName("PvpMatchList");
    } else if (type == kRedCliff) {
        gamedata::instance()->setPassPanelName("RedCliffMapLayer");
    }
    // The scene switch releases this dialog while its button reports.
    retain();
    // Gives back the retain above only when the autorelease pool drains, which is after this
    // handler has returned.
    autorelease();
    battle->exitBattleScene(true);
    getRobData()->setTarCharId(0);
}

engine::ControlHandler BattleErrorLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    if (target == this && selectorName == "_buttonCallBack") {
        return engine::controlHandler(this, &BattleErrorLayer::buttonCallBack);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
