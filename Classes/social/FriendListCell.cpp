/*
 * Draws one friend's row and handles its buttons: giving stamina, opening the friend's card and
 * showing the refusal message. The cell keeps an index, not the record; updateBaseInfo, clickGive
 * and clickSmallFace look the record up in FriendManager's list each time and do nothing when the
 * index is out of range. The record's energy flag links giving and drawing: clickGive clears it
 * and redraws, which disables the give button and shows its twin. A saved picture redraws the row
 * as well.
 */
#include "FriendListCell.h"

#include "CmdHandler.h"
#include "FriendManager.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "SceneMainCharacter.h"
#include "ShareMain.h"
#include "SocialPlatform.h"
#include "TalkerInfo.h"
#include "TopUILayerBase.h"
#include "engine/core/NotificationCenter.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "friend.pb.h"
#include "notifymanager.h"

namespace {

// FriendGetStrengthPanel.cpp defines the same code for the same refusal, so a change here needs
// one there too.
constexpr int kGiveRefused = 33002;

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

}  // namespace

// The leader portrait is missing from this table because updateBaseInfo builds it in code instead
// of taking it from the layout.
FriendListCell::FriendListCell()
    : _members{"FriendListCell.cpp",
               {
                   ZOV_MEMBER("bigFace", _bigFace),
                   ZOV_MEMBER("leaderIcon", _leaderIcon),
                   ZOV_MEMBER("userName", _userName),
                   ZOV_MEMBER("userLv", _userLv),
                   ZOV_MEMBER("userFighting", _userFighting),
                   ZOV_MEMBER("giveButton", _giveButton),
                   ZOV_MEMBER("messagebtn", _messagebtn),
                   ZOV_MEMBER("enbaleBtn", _enbaleBtn),
                   ZOV_MEMBER("m_pVipTagSp", _vipTagSp),
                   ZOV_MEMBER("m_pSVipTagSp", _sVipTagSp),
                   ZOV_MEMBER("hdSprite", _hdSprite),
               }} {}

// Two things are undone by hand: the observer, whose lambda captures this, and the reference to
// the portrait that updateBaseInfo retained.
FriendListCell::~FriendListCell() {
    engine::NotificationCenter::getInstance()->removeObserver(this, "PicCompleted");
    ui::releaseRetained(_leader);
}

void FriendListCell::onCreate() {
    CCBIPanel::onCreate();
    // Any saved picture may be this row's.
    engine::NotificationCenter::getInstance()->addObserver(this, "PicCompleted",
                                                           [this](engine::Ref*) { updateBaseInfo(); });
}

void FriendListCell::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

// Chooses only which picture sprite shows; the picture itself is set in updateBaseInfo. Other
// platforms change nothing.
void FriendListCell::refreshView() {
    const int platform = socialPlatform().loginPlatform();
    if (platform == SocialPlatform::kMirra) {
        setShown(_hdSprite, false);
        setShown(_bigFace, true);
    } else if (platform == SocialPlatform::kHalvex) {
        setShown(_hdSprite, true);
        setShown(_bigFace, false);
    }
}

void FriendListCell::updateBaseInfo() {
    FriendManager* friends = FriendManager::instance();
    std::vector<FriendInfomation>& list = *friends->getfriendListInfo();
    if (_currentindex < 0 || static_cast<size_t>(_currentindex) >= list.size()) {
        return;
    }
    // record and main refer into the list's own storage, so the list must not be resized or
    // replaced while this method runs.
    const FriendInfomation& record = list[static_cast<size_t>(_currentindex)];
    const massive::UserMainData& main = record.data.main();

    const SceneMainCharacter* player =
        SceneMainCharacter::exists() ? SceneMainCharacter::instance() : nullptr;
    // The tags depend on the player's own switch first: off, or with no player yet, both are
    // hidden whatever the friend's state is.
    const bool tagsOn = player != nullptr && player->getMirraVipOn();
    const uint32_t membership = record.data.mirravipstate();
    setShown(_sVipTagSp, tagsOn && membership == 1);
    setShown(_vipTagSp, tagsOn && membership == 2);

    if (_userLv != nullptr) {
        _userLv->setString("等级: " + std::to_string(static_cast<int32_t>(main.level())) + "级");
    }
    if (_userFighting != nullptr) {
        _userFighting->setString("战力: " + std::to_string(static_cast<int32_t>(main.fightpoint())));
    }
    // The portrait is built once, at the first redraw that finds leaderIcon under a parent, and
    // takes over that icon's position and parent. Later redraws reuse it, also when the row shows
    // another friend, and only load a different head.
    if (_leader == nullptr && _leaderIcon != nullptr && _leaderIcon->getParent() != nullptr) {
        if (HeroHeader* header = ZovGuiManager::createPanelOnly<HeroHeader>()) {
            header->setPosition(_leaderIcon->getPosition());
            header->setScale(kLeaderScale);
            _leaderIcon->getParent()->addChild(header);
            // This reference is held besides the parent's, so the pointer stays valid even if the
            // portrait is taken off its parent.
            ui::setRetained(_leader, header);
        }
    }
    if (_leader != nullptr) {
        _leader->loadHeadWithBaseId(main.leaderid(), 0, true);
    }
    if (_messagebtn != nullptr) {
        _messagebtn->setZOrder(kMessageZOrder);
    }

    const FriendInfo* platformRecord = friends->getOtherInfoByOpenId(record.openid);
    const int platform = socialPlatform().loginPlatform();
    const Cmd::CharacterMainData* own = getMainData();
    // The list can hold the player's own record, recognised by the character id; that row shows
    // neither give control. While the player's data is missing, no row counts as the player's own.
    const bool ownRow = own != nullptr && main.charid() == own->charid;
    if (ownRow) {
        setShown(_giveButton, false);
        setShown(_enbaleBtn, false);
    } else {
        setShown(_giveButton, true);
        // The two controls move together: with energy true the give button is enabled and the twin
        // hidden; with false the button is disabled and the twin shown, whose press leads to the
        // refusal message.
        if (_giveButton != nullptr) {
            _giveButton->setEnabled(record.energy);
        }
        setShown(_enbaleBtn, !record.energy);
    }
    if (platform == SocialPlatform::kMirra) {
        setShown(_hdSprite, false);
        // The player's own row takes its name from the store instead of a platform record, and its
        // picture goes by a prefix plus that name instead of the open id.
        if (ownRow) {
            if (_userName != nullptr) {
                _userName->setString(friends->getUserName());
            }
            // Drawing has a side effect here: the player's open id is stored when this row is
            // drawn.
            friends->setUserOpenId(record.openid);
            ShareMain::setUserHeadPic(_bigFace, "Mirra_Head_Pic" + friends->getUserName(), 1);
        } else {
            if (_userName != nullptr && platformRecord != nullptr) {
                _userName->setString(platformRecord->nickName);
            }
            ShareMain::setUserHeadPic(_bigFace, record.openid, 1);
        }
    } else if (platform == SocialPlatform::kHalvex) {
        if (_hdSprite != nullptr) {
            _hdSprite->setScale(kHalvexScale);
        }
        // On this platform the player's own row is named and pictured like the others.
        if (_userName != nullptr && platformRecord != nullptr) {
            _userName->setString(platformRecord->nickName);
        }
        setShown(_bigFace, false);
        ShareMain::setUserHeadPic(_hdSprite, record.openid, 1);
    }
}

void FriendListCell::clickGive(engine::Ref* /*sender*/, unsigned /*event*/) {
    FriendManager* friends = FriendManager::instance();
    std::vector<FriendInfomation>& list = *friends->getfriendListInfo();
    if (_currentindex < 0 || static_cast<size_t>(_currentindex) >= list.size()) {
        return;
    }
    // A reference, not a copy, because the flag has to be cleared in the list itself; otherwise
    // the next press and the redraw below would still see the old value.
    FriendInfomation& record = list[static_cast<size_t>(_currentindex)];
    // Cleared before anything is sent: a second press sends nothing,
    // whatever the server answers.
    const bool allowed = record.energy;
    record.energy = false;
    // On a first press allowed is true and one request goes out; on a second press the flag is
    // already false and the block is skipped.
    if (allowed) {
        friends::ReqFriendEnergy gift;
        gift.set_to_char_id(record.data.main().charid());
        gift.set_to_open_id(record.openid);
        gift.set_to_name(record.data.main().name());
        CmdHandler::instance()->send_protomsg(gift);
        friends->giveToOpenId = record.openid;
    }
    // The redraw also runs when nothing was sent, so the controls match the flag either way.
    updateBaseInfo();
}

// A card that is already open is reused and refilled, so pressing another friend's face switches
// its content without creating a second card.
void FriendListCell::clickSmallFace(engine::Ref* /*sender*/, unsigned /*event*/) {
    std::vector<FriendInfomation>& list = *FriendManager::instance()->getfriendListInfo();
    if (_currentindex < 0 || static_cast<size_t>(_currentindex) >= list.size()) {
        return;
    }
    GuiManager* gui = GuiManager::instance();
    TalkerInfo* card = ZovGuiManager::getPanel<TalkerInfo>();
    if (card == nullptr) {
        card = dynamic_cast<TalkerInfo*>(gui->createPanel(TalkerInfo::msClassTypeName));
        TopUILayerBase* top = gui->getTopUILayer();
        if (card == nullptr || top == nullptr) {
            return;
        }
        // Puts the card's own middle on the middle of the layer.
        card->ignoreAnchorPointForPosition(false);
        card->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        const engine::Size size = top->getContentSize();
        card->setPosition(size.width / 2, size.height / 2);
        if (card->getParent() == nullptr) {
            top->addChild(card);
        }
    }
    // Index and type are set first, so both are in place when updateDataBaseInfo fills the card.
    card->setIndex(_currentindex);
    card->setType(TalkerInfo::kFriendType);
    card->updateDataBaseInfo(list[static_cast<size_t>(_currentindex)].data);
}

void FriendListCell::clickEnableBtn(engine::Ref* /*sender*/, unsigned /*event*/) {
    notifymanager::instance()->showMsgErrorCode(kGiveRefused, nullptr, notifymanager::Notify2, 0.0f);
}

bool FriendListCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    // A name that the table does not take falls through to the base class.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler FriendListCell::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                     const std::string& selectorName) {
    // The names must equal the layout's selector strings, since the match is by text alone.
    if (target == this) {
        if (selectorName == "clickGive") {
            return engine::controlHandler(this, &FriendListCell::clickGive);
        }
        if (selectorName == "clickSmallFace") {
            return engine::controlHandler(this, &FriendListCell::clickSmallFace);
        }
        if (selectorName == "clickEnableBtn") {
            return engine::controlHandler(this, &FriendListCell::clickEnableBtn);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
