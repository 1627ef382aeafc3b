/*
 * Draws one stage's popup from SoloPassData and turns its buttons into fights, sweeps and reward
 * claims. showSoloBattleEnter stores the stage id through updateLayer(int), and the redraws and
 * button handlers work from that _mapId. The passInfoChanged signal, connected from onEnter to
 * onExit, repeats the redraw when stage results arrive. Fighting and sweeping both need fights
 * left and otherwise end in outOfFights; only sweeping also takes the click lock.
 */
#include "SoloBattleEnter.h"

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "MainFrame.h"
#include "QianLi_data.pb.h"
#include "SoloBattleLayer.h"
#include "SoloFightBuyLayer.h"
#include "SoloPanels.h"
#include "SoloPassData.h"
#include "SoloStarRewardLayer.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "copy.pb.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/ui/ControlButton.h"
#include "gamedata.h"
#include "notifymanager.h"

namespace {

constexpr const char* kRewardFile = "ChoosePass_rich";
constexpr const char* kRewardLoop = "ready_loop";
constexpr const char* kUnlockKey = "soloSweepUnlock";
constexpr int kOutOfFights = 22002;
// Compared with getEnterSoloBatterType() to pick the panel name for a fight. SoloBattleLayer
// stores 1 there before it opens this popup, so fights started from the list take the other name.
constexpr int32_t kFromMaterials = 2;

}  // namespace

SoloBattleEnter::SoloBattleEnter()
    : _members{
          "SoloBattleEnter.cpp",
          {ZOV_MEMBER("startFightBtn", _startFightBtn),
           ZOV_MEMBER("startFightBtnSingle", _startFightBtnSingle), ZOV_MEMBER("sweepBtn", _sweepBtn),
           ZOV_MEMBER("startFightLabel", _startFightLabel),
           ZOV_MEMBER("startFightLabelSingle", _startFightLabelSingle), ZOV_MEMBER("sweepLabel", _sweepLabel),
           ZOV_MEMBER("battleName", _battleName), ZOV_MEMBER("rewardBkgLayer", _rewardBkgLayer),
           ZOV_MEMBER("starRewardLayer", _starRewardLayer),
           ZOV_MEMBER("starRewardAniNode", _starRewardAniNode)}} {}

// The layout loader offers each named node here. Names in _members are bound only when this panel
// is the target; the rest fall through to the base class.
bool SoloBattleEnter::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler SoloBattleEnter::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "clickClose") {
            return engine::controlHandler(this, &SoloBattleEnter::clickClose);
        }
        if (selectorName == "starRewardBtnCall") {
            return engine::controlHandler(this, &SoloBattleEnter::starRewardBtnCall);
        }
        if (selectorName == "sweepBtnCall") {
            return engine::controlHandler(this, &SoloBattleEnter::sweepBtnCall);
        }
        if (selectorName == "startFightBtnCall") {
            return engine::controlHandler(this, &SoloBattleEnter::startFightBtnCall);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// The stage id is set only after the popup exists, so until updateLayer(int) runs _mapId is still
// 0 or, for a popup already shown, the previous stage. Returns null when the registry gives no
// popup.
SoloBattleEnter* SoloBattleEnter::showSoloBattleEnter(unsigned mapId) {
    auto* popup = ZovGuiManager::registry()->showCentredOnTopLayer<SoloBattleEnter>();
    if (popup != nullptr) {
        popup->updateLayer(static_cast<int>(mapId));
    }
    return popup;
}

void SoloBattleEnter::onEnter() {
    CCBIPanel::onEnter();
    solo::lockTopLayer(true);
    // The animation is made once and kept, so entering again does not stack a second one on the
    // node.
    if (_starRewardAniNode != nullptr && _rewardAni == nullptr) {
        _rewardAni = AnimateActionManager::instance()->createAnimateNode(kRewardFile);
        if (_rewardAni != nullptr) {
            // updateLayer() runs this same node again later, so it must not remove itself when an
            // animation ends.
            _rewardAni->setAnimateAutoRemove(false);
            _starRewardAniNode->addChild(_rewardAni);
            _rewardAni->runAnimate(kRewardLoop, 0.0f);
        }
    }
    // The callback captures this, so onExit has to disconnect it before the popup goes away.
    _passInfo = SoloPassData::signals().passInfoChanged.connect([this] { updateLayer(); });
}

void SoloBattleEnter::onExit() {
    _passInfo.disconnect();
    CCBIPanel::onExit();
    solo::lockTopLayer(false);
}

void SoloBattleEnter::updateLayer(int mapId) {
    _mapId = static_cast<uint32_t>(mapId);
    updateLayer();
}

// Drops are redrawn even for a stage SoloPassData does not know; the rest then stays as it was.
// With 2 stars only the single fight button and its label show; with 3 the fight and sweep pair
// replaces them.
void SoloBattleEnter::updateLayer() {
    updateReward();
    const SoloMapInfo* stage = getSoloPassData()->getMapInfoById(_mapId);
    if (stage == nullptr) {
        return;
    }
    const bool three = stage->star == 3;
    // getThree means the three-star reward is already collected, so this layer shows only after
    // collecting.
    solo::setShown(_starRewardLayer, stage->getThree);
    solo::setShown(_startFightBtn, three);
    solo::setShown(_sweepBtn, three);
    solo::setShown(_startFightLabel, three);
    solo::setShown(_sweepLabel, three);
    solo::setShown(_startFightBtnSingle, !three);
    solo::setShown(_startFightLabelSingle, !three);
    solo::setText(_battleName, tbx::QianLi_data(_mapId).name());
    // Hidden first and shown again only when every condition holds, so a reward collected while
    // the popup is open loses its animation on the next redraw.
    solo::setShown(_starRewardAniNode, false);
    if (_rewardAni != nullptr && !stage->getThree && stage->cleared && three) {
        solo::setShown(_starRewardAniNode, true);
        _rewardAni->runAnimate(kRewardLoop, 0.0f);
    }
}

void SoloBattleEnter::updateReward() {
    solo::fillDropIcons(_rewardBkgLayer, solo::sortedDrops(_mapId));
}

// A call made while locked returns early and does not extend the running timer, so the lock ends
// the given seconds after the call that set it.
void SoloBattleEnter::delayUnLock(float seconds) {
    if (_clickLock) {
        return;
    }
    _clickLock = true;
    scheduleOnce(
        kUnlockKey, [this](float) { cleanClickLock(); }, seconds);
}

void SoloBattleEnter::outOfFights() {
    // The bought count is made signed before subtracting: 3 allowed and 4 bought gives -1, which
    // counts as none left, where unsigned arithmetic would wrap to a huge number.
    const int32_t left = solo::purchasesAllowed() - static_cast<int32_t>(getSoloPassData()->getBuyNum());
    notifymanager::instance()->showMsgErrorCode(kOutOfFights, nullptr, notifymanager::Notify2, 0.0f);
    if (left > 0) {
        SoloFightBuyLayer::showSoloFightBuyLayer();
    }
}

void SoloBattleEnter::startFightBtnCall(engine::Ref* /*sender*/, unsigned /*event*/) {
    SoloPassData* solo = getSoloPassData();
    if (solo->getFightNum() == 0) {
        outOfFights();
        return;
    }
    // The panel name is stored before either scene change below starts.
    gamedata::instance()->setPassPanelName(
        solo->getEnterSoloBatterType() == kFromMaterials ? "NewEquipRefinePanel" : "SoloBattleLayer");
    // startSceneReplace is the fallback for when the main frame reports that it did not turn to
    // the game scene.
    if (!ui::mainFrame().turnToGameScene(static_cast<int>(_mapId))) {
        GuiManager::instance()->startSceneReplace(static_cast<int>(_mapId));
    }
}

// The lock is tested before the fights, so a tap during it does nothing at all, not even the
// out-of-fights notice. The fight count is not changed here; it changes through SoloPassData's
// setters.
void SoloBattleEnter::sweepBtnCall(engine::Ref* /*sender*/, unsigned /*event*/) {
    if (_clickLock) {
        return;
    }
    if (getSoloPassData()->getFightNum() == 0) {
        outOfFights();
        return;
    }
    copy::QianLiRaid raid;
    raid.mutable_data()->set_mapid(_mapId);
    CmdHandler::instance()->send_protomsg(raid);
    delayUnLock(kSweepLock);
}

// Opens the reward popup for any known stage whose reward is not collected, whatever its star
// count.
void SoloBattleEnter::starRewardBtnCall(engine::Ref* /*sender*/, unsigned /*event*/) {
    const SoloMapInfo* stage = getSoloPassData()->getMapInfoById(_mapId);
    if (stage != nullptr && !stage->getThree) {
        SoloStarRewardLayer::showSoloStarRewardLayer(_mapId);
    }
}

void SoloBattleEnter::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    // Removal may destroy this popup, so nothing after it touches a member; the list is looked up
    // through ZovGuiManager and may be absent.
    removeFromParent();
    if (SoloBattleLayer* list = ZovGuiManager::getPanel<SoloBattleLayer>()) {
        list->refreshView();
    }
}
