/*
 * Builds three small popups around one row of the Castle_War_car table: one asks to build a
 * vehicle, one tells that it is built, one shows the reward for building it. Each is filled by
 * updateBaseInfo, which reads the row number stored beforehand, so whoever opens a popup must set
 * the number first. The build popup counts its rows from 0, the other two hold the table's own
 * number. Confirming the tip opens the reward popup inside the town shop, and the buttons end in
 * closeSelf.
 */
#include "CastleWarCarCreatedTips.h"

#include <climits>
#include <cstdlib>

#include "CastleWarData.h"
#include "CastleWarPanelText.h"
#include "CastleWarPopups.h"
#include "CastleWarTownShop.h"
#include "Castle_War_car.pb.h"
#include "CmdHandler.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "battle.pb.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"

using castlewar::textf;
using ui::setText;

namespace {

// A plain cast would turn 4294967295 into -1; here it stops at INT_MAX.
int asInt(uint32_t value) {
    return value > static_cast<uint32_t>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

// Ids of 0 and below become row 0; without the check -1 would ask for row 4294967295.
unsigned rowOf(int id) {
    return id > 0 ? static_cast<unsigned>(id) : 0u;
}

void showFrameOf(engine::Sprite* sprite, const std::string& name) {
    if (sprite != nullptr) {
        ui::showFrame(sprite, name);
    }
}

void closeSelf(engine::Node* popup) {
    // Called from a button handler of the popup itself. Removal may drop the last reference, so
    // the extra one keeps the object alive until the autorelease pool is drained, after the
    // handler has returned.
    popup->retain();
    popup->autorelease();
    if (popup->getParent() != nullptr) {
        popup->removeFromParent();
    }
}

}  // namespace

// --- the build popup -------------------------------------------------------

CastleWarTownShopCreate::CastleWarTownShopCreate()
    : _members{"CastleWarCarCreatedTips.cpp",
               {
                   ZOV_MEMBER("icon", _icon),
                   ZOV_MEMBER("itemName", _itemName),
                   ZOV_MEMBER("itemDesc", _itemDesc),
                   ZOV_MEMBER("moneyIcon1", _moneyIcon1),
                   ZOV_MEMBER("moneyIcon2", _moneyIcon2),
                   ZOV_MEMBER("moneyNum1", _moneyNum1),
                   ZOV_MEMBER("moneyNum2", _moneyNum2),
               }} {}

bool CastleWarTownShopCreate::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                        engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CastleWarTownShopCreate::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    if (target == this && selectorName == "clickSure") {
        return engine::controlHandler(this, &CastleWarTownShopCreate::clickSure);
    }
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &CastleWarTownShopCreate::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CastleWarTownShopCreate::updateBaseInfo() {
    // _index counts from 0 and the table's rows from 1: index 0 reads row 1, and an index of -1
    // gives row 0.
    const pb::Castle_War_car_car& car = tbx::Castle_War_car(rowOf(_index + 1));
    showFrameOf(_icon, car.shopart());
    setText(_itemName, car.carname());
    // Price and stock are shown in the same item, so the two icons share one picture: the first
    // number is the cost, the second the wood the player has.
    showFrameOf(_moneyIcon1, car.createneeditemid());
    showFrameOf(_moneyIcon2, car.createneeditemid());
    setText(_moneyNum1, textf("%d", asInt(car.createneednum())));
    setText(_moneyNum2, textf("%d", asInt(getCastleWarData()->getUserInfo().wood_num())));
    setText(_itemDesc, car.cardesc());
}

void CastleWarTownShopCreate::clickSure(engine::Ref* /*sender*/, unsigned /*event*/) {
    battle::MakeVehicle request;
    // Must be the same row that updateBaseInfo showed, or the request would name a different
    // vehicle from the one on the popup.
    request.set_id(rowOf(_index + 1));
    CmdHandler::instance()->send_protomsg(request);
    closeSelf(this);
}

void CastleWarTownShopCreate::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    closeSelf(this);
}

// --- the vehicle-built tip -------------------------------------------------

CastleWarCarCreatedTips::CastleWarCarCreatedTips()
    : _members{"CastleWarCarCreatedTips.cpp",
               {
                   ZOV_MEMBER("icon", _icon),
                   ZOV_MEMBER("carName", _carName),
                   ZOV_MEMBER("restTime", _restTime),
               }} {}

bool CastleWarCarCreatedTips::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                        engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CastleWarCarCreatedTips::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    if (target == this && selectorName == "clickSure") {
        return engine::controlHandler(this, &CastleWarCarCreatedTips::clickSure);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CastleWarCarCreatedTips::updateBaseInfo() {
    const pb::Castle_War_car_car& car = tbx::Castle_War_car(rowOf(_itemId));
    showFrameOf(_icon, car.shopart());
    setText(_carName, car.carname());
    const int left = asInt(getCastleWarData()->getCityInfo().left_refresh_vehicle_time());
    // 125 seconds read 02分05秒. Minutes are not carried into hours, so 3725 seconds read 62分05秒.
    setText(_restTime, textf("%02d分%02d秒", left / 60, left % 60));
}

void CastleWarCarCreatedTips::clickSure(engine::Ref* /*sender*/, unsigned /*event*/) {
    // The reward popup is opened on the shop, not on this tip, so it stays when the tip closes
    // below. With no shop on screen the tip just closes.
    if (CastleWarTownShop* shop = castlewar::shownPanel<CastleWarTownShop>()) {
        if (auto* order = dynamic_cast<CastleWarTownShopOrder*>(
                castlewar::openChildPopup(CastleWarTownShopOrder::msClassTypeName, shop))) {
            // The number goes in first because updateBaseInfo reads it; _itemId passes unchanged,
            // since the reward popup uses _index without adding 1.
            order->setIndex(_itemId);
            order->updateBaseInfo();
        }
    }
    closeSelf(this);
}

// --- the build reward ------------------------------------------------------

CastleWarTownShopOrder::CastleWarTownShopOrder()
    : _members{"CastleWarCarCreatedTips.cpp", {ZOV_MEMBER("icon", _icon)}} {}

CastleWarTownShopOrder::~CastleWarTownShopOrder() {
    ui::releaseRetained(_head);
}

bool CastleWarTownShopOrder::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                       engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CastleWarTownShopOrder::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    if (target == this && selectorName == "clickSure") {
        return engine::controlHandler(this, &CastleWarTownShopOrder::clickSure);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CastleWarTownShopOrder::updateBaseInfo() {
    // The head is built once, at the icon's position, and later calls only load it anew. If it
    // couldn't be built, the next call tries again.
    if (_head == nullptr) {
        if (HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>()) {
            if (_icon != nullptr) {
                head->setPosition(_icon->getPosition());
            }
            addChild(head);
            ui::setRetained(_head, head);
        }
    }
    if (_head == nullptr) {
        return;
    }
    const std::string& reward = tbx::Castle_War_car(rowOf(_index)).createreward();
    const std::vector<std::string> parts = tbx::listItems(reward, ",");
    // A reward of "12,5" means item 12 with a count of 5. With fewer than two parts nothing is
    // loaded and the head keeps what it showed.
    if (parts.size() >= 2) {
        const long item = tbx::itemInt(parts[0]);
        const long count = tbx::itemInt(parts[1]);
        _head->loadDaoJuWithId(
            item > 0 && item <= static_cast<long>(UINT_MAX) ? static_cast<unsigned>(item) : 0u,
            count > INT_MAX   ? INT_MAX
            : count < INT_MIN ? INT_MIN
                              : static_cast<int>(count),
            true);
    }
    // Stands outside the check above, so the head's button is off even when no reward was loaded.
    _head->setButtonEnable(false);
}

void CastleWarTownShopOrder::clickSure(engine::Ref* /*sender*/, unsigned /*event*/) {
    closeSelf(this);
}
