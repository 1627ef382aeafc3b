/*
 * Fills a popup from the profile the rank store holds and keeps a reference to each hero head it
 * builds. Entering takes the event lock and connects to the store's signal before the first fill,
 * and leaving undoes both. Each fill drops the old heads before it makes new ones, and they all
 * report taps through one delegate to teamCellCallBack, which reads the profile from the store
 * again.
 */
#include "BattleRankInfo.h"

#include "GuiManager.h"
#include "LabelDrawing.h"
#include "TopUILayerBase.h"
#include "ViewMain.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"

void BattleRankInfoDelegate::heroHeaderWithIdx(int id, const std::string& /*text*/) {
    _owner->teamCellCallBack(id);
}

BattleRankInfo::BattleRankInfo()
    : _members{"battlerankinfo",
               {ZOV_MEMBER("userName", _userName), ZOV_MEMBER("figntPoint", _figntPoint),
                ZOV_MEMBER("teamInfo", _teamInfo), ZOV_MEMBER("head1", _places[0]),
                ZOV_MEMBER("head2", _places[1]), ZOV_MEMBER("head3", _places[2]),
                ZOV_MEMBER("head4", _places[3])}} {}

BattleRankInfo::~BattleRankInfo() {
    for (HeroHeader*& head : _heads) {
        ui::releaseRetained(head);
    }
}

bool BattleRankInfo::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler BattleRankInfo::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                     const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &BattleRankInfo::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void BattleRankInfo::onEnter() {
    CCBIPanel::onEnter();
    alleventlock();
    // The callback captures this, so the connection must not outlive the panel's time on screen;
    // onExit cuts it. The direct call that follows shows a profile that was stored before the
    // panel connected.
    _observed = ServerBattleRankData::signals().observed.connect([this] { updateTeamInfo(); });
    updateTeamInfo();
}

void BattleRankInfo::onExit() {
    _observed.disconnect();
    alleventunlock();
    CCBIPanel::onExit();
}

HeroHeader* BattleRankInfo::getHead(int slot) const {
    return slot >= 0 && slot < kHeads ? _heads[static_cast<size_t>(slot)] : nullptr;
}

void BattleRankInfo::clearHeads() {
    for (HeroHeader*& head : _heads) {
        // The parent lets go of the head first, while the array's reference still keeps it alive;
        // that reference is given up last and the slot can then be filled again.
        if (head != nullptr && head->getParent() != nullptr) {
            head->removeFromParent();
        }
        ui::releaseRetained(head);
    }
}

void BattleRankInfo::updateTeamInfo() {
    // This is a copy, so the whole fill works on one profile even if the store changes; the cards
    // reference below points into it.
    const massive::RetOtherUserInfo profile =
        ServerBattleRankData::instance()->getOtherUserInfo().user_info();
    ui::setText(_figntPoint, std::to_string(profile.main().fightpoint()));
    ui::setText(_userName, profile.main().name());
    // A new player's heads replace the last one's, so no old hero stays.
    clearHeads();
    const auto& cards = profile.atk().data();
    for (int k = 0; k < cards.size() && k < kHeads; ++k) {
        engine::Node* place = _places[static_cast<size_t>(k)];
        // Slot k of the line-up belongs to place k, and a skipped hero leaves a gap: base ids 11,
        // 0, 12 fill places 0 and 2, and getHead(1) gives null.
        if (cards[k].baseid() == 0 || place == nullptr || place->getParent() == nullptr) {
            continue;
        }
        HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>();
        if (head == nullptr) {
            continue;
        }
        head->setPosition(place->getPosition());
        head->loadHeadWithBaseId(cards[k].baseid(), 0, true);
        head->setHeroHeaderDelegate(&_delegate);
        // The head becomes a sibling of its place marker, which is why the marker's position can
        // be used for it unchanged.
        place->getParent()->addChild(head);
        ui::setRetained(_heads[static_cast<size_t>(k)], head);
    }
}

void BattleRankInfo::teamCellCallBack(int baseId) {
    ViewMain* view = ZovGuiManager::createPanelOnly<ViewMain>();
    if (view == nullptr) {
        return;
    }
    view->show(GuiManager::instance()->getTopUILayer(), true, engine::Vec2(0.0f, 0.0f));
    view->initLayerData(ServerBattleRankData::instance()->getOtherUserInfo().user_info(),
                        ViewMain::kCrossServerMode, baseId);
}

void BattleRankInfo::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr || node->getTag() != kCloseTag || getParent() == nullptr) {
        return;
    }
    // Leaving the parent may drop the last reference while this method is still running. The extra
    // retain, balanced by autorelease, puts the destruction off until the pool drains.
    retain();
    autorelease();
    removeFromParent();
}
