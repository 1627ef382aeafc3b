/*
 * Lets the player tick material cards for the developing card and shows what they would give. The
 * ticks, the developing card and the totals are kept in MonsterCardManager; this panel reads them
 * again after each change instead of holding copies. Entering builds the list and bars, marks the
 * store as developing and then listens to its signals; leaving undoes the last two. Developing
 * sends the request directly or through the warning panel, and the store's developed signal later
 * brings the result, which is passed on to MonDeveAniPanel.
 */
#include "MonDeveMainPanel.h"

#include <algorithm>

#include "GuiManager.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "MonDeveAniPanel.h"
#include "MonDeveWarnPanel.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "ShowFrame.h"
#include "ZovGuiManager.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"

namespace {

// Back and fill are both anchored at their left middle, so the fill starts 7 units inside the back
// at the same height.
const engine::Vec2 kBackAt(183.0f, 550.0f);
const engine::Vec2 kBarAt(190.0f, 550.0f);
const engine::Vec2 kAniAt(0.0f, -300.0f);

std::string number(long long value) {
    return std::to_string(value);
}

// A sprite of the named frame; a frame the cache lacks leaves a blank sprite
// and its toast.
engine::Sprite* frameSprite(const std::string& name) {
    engine::Sprite* sprite = engine::Sprite::create();
    if (sprite != nullptr) {
        ui::showFrame(sprite, name);
    }
    return sprite;
}

// The bar is returned as a child of the parent without an extra reference; the caller retains it.
// Null when the sprite or the timer cannot be made.
engine::ProgressTimer* fillBar(int z, engine::Node* parent) {
    engine::Sprite* picture = frameSprite("xuetiao2.png");
    engine::ProgressTimer* bar = picture != nullptr ? engine::ProgressTimer::create(picture) : nullptr;
    if (bar == nullptr) {
        return nullptr;
    }
    bar->setType(engine::ProgressTimer::Type::BAR);
    bar->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    bar->setPosition(kBarAt);
    bar->setMidpoint(engine::Vec2(0.0f, 1.0f));
    bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    parent->addChild(bar, z);
    return bar;
}

}  // namespace

MonDeveMainPanel::MonDeveMainPanel()
    : _members{"MonDeveMainPanel.cpp",
               {ZOV_MEMBER("originalIcon", originalIcon), ZOV_MEMBER("lateIcon", lateIcon),
                ZOV_MEMBER("level", level), ZOV_MEMBER("blood", blood), ZOV_MEMBER("attack", attack),
                ZOV_MEMBER("defence", defence), ZOV_MEMBER("experience", experience),
                ZOV_MEMBER("chooseNum", chooseNum), ZOV_MEMBER("gainExp", gainExp),
                ZOV_MEMBER("needGold", needGold), ZOV_MEMBER("adjustLayer", adjustLayer)}} {}

MonDeveMainPanel::~MonDeveMainPanel() {
    // The list may outlive this panel through other references, so it must forget its delegate
    // before the panel is gone.
    if (bagLayer != nullptr) {
        bagLayer->setMyDelegate(nullptr);
    }
    ui::releaseRetained(bagLayer);
    ui::releaseRetained(barBack);
    ui::releaseRetained(currentBar);
    ui::releaseRetained(previewBar);
}

bool MonDeveMainPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// The strings have to match the selector names in the layout, spelling included; other names go on
// to the base class.
engine::ControlHandler MonDeveMainPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "clickDevelop") {
            return engine::controlHandler(this, &MonDeveMainPanel::clickDevelop);
        }
        if (selectorName == "clickAutoSelete") {
            return engine::controlHandler(this, &MonDeveMainPanel::clickAutoSelete);
        }
        if (selectorName == "clickClose") {
            return engine::controlHandler(this, &MonDeveMainPanel::clickClose);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void MonDeveMainPanel::onEnter() {
    CCBIPanel::onEnter();
    // Filled before the signals are connected, so nothing emitted while filling calls back into a
    // half-built panel.
    refreshView();
    // A card list replaced or cards removed while the chooser shows.
    _listChanged = MonsterCardManager::signals().changed.connect([this] { refreshTableViewAndBaseInfo(); });
    _developed = MonsterCardManager::signals().developed.connect(
        [this](const Cmd::CardData& result, uint16_t value) { playDeveAni(result, value); });
}

void MonDeveMainPanel::onExit() {
    // Disconnected first, so a signal raised by the state change below cannot refresh a panel that
    // is leaving.
    _listChanged.disconnect();
    _developed.disconnect();
    MonsterCardManager::instance()->setIsDeveState(false);
    CCBIPanel::onExit();
}

void MonDeveMainPanel::refreshView() {
    addMonsterBag();
    MonsterCardManager::instance()->setIsDeveState(true);
    updateCardBaseInfo();
    addExpBar();
}

void MonDeveMainPanel::addMonsterBag() {
    // The list survives leaving and entering again; a failed embedding leaves the pointer null and
    // is tried again on the next entry.
    if (bagLayer != nullptr) {
        return;
    }
    if (MonsterBagLayer* layer = card::embedBagLayer(adjustLayer, kBagFunction, this)) {
        ui::setRetained(bagLayer, layer);
    }
}

void MonDeveMainPanel::addExpBar() {
    if (barBack == nullptr) {
        if (engine::Sprite* back = frameSprite("xuecao.png")) {
            back->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
            back->setPosition(kBackAt);
            addChild(back);
            ui::setRetained(barBack, back);
        }
        // The preview lies above the back and below the current bar, so what shows beyond the
        // current fill is the gain of the ticked cards.
        if (engine::ProgressTimer* bar = fillBar(kPreviewZ, this)) {
            ui::setRetained(previewBar, bar);
        }
        if (engine::ProgressTimer* bar = fillBar(kCurrentZ, this)) {
            ui::setRetained(currentBar, bar);
        }
    }
    // Runs on each entry, also when the bars already exist, since the ticks may have changed in
    // between.
    updateSeletedInfo();
}

void MonDeveMainPanel::updateCardBaseInfo() {
    MonsterCardManager* cards = MonsterCardManager::instance();
    const MonsterCard* card = cards->getCardById(cards->getDevelopingId());
    // Without a developing card the labels keep their last texts.
    if (card == nullptr) {
        return;
    }
    ui::setText(level, number(card->getLevel()));
    ui::setText(blood, number(card->getMaxHp()));
    ui::setText(attack, number(card->getAttack()));
    ui::setText(defence, number(card->getDefend()));
}

// The counts are shown even without a developing card; the bars and the experience text need one.
// With 40 of 100 and a gain of 30 the current bar stands at 40 and the preview at 70, and the text
// reads "40/100".
void MonDeveMainPanel::updateSeletedInfo() {
    MonsterCardManager* cards = MonsterCardManager::instance();
    ui::setText(chooseNum, number(cards->getSelectedDeveNum()));
    const uint32_t gain = cards->getDeveGainExp();
    ui::setText(gainExp, number(gain));
    ui::setText(needGold, number(cards->getDeveCostGold()));
    const MonsterCard* card = cards->getCardById(cards->getDevelopingId());
    if (card == nullptr) {
        return;
    }
    const int32_t exp = static_cast<int32_t>(card->getExp());
    const uint32_t need = MonDeveAniPanel::levelNeedExp(card->getBaseId(), card->getLevel());
    // A level without a need draws empty bars rather than dividing by zero.
    const float whole = need > 0 ? static_cast<float>(need) : 0.0f;
    const float now = whole > 0.0f ? static_cast<float>(exp) / whole * 100.0f : 0.0f;
    // The preview stops at the end of the present level: 40 plus a gain of 90 shows 100, not 130.
    // Adding as floats also keeps a negative experience or a large gain from wrapping in unsigned
    // arithmetic.
    const float after =
        whole > 0.0f ? std::min(static_cast<float>(exp) + static_cast<float>(gain), whole) / whole * 100.0f
                     : 0.0f;
    if (currentBar != nullptr) {
        currentBar->setPercentage(now);
    }
    if (previewBar != nullptr) {
        previewBar->setPercentage(after);
    }
    ui::setText(experience, number(exp) + "/" + number(need));
}

// Serves both the store's changed signal and the closing result animation. The list is redrawn
// too, because its cards may have gone or changed.
void MonDeveMainPanel::refreshTableViewAndBaseInfo() {
    if (bagLayer != nullptr) {
        bagLayer->refreshGridView();
    }
    updateCardBaseInfo();
    updateSeletedInfo();
}

void MonDeveMainPanel::bagTouchedIndex(uint64_t cardId, int /*index*/) {
    MonsterCardManager* cards = MonsterCardManager::instance();
    const int ticked = cards->getSelectedDeveNum();
    if (ticked > MonsterBagLayer::kMaxDeveMaterials) {
        return;
    }
    // At the full count a tap refreshes the figures when its card is flagged as a material, as
    // with the one that filled the last place. A tap on an unflagged or missing card changes
    // nothing here.
    if (ticked == MonsterBagLayer::kMaxDeveMaterials) {
        const MonsterCard* card = cards->getCardById(cardId);
        if (card == nullptr || !card->getIsUsedDeve()) {
            return;
        }
    }
    updateSeletedInfo();
}

void MonDeveMainPanel::clickAutoSelete(engine::Ref* /*sender*/, unsigned /*event*/) {
    MonsterCardManager::instance()->selectCardsAsDeveMaterial();
    // The store set these ticks without taps on the list, so the cells have to be redrawn to show
    // them.
    if (bagLayer != nullptr) {
        bagLayer->refreshGridView();
    }
    updateSeletedInfo();
}

void MonDeveMainPanel::clickDevelop(engine::Ref* /*sender*/, unsigned /*event*/) {
    MonsterCardManager* cards = MonsterCardManager::instance();
    if (cards->getSelectedDeveNum() < 1) {
        return;
    }
    // With no card to warn about the request goes out at once. Otherwise this method sends nothing
    // and leaves the decision to the warning panel.
    if (cards->getDeveWarnCardNum() < 1) {
        cards->sendDeveCardMsg();
        return;
    }
    if (MonDeveWarnPanel* warn = ZovGuiManager::createPanelOnly<MonDeveWarnPanel>()) {
        warn->setPosition(engine::Vec2(0.0f, 0.0f));
        // Set before addChild, which is called without a z and so takes the child's own; 998 puts
        // the warning above the bars at 10 and 20.
        warn->setZOrder(kWarnZ);
        addChild(warn);
    }
}

void MonDeveMainPanel::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    ui::mainFrame().switchInPlace("MonDeveStartPanel");
}

void MonDeveMainPanel::playDeveAni(const Cmd::CardData& result, uint16_t value) {
    // The switch comes first, as the lookup below expects the animation panel to exist by then.
    // The result is not stored here: the animation panel applies it after reading the card's old
    // values.
    ui::mainFrame().switchInPlace("MonDeveAniPanel");
    MonDeveAniPanel* animation = ZovGuiManager::getPanel<MonDeveAniPanel>();
    if (animation == nullptr) {
        return;
    }
    animation->setPosition(kAniAt);
    animation->playDeveAni(result, value);
}
