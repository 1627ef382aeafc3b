/*
 * Draws one handbook tab from its index: the background marks the current tab, and the panel kind
 * at that index decides the red point. `setIndex` only stores the number, so `updateBaseInfo` has
 * to be called after it.
 */
#include "HandBookBtn.h"

#include "HandBookManager.h"
#include "HandBookTabs.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "RecordReader.h"
#include "ShowFrame.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"

namespace {

using handbook::starsUnlocked;

}  // namespace

HandBookBtn::HandBookBtn()
    : _members{"HandBookBtn.cpp",
               {ZOV_MEMBER("icon", _icon), ZOV_MEMBER("bg", _bg), ZOV_MEMBER("redPoint", _redPoint)}} {}

bool HandBookBtn::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

std::string HandBookBtn::iconName(int index) {
    switch (index) {
        case 0:
            return "tj_tujian.png";
        case 1:
            return "tj_jiangxing.png";
        default:
            return "";
    }
}

void HandBookBtn::updateBaseInfo() {
    HandBookManager* book = HandBookManager::instance();
    ui::setShown(_bg, book->getCurrentPanelIndex() == _index);
    ui::showFrame(_icon, iconName(_index));
    const std::vector<HBPanelType>& kinds = book->getPanelTypes();
    // An index without a panel kind still gets its background and icon above, but its red point
    // stays as it was.
    if (_index < 0 || static_cast<size_t>(_index) >= kinds.size()) {
        return;
    }
    if (kinds[static_cast<size_t>(_index)] == kHBPanelHandBook) {
        ui::setShown(_redPoint, book->handbookRedPoint() || book->collectRedPoint());
    } else if (kinds[static_cast<size_t>(_index)] == kHBPanelCardStar) {
        // Replaces the icon set above: index 1 first gets "tj_jiangxing.png", then the grey frame
        // while the stars are locked.
        ui::showFrame(_icon, starsUnlocked() ? iconName(_index) : std::string(kLockedStarIcon));
        ui::setShown(_redPoint, false);
    }
}
