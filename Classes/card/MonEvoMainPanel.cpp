/*
 * Draws the hero being evolved next to a preview of its next star and carries a star-up from the
 * confirm button to the result panel. The card comes from the manager's evolving id; drawCard
 * fills the current side, and the stats on the preview side arrive later through the evolved
 * signal. Between a sent request and its result, _lockBtn blocks a second confirm and holds back
 * redraws, so the stats saved by the last drawing remain the old ones. Signals and the wait check
 * live from onEnter to onExit.
 */
#include "MonEvoMainPanel.h"

#include <algorithm>
#include <cstdio>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CommonMaterialPanel.h"
#include "GuiManager.h"
#include "HeroInfoPanel.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "MonEvoAniPlayPanel.h"
#include "MonEvoSmallAni.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "NetErrorManager.h"
#include "NewEvoMaterialPanel.h"
#include "Package.h"
#include "ShowFrame.h"
#include "SpecialMaterialPanel.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "engine/core/EngineLog.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistquality.pb.h"
#include "notifymanager.h"
#include "star_effect_data.pb.h"
#include "unitdata.pb.h"
#include "unitevolution.pb.h"

namespace {

constexpr const char* kGlowLayout = "UI_star_promote";
constexpr const char* kNoTalent = "无";
constexpr const char* kWaitKey = "starUpWait";
const engine::Color3B kTalentOn(0, 255, 0);
const engine::Color3B kTalentOff(166, 166, 166);

std::string number(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

std::string picture(const pb::unitdata_data& row) {
    return row.artres() + "_DT.png";
}

void setColour(engine::Node* node, const engine::Color3B& colour) {
    if (node != nullptr) {
        node->setColor(colour);
    }
}

// The hero details when they are open.
HeroInfoPanel* heroInfo() {
    // Null when the details are not open, so each caller has to test it.
    return ZovGuiManager::getPanel<HeroInfoPanel>();
}

}  // namespace

// Most numbered names start at 1 while the arrays start at 0, but the starInborn names start at 0
// too: row 0 pairs downStar1 with starInborn0.
MonEvoMainPanel::MonEvoMainPanel()
    : _members{"MonEvoMainPanel.cpp",
               {ZOV_MEMBER("oriIcon", oriIcon),
                ZOV_MEMBER("cardIcon", cardIcon),
                ZOV_MEMBER("laterIcon", laterIcon),
                ZOV_MEMBER("oriLevel", oriLevel),
                ZOV_MEMBER("oriBlood", oriBlood),
                ZOV_MEMBER("oriAttack", oriAttack),
                ZOV_MEMBER("oriDefence", oriDefence),
                ZOV_MEMBER("laterLevel", laterLevel),
                ZOV_MEMBER("laterBlood", laterBlood),
                ZOV_MEMBER("laterAttack", laterAttack),
                ZOV_MEMBER("laterDefence", laterDefence),
                ZOV_MEMBER("oriHeroName", oriHeroName),
                ZOV_MEMBER("laterHeroName", laterHeroName),
                ZOV_MEMBER("oriFullStars1", oriFullStars[0]),
                ZOV_MEMBER("oriFullStars2", oriFullStars[1]),
                ZOV_MEMBER("oriFullStars3", oriFullStars[2]),
                ZOV_MEMBER("oriFullStars4", oriFullStars[3]),
                ZOV_MEMBER("oriFullStars5", oriFullStars[4]),
                ZOV_MEMBER("oriEmptyStar1", oriEmptyStar[0]),
                ZOV_MEMBER("oriEmptyStar2", oriEmptyStar[1]),
                ZOV_MEMBER("oriEmptyStar3", oriEmptyStar[2]),
                ZOV_MEMBER("oriEmptyStar4", oriEmptyStar[3]),
                ZOV_MEMBER("oriEmptyStar5", oriEmptyStar[4]),
                ZOV_MEMBER("laterFullStars1", laterFullStars[0]),
                ZOV_MEMBER("laterFullStars2", laterFullStars[1]),
                ZOV_MEMBER("laterFullStars3", laterFullStars[2]),
                ZOV_MEMBER("laterFullStars4", laterFullStars[3]),
                ZOV_MEMBER("laterFullStars5", laterFullStars[4]),
                ZOV_MEMBER("laterEmptyStar1", laterEmptyStar[0]),
                ZOV_MEMBER("laterEmptyStar2", laterEmptyStar[1]),
                ZOV_MEMBER("laterEmptyStar3", laterEmptyStar[2]),
                ZOV_MEMBER("laterEmptyStar4", laterEmptyStar[3]),
                ZOV_MEMBER("laterEmptyStar5", laterEmptyStar[4]),
                ZOV_MEMBER("laterEmptyStars", laterEmptyStars),
                ZOV_MEMBER("tooManyStarBefore", tooManyStarBefore),
                ZOV_MEMBER("tooManyStarLate", tooManyStarLate),
                ZOV_MEMBER("starInborn0", starInborn[0]),
                ZOV_MEMBER("starInborn1", starInborn[1]),
                ZOV_MEMBER("starInborn2", starInborn[2]),
                ZOV_MEMBER("starInborn3", starInborn[3]),
                ZOV_MEMBER("starInborn4", starInborn[4]),
                ZOV_MEMBER("starInborn5", starInborn[5]),
                ZOV_MEMBER("starInborn6", starInborn[6]),
                ZOV_MEMBER("starInborn7", starInborn[7]),
                ZOV_MEMBER("starInborn8", starInborn[8]),
                ZOV_MEMBER("downStar1", downStar[0]),
                ZOV_MEMBER("downStar2", downStar[1]),
                ZOV_MEMBER("downStar3", downStar[2]),
                ZOV_MEMBER("downStar4", downStar[3]),
                ZOV_MEMBER("downStar5", downStar[4]),
                ZOV_MEMBER("downStar6", downStar[5]),
                ZOV_MEMBER("downStar7", downStar[6]),
                ZOV_MEMBER("downStar8", downStar[7]),
                ZOV_MEMBER("downStar9", downStar[8]),
                ZOV_MEMBER("adjustLayer", adjustLayer),
                ZOV_MEMBER("ensureEvoBtn", ensureEvoBtn),
                ZOV_MEMBER("topLevelLabel", topLevelLabel),
                ZOV_MEMBER("maxStarLayer", maxStarLayer)}} {}

// These four were retained when they were made, apart from the reference their parent holds. Those
// that were not created are still null here.
MonEvoMainPanel::~MonEvoMainPanel() {
    ui::releaseRetained(_glow);
    ui::releaseRetained(_newMaterial);
    ui::releaseRetained(_common);
    ui::releaseRetained(_special);
}

// A page open in its own right wins over the one inside the hero details. Null is a normal answer
// when neither is open.
MonEvoMainPanel* MonEvoMainPanel::openPage() {
    if (MonEvoMainPanel* page = ZovGuiManager::getPanel<MonEvoMainPanel>()) {
        return page;
    }
    HeroInfoPanel* hero = heroInfo();
    return hero != nullptr ? hero->getShengXingPanel() : nullptr;
}

bool MonEvoMainPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler MonEvoMainPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    if (target == this && selectorName == "clickSure") {
        return engine::controlHandler(this, &MonEvoMainPanel::clickSure);
    }
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &MonEvoMainPanel::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void MonEvoMainPanel::onEnter() {
    MonsterCardManager* cards = MonsterCardManager::instance();
    // The preview stats are asked for on each entry; the answer comes back through the evolved
    // signal connected below.
    cards->sendMsgToGetEvoData();
    CCBIPanel::onEnter();
    engine::TouchDispatcher::getInstance()->addTargetedDelegate(this, 0, false);
    // Connected on entering and cut in onExit, because the callbacks capture this and would
    // otherwise run on a page that is off stage or gone.
    _cardRecord = MonsterCardManager::signals().cardRecordApplied.connect([this](uint64_t id) {
        // Records of other cards arrive here as well and must not cause a redraw.
        if (id != MonsterCardManager::instance()->getEvolvingId()) {
            return;
        }
        if (_lockBtn) {
            // A star-up is under way: the page keeps the values drawn
            // before it until the result panel has shown them as the old ones.
            return;
        }
        updateCardBaseInfo();
    });
    // The item materials' owned counts follow the bag.
    _itemsChanged = Package::signals().itemsChanged.connect([this] {
        MonsterCardManager* store = MonsterCardManager::instance();
        // The material panel may not have been built, and the evolving card may have left the
        // store, so both are checked at the time of the change.
        if (_newMaterial != nullptr && store->getCardById(store->getEvolvingId()) != nullptr) {
            _newMaterial->updateBaseInfo(store->getEvolvingId());
        }
    });
    schedule(kWaitKey, [this](float dt) { checkWait(dt); });
    // The evolution's answer goes to the page on its own, else to the one the
    // hero details embed.
    _evolved = MonsterCardManager::signals().evolved.connect([this](const Cmd::CardData& after) {
        // A standalone page and an embedded one can both be listening. Comparing with openPage
        // lets just one of them take the answer.
        if (openPage() == this) {
            updateAfterEvoInfo(after);
        }
    });
    // Last, with the signals already connected, so a record that comes in after this first drawing
    // is not missed.
    refreshView();
}

void MonEvoMainPanel::onExit() {
    unschedule(kWaitKey);
    _evolved.disconnect();
    _cardRecord.disconnect();
    _itemsChanged.disconnect();
    engine::TouchDispatcher::getInstance()->removeDelegate(this);
    // Nothing on this page can give the locks back once it is gone.
    releaseLocks();
    CCBIPanel::onExit();
}

bool MonEvoMainPanel::ccTouchBegan(engine::Touch* touch) {
    const HeroInfoPanel* hero = heroInfo();
    // Touches are claimed just while the hero details show page 6, so a hidden star-up page leaves
    // them to others.
    if (hero == nullptr || !hero->isPage6Vis() || touch == nullptr) {
        return false;
    }
    // The height is measured in the page's own coordinates, so the claimed strip moves and scales
    // with the page.
    return convertToNodeSpace(touch->getLocation()).y < kTouchHeight;
}

void MonEvoMainPanel::refreshView() {
    // The material panel has to exist before the card is drawn, since drawCard passes the maximum
    // state and the card id on to it.
    addMaterialPanel();
    updateCardBaseInfo();
}

void MonEvoMainPanel::setIsLockBtn(bool locked) {
    _lockBtn = locked;
}

void MonEvoMainPanel::checkWait(float /*dt*/) {
    // Without the lock there is no wait to end, and while the request is pending its answer may
    // still come.
    if (!_lockBtn || NetErrorManager::instance()->pendingCount(MessageInfo::Evolution_Card) != 0) {
        return;
    }
    // A result shows its small effect, then its panel, whose close gives
    // the locks back; with neither up the wait ended without one.
    for (const Panel* shown : {static_cast<const Panel*>(ZovGuiManager::getPanel<MonEvoSmallAni>()),
                               static_cast<const Panel*>(ZovGuiManager::getPanel<MonEvoAniPlayPanel>())}) {
        // A panel that exists without a parent is not on screen and does not prolong the wait.
        if (shown != nullptr && shown->getParent() != nullptr) {
            return;
        }
    }
    engine::EngineLog::log("[card] star-up wait ended without a result: confirm is free again");
    releaseLocks();
}

// Frees both sides together: confirm on this page and swiping in the hero details. Calling it when
// nothing is locked changes nothing, so onExit need not ask first.
void MonEvoMainPanel::releaseLocks() {
    setIsLockBtn(false);
    if (HeroInfoPanel* hero = heroInfo()) {
        hero->setIsLockMove(false);
    }
}

// ---------------------------------------------------------------- material panels

void MonEvoMainPanel::placeOverAdjust(engine::Node* panel) {
    panel->setPosition(adjustLayer->getPosition());
    panel->setContentSize(adjustLayer->getContentSize());
    // The panel becomes a sibling of adjustLayer and not its child, so hiding adjustLayer does not
    // hide the panel; its visibility has to be set separately.
    adjustLayer->getParent()->addChild(panel);
}

void MonEvoMainPanel::addMaterialPanel() {
    addNewMaterialPanel();
}

void MonEvoMainPanel::addNewMaterialPanel() {
    // Builds the panel once. If the layout has not supplied adjustLayer yet, nothing is kept and a
    // later refreshView can try again.
    if (_newMaterial != nullptr || adjustLayer == nullptr || adjustLayer->getParent() == nullptr) {
        return;
    }
    if (NewEvoMaterialPanel* panel = ZovGuiManager::createPanelOnly<NewEvoMaterialPanel>()) {
        ui::setRetained(_newMaterial, panel);
        placeOverAdjust(panel);
        panel->updateBaseInfo(MonsterCardManager::instance()->getEvolvingId());
    }
}

void MonEvoMainPanel::addCommonPanel() {
    if (_common != nullptr || adjustLayer == nullptr || adjustLayer->getParent() == nullptr) {
        return;
    }
    if (CommonMaterialPanel* panel = ZovGuiManager::createPanelOnly<CommonMaterialPanel>()) {
        ui::setRetained(_common, panel);
        placeOverAdjust(panel);
    }
}

void MonEvoMainPanel::addSpecialPanel() {
    if (_special != nullptr || adjustLayer == nullptr || adjustLayer->getParent() == nullptr) {
        return;
    }
    if (SpecialMaterialPanel* panel = ZovGuiManager::createPanelOnly<SpecialMaterialPanel>()) {
        ui::setRetained(_special, panel);
        placeOverAdjust(panel);
        panel->updateSelectCardViewInfo();
        panel->updateStarAndNum();
    }
}

// ---------------------------------------------------------------- drawing

void MonEvoMainPanel::updateCardBaseInfo() {
    MonsterCardManager* cards = MonsterCardManager::instance();
    MonsterCard* card = cards->getCardById(cards->getEvolvingId());
    // An id without a card leaves the page as it was, with _drawnId and the saved stats unchanged.
    if (card == nullptr) {
        return;
    }
    drawCard(card, true);
    // Remembered so that updateAfterEvoInfo can tell when the evolving card has changed since this
    // drawing.
    _drawnId = card->getThisId();
}

// Draws a card that is looked at and not evolved, so it is passed in instead of being fetched by
// the evolving id.
void MonEvoMainPanel::updatePvpCardBaseInfo(MonsterCard* card) {
    if (card == nullptr) {
        return;
    }
    drawCard(card, false);
    _drawnId = 0;
    // These must follow drawCard, because updateStars shows the confirm button again for any card
    // below its maximum.
    ui::setShown(ensureEvoBtn, false);
    ui::setShown(_newMaterial, false);
}

void MonEvoMainPanel::drawCard(MonsterCard* card, bool own) {
    const pb::unitdata_data& row = tbx::unitdata(card->getBaseId());
    const std::string frame = picture(row);
    ui::showFrame(cardIcon, frame);
    ui::showFrame(oriIcon, frame);
    ui::setText(oriLevel, number(static_cast<int>(card->getLevel())));
    ui::setText(oriBlood, number(static_cast<int>(card->getMainHp())));
    ui::setText(oriAttack, number(static_cast<int>(card->getMainAtk())));
    ui::setText(oriDefence, number(static_cast<int>(card->getMainDef())));
    const pb::itemlistquality_quality& quality = tbx::itemlistquality(row.quality());
    ui::setQualityColours(oriHeroName, quality.txtcolour(), quality.miaobiancolour());
    ui::setQualityColours(laterHeroName, quality.txtcolour(), quality.miaobiancolour());
    ui::setText(oriHeroName, row.name());
    ui::setText(laterHeroName, row.name());
    ui::setText(laterLevel, number(static_cast<int>(card->getLevel())));

    const int maxStar = MonsterCardManager::getCardAbleMaxStar(card->getBaseId());
    const uint32_t star = card->getStar();
    // As unsigned numbers: a hero without a plan (-1) is never at its maximum.
    const bool atMax = own ? star >= static_cast<uint32_t>(maxStar) : static_cast<int>(star) == maxStar;
    // Disables confirm and hides the preview labels at the maximum. updateStars further down
    // decides separately whether the button is visible.
    updateVisibleInfo(atMax);
    // A viewed card must not reach the material panel, which belongs to the player's own evolving
    // card.
    if (own && _newMaterial != nullptr) {
        _newMaterial->updateVisibleInfo(atMax);
        _newMaterial->updateBaseInfo(card->getThisId());
    }
    ui::showFrame(laterIcon, frame);
    updateStars(static_cast<int>(star), maxStar);
    // A viewed card after another one: no talent of the one before stays.
    resetTalents();
    drawTalents(row.stareffect(), star);
    // Kept as the "before" numbers of the next result panel. Drawn at 1200 hit points and raised
    // to 1500, the card gives 1200 to 1500 there, and the redraw after that saves 1500.
    _savedHp = static_cast<int>(card->getMainHp());
    _savedAttack = static_cast<int>(card->getMainAtk());
    _savedDefence = static_cast<int>(card->getMainDef());
}

// Puts the "none" text in grey on every row. drawTalents overwrites just the rows it has an effect
// for, so without this reset old texts would remain on the others.
void MonEvoMainPanel::resetTalents() {
    for (int k = 0; k < kTalentRows; ++k) {
        ui::setShown(downStar[k], true);
        ui::setShown(starInborn[k], true);
        ui::setText(starInborn[k], kNoTalent);
        setColour(starInborn[k], kTalentOff);
    }
}

void MonEvoMainPanel::drawTalents(uint32_t starEffect, uint32_t star) {
    int k = 0;
    for (uint32_t i = 1; i <= static_cast<uint32_t>(kTalentRows) && k < kTalentRows; ++i) {
        // The table key joins the hero's effect group and the star: group 12 at star 3 gives
        // 120003. Group 0 means no talents at all, so no row is looked up.
        const uint32_t key = starEffect != 0 ? starEffect * 10000 + i : 0;
        const uint32_t effect = key != 0 ? tbx::unitevolution(key).effectid() : 0;
        if (effect == 0) {
            // k does not advance here, so the rows fill without gaps: effects at stars 2 and 5
            // take rows 0 and 1.
            continue;
        }
        ui::setShown(downStar[k], true);
        ui::setShown(starInborn[k], true);
        ui::showFrame(downStar[k], MonsterCardManager::getResByStarNum(static_cast<int>(i)));
        ui::setText(starInborn[k], tbx::star_effect_data(effect).description());
        // Green once the card has reached the star, grey before. At star 3 the talent of star 2 is
        // green and that of star 5 grey.
        setColour(starInborn[k], star >= i ? kTalentOn : kTalentOff);
        ++k;
    }
}

void MonEvoMainPanel::updateVisibleInfo(bool atMax) {
    for (engine::Node* later : {laterLevel, laterBlood, laterAttack, laterDefence, laterHeroName}) {
        ui::setShown(later, !atMax);
    }
    if (ensureEvoBtn != nullptr) {
        ensureEvoBtn->setEnabled(!atMax);
    }
}

void MonEvoMainPanel::updateStars(int star, int maxStar) {
    // Five places at most. A maximum of -1 makes this negative, and the loops up to slots then do
    // not run.
    const int slots = std::min(maxStar, kStarSlots);
    // The glow goes under the parent of the right-hand stars, so a star's position can be copied
    // to it without conversion.
    engine::Node* starsParent = laterFullStars[0] != nullptr ? laterFullStars[0]->getParent() : nullptr;
    // Made once and reused by each later drawing. If the layout yields no node, _glow stays null
    // and the next drawing tries again.
    if (_glow == nullptr && starsParent != nullptr) {
        engine::AnimationManager* manager = nullptr;
        if (AnimateNode* glow = AnimateActionManager::instance()->createAniNode(
                kGlowLayout, AnimateNode::msClassTypeName, &manager)) {
            glow->setAniManager(manager);
            glow->setAnimateAutoRemove(false);  // the page hides and moves it
            ui::setRetained(_glow, glow);
            starsParent->addChild(glow);
        }
    }
    for (int i = 0; i < slots; ++i) {
        ui::setShown(oriFullStars[i], i < star);
        ui::setShown(laterFullStars[i], false);
    }
    // At the maximum there is no next star: the glow, the material area and confirm give way to
    // the top-level label.
    if (star == maxStar) {
        ui::setShown(_glow, false);
        ui::setShown(adjustLayer, false);
        ui::setShown(topLevelLabel, true);
        ui::setShown(ensureEvoBtn, false);
    } else {
        for (int i = 0; i < slots; ++i) {
            ui::setShown(laterFullStars[i], i < star);
        }
        // The glow marks the star to be won. At star 3 the right row has three full stars and the
        // glow sits at index 3, the fourth place. The bounds keep the index inside the five slots.
        if (star >= 0 && star <= 4 && _glow != nullptr && laterFullStars[star] != nullptr) {
            _glow->setPosition(laterFullStars[star]->getPosition());
        }
        // From five stars on the row has no free place for the next one, so the glow is hidden.
        ui::setShown(_glow, star <= 4);
        ui::setShown(adjustLayer, true);
        ui::setShown(topLevelLabel, false);
        ui::setShown(ensureEvoBtn, true);
    }
    for (int i = 0; i < kStarSlots; ++i) {
        // A hero limited to three stars shows three places, and the full stars beyond are hidden
        // too in case an earlier card had lit them. With -1 no place is shown.
        const bool inRow = i < maxStar;
        ui::setShown(oriEmptyStar[i], inRow);
        ui::setShown(laterEmptyStar[i], inRow);
        if (!inRow) {
            ui::setShown(oriFullStars[i], false);
            ui::setShown(laterFullStars[i], false);
        }
    }
    ui::setShown(maxStarLayer, star < maxStar);
    ui::setShown(laterEmptyStars, false);
    // Five stars still fit the row; from six on a single picture replaces the left one.
    if (star > 5) {
        for (int i = 0; i < kStarSlots; ++i) {
            ui::setShown(oriEmptyStar[i], false);
            ui::setShown(oriFullStars[i], false);
        }
        ui::setShown(tooManyStarBefore, true);
        ui::showFrame(tooManyStarBefore, MonsterCardManager::getResByStarNum(star));
    } else {
        ui::setShown(tooManyStarBefore, false);
    }
    // The right side shows one star more, so it changes earlier: at star 5 of 7 the left keeps its
    // five stars and the right shows the picture for 6. At the maximum there is nothing to
    // announce.
    if (star > 4 && star < maxStar) {
        for (int i = 0; i < kStarSlots; ++i) {
            ui::setShown(laterFullStars[i], false);
            ui::setShown(laterEmptyStar[i], false);
        }
        ui::setShown(tooManyStarLate, true);
        ui::showFrame(tooManyStarLate, MonsterCardManager::getResByStarNum(star + 1));
    } else {
        ui::setShown(tooManyStarLate, false);
    }
}

void MonEvoMainPanel::updateAfterEvoInfo(const Cmd::CardData& after) {
    // The hero details moved to another card and asked for its preview.
    if (!_lockBtn && MonsterCardManager::instance()->getEvolvingId() != _drawnId) {
        updateCardBaseInfo();
    }
    // The record carries totals, and the newequip share is taken off: 1500 hit points with 300
    // from that share show as 1200.
    const auto difference = [](uint32_t whole, uint32_t part) {
        return number(static_cast<int>(whole - part));
    };
    ui::setText(laterBlood, difference(after.maxhp, after.newequiphp));
    ui::setText(laterAttack, difference(after.attack, after.newequipatk));
    ui::setText(laterDefence, difference(after.defend, after.newequipdef));
}

// ---------------------------------------------------------------- buttons

void MonEvoMainPanel::clickSure(engine::Ref* /*sender*/, unsigned /*event*/) {
    // A second press during a star-up would send the request twice, so it ends here until the lock
    // is given back.
    if (_lockBtn) {
        engine::EngineLog::log("star button is locked");
        return;
    }
    MonsterCardManager* cards = MonsterCardManager::instance();
    if (!cards->hasEnoughEvoMaterial(cards->getEvolvingId())) {
        notifymanager::instance()->showMsgErrorCode(kShortOfMaterialsCode, "", notifymanager::Notify2, 0.0f);
        return;
    }
    HeroInfoPanel* hero = heroInfo();
    if (hero != nullptr) {
        // Swiping is blocked before the request goes out, so the details stay on the card that is
        // being evolved.
        hero->setIsLockMove(true);
    }
    if (!cards->sendMsgToEvoMon()) {
        // Nothing went out, so no answer will free them.
        if (hero != nullptr) {
            hero->setIsLockMove(false);
        }
        return;
    }
    // Set after a successful send. From here checkWait watches for the end of the wait, and
    // changes to the card's record no longer redraw the page.
    setIsLockBtn(true);
}

void MonEvoMainPanel::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    ui::mainFrame().goBack();
}

// Expects the manager to hold the evolved card already: the new stats and star are read from it,
// the old stats from the last drawing.
void MonEvoMainPanel::palyEvoAni() {
    GuiManager* gui = GuiManager::instance();
    auto* result =
        dynamic_cast<MonEvoAniPlayPanel*>(gui->createPanel(MonEvoAniPlayPanel::msClassTypeName, true));
    MonsterCardManager* cards = MonsterCardManager::instance();
    MonsterCard* card = cards->getCardById(cards->getEvolvingId());
    if (result != nullptr && card != nullptr) {
        const pb::unitdata_data& row = tbx::unitdata(card->getBaseId());
        const int star = static_cast<int>(card->getStar());
        const int baseId = static_cast<int>(card->getBaseId());
        // Must run before updateCardBaseInfo below, which overwrites the saved stats with the new
        // ones and would make both sides equal.
        result->updateBaseInfo(
            static_cast<int>(row.quality()), MonsterCardManager::getCardAbleMaxStar(card->getBaseId()),
            row.name(), static_cast<int>(card->getLevel()), _savedHp, static_cast<int>(card->getMainHp()),
            _savedAttack, static_cast<int>(card->getMainAtk()), _savedDefence,
            static_cast<int>(card->getMainDef()), picture(row), star, baseId);
        const engine::Size size = getContentSize();
        result->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
        if (TopUILayerBase* top = gui->getTopUILayer()) {
            // Added just when createPanel has not given it a parent, since a node cannot be added
            // to a second one.
            if (result->getParent() == nullptr) {
                top->addChild(result);
            }
        }
        // updateBaseInfo does not store these two; the share button and the closing script event
        // read them.
        result->setBaseId(baseId);
        result->setNowStar(star);
    }
    // Called directly, so the page shows the new star even though _lockBtn is still set. The lock
    // itself stays until the result panel closes.
    updateCardBaseInfo();
    if (_newMaterial != nullptr) {
        _newMaterial->updateBaseInfo(cards->getEvolvingId());
    }
    if (HeroInfoPanel* hero = heroInfo()) {
        hero->refreshBaseInfo();
    }
}
