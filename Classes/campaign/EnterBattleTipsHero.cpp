/*
 * Fills a cell's sprites from an item's table rows and lets a long press open that item's details.
 * The layout loader hands over the nodes by name and asks for the press handler; until then the
 * node pointers are null, so the cell must be bound before loadDatWithHeroId can draw on it.
 * clickLong passes on the id left by the last load or setItemId.
 */
#include "EnterBattleTipsHero.h"

#include "FragmentBadge.h"
#include "GuiManager.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"

EnterBattleTipsHero::EnterBattleTipsHero()
    : _members{"EnterBattleTipsHero.cpp",
               {
                   ZOV_MEMBER("iconSprite", _icon),
                   ZOV_MEMBER("pinzhiSprite", _quality),
                   ZOV_MEMBER("lieWenSprite", _crack),
                   ZOV_MEMBER("longTouchBtn", _longTouchBtn),
               }} {}

void EnterBattleTipsHero::loadDatWithHeroId(uint32_t item) {
    _itemId = item;
    const pb::itemlistdata_data& row = tbx::itemlistdata(item);
    ui::showFrame(_icon, row.itempic());
    ui::showFrame(_quality, tbx::itemlistquality(row.level()).framebig());
    if (_quality != nullptr) {
        _quality->setVisible(true);
    }
    // A null frame name means the type has no badge. The overlay is then hidden, so a cell filled
    // again does not keep the crack of the item before.
    const char* crack = ui::fragmentBadgeFrame(row.type(), ui::BadgeSize::kBig);
    if (_crack != nullptr) {
        _crack->setVisible(crack != nullptr);
    }
    if (crack != nullptr) {
        ui::showFrame(_crack, crack);
    }
}

void EnterBattleTipsHero::setLongTouch(bool on) {
    _longTouch = on;
    if (_longTouchBtn != nullptr) {
        _longTouchBtn->setLongTouchMode(on);
    }
}

void EnterBattleTipsHero::clickLong(engine::Ref* /*sender*/, unsigned /*event*/) {
    // The flag is tested here as well, so a press event does nothing while long touch is off.
    if (_longTouch) {
        GuiManager::instance()->addItemInfoPanel(_itemId);
    }
}

bool EnterBattleTipsHero::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                    engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler EnterBattleTipsHero::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                          const std::string& selectorName) {
    if (target == this && selectorName == "clickLong") {
        return engine::controlHandler(this, &EnterBattleTipsHero::clickLong);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
