/*
 * Fills a card for one chapter from its table row and hosts the share frame. onCreate attaches the
 * frame, and updateLayer then looks up the chapter and writes its pictures and texts into the
 * bound layout members. The player's picture goes through refreshView, which the share frame also
 * calls once a missing picture has been saved.
 */
#include "ShareMap.h"

#include "ShareMain.h"
#include "ShareWords.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "mapcopydata.pb.h"

void ShareMap::onCreate() {
    CCBIPanel::onCreate();
    ShareMain::attachTo(this);
}

void ShareMap::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void ShareMap::refreshView() {
    ShareMain::setUserHeadPic(_userSp, std::string(), 0);
}

// Each member is checked by itself, so a layout that lacks one still gets the others filled.
void ShareMap::updateLayer(unsigned mapId) {
    refreshView();
    const pb::mapcopydata_data& chapter = tbx::mapcopydata(mapId);
    if (_bgSp1 != nullptr) {
        ui::showFrame(_bgSp1, chapter.sharebgdown());
    }
    if (_bgSp2 != nullptr) {
        ui::showFrame(_bgSp2, chapter.sharebgup());
    }
    if (_heroTalkLabel != nullptr) {
        // The chapter names one fixed phrase, so the same chapter gives the same text each time.
        // An id of 0 gives an empty text.
        _heroTalkLabel->setString(social::shareWordsOf(chapter.sharewords()));
    }
    if (_shareMapLabel != nullptr) {
        _shareMapLabel->setString("通关了" + chapter.name());
    }
    if (_bossSp != nullptr) {
        ui::showFrame(_bossSp, social::heroPictureName(chapter.boss()));
    }
}

ShareMap::ShareMap()
    : _members{"ShareMap.cpp",
               {
                   ZOV_MEMBER("m_pUserSp", _userSp),
                   ZOV_MEMBER("m_pHeroTalkLbale", _heroTalkLabel),
                   ZOV_MEMBER("m_pShareMapLabel", _shareMapLabel),
                   ZOV_MEMBER("m_pBgSp1", _bgSp1),
                   ZOV_MEMBER("m_pBgSp2", _bgSp2),
                   ZOV_MEMBER("m_pBossSp", _bossSp),
               }} {}

bool ShareMap::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                         engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}
