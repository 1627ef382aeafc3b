/*
 * Shows a newly made treasure and offers to view, share or close it. The opener creates the popup
 * and then gives it two ids: setTreasureId draws the treasure from the tables, while the item id
 * is just stored until the view button needs it. From construction to destruction the popup also
 * listens for the share result.
 */
#include "ArtifactsCombineHint.h"

#include "ItemDrawing.h"
#include "MainFrame.h"
#include "MainServices.h"
#include "TableCatalogue.h"
#include "TreasureInfoPanel.h"
#include "TreasureRoutes.h"
#include "ZovGuiManager.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "equipmentdata.pb.h"
#include "itemlistdata.pb.h"

namespace {

constexpr const char* kShareOk = "GAME_SHARE_OK";
constexpr int kPlatformNoShare = 3;

}  // namespace

ArtifactsCombineHint::ArtifactsCombineHint()
    : _members{"ArtifactsCombineHint.cpp",
               {ZOV_MEMBER("m_pNameLabel", _nameLabel), ZOV_MEMBER("m_pItemIcon", _itemIcon),
                ZOV_MEMBER("m_pShareNode", _shareNode), ZOV_MEMBER("m_pShareBtn", _shareBtn)}} {
    // The callback captures this popup, so the destructor must remove the observer under the same
    // owner and name.
    engine::NotificationCenter::getInstance()->addObserver(this, kShareOk,
                                                           [this](engine::Ref*) { shareSuccCallBack(); });
}

ArtifactsCombineHint::~ArtifactsCombineHint() {
    engine::NotificationCenter::getInstance()->removeObserver(this, kShareOk);
}

bool ArtifactsCombineHint::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                     engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ArtifactsCombineHint::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                           const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &ArtifactsCombineHint::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void ArtifactsCombineHint::onCreate() {
    // Hidden first and shown again when both tests pass: not in review, and a login platform other
    // than kPlatformNoShare.
    item::setShown(_shareNode, false);
    if (!mainscreen::mainServices().isReview() &&
        mainscreen::mainServices().loginPlatform() != kPlatformNoShare) {
        item::setShown(_shareNode, true);
    }
}

void ArtifactsCombineHint::setTreasureId(uint32_t id) {
    _treasureId = id;
    // Picture and name come from different tables, both looked up by the same id.
    item::setPicture(_itemIcon, tbx::equipmentdata(id).equip_pic());
    item::setItemName(_nameLabel, id);
    const pb::itemlistdata_data& row = tbx::itemlistdata(id);
    item::setText(_nameLabel, row.name());
    item::setShown(_shareNode, !row.sharewrods().empty());
}

void ArtifactsCombineHint::shareSuccCallBack() {
    if (_shareBtn != nullptr) {
        _shareBtn->setEnabled(false);
    }
}

void ArtifactsCombineHint::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (auto* node = dynamic_cast<engine::Node*>(sender)) {
        press(node->getTag());
    }
}

void ArtifactsCombineHint::press(int tag) {
    switch (tag) {
        case kViewTag:
            ui::mainFrame().switchTo(TreasureInfoPanel::msClassTypeName, true);
            // The item id and the back target are both set before refreshView, so the details
            // panel redraws with them in place.
            Package::instance()->setTreasureInfoId(_thisId);
            if (TreasureInfoPanel* info = ZovGuiManager::getPanel<TreasureInfoPanel>()) {
                info->setBackPanel(TURN_INFO_FROM_COMBINE);
                info->refreshView();
            }
            return;
        case kShareTag:
            // Tested here as well as for the button's visibility, since press can be called
            // without the button.
            if (!tbx::itemlistdata(_treasureId).sharewrods().empty()) {
                item::treasureRoutes().shareTreasure(this, _treasureId);
            }
            return;
        case kCloseTag:
            // The parent may hold the last reference, so no member may be used after this call.
            removeFromParentAndCleanup(true);
            return;
        default:
            return;
    }
}
