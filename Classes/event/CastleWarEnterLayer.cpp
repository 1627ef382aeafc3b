/*
 * Shows who fights in the coming siege and lets the player change the line-up or ask to enter.
 * onCreate puts a head widget under each bound holder, and updateLayer later fills the texts, the
 * hero figures and those heads from the message. The heroes do not come from the message: they are
 * read from the player's first stored team at the moment of the update. The touch lock taken in
 * onEnter is given back in onExit, so the two must stay paired.
 */
#include "CastleWarEnterLayer.h"

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CardTeamManager.h"
#include "CastleHeadLayer.h"
#include "CastleWarPanelText.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "LuaHandleMsg.h"
#include "MainFrame.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "SessionLog.h"
#include "TableCatalogue.h"
#include "UnitArrowLayer.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "unitdata.pb.h"

CastleWarEnterLayer::CastleWarEnterLayer()
    : _members{"CastleWarEnterLayer.cpp",
               {
                   ZOV_MEMBER("selfArmy", _selfArmy),
                   ZOV_MEMBER("enemyName", _enemyName),
                   ZOV_MEMBER("selfName", _selfName),
                   ZOV_MEMBER("heroIcon1", _heroIcons[0]),
                   ZOV_MEMBER("heroIcon2", _heroIcons[1]),
                   ZOV_MEMBER("heroIcon3", _heroIcons[2]),
                   ZOV_MEMBER("heroIcon4", _heroIcons[3]),
                   ZOV_MEMBER("firstHead", _firstHead),
                   ZOV_MEMBER("secondHead", _secondHead),
               }} {}

CastleWarEnterLayer::~CastleWarEnterLayer() {
    // These are the panel's own references, taken through ui::setRetained in onCreate; the
    // holder's hold on its child is separate.
    ui::releaseRetained(_firstHeadLayer);
    ui::releaseRetained(_secondHeadLayer);
}

bool CastleWarEnterLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                    engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CastleWarEnterLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                          const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &CastleWarEnterLayer::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

CastleWarEnterLayer* CastleWarEnterLayer::showCastleWarEnterLayer(const battle::GetCityBattleInfo& message) {
    CastleWarEnterLayer* panel = GuiManager::instance()->showCentredOnTopLayer<CastleWarEnterLayer>();
    if (panel != nullptr) {
        panel->updateLayer(message);
    }
    return panel;
}

engine::Node* CastleWarEnterLayer::getHeroHolder(int slot) const {
    // Slots outside 0..3 give null instead of reading past the array; a slot inside the range is
    // null too when the layout bound no holder for it.
    return slot >= 0 && slot < kHeroSlots ? _heroIcons[slot] : nullptr;
}

void CastleWarEnterLayer::onCreate() {
    CCBIPanel::onCreate();
    for (const bool first : {true, false}) {
        engine::Node* holder = first ? _firstHead : _secondHead;
        // Each side stands alone: a missing holder or a head that cannot be built skips that side,
        // its pointer stays null, and updateLayer tests for that.
        if (holder == nullptr) {
            continue;
        }
        CastleHeadLayer* head = ZovGuiManager::createPanelOnly<CastleHeadLayer>();
        if (head == nullptr) {
            continue;
        }
        head->setPosition(0.0f, 0.0f);
        holder->addChild(head);
        ui::setRetained(first ? _firstHeadLayer : _secondHeadLayer, head);
    }
}

void CastleWarEnterLayer::onEnter() {
    CCBIPanel::onEnter();
    // Taken after the base has entered and undone in onExit before the base leaves. Adding a way
    // out that skips onExit would leave the lock held.
    alleventlock();
    refreshView();
    LuaHandleMsg::executeLuaScript(kScriptEvent);
}

void CastleWarEnterLayer::onExit() {
    alleventunlock();
    CCBIPanel::onExit();
}

void CastleWarEnterLayer::updateLayer(const battle::GetCityBattleInfo& message) {
    _info.CopyFrom(message);
    castlewar::setText(_selfArmy, message.team_name());
    castlewar::setText(_selfName, message.first_name());
    castlewar::setText(_enemyName, message.second_name());

    const card::TeamInfo* teams =
        CardTeamManager::exists() ? CardTeamManager::instance()->getCardTeams() : nullptr;
    // Falls back to null when the team manager does not exist yet, has no teams or holds an empty
    // list; the panel then opens with empty hero slots.
    const card::SingleTeamInfo* lineUp =
        teams != nullptr && teams->data_size() > 0 ? &teams->data(0) : nullptr;
    for (int slot = 0; slot < kHeroSlots; ++slot) {
        // Old figures are removed before the card is looked up, so a second message neither stacks
        // figures nor leaves one in a slot that is now empty.
        if (_heroIcons[slot] != nullptr) {
            _heroIcons[slot]->removeAllChildren();
        }
        // Id 0 stands for an empty slot, and a short line-up is padded with it: with two card ids,
        // slots 0 and 1 are filled while slots 2 and 3 get 0 and stay bare.
        const uint64_t cardId =
            lineUp != nullptr && slot < lineUp->card_id_size() ? lineUp->card_id(slot) : 0;
        if (cardId != 0) {
            fillSlot(slot, cardId);
        }
    }

    if (_firstHeadLayer != nullptr) {
        _firstHeadLayer->updateHero(message.icon1(), false);
    }
    if (_secondHeadLayer != nullptr) {
        _secondHeadLayer->updateHero(message.icon2(), false);
    }
}

void CastleWarEnterLayer::fillSlot(int slot, uint64_t cardId) {
    engine::Node* holder = _heroIcons[slot];
    if (holder == nullptr) {
        return;
    }
    const MonsterCard* card = MonsterCardManager::instance()->getCardById(cardId);
    // An id the card manager does not know is logged and leaves the slot empty; the other slots
    // are still filled.
    if (card == nullptr) {
        net::sessionLog("%s", "MonsterCard NULL ERROR   ");
        return;
    }
    const pb::unitdata_data& row = tbx::unitdata(card->getBaseId());
    AnimateNode* figure = AnimateActionManager::instance()->createAnimateNode(row.artres().c_str());
    if (figure == nullptr) {
        return;
    }
    holder->addChild(figure);
    // The arrows hang on the figure, not on the holder, so they share its scale: an offset of -70
    // at scale 0.8 comes out as -56 in the holder's units. If they cannot be created, the figure
    // is shown without them.
    if (UnitArrowLayer* arrows = UnitArrowLayer::create(UnitArrowLayer::kPlayerUnit)) {
        arrows->setArrowDir(static_cast<int>(row.actiontype()));
        arrows->setPosition(kArrowOffset, kArrowOffset);
        figure->addChild(arrows);
    }
    figure->setScale(kFigureScale);
    figure->setFlipX(true);
}

void CastleWarEnterLayer::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    const auto* button = dynamic_cast<engine::Node*>(sender);
    const int tag = button != nullptr ? button->getTag() : 0;
    if (tag == kLineUpTag) {
        ui::mainFrame().switchInPlace("OrgTeams");
        // Keeps the panel alive until the pool drains, as the removal below may drop the last
        // other reference during its own callback.
        retain();
        autorelease();
        if (getParent() != nullptr) {
            removeFromParent();
        }
    } else if (tag == kEnterTag) {
        // Only the request goes out here; the panel stays on stage and keeps its touch lock.
        CmdHandler::instance()->send_protomsg(battle::EnterCityBattle());
    }
}
