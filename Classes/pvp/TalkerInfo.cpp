/*
 * Fills a player's card and acts on its buttons and hero heads. Both updateDataBaseInfo overloads
 * store the player's id and name, set the labels and pass the team to enemyTeamShow, which makes
 * heads on first need and reloads them later. The click handlers use the stored _thisId and
 * _heroName, so the card has to be filled before they have a player to act on. A tapped head comes
 * back through heroHeaderWithIdx, which asks the server for a profile or opens one from the friend
 * list.
 */
#include "TalkerInfo.h"

#include <vector>

#include "ChatManager.h"
#include "FriendManager.h"
#include "GuiManager.h"
#include "HandBookManager.h"
#include "RankData.h"
#include "SceneMainCharacter.h"
#include "TopUILayerBase.h"
#include "ViewMain.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/ControlButton.h"
#include "notifymanager.h"

namespace {

constexpr int kProfileType = 0;
constexpr int kAttackType = 1;

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

// Zero stands for no rank and gives the kNoRank text; 12 gives "12".
std::string orNone(uint32_t value) {
    return value != 0 ? std::to_string(value) : std::string(TalkerInfo::kNoRank);
}

// Gives 0 when there is no main character or no data for it yet, so a card with a real id then
// counts as another player's.
uint64_t ownId() {
    const Cmd::CharacterMainData* data = SceneMainCharacter::exists() ? getMainData() : nullptr;
    return data != nullptr ? data->charid : 0;
}

}  // namespace

TalkerInfo::TalkerInfo()
    : _members{
          "talkerinfo",
          {ZOV_MEMBER("name", _name), ZOV_MEMBER("unionName", _unionName),
           ZOV_MEMBER("unionRank", _unionRank), ZOV_MEMBER("pkRank", _pkRank), ZOV_MEMBER("level", _level),
           ZOV_MEMBER("fight", _fight), ZOV_MEMBER("adjust1", _places[0]), ZOV_MEMBER("adjust2", _places[1]),
           ZOV_MEMBER("adjust3", _places[2]), ZOV_MEMBER("adjust4", _places[3]), ZOV_MEMBER("pmBtn", _pmBtn),
           ZOV_MEMBER("shieldBtn", _shieldBtn), ZOV_MEMBER("infoBtn", _infoBtn),
           ZOV_MEMBER("pmLabel", _pmLabel), ZOV_MEMBER("shielLabel", _shielLabel),
           ZOV_MEMBER("infoLabel", _infoLabel)}} {}

TalkerInfo::~TalkerInfo() {
    for (HeroHeader*& head : _heads) {
        if (head != nullptr) {
            // The heads hold a plain pointer back to this card. It is cleared before the reference
            // is dropped, because a head still held elsewhere would otherwise call a destroyed
            // card.
            head->setHeroHeaderDelegate(nullptr);
        }
        ui::releaseRetained(head);
    }
}

void TalkerInfo::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
}

void TalkerInfo::onExit() {
    // Puts back the normal mode that onEnter replaced; the two calls belong together.
    setEventLockMode(engine::Node::EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

bool TalkerInfo::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler TalkerInfo::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                 const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "clickPM") {
            return engine::controlHandler(this, &TalkerInfo::clickPM);
        }
        if (selectorName == "clickShield") {
            return engine::controlHandler(this, &TalkerInfo::clickShield);
        }
        if (selectorName == "clickClose") {
            return engine::controlHandler(this, &TalkerInfo::clickClose);
        }
        if (selectorName == "clickDetail") {
            return engine::controlHandler(this, &TalkerInfo::clickDetail);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void TalkerInfo::setLabel(engine::LabelTTF* label, const std::string& text) {
    if (label != nullptr) {
        label->setString(text);
    }
}

// Null for a slot out of range, and also for a slot whose head has not been made yet.
HeroHeader* TalkerInfo::getHead(int slot) const {
    return slot >= 0 && slot < kHeads ? _heads[static_cast<size_t>(slot)] : nullptr;
}

void TalkerInfo::showButtons(bool shown) {
    for (engine::Node* node :
         std::vector<engine::Node*>{_infoBtn, _pmBtn, _shieldBtn, _infoLabel, _pmLabel, _shielLabel}) {
        setShown(node, shown);
    }
}

// Fills the card from an Observed record. With viewOnly the buttons and their labels are hidden
// and the method ends there; otherwise they are shown and enabled according to whose card it is.
void TalkerInfo::updateDataBaseInfo(const Observed& card, bool viewOnly) {
    _thisId = card.charId;
    setLabel(_name, card.name);
    setLabel(_unionName, card.unionName.empty() ? std::string(kNoGuild) : card.unionName);
    setLabel(_unionRank, orNone(card.unionRank));
    setLabel(_pkRank, orNone(card.pkRank));
    setLabel(_level, "LV." + std::to_string(card.level));
    if (_fight != nullptr) {
        _fight->setString(std::to_string(card.team.fightPoint));
    }
    enemyTeamShow(card.team);
    _heroName = card.name;
    if (viewOnly) {
        showButtons(false);
        return;
    }
    showButtons(true);
    // On the player's own card the private chat and block buttons are disabled, while the detail
    // button stays enabled.
    const bool other = _thisId != ownId();
    if (_pmBtn != nullptr) {
        _pmBtn->setEnabled(other);
    }
    if (_shieldBtn != nullptr) {
        _shieldBtn->setEnabled(other);
    }
    if (_infoBtn != nullptr) {
        _infoBtn->setEnabled(true);
    }
}

// Fills the card from the server's reply, which is also kept whole in _info. The guild rank label
// is set to kNoRank, and the buttons are hidden whoever the player is.
void TalkerInfo::updateDataBaseInfo(const massive::RetOtherUserInfo& info) {
    _info = info;
    const massive::UserMainData& main = info.main();
    _thisId = main.charid();
    setLabel(_name, main.name());
    setLabel(_unionRank, kNoRank);
    setLabel(_pkRank, orNone(main.pvprank()));
    setLabel(_unionName, main.union_().empty() ? std::string(kNoGuild) : main.union_());
    setLabel(_level, "LV." + std::to_string(main.level()));
    if (_fight != nullptr) {
        _fight->setString(std::to_string(main.fightpoint()));
    }
    // Starts zeroed, so slots the reply does not fill keep base id 0, which enemyTeamShow treats
    // as empty.
    Cmd::PvpTeamData team{};
    const massive::UserTeamData& atk = info.atk();
    // Bounded by both sizes: with two cards sent, slots 0 and 1 are filled, and cards beyond
    // kHeads are ignored.
    for (int i = 0; i < kHeads && i < atk.data_size(); ++i) {
        team.heroes[i].baseId = atk.data(i).baseid();
        team.heroes[i].star = atk.data(i).star();
        team.heroes[i].cardId = atk.data(i).thisid();
    }
    team.leaderBaseId = atk.leaderid();
    enemyTeamShow(team);
    _heroName = main.name();
    showButtons(false);
}

// Draws the team without gaps. Heads are kept by team slot, but a new head takes its position from
// the count of heroes shown so far: on a fresh card with heroes in slots 0 and 2, head 0 goes to
// place 0 and head 2 to place 1.
void TalkerInfo::enemyTeamShow(const Cmd::PvpTeamData& team) {
    int shown = 0;
    for (int i = 0; i < kHeads; ++i) {
        const Cmd::PvpTeamData::Hero& hero = team.heroes[i];
        // A reference to the stored pointer, so that setRetained below writes the new head into
        // _heads.
        HeroHeader*& head = _heads[static_cast<size_t>(i)];
        if (hero.baseId == 0) {
            // A card filled again must not keep a hero its slot no longer has.
            setShown(head, false);
            continue;
        }
        engine::Node* place = _places[static_cast<size_t>(shown)];
        // Made once per slot and reused by later fills. The head becomes a sibling of the place
        // node, so that node needs a parent.
        if (head == nullptr && place != nullptr && place->getParent() != nullptr) {
            if (HeroHeader* made = ZovGuiManager::createPanelOnly<HeroHeader>()) {
                made->setHeroHeaderDelegate(this);
                const engine::Size& size = made->getContentSize();
                // Shifted by half the head's own size from the place's position: a head of 100 by
                // 80 goes 50 to the right and 40 up.
                made->setPosition(place->getPosition() + engine::Vec2(size.width / 2, size.height / 2));
                place->getParent()->addChild(made);
                ui::setRetained(head, made);
            }
        }
        if (head != nullptr) {
            // A head hidden by an earlier fill has to be shown again when its slot has a hero.
            head->setVisible(true);
            head->loadHeadWithBaseId(hero.baseId, 0, true);
            if (hero.star != 0) {
                head->setHeaderStar(static_cast<int>(hero.star));
            }
        }
        // Counts filled slots only, because an empty one leaves the loop body early through
        // continue.
        ++shown;
    }
}

void TalkerInfo::clickPM(engine::Ref* /*sender*/, unsigned /*event*/) {
    ChatManager* chat = ChatManager::instance();
    // An open chat window is used as it is, so no second one is put on top of it.
    if (!chat->isChatPanelOpen()) {
        ZovGuiManager::registry()->showCentredOnTopLayer("ChatMainPanel");
    }
    // The window on screen follows the store to its private tab.
    chat->startPrivateChat(_thisId, _heroName);
    // Comes last, since the removal may release this card and the call above still reads its
    // members.
    removeFromParent();
}

void TalkerInfo::clickShield(engine::Ref* /*sender*/, unsigned /*event*/) {
    // The block is entered in ChatManager first; the message and the closing follow without
    // waiting for a result.
    ChatManager::instance()->addBlackName(_thisId, _heroName);
    notifymanager::instance()->showMsgErrorCode(kBlockedCode, nullptr, notifymanager::Notify2, 0.0f);
    removeFromParent();
}

void TalkerInfo::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    removeFromParent();
}

void TalkerInfo::clickDetail(engine::Ref* /*sender*/, unsigned /*event*/) {
    // Asks for the profile with type 0 and no hero chosen, and leaves the card open. A tapped head
    // uses type 1 and sends the hero's base id instead.
    getRankData()->sendGetCardDetail(_thisId, kProfileType, 0);
}

// Handles a tap on a hero head. Unless the card is of the friend type, it asks the server about
// the tapped hero; a friend's card opens the profile from the record already in the friend list,
// without a request, and baseId is then not used.
void TalkerInfo::heroHeaderWithIdx(int baseId, const std::string& /*text*/) {
    if (_type != kFriendType) {
        getRankData()->sendGetCardDetail(_thisId, kAttackType, baseId);
        return;
    }
    const std::vector<FriendInfomation>& friends = *FriendManager::instance()->getfriendListInfo();
    // The list may have changed since _index was set, so a position outside it makes the tap do
    // nothing.
    if (_index < 0 || static_cast<size_t>(_index) >= friends.size()) {
        return;
    }
    // Copied: the profile's refresh may change the friend list.
    const massive::RetOtherUserInfo record = friends[static_cast<size_t>(_index)].data;
    ViewMain* view = ZovGuiManager::createPanelOnly<ViewMain>();
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    // Both the view and the layer to hold it are needed; if either is null the tap ends before
    // anything is shown.
    if (view == nullptr || top == nullptr) {
        return;
    }
    view->show(top);
    view->initLayerData(record, 0, 0);
    // Stored before refreshView, so the redraw runs with this player's card stars in place.
    HandBookManager::instance()->updateOthersResponseCardStar(record.card_star());
    view->refreshView();
}
