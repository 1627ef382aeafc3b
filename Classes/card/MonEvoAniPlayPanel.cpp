/*
 * Presents a finished star-up, before and after side by side, and offers sharing or a plain close.
 * The caller fills the view with updateBaseInfo and separately sets the base id and star, which
 * sharing and closing read later. The share result arrives as a notification and switches the
 * share button off. Closing undoes the locks that the star-up page and the hero details took when
 * the request went out.
 */
#include "MonEvoAniPlayPanel.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "CardUiServices.h"
#include "GuiManager.h"
#include "HeroInfoPanel.h"
#include "LabelDrawing.h"
#include "LuaHandleMsg.h"
#include "MainServices.h"
#include "MonEvoClosing.h"
#include "MonEvoMainPanel.h"
#include "MonsterCardManager.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "TopUILayerBase.h"
#include "engine/core/NotificationCenter.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistquality.pb.h"
#include "star_effect_data.pb.h"
#include "unitdata.pb.h"
#include "unitevolution.pb.h"

namespace {

constexpr const char* kShareOk = "GAME_SHARE_OK";
constexpr const char* kShareCard = "ShareStar";
constexpr int kNoSharePlatform = 3;

std::string number(int value) {
    // Sixteen bytes hold any 32-bit int: -2147483648 takes 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

}  // namespace

// Layout names count the stars from 1, the arrays from 0, so oriFullStars1 lands in slot 0. A
// member the layout lacks stays null.
MonEvoAniPlayPanel::MonEvoAniPlayPanel()
    : _members{"MonEvoAniPlayPanel.cpp",
               {ZOV_MEMBER("icon", icon),
                ZOV_MEMBER("oriBlood", oriBlood),
                ZOV_MEMBER("nowBlood", nowBlood),
                ZOV_MEMBER("oriAttack", oriAttack),
                ZOV_MEMBER("nowAttack", nowAttack),
                ZOV_MEMBER("oriDefence", oriDefence),
                ZOV_MEMBER("nowDefence", nowDefence),
                ZOV_MEMBER("oriLevel", oriLevel),
                ZOV_MEMBER("nowLevel", nowLevel),
                ZOV_MEMBER("name1", name1),
                ZOV_MEMBER("name2", name2),
                ZOV_MEMBER("oriEmptyStar1", oriEmptyStar[0]),
                ZOV_MEMBER("oriEmptyStar2", oriEmptyStar[1]),
                ZOV_MEMBER("oriEmptyStar3", oriEmptyStar[2]),
                ZOV_MEMBER("oriEmptyStar4", oriEmptyStar[3]),
                ZOV_MEMBER("oriEmptyStar5", oriEmptyStar[4]),
                ZOV_MEMBER("oriFullStars1", oriFullStars[0]),
                ZOV_MEMBER("oriFullStars2", oriFullStars[1]),
                ZOV_MEMBER("oriFullStars3", oriFullStars[2]),
                ZOV_MEMBER("oriFullStars4", oriFullStars[3]),
                ZOV_MEMBER("oriFullStars5", oriFullStars[4]),
                ZOV_MEMBER("laterEmptyStar1", laterEmptyStar[0]),
                ZOV_MEMBER("laterEmptyStar2", laterEmptyStar[1]),
                ZOV_MEMBER("laterEmptyStar3", laterEmptyStar[2]),
                ZOV_MEMBER("laterEmptyStar4", laterEmptyStar[3]),
                ZOV_MEMBER("laterEmptyStar5", laterEmptyStar[4]),
                ZOV_MEMBER("laterFullStars1", laterFullStars[0]),
                ZOV_MEMBER("laterFullStars2", laterFullStars[1]),
                ZOV_MEMBER("laterFullStars3", laterFullStars[2]),
                ZOV_MEMBER("laterFullStars4", laterFullStars[3]),
                ZOV_MEMBER("laterFullStars5", laterFullStars[4]),
                ZOV_MEMBER("tooManyStarBefore", tooManyStarBefore),
                ZOV_MEMBER("tooManyStarLate", tooManyStarLate),
                ZOV_MEMBER("unlockTalent", unlockTalent),
                ZOV_MEMBER("starImg", starImg),
                ZOV_MEMBER("noTalentDesc", noTalentDesc),
                ZOV_MEMBER("m_pShareNode", m_pShareNode),
                ZOV_MEMBER("m_pOkBtnNode", m_pOkBtnNode),
                ZOV_MEMBER("m_pShareBtn", m_pShareBtn)}} {
    // The callback captures this, so the observer must go before the object does. It is tied to
    // the panel's life and not to its time on stage, so the destructor takes it off.
    engine::NotificationCenter::getInstance()->addObserver(this, kShareOk,
                                                           [this](engine::Ref*) { shareSuccCallBack(); });
}

MonEvoAniPlayPanel::~MonEvoAniPlayPanel() {
    engine::NotificationCenter::getInstance()->removeObserver(this, kShareOk);
}

bool MonEvoAniPlayPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler MonEvoAniPlayPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                         const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &MonEvoAniPlayPanel::buttonCallback);
    }
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &MonEvoAniPlayPanel::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void MonEvoAniPlayPanel::onCreate() {
    CCBIPanel::onCreate();
    // Both groups are shown first and then one is hidden, so whatever visibility the layout came
    // with, one way out of the panel remains: share for ordinary logins, the plain button for
    // review mode or the platform without sharing.
    ui::setShown(m_pShareNode, true);
    ui::setShown(m_pOkBtnNode, true);
    if (mainscreen::mainServices().isReview() ||
        mainscreen::mainServices().loginPlatform() == kNoSharePlatform) {
        ui::setShown(m_pShareNode, false);
    } else {
        ui::setShown(m_pOkBtnNode, false);
    }
}

void MonEvoAniPlayPanel::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
    // Paired with the removal in onExit, so the dispatcher holds this panel just while it is on
    // stage. ccTouchBegan claims each touch it is offered.
    engine::TouchDispatcher::getInstance()->addTargetedDelegate(this, 0, false);
}

void MonEvoAniPlayPanel::onExit() {
    engine::TouchDispatcher::getInstance()->removeDelegate(this);
    CCBIPanel::onExit();
}

void MonEvoAniPlayPanel::playVoice(int baseId) {
    const std::vector<std::string> voices =
        tbx::listItems(tbx::unitdata(static_cast<unsigned>(baseId)).normalvoice(), ":");
    // An empty list must leave here, as the pick below takes a remainder by its size.
    if (voices.empty()) {
        return;
    }
    // lrand48 returns no negative number, so the cast is harmless and the remainder is a valid
    // index. With the voices "101:102:103" a draw of 7 picks index 1, voice 102.
    const std::string& picked = voices[static_cast<size_t>(lrand48()) % voices.size()];
    // A part that is no number reads 0: no voice.
    const int voice = tbx::itemInt(picked);
    if (voice > 0) {
        card::cardUiServices().playEffect(voice);
    }
}

// Draws from its arguments alone and does not remember them: baseId and newStar must also be
// passed to setBaseId and setNowStar before a button is used. The card is expected to have its new
// star already, so the left side shows newStar - 1.
void MonEvoAniPlayPanel::updateBaseInfo(int quality, int maxStar, const std::string& name, int level,
                                        int oldHp, int newHp, int oldAttack, int newAttack, int oldDefence,
                                        int newDefence, const std::string& picture, int newStar, int baseId) {
    playVoice(baseId);
    ui::setText(oriBlood, number(oldHp));
    ui::setText(nowBlood, number(newHp));
    ui::setText(oriAttack, number(oldAttack));
    ui::setText(nowAttack, number(newAttack));
    ui::setText(oriDefence, number(oldDefence));
    ui::setText(nowDefence, number(newDefence));
    ui::showFrame(icon, picture);

    const uint32_t key = static_cast<uint32_t>(baseId) * 10000 + static_cast<uint32_t>(newStar);
    const uint32_t effect = tbx::unitevolution(key).effectid();
    // Effect 0 means this star brings no talent: the "none" text then replaces both the
    // description and the star picture.
    ui::setShown(noTalentDesc, effect == 0);
    ui::setShown(unlockTalent, effect != 0);
    ui::setShown(starImg, effect != 0);
    ui::setText(unlockTalent, std::string(kTalentPrefix) + tbx::star_effect_data(effect).description());
    if (auto* label = dynamic_cast<engine::LabelTTF*>(unlockTalent)) {
        // A fixed box of 500 by 100 lets a long description wrap instead of running on in one
        // line. Other node types keep their own size.
        label->setDimensions(engine::Size(500, 100));
    }
    ui::showFrame(starImg, MonsterCardManager::getResByStarNum(newStar));

    // A star-up leaves the level alone, so both sides get the same number.
    ui::setText(oriLevel, number(level));
    ui::setText(nowLevel, number(level));
    const pb::itemlistquality_quality& colours = tbx::itemlistquality(static_cast<unsigned>(quality));
    ui::setQualityColours(name1, colours.txtcolour(), colours.miaobiancolour());
    ui::setQualityColours(name2, colours.txtcolour(), colours.miaobiancolour());
    ui::setText(name1, name);
    ui::setText(name2, name);

    // With newStar 3 and maxStar 5, all five outlines show on both sides, with two full stars
    // before and three after. Slots from maxStar on show no outline.
    for (int i = 0; i < kStarSlots; ++i) {
        ui::setShown(oriEmptyStar[i], i < maxStar);
        ui::setShown(laterEmptyStar[i], i < maxStar);
        ui::setShown(oriFullStars[i], i < newStar - 1);
        ui::setShown(laterFullStars[i], i < newStar);
    }
    bool replaceAfter = false;
    // Five slots cannot show more than five stars, so a higher count becomes one picture. At
    // newStar 7 both sides need it, for 6 and 7.
    if (newStar > 6) {
        for (int i = 0; i < kStarSlots; ++i) {
            ui::setShown(oriEmptyStar[i], false);
            ui::setShown(oriFullStars[i], false);
        }
        ui::setShown(tooManyStarBefore, true);
        ui::showFrame(tooManyStarBefore, MonsterCardManager::getResByStarNum(newStar - 1));
        replaceAfter = true;
    } else {
        ui::setShown(tooManyStarBefore, false);
        // At exactly 6 the left side still fits its row with five full stars, and just the right
        // side changes to the picture. At 5 or below both rows stay.
        replaceAfter = newStar == 6;
    }
    if (replaceAfter) {
        for (int i = 0; i < kStarSlots; ++i) {
            ui::setShown(laterFullStars[i], false);
            ui::setShown(laterEmptyStar[i], false);
        }
        ui::setShown(tooManyStarLate, true);
        ui::showFrame(tooManyStarLate, MonsterCardManager::getResByStarNum(newStar));
    } else {
        ui::setShown(tooManyStarLate, false);
    }
}

// The cast also turns a null sender into null, so that case leaves by the same test as a node with
// another tag.
void MonEvoAniPlayPanel::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr || node->getTag() != kShareTag) {
        return;
    }
    Panel* share = ZovGuiManager::createPanelOnly(kShareCard);
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    if (share == nullptr || top == nullptr) {
        return;
    }
    // Put on the top layer before the card is passed on. shareStar works with the ids from the
    // setters, not with what updateBaseInfo drew.
    share->show(top, true, engine::Vec2(0.0f, 0.0f));
    card::cardUiServices().shareStar(share, static_cast<uint32_t>(_baseId), _nowStar);
}

void MonEvoAniPlayPanel::shareSuccCallBack() {
    if (m_pShareBtn != nullptr) {
        m_pShareBtn->setEnabled(false);
    }
}

void MonEvoAniPlayPanel::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    const int baseId = _baseId;
    const int star = _nowStar;
    MonsterCardManager::instance()->sendMsgToGetEvoData();
    // Closing can drop the last reference to this panel. The extra one keeps the object alive
    // until release at the end, so nothing may touch a member after that call.
    retain();
    ui::closeRegistered(this);
    // Closing gives back both locks from clickSure on the star-up page. The hero details or the
    // page may have gone meanwhile, so each is looked up afresh.
    if (HeroInfoPanel* hero = ZovGuiManager::getPanel<HeroInfoPanel>()) {
        hero->setIsLockMove(false);
    }
    if (MonEvoMainPanel* page = MonEvoMainPanel::openPage()) {
        page->setIsLockBtn(false);
    }
    // Raised last, when the panel is closed and the locks are free, so a script reacting to it
    // meets a usable page. It gets the copies taken at the top.
    LuaHandleMsg::executeLuaScript(kStarUpEvent, baseId, star);
    release();
}
