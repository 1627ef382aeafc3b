/*
 * Fills a share card from two tables that are read with the same item id: the icon comes from the
 * equipment row, the name, colours and phrase from the item row. The layout loader binds the nodes
 * first, then updatetLayer writes to them, and entering the scene redraws only the player's
 * picture.
 */
#include "ShareBaowu.h"

#include "ShareMain.h"
#include "ShareWords.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "equipmentdata.pb.h"
#include "itemlistdata.pb.h"

void ShareBaowu::onCreate() {
    CCBIPanel::onCreate();
    ShareMain::attachTo(this);
}

void ShareBaowu::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void ShareBaowu::refreshView() {
    ShareMain::setUserHeadPic(_userSp, std::string(), 0);
}

void ShareBaowu::updatetLayer(unsigned itemId) {
    if (_itemIcon != nullptr) {
        ui::showFrame(_itemIcon, tbx::equipmentdata(itemId).equip_pic());
    }
    const pb::itemlistdata_data& item = tbx::itemlistdata(itemId);
    if (_nameLabel != nullptr) {
        social::applyQualityColours(_nameLabel, item.level());
        _nameLabel->setString(item.name());
    }
    // The phrase is drawn at random on each call, so a second call with the same id may show other
    // words.
    if (_talkLabel != nullptr) {
        _talkLabel->setString(social::randomShareWords(item.sharewrods()));
    }
    refreshView();
}

// The strings are looked up as the layout spells them; a name changed only here leaves its pointer
// null, and the null checks then skip that part of the card.
ShareBaowu::ShareBaowu()
    : _members{"ShareBaowu.cpp",
               {
                   ZOV_MEMBER("m_pUserSp", _userSp),
                   ZOV_MEMBER("m_pItemIcon", _itemIcon),
                   ZOV_MEMBER("m_pNameLabel", _nameLabel),
                   ZOV_MEMBER("m_pTalkLbale", _talkLabel),
               }} {}

bool ShareBaowu::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}
