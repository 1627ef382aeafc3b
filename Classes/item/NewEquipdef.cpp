/*
 * Fills three hero slots and turns a tap on one of them into a request to link that hero.
 * updateBaseInfo asks NewEquipManager for the card id behind each choice and MonsterCardManager
 * for the card, and hides a slot that has none. A tap arrives with the button's tag, which
 * clickChange maps back to the same choice index, so both must read the same order from the store.
 * Nothing is changed locally: the request goes out and the popup hides.
 */
#include "NewEquipdef.h"

#include "CmdHandler.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "NewEquipDrawing.h"
#include "NewEquipManager.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "equip.pb.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

// Layout names count from 1 and the arrays from 0, so "defIcon2" and "defFrame2" are both choice 1
// in updateBaseInfo.
NewEquipdef::NewEquipdef()
    : _members{"NewEquipdef.cpp",
               {
                   ZOV_MEMBER("defIcon1", _icons[0]),
                   ZOV_MEMBER("defIcon2", _icons[1]),
                   ZOV_MEMBER("defIcon3", _icons[2]),
                   ZOV_MEMBER("defFrame1", _frames[0]),
                   ZOV_MEMBER("defFrame2", _frames[1]),
                   ZOV_MEMBER("defFrame3", _frames[2]),
               }} {}

bool NewEquipdef::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler NewEquipdef::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    using Button = void (NewEquipdef::*)(engine::Ref*, unsigned);
    // clickChange is overloaded, so the cast has to name the version that takes sender and event.
    if (target == this && selectorName == "clickChange") {
        return engine::controlHandler(this, static_cast<Button>(&NewEquipdef::clickChange));
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void NewEquipdef::updateBaseInfo() {
    const NewEquipManager* store = NewEquipManager::instance();
    for (int i = 0; i < kChoices; ++i) {
        const MonsterCard* card = MonsterCardManager::instance()->getCardById(store->getItemIdByDefIndex(i));
        const bool shown = card != nullptr;
        if (shown) {
            const pb::unitdata_data& unit = tbx::unitdata().get(card->getBaseId());
            ui::showFrame(_icons[i], unit.artres() + "_s.png");
            ui::showFrame(_frames[i], tbx::unitquality().get(unit.quality()).frames());
        }
        item::setShown(_icons[i], shown);
        item::setShown(_frames[i], shown);
    }
}

void NewEquipdef::clickChange(engine::Ref* sender, unsigned /*event*/) {
    const auto* button = dynamic_cast<engine::Node*>(sender);
    // A sender that is not a node yields tag 0, which the range check of the other overload
    // refuses.
    clickChange(button != nullptr ? button->getTag() : 0);
}

void NewEquipdef::clickChange(int tag) {
    if (tag < 1 || tag > kChoices) {
        return;
    }
    const NewEquipManager* store = NewEquipManager::instance();
    const uint64_t chosen = store->getItemIdByDefIndex(tag - 1);
    if (MonsterCardManager::instance()->getCardById(chosen) == nullptr) {
        return;
    }
    equip::NewEquipExchangeDef request;
    request.set_atkcard(store->getCardIdByIndexInTeam(store->getHeroIndex()));
    // The request carries the position in the defence team, not the tag: tag 1 reads choice 0, and
    // if that card stands at position 2, defindex is 2.
    for (int position = 0; position < NewEquipManager::kHeroes; ++position) {
        if (store->getCardIdByIndexInDefTeam(position) == chosen) {
            request.set_defindex(static_cast<uint32_t>(position));
            break;
        }
    }
    CmdHandler::instance()->send_protomsg(request);
    setVisible(false);
}
