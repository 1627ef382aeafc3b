/*
 * Draws the chosen material cards, or placeholders for them, into eight fixed picture slots and
 * opens another panel when the slot area is touched. The card store holds the whole selection, and
 * this panel keeps no copy, so each refresh reads it again. Entering the screen registers for
 * touches and fills the pictures; the two number labels change just when updateStarAndNum is
 * called.
 */
#include "SpecialMaterialPanel.h"

#include <cstdio>

#include "LabelDrawing.h"
#include "MainFrame.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/sprites/Sprite.h"
#include "unitdata.pb.h"

namespace {

std::string number(int value) {
    // The longest 32-bit int takes 11 characters with its sign, so 16 bytes leave room for the
    // terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

}  // namespace

SpecialMaterialPanel::SpecialMaterialPanel()
    : _members{"SpecialMaterialPanel.cpp",
               {ZOV_MEMBER("icon1", icon[0]), ZOV_MEMBER("icon2", icon[1]), ZOV_MEMBER("icon3", icon[2]),
                ZOV_MEMBER("icon4", icon[3]), ZOV_MEMBER("icon5", icon[4]), ZOV_MEMBER("icon6", icon[5]),
                ZOV_MEMBER("icon7", icon[6]), ZOV_MEMBER("icon8", icon[7]), ZOV_MEMBER("cardNum", cardNum),
                ZOV_MEMBER("cardStar", cardStar)}} {}

bool SpecialMaterialPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                     engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void SpecialMaterialPanel::onEnter() {
    CCBIPanel::onEnter();
    engine::TouchDispatcher::getInstance()->addTargetedDelegate(this, 0, false);
    refreshView();
}

void SpecialMaterialPanel::onExit() {
    // Pairs with the registration in onEnter, so touches reach the panel just while it is on
    // screen.
    engine::TouchDispatcher::getInstance()->removeDelegate(this);
    CCBIPanel::onExit();
}

// The area is one rectangle with its edges included: it tells inside from outside, not which slot
// was hit, and the result 1 is no slot index.
int SpecialMaterialPanel::getIndexByXY(float x, float y) {
    return x >= 77.0f && x <= 564.0f && y >= 278.0f && y <= 496.0f ? 1 : -1;
}

bool SpecialMaterialPanel::ccTouchBegan(engine::Touch* touch) {
    if (touch != nullptr) {
        const engine::Vec2 at = touch->getLocation();
        if (getIndexByXY(at.x, at.y) == 1) {
            ui::mainFrame().switchInPlace("MonEvoMaterialSelectPanel");
        }
    }
    return true;
}

void SpecialMaterialPanel::updateSelectCardViewInfo() {
    MonsterCardManager* cards = MonsterCardManager::instance();
    const int required = cards->getEvoMaterialNum();
    for (int slot = 0; slot < kSlots; ++slot) {
        engine::Sprite* cell = icon[static_cast<size_t>(slot)];
        // A chosen card is drawn even if its slot lies past the required number. With 3 required
        // and cards in slots 0 and 1, those two show pictures, slot 2 shows the empty box and
        // slots 3 to 7 are hidden.
        if (const MonsterCard* chosen = cards->getUsedEvoCardByIndex(slot)) {
            ui::showFrame(cell, tbx::unitdata(chosen->getBaseId()).artres() + ".png");
            ui::setShown(cell, true);
        } else if (slot < required) {
            ui::showFrame(cell, kEmptyBox);
            ui::setShown(cell, true);
        } else {
            ui::setShown(cell, false);
        }
    }
}

void SpecialMaterialPanel::updateStarAndNum() {
    MonsterCardManager* cards = MonsterCardManager::instance();
    ui::setText(cardNum, number(cards->getEvoMaterialNum()));
    ui::setText(cardStar, number(cards->getEvoMaterialStar()));
}
