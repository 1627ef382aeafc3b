/*
 * Shows a stage's stars and its three-star reward, and sends the claim. showSoloStarRewardLayer
 * puts the popup up and passes it the map id; updateLayer then reads the stage from SoloPassData,
 * runs the matching star animation and fills the reward slots. The star animation and the item
 * icons are made once and reused by later updates. Claiming sends the map id and closes the popup
 * without touching the stored stage.
 */
#include "SoloStarRewardLayer.h"

#include <cstdio>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CmdHandler.h"
#include "HeroHeader.h"
#include "SoloPassData.h"
#include "ZovGuiManager.h"
#include "copy.pb.h"

namespace {

constexpr const char* kStarFile = "ChoosePassCell_star";
constexpr int kIconTag = 1;

}  // namespace

SoloStarRewardLayer::SoloStarRewardLayer()
    : _members{"SoloStarRewardLayer.cpp",
               {ZOV_MEMBER("StarBkgNode", _starBkgNode), ZOV_MEMBER("rewardBkg", _rewardBkg)}} {}

bool SoloStarRewardLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                    engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler SoloStarRewardLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                          const std::string& selectorName) {
    if (target == this && selectorName == "rewardBtnCall") {
        return engine::controlHandler(this, &SoloStarRewardLayer::rewardBtnCall);
    }
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &SoloStarRewardLayer::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void SoloStarRewardLayer::onCreate() {
    CCBIPanel::onCreate();
    if (_starAni == nullptr) {
        _starAni = AnimateActionManager::instance()->createAnimateNode(kStarFile);
        if (_starAni != nullptr) {
            // The node is kept in _starAni and run again by later updates, so it must not remove
            // itself when an animation ends.
            _starAni->setAnimateAutoRemove(false);
            if (_starBkgNode != nullptr) {
                _starBkgNode->addChild(_starAni);
            }
        }
    }
}

SoloStarRewardLayer* SoloStarRewardLayer::showSoloStarRewardLayer(unsigned mapId) {
    auto* popup = ZovGuiManager::registry()->showCentredOnTopLayer<SoloStarRewardLayer>();
    // Null when no popup could be shown; the caller gets that null back.
    if (popup != nullptr) {
        popup->updateLayer(mapId);
    }
    return popup;
}

void SoloStarRewardLayer::updateLayer(unsigned mapId) {
    _mapId = mapId;
    updateLayer();
}

void SoloStarRewardLayer::updateLayer() {
    const SoloMapInfo* stage = getSoloPassData()->getMapInfoById(_mapId);
    // An unknown map id leaves the popup as it was drawn before.
    if (stage == nullptr) {
        return;
    }
    if (_starAni != nullptr) {
        char name[1024];
        // The star count picks the animation by name: 2 stars run "2starcopy".
        std::snprintf(name, sizeof name, "%dstarcopy", static_cast<int>(stage->star));
        _starAni->runAnimate(name, 0.0f);
    }
    unsigned k = 0;
    for (const auto& [item, count] : stage->threeStarReward) {
        // The map is walked in ascending item id, so the lowest ids win the slots. k is raised
        // before the test: items 1 to 4 go to the child nodes tagged 1 to 4, and a fifth ends the
        // loop.
        if (++k > kSlots) {
            break;
        }
        engine::Node* slot = _rewardBkg != nullptr ? _rewardBkg->getChildByTag(static_cast<int>(k)) : nullptr;
        // A missing slot drops its item; the next item still goes to its own number and does not
        // move up.
        if (slot == nullptr) {
            continue;
        }
        // The icon is found again by its tag inside the slot, so a later update reloads it instead
        // of stacking a second one on top.
        auto* header = dynamic_cast<HeroHeader*>(slot->getChildByTag(kIconTag));
        if (header == nullptr) {
            header = ZovGuiManager::createPanelOnly<HeroHeader>();
            if (header == nullptr) {
                continue;
            }
            slot->addChild(header);
            header->setTag(kIconTag);
            header->setButtonLongTouch(true);
        }
        header->loadDaoJuWithId(item, static_cast<int>(count), true);
    }
}

void SoloStarRewardLayer::rewardBtnCall(engine::Ref* /*sender*/, unsigned /*event*/) {
    copy::QianLiGetThree claim;
    claim.mutable_data()->set_mapid(_mapId);
    CmdHandler::instance()->send_protomsg(claim);
    // Closes at once without waiting for an answer to the claim.
    removeFromParent();
}

void SoloStarRewardLayer::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    removeFromParent();
}
