/*
 * Spreads the draws of a recruit reply over two groups of slots on a share card. updateLayer takes
 * the draws in order, works out the grade of each from its item or its card, gives it the next
 * free slot of its group and then plays the timeline for the purple count. Entering the scene
 * redraws only the player's picture, so the draws appear once updateLayer has been called on the
 * bound layout.
 */
#include "ShareGacha10.h"

#include "HeroHeader.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "ShareMain.h"
#include "ShareWords.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "gachadata.pb.h"
#include "itemlistdata.pb.h"
#include "message.pb.h"
#include "unitdata.pb.h"

namespace {

// The draw kinds as the reply's type field carries them; a draw of another kind is passed over and
// uses no slot.
constexpr uint32_t kCardDraw = 1;
constexpr uint32_t kItemDraw = 2;

}  // namespace

void ShareGacha10::onCreate() {
    CCBIPanel::onCreate();
    ShareMain::attachTo(this);
}

void ShareGacha10::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void ShareGacha10::refreshView() {
    ShareMain::setUserHeadPic(_userSp, std::string(), 0);
}

void ShareGacha10::updateLayer(const msg::RecruitRes& reply) {
    // Each counter is both the number of slots filled and the index of the next free one in its
    // group.
    int purple = 0;
    int other = 0;
    for (const msg::RecruitCardInfo& draw : reply.cardinfos()) {
        const pb::gachadata_groups& row = tbx::gachadata(draw.cardid());
        bool isPurple = false;
        unsigned heroId = 0;
        HeroHeader* header = nullptr;
        if (draw.type() == kItemDraw) {
            const pb::itemlistdata_data& item = tbx::itemlistdata(row.itemid());
            // The comparison is strict: grade 4 is purple, grade 3 goes to the other slots.
            isPurple = item.level() > kPurpleAbove;
            heroId = item.id();
            // Tested before the header is made and before the counter serves as an index, so a
            // draw without a slot builds no panel and the arrays are not overrun. A fifth purple
            // draw is dropped, while later draws of the other group still find their places.
            if ((isPurple && purple >= kPurpleSlots) || (!isPurple && other >= kOtherSlots)) {
                continue;
            }
            header = ZovGuiManager::createPanelOnly<HeroHeader>();
            if (header != nullptr) {
                header->loadDaoJuWithId(row.itemid(), static_cast<int>(draw.num()), false);
            }
        } else if (draw.type() == kCardDraw) {
            // The card is looked up by its own id in the player's store, so the store must hold
            // the reply's cards before this method runs.
            const MonsterCard* card = MonsterCardManager::instance()->getCardById(draw.thisid());
            if (card == nullptr) {
                continue;
            }
            heroId = card->getBaseId();
            isPurple = tbx::unitdata(heroId).quality() > kPurpleAbove;
            // The same limit as for items; it has to wait until here because the grade comes from
            // the card's base unit, known only once the card is found.
            if ((isPurple && purple >= kPurpleSlots) || (!isPurple && other >= kOtherSlots)) {
                continue;
            }
            header = ZovGuiManager::createPanelOnly<HeroHeader>();
            if (header != nullptr) {
                header->loadHerdWithCardId(draw.thisid(), 0, false, 0);
            }
        } else {
            continue;
        }
        if (isPurple) {
            if (engine::Sprite* place = _purpleSp[purple]) {
                if (header != nullptr) {
                    const engine::Size size = place->getContentSize();
                    // The header becomes a child of the slot, so the position is in the slot's own
                    // coordinates: in a slot of 100 by 80 it lands at 50, 40.
                    header->setPosition(size.width / 2, size.height / 2);
                    place->addChild(header);
                }
            }
            if (_heroNameLabel[purple] != nullptr) {
                _heroNameLabel[purple]->setString(tbx::unitdata(heroId).name());
            }
            if (_purpleHeroSp[purple] != nullptr) {
                ui::showFrame(_purpleHeroSp[purple], social::heroPictureName(heroId));
            }
            // Counted even if the header or a node is missing, so the draws that follow keep their
            // slots and the timeline fits the number of draws placed.
            ++purple;
        } else {
            engine::Sprite* place = _otherSp[other];
            if (place != nullptr && place->getParent() != nullptr && header != nullptr) {
                // Here the header becomes the slot's sibling, not its child, so it takes over the
                // slot's position unchanged in the parent's coordinates.
                header->setPosition(place->getPosition());
                place->getParent()->addChild(header);
            }
            ++other;
        }
    }
    _purpleCount = purple;
    _otherCount = other;
    // The timeline is chosen by count, from "0purple" to "4purple"; the slot limit rules out a
    // higher number, and the layout needs one timeline for each.
    runCCBAnimation((std::to_string(purple) + "purple").c_str(), 0.0f);
    refreshView();
}

// Layout names count from 1 and the arrays from 0, so "m_pOtherSp10" fills _otherSp[9]. A change
// to the number of slots needs matching entries here, or the added pointers stay null.
ShareGacha10::ShareGacha10()
    : _members{"ShareGacha10.cpp",
               {
                   ZOV_MEMBER("m_pUserSp", _userSp),
                   ZOV_MEMBER("m_pPurpleHeroSp1", _purpleHeroSp[0]),
                   ZOV_MEMBER("m_pPurpleHeroSp2", _purpleHeroSp[1]),
                   ZOV_MEMBER("m_pPurpleHeroSp3", _purpleHeroSp[2]),
                   ZOV_MEMBER("m_pPurpleHeroSp4", _purpleHeroSp[3]),
                   ZOV_MEMBER("m_pPurpleSp1", _purpleSp[0]),
                   ZOV_MEMBER("m_pPurpleSp2", _purpleSp[1]),
                   ZOV_MEMBER("m_pPurpleSp3", _purpleSp[2]),
                   ZOV_MEMBER("m_pPurpleSp4", _purpleSp[3]),
                   ZOV_MEMBER("m_pHeroNameLabel1", _heroNameLabel[0]),
                   ZOV_MEMBER("m_pHeroNameLabel2", _heroNameLabel[1]),
                   ZOV_MEMBER("m_pHeroNameLabel3", _heroNameLabel[2]),
                   ZOV_MEMBER("m_pHeroNameLabel4", _heroNameLabel[3]),
                   ZOV_MEMBER("m_pOtherSp1", _otherSp[0]),
                   ZOV_MEMBER("m_pOtherSp2", _otherSp[1]),
                   ZOV_MEMBER("m_pOtherSp3", _otherSp[2]),
                   ZOV_MEMBER("m_pOtherSp4", _otherSp[3]),
                   ZOV_MEMBER("m_pOtherSp5", _otherSp[4]),
                   ZOV_MEMBER("m_pOtherSp6", _otherSp[5]),
                   ZOV_MEMBER("m_pOtherSp7", _otherSp[6]),
                   ZOV_MEMBER("m_pOtherSp8", _otherSp[7]),
                   ZOV_MEMBER("m_pOtherSp9", _otherSp[8]),
                   ZOV_MEMBER("m_pOtherSp10", _otherSp[9]),
               }} {}

bool ShareGacha10::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}
