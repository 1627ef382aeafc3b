/*
 * Presents one of four achievements in a shared layout. onCreate hides the four kind nodes and
 * attaches the share frame, then one of the updatetLayer methods reveals its node, fills its
 * labels and draws a phrase for its kind. These methods hide nothing, so a card shows a single
 * kind only when it is filled for one kind. The player's picture and the phrase label are common
 * to all four.
 */
#include "ShareStar.h"

#include "ShareMain.h"
#include "ShareWords.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "mapdata.pb.h"
#include "shareWords_type.pb.h"
#include "unitdata.pb.h"

namespace {

void reveal(engine::Node* node) {
    if (node != nullptr) {
        node->setVisible(true);
    }
}

void setText(engine::LabelTTF* label, const std::string& text) {
    if (label != nullptr) {
        label->setString(text);
    }
}

}  // namespace

void ShareStar::onCreate() {
    CCBIPanel::onCreate();
    // This must run before any updatetLayer call, because it would hide the node such a call had
    // revealed.
    for (engine::Node* node : {_starNode, _jinjieNode, _battleNode, _roleLevelUpNode}) {
        if (node != nullptr) {
            node->setVisible(false);
        }
    }
    ShareMain::attachTo(this);
}

void ShareStar::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

// Called on entering, by each updatetLayer method and by the share frame after a picture was
// saved. Repeating it is harmless, as it touches only the player's sprite.
void ShareStar::refreshView() {
    ShareMain::setUserHeadPic(_userSp, std::string(), 0);
}

// Goes from the kind to its row of phrase ids, and from there to one randomly drawn phrase. The
// label is shared, so a later call replaces the earlier phrase.
void ShareStar::showPhrase(unsigned wordsType) {
    setText(_talkLabel, social::randomShareWords(tbx::shareWords_type(wordsType).wordsid()));
}

void ShareStar::updatetLayerRole(unsigned level) {
    reveal(_roleLevelUpNode);
    setText(_roleLevelLabel, std::to_string(level));
    showPhrase(kRoleWords);
    refreshView();
}

void ShareStar::updatetLayerJinjie(unsigned heroId, int grade) {
    reveal(_jinjieNode);
    setText(_jinjieNameLabel, tbx::unitdata(heroId).name());
    // A grade of 3 gives "升至+3阶". The plus sign is part of the text, so the grade is passed as a
    // plain number.
    setText(_jinjieLabel, "升至+" + std::to_string(grade) + "阶");
    refreshView();
    showPhrase(kJinjieWords);
}

void ShareStar::updatetLayerStar(unsigned heroId, int stars) {
    reveal(_starNode);
    setText(_starNameLabel, tbx::unitdata(heroId).name());
    // The count becomes part of the frame name, so 3 stars show "XQ2_3.png". The range check keeps
    // names such as "XQ2_0.png" or "XQ2_6.png" from being requested.
    if (_starSp != nullptr && stars >= 1 && stars <= 5) {
        ui::showFrame(_starSp, "XQ2_" + std::to_string(stars) + ".png");
    }
    showPhrase(kStarWords);
    refreshView();
}

void ShareStar::updatetLayerBattle(unsigned mapId) {
    reveal(_battleNode);
    // The battle's name comes from mapdata, not from the mapcopydata table that ShareMap reads, so
    // the two kinds of map id are not interchangeable.
    setText(_battleMapLabel, tbx::mapdata(mapId).name());
    showPhrase(kBattleWords);
    refreshView();
}

ShareStar::ShareStar()
    : _members{"ShareStar.cpp",
               {
                   ZOV_MEMBER("m_pUserSp", _userSp),
                   ZOV_MEMBER("m_pTalkLabel", _talkLabel),
                   ZOV_MEMBER("m_pStarNode", _starNode),
                   ZOV_MEMBER("m_pStarNameLabel", _starNameLabel),
                   ZOV_MEMBER("m_pStarSp", _starSp),
                   ZOV_MEMBER("m_pJinjieNode", _jinjieNode),
                   ZOV_MEMBER("m_pJinjieNameLabel", _jinjieNameLabel),
                   ZOV_MEMBER("m_pJinjieLabel", _jinjieLabel),
                   ZOV_MEMBER("m_pBattleNode", _battleNode),
                   ZOV_MEMBER("m_pBattleMapLabel", _battleMapLabel),
                   ZOV_MEMBER("m_pRoleLevelUpNode", _roleLevelUpNode),
                   ZOV_MEMBER("m_pRoleLevelLabel", _roleLevelLabel),
               }} {}

bool ShareStar::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                          engine::Node* node) {
    // A name that is not in the list above, or one meant for another target, goes on to the base
    // panel.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}
