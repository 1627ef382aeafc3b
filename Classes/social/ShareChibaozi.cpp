/*
 * Shows a bun-eating result taken from the session data, so the card needs no update call of its
 * own: onEnter runs refreshView, which reads count and rank and picks the phrase through tierOf.
 */
#include "ShareChibaozi.h"

#include <cstdio>

#include "ShareMain.h"
#include "ShareWords.h"
#include "TableCatalogue.h"
#include "chi_bao_zi_main.pb.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "gamedata.h"

void ShareChibaozi::onCreate() {
    CCBIPanel::onCreate();
    ShareMain::attachTo(this);
}

void ShareChibaozi::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

unsigned ShareChibaozi::tierOf(unsigned count) {
    unsigned last = 0;
    // Finds the highest id whatever order the index is walked in; it stays 0 when the table has no
    // rows.
    for (const auto& entry : tbx::chi_bao_zi_main().index()) {
        last = entry.first > last ? entry.first : last;
    }
    // The walk ends at the last row even when no tier holds the count.
    for (unsigned id = 1; id <= last; ++id) {
        // The upper bound itself belongs to the next tier. With bounds 10, 20 and 30, a count of 9
        // gives id 1, 10 gives id 2, and 35 falls through to the last id, 3.
        if (tbx::chi_bao_zi_main(id).eatnumhigh() > count) {
            return id;
        }
    }
    return last;
}

void ShareChibaozi::refreshView() {
    ShareMain::setUserHeadPic(_userSp, std::string(), 0);
    gamedata* session = gamedata::instance();
    const unsigned count = session->getEatBunsNum();
    if (_eatNumLabel != nullptr) {
        _eatNumLabel->setString(std::to_string(count));
    }
    if (_beyondLabel != nullptr) {
        char text[64];
        // The rank is held in hundredths of a percent: 9876 becomes 98.76 and is shown as
        // "98.76%". Dividing by 100.0 rather than 100 keeps the decimals.
        std::snprintf(text, sizeof text, "%0.2f%%", session->getEatBunsRank() / 100.0);
        _beyondLabel->setString(text);
    }
    if (_talkLabel != nullptr) {
        const unsigned tier = tierOf(count);
        // Tier 0 means an empty table, so no row is looked up and the label is cleared.
        _talkLabel->setString(tier != 0 ? social::shareWordsOf(tbx::chi_bao_zi_main(tier).sharewords())
                                        : std::string());
    }
}

ShareChibaozi::ShareChibaozi()
    : _members{"ShareChibaozi.cpp",
               {
                   ZOV_MEMBER("m_pTalkLabel", _talkLabel),
                   ZOV_MEMBER("m_pEatNumLabel", _eatNumLabel),
                   ZOV_MEMBER("m_pBeyondLabel", _beyondLabel),
                   ZOV_MEMBER("m_pUserSp", _userSp),
               }} {}

bool ShareChibaozi::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}
