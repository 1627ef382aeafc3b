/*
 * Shows two line-ups of four heads in a modal popup, filled either from a server message or from
 * the local line-ups. onCreate needs the two line-up nodes bound, puts one head in each slot and
 * gives it the delegate of its line-up. updateRankInfo and updateSelfInfo refill those same heads
 * and set _self. A touch comes back through the delegate to one of the two teamCellCallBack
 * overloads, and _self decides which of them acts.
 */
#include "PvpRankInfo.h"

#include "CardTeamManager.h"
#include "HeroInfoPanel.h"
#include "MainFrame.h"
#include "PvpRandLayer.h"
#include "PvpRankCell.h"
#include "RankData.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "ZovGuiManager.h"
#include "card.pb.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"

namespace {

constexpr int kAttackType = 1;
constexpr int kDefenceType = 2;

}  // namespace

// The argument's type picks the overload: an int reaches the teamCellCallBack that asks for
// details, a uint64_t the one that opens the hero panel. Changing either type would silently
// reroute the touch.
void PvpRankInfoDelegate::heroHeaderWithIdx(int baseId, const std::string& /*text*/) {
    _owner->teamCellCallBack(baseId, _attack);
}

void PvpRankInfoDelegate::heroHeaderWithCardID(uint64_t cardId) {
    _owner->teamCellCallBack(cardId, _attack);
}

PvpRankInfo::PvpRankInfo()
    : _members{"pvprankinfo",
               {ZOV_MEMBER("atkBkgNode", _atkBkgNode), ZOV_MEMBER("defBkgNode", _defBkgNode),
                ZOV_MEMBER("userName", _userName), ZOV_MEMBER("RankNum", _rankNum),
                ZOV_MEMBER("RankIcon", _rankIcon)}} {}

// A line-up node that was never bound is null and ends its loop at once, so a popup whose layout
// failed to load can still be destroyed.
PvpRankInfo::~PvpRankInfo() {
    // The heads may outlive the popup in someone's hands: they must not call back.
    for (engine::Node* team : {_atkBkgNode, _defBkgNode}) {
        for (int slot = 1; slot <= kSlots && team != nullptr; ++slot) {
            engine::Node* place = team->getChildByTag(slot);
            auto* head =
                place != nullptr ? dynamic_cast<HeroHeader*>(place->getChildByTag(kHeadTag)) : nullptr;
            if (head != nullptr) {
                head->setHeroHeaderDelegate(nullptr);
            }
        }
    }
    // The delegates go only after the loop has detached them, because a head keeps calling through
    // the pointer it was given. Both are null if onCreate never ran, which delete accepts.
    delete _attackDelegate;
    delete _defenceDelegate;
}

bool PvpRankInfo::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler PvpRankInfo::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &PvpRankInfo::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void PvpRankInfo::onCreate() {
    CCBIPanel::onCreate();
    // One test covers both delegates, as they are made together. A second onCreate keeps them, and
    // prepareTeam then skips the slots that already have a head.
    if (_attackDelegate == nullptr) {
        _attackDelegate = new PvpRankInfoDelegate(this, true);
        _defenceDelegate = new PvpRankInfoDelegate(this, false);
    }
    prepareTeam(_atkBkgNode, _attackDelegate);
    prepareTeam(_defBkgNode, _defenceDelegate);
}

void PvpRankInfo::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
}

void PvpRankInfo::onExit() {
    // Gives back the lock taken in onEnter; without this the popup would leave the stricter mode
    // set after it has gone.
    setEventLockMode(engine::Node::EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

// Puts a head in each slot node of one line-up. Slots missing from the layout are passed over, so
// later code must expect getHead to return null.
void PvpRankInfo::prepareTeam(engine::Node* team, PvpRankInfoDelegate* delegate) {
    for (int slot = 1; slot <= kSlots && team != nullptr; ++slot) {
        engine::Node* place = team->getChildByTag(slot);
        if (place == nullptr || place->getChildByTag(kHeadTag) != nullptr) {
            continue;
        }
        if (HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>()) {
            // getHead and the destructor find the head by this tag alone.
            head->setTag(kHeadTag);
            // With the anchor ignored, position (0, 0) puts the head's lower left corner on the
            // slot's origin.
            head->ignoreAnchorPointForPosition(true);
            head->setPosition(engine::Vec2(0.0f, 0.0f));
            head->setHeroHeaderDelegate(delegate);
            place->addChild(head);
        }
    }
}

// The range check matters because the tags share one space: slot 5 would otherwise reach the node
// tagged kFightTag.
HeroHeader* PvpRankInfo::getHead(bool attack, int slot) const {
    engine::Node* team = attack ? _atkBkgNode : _defBkgNode;
    engine::Node* place =
        team != nullptr && slot >= 1 && slot <= kSlots ? team->getChildByTag(slot) : nullptr;
    return place != nullptr ? dynamic_cast<HeroHeader*>(place->getChildByTag(kHeadTag)) : nullptr;
}

// Only sends the request. The popup is not touched here; it is filled when updateRankInfo gets the
// answer.
void PvpRankInfo::showPvpRankInfo(uint64_t charId) {
    getRankData()->sendGetPvpTeamInfo(charId);
}

PvpRankInfo* PvpRankInfo::placeOnBoard() {
    auto* popup = dynamic_cast<PvpRankInfo*>(ZovGuiManager::registry()->getOrCreatePanel(msClassTypeName));
    // A popup that already has a parent is returned where it is, since a node can't be added to a
    // second parent.
    if (popup == nullptr || popup->getParent() != nullptr) {
        return popup;
    }
    if (PvpRandLayer* board = ZovGuiManager::getPanel<PvpRandLayer>()) {
        const engine::Size& outer = board->getContentSize();
        const engine::Size& inner = popup->getContentSize();
        // Half the spare room on each axis: a popup 600 wide on a board 960 wide gets x = (960 -
        // 600) * 0.5 = 180.
        popup->setPosition(
            engine::Vec2((outer.width - inner.width) * 0.5f, (outer.height - inner.height) * 0.5f));
        board->addChild(popup);
    }
    return popup;
}

void PvpRankInfo::fillTeam(engine::Node* team, const Cmd::PvpTeamData& data) {
    if (team == nullptr) {
        return;
    }
    if (auto* fight = dynamic_cast<engine::LabelBMFont*>(team->getChildByTag(kFightTag))) {
        fight->setString(std::to_string(data.fightPoint));
    }
    // The node itself tells which line-up is being filled, so the caller passes no flag.
    const bool attack = team == _atkBkgNode;
    for (int slot = 1; slot <= kSlots; ++slot) {
        HeroHeader* head = getHead(attack, slot);
        if (head == nullptr) {
            continue;
        }
        const uint32_t baseId = data.heroes[slot - 1].baseId;
        // Base id 0 marks an empty slot. Its head is hidden, not removed, so that the hero of the
        // previously shown player does not stay visible and the head can be reused.
        head->setVisible(baseId != 0);
        if (baseId != 0) {
            head->loadHeadWithBaseId(baseId, 0, true);
        }
    }
}

// The counterpart of fillTeam for local data: capacity and cards come from CardTeamManager under
// the line-up's index, and heads are loaded by card id instead of base id.
void PvpRankInfo::fillOwnTeam(engine::Node* team, int index) {
    if (team == nullptr) {
        return;
    }
    CardTeamManager* teams = CardTeamManager::instance();
    if (auto* fight = dynamic_cast<engine::LabelBMFont*>(team->getChildByTag(kFightTag))) {
        fight->setString(std::to_string(teams->getFightingCapacityWith(index)));
    }
    const card::SingleTeamInfo* line = teams->getCardTeamInfo(index);
    const bool attack = team == _atkBkgNode;
    for (int slot = 1; slot <= kSlots; ++slot) {
        HeroHeader* head = getHead(attack, slot);
        if (head == nullptr) {
            continue;
        }
        // The line-up may be null or hold fewer than four cards. With two card ids, slots 1 and 2
        // read entries 0 and 1, while slots 3 and 4 get 0 and are hidden.
        const uint64_t cardId =
            line != nullptr && slot - 1 < line->card_id_size() ? line->card_id(slot - 1) : uint64_t{0};
        head->setVisible(cardId != 0);
        if (cardId != 0) {
            head->loadHerdWithCardId(cardId, 0, true, 0);
        }
    }
}

void PvpRankInfo::showName(const std::string& name) {
    if (_userName != nullptr) {
        _userName->setString(name);
    }
}

// Number and medal exclude each other: rank 3 hides the number and shows the medal from
// rankPlate(3), rank 4 shows "4" and hides the medal.
void PvpRankInfo::showRank(uint32_t rank) {
    if (_rankNum != nullptr) {
        _rankNum->setVisible(rank > 3);
        _rankNum->setString(std::to_string(rank));
    }
    if (_rankIcon != nullptr) {
        _rankIcon->setVisible(rank < 4);
        if (rank >= 1 && rank <= 3) {
            ui::showFrame(_rankIcon, pvp::rankPlate(rank));
        }
    }
}

void PvpRankInfo::updateRankInfo(const Cmd::stRetPvpTeamInfo& teams) {
    _self = false;
    // Kept for later touches: a head reports only its base id, and the detail request also needs
    // the player.
    _charId = teams.charId;
    fillTeam(_atkBkgNode, teams.attack);
    fillTeam(_defBkgNode, teams.defence);
    showName(pvp::nameText(teams.name));
    showRank(teams.rank);
}

void PvpRankInfo::updateSelfInfo(int rank) {
    _self = true;
    // The main data is asked for only once the character exists. Without it the id is 0 and the
    // name empty, but the line-ups are still filled.
    const Cmd::CharacterMainData* own = SceneMainCharacter::exists() ? getMainData() : nullptr;
    _charId = own != nullptr ? own->charid : 0;
    fillOwnTeam(_atkBkgNode, 0);
    fillOwnTeam(_defBkgNode, 1);
    showName(own != nullptr ? pvp::nameText(own->name) : std::string());
    showRank(static_cast<uint32_t>(rank));
}

// Does nothing on the own line-ups. On another player's, a touched defence head sends that
// player's id, type 2 and the base id.
void PvpRankInfo::teamCellCallBack(int baseId, bool attack) {
    if (!_self) {
        getRankData()->sendGetCardDetail(_charId, attack ? kAttackType : kDefenceType, baseId);
    }
}

void PvpRankInfo::teamCellCallBack(uint64_t cardId, bool /*attack*/) {
    if (!_self) {
        return;
    }
    ui::mainFrame().switchTo(HeroInfoPanel::msClassTypeName, false);
    // The panel is looked up after the switch, which is what brings it up; if it is not there, the
    // card is not shown.
    if (HeroInfoPanel* hero = ZovGuiManager::getPanel<HeroInfoPanel>()) {
        hero->updateBaseInfo(cardId, false);
    }
}

// Only detaches the popup. Having no parent is also what lets placeOnBoard add it to the board
// again.
void PvpRankInfo::buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {
    removeFromParent();
}
