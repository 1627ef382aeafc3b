/*
 * Fills a share card from one hero's table row and lets its close button take the card away.
 * updatetLayer does the filling once the loader has bound the nodes, and the loader gets the
 * button's handler from onResolveCCBCCControlSelector. Entering the scene redraws only the
 * player's picture.
 */
#include "ShareHero.h"

#include "ShareMain.h"
#include "ShareWords.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "unitdata.pb.h"

void ShareHero::onCreate() {
    CCBIPanel::onCreate();
    ShareMain::attachTo(this);
}

void ShareHero::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void ShareHero::refreshView() {
    ShareMain::setUserHeadPic(_userSp, std::string(), 0);
}

void ShareHero::updatetLayer(unsigned heroId) {
    const pb::unitdata_data& hero = tbx::unitdata(heroId);
    if (_heroNameLabel != nullptr) {
        social::applyQualityColours(_heroNameLabel, hero.quality());
        _heroNameLabel->setString(hero.name());
    }
    if (_ziZhiLabel != nullptr) {
        // The label text and the number are joined, so a gift of 12 reads "资质:12".
        _ziZhiLabel->setString("资质:" + std::to_string(hero.naturalgift()));
    }
    if (_heroSp != nullptr) {
        ui::showFrame(_heroSp, social::heroPictureName(heroId));
    }
    if (_heroTalkLabel != nullptr) {
        // A phrase is picked at random on each call; refreshView leaves it alone, so the words
        // stay the same when the card is entered again.
        _heroTalkLabel->setString(social::randomShareWords(hero.sharewords()));
    }
    refreshView();
}

void ShareHero::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // The cast yields null for a null sender or one that is no node, and the tag test lets only
    // the close button through, so other controls bound to this handler do nothing.
    if (node == nullptr || node->getTag() != kCloseTag) {
        return;
    }
    // Removing may release the card while its button reports.
    retain();
    // Hands the extra reference to the autorelease pool, which drops it later; the count stays
    // balanced and the card outlives this call.
    autorelease();
    removeFromParentAndCleanup(true);
}

ShareHero::ShareHero()
    : _members{"ShareHero.cpp",
               {
                   ZOV_MEMBER("m_pUserSp", _userSp),
                   ZOV_MEMBER("m_pHeroSp", _heroSp),
                   ZOV_MEMBER("m_pHeroTalkLbale", _heroTalkLabel),
                   ZOV_MEMBER("m_pHeroNameLabel", _heroNameLabel),
                   ZOV_MEMBER("m_pZiZhiLabel", _ziZhiLabel),
               }} {}

bool ShareHero::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                          engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ShareHero::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                const std::string& selectorName) {
    // The handler is given out only for this panel and this exact name; all other selectors go to
    // the base class.
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &ShareHero::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
