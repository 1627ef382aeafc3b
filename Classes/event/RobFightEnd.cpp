/*
 * Runs the card pick after a won rob as a chain of timed steps. updateLayer copies the reward into
 * members and starts the timeline, whose named callbacks reach showCard and unLockEvent through
 * the selector resolver. From then on one touch can choose a card; runOpenCardAni fills all cards
 * and schedules the reveal of the others and then the layer below. _eventLocked and _selectIndex
 * together guard that single choice, and the buttons lead either to the pursuit popup or out of
 * the battle.
 */
#include "RobFightEnd.h"

#include <cmath>

#include "AnimateActionManager.h"
#include "BattleControl.h"
#include "BattleViewServices.h"
#include "EventAnimateKinds.h"
#include "EventResultActions.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "RobData.h"
#include "RobHintLayer.h"
#include "RobPanelText.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistdata.pb.h"
#include "sounddata.pb.h"

namespace {

constexpr unsigned kResultMusicRow = 4;
constexpr unsigned kPursuitMusicRow = 3;
constexpr int kPursuitItems = 7;
constexpr int kPursuitGold = 8;
constexpr float kDealStep = 0.3f;
constexpr float kSlotWidth = 85.0f;

// Puts a plain item head, without numbers or button, into the holder. The tag is what lets headIn
// find it again later, so no pointer to it is kept.
HeroHeader* addHead(engine::Node* holder) {
    if (holder == nullptr) {
        return nullptr;
    }
    HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>();
    if (head != nullptr) {
        head->setPosition(engine::Vec2(0.0f, 0.0f));
        head->setNumsVisible(false);
        head->setButtonEnable(false);
        holder->addChild(head, 0, RobFightEnd::kHeadTag);
    }
    return head;
}

HeroHeader* headIn(engine::Node* holder) {
    return holder != nullptr ? dynamic_cast<HeroHeader*>(holder->getChildByTag(RobFightEnd::kHeadTag))
                             : nullptr;
}

}  // namespace

RobFightEnd::RobFightEnd()
    : _members{"RobFightEnd.cpp",
               {ZOV_MEMBER("cardBkgLayer", _cardBkgLayer), ZOV_MEMBER("robAgainLayer", _robAgainLayer),
                ZOV_MEMBER("noRobTipLayer", _noRobTipLayer), ZOV_MEMBER("robOtherCardTip", _robOtherCardTip),
                ZOV_MEMBER("robCardTip", _robCardTip), ZOV_MEMBER("robCardNode", _robCardNode)}} {}

RobFightEnd::~RobFightEnd() {
    for (OpenCardAnimate*& card : _cardNodes) {
        ui::releaseRetained(card);
    }
}

bool RobFightEnd::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    // Only names bound in the constructor are taken here; other names, and other targets, go on to
    // the base class.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler RobFightEnd::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    if (target == this && selectorName == "fightAgain") {
        return engine::controlHandler(this, &RobFightEnd::fightAgain);
    }
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &RobFightEnd::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

engine::CallFuncHandler RobFightEnd::onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this && selectorName == "showCard") {
        return [this](engine::Node*) { showCard(); };
    }
    if (target == this && selectorName == "firstArrow") {
        return [this](engine::Node*) { unLockEvent(); };
    }
    return CCBIPanel::onResolveCCBCCCallFuncSelector(target, selectorName);
}

OpenCardAnimate* RobFightEnd::getCard(int index) const {
    return index >= 0 && index < kCards ? _cardNodes[index] : nullptr;
}

// Each card needs a holder tagged 1 to 4 in _cardBkgLayer, one more than its array index. A
// missing holder leaves that entry null, which is why every loop over the cards tests for null.
void RobFightEnd::onCreate() {
    if (_cardBkgLayer != nullptr) {
        for (int i = 0; i < kCards; ++i) {
            engine::Node* holder = _cardBkgLayer->getChildByTag(i + 1);
            // An entry that is already filled is skipped, so a second call adds no second card.
            if (holder == nullptr || _cardNodes[i] != nullptr) {
                continue;
            }
            auto* card = AnimateActionManager::instance()->createAniNode<OpenCardAnimate>("UI_anducard");
            if (card == nullptr) {
                continue;
            }
            holder->addChild(card);
            // The same node plays "in" and later "myselect" or "unselect", so it has to stay after
            // an animation ends.
            card->setAnimateAutoRemove(false);
            card->setVisible(false);
            // The panel holds its own reference besides the holder's; the destructor gives it
            // back.
            ui::setRetained(_cardNodes[i], card);
        }
    }
    if (_robAgainLayer != nullptr) {
        for (int slot = 1; slot <= kAgainSlots; ++slot) {
            addHead(_robAgainLayer->getChildByTag(slot));
        }
    }
    addHead(_robCardNode);
}

void RobFightEnd::onEnter() {
    BattleControl::services().playBackgroundMusic(tbx::sounddata(kResultMusicRow).filename(), true);
    CCBIPanel::onEnter();
    // A new opening starts with no card chosen and touches refused until the timeline calls
    // unLockEvent.
    _selectIndex = -1;
    _eventLocked = true;
    if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
        top->setEventLockMode(kLocked);
    }
}

void RobFightEnd::onExit() {
    if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
        top->setEventLockMode(kUnlocked);
    }
    CCBIPanel::onExit();
}

// Must run before a card can be touched, because runOpenCardAni reads the item ids and counts
// stored here.
void RobFightEnd::updateLayer(const stRobReward& reward) {
    runCCBAnimation("3s", 0.0f);
    for (OpenCardAnimate* card : _cardNodes) {
        if (card != nullptr) {
            card->runAutoAnimate(0.0f);
        }
    }
    _cardItemId = reward.cardItemId;
    _cardItemNum = reward.cardItemNum;
    // Kept in RobData because RobHintLayer::pursuitNeed reads it there: a level above 3 doubles
    // the items a pursuit costs.
    getRobData()->setRobAgainItemLevel(tbx::itemlistdata(reward.robItemId).level());
    for (int i = 0; i < kOtherCards; ++i) {
        _otherItemIds[i] = reward.otherItemIds[i];
        _otherItemNums[i] = reward.otherItemNums[i];
    }
    _tarCharId = reward.tarCharId;
    _againItemCount = reward.againItems.size();
    _canRobAgain = reward.canRobAgain != 0;
    ui::setShown(_robOtherCardTip, reward.isOtherCard != 0);
    ui::setShown(_robCardTip, reward.isOtherCard == 0);
    if (HeroHeader* head = headIn(_robCardNode)) {
        head->loadDaoJuWithId(reward.robItemId, 0, true);
    }
    if (_canRobAgain && _robAgainLayer != nullptr) {
        for (int i = 0; i < kAgainSlots; ++i) {
            HeroHeader* head = headIn(_robAgainLayer->getChildByTag(i + 1));
            if (head == nullptr) {
                continue;
            }
            // With two items, heads 1 and 2 are loaded and shown and heads 3 to 5 are hidden.
            const bool shown = static_cast<size_t>(i) < _againItemCount;
            head->setVisible(shown);
            if (shown) {
                head->loadDaoJuWithId(reward.againItems[static_cast<size_t>(i)], 0, false);
            }
        }
    }
    // Both outcomes stay hidden until showLayer picks one after the cards have been revealed.
    ui::setShown(_noRobTipLayer, false);
    ui::setShown(_robAgainLayer, false);
    relayoutRob();
    runCCBAnimation("3s", 0.0f);
}

// Centres the row of item slots in the layer, changing only x. It depends on _againItemCount, so
// updateLayer calls it after storing the count; with no items the slots stay where they are.
void RobFightEnd::relayoutRob() {
    if (_robAgainLayer == nullptr || _againItemCount == 0) {
        return;
    }
    const size_t shown = _againItemCount < static_cast<size_t>(kAgainSlots) ? _againItemCount : kAgainSlots;
    const double c = static_cast<double>(_againItemCount);
    // With a layer 500 wide and 3 items, floor((255 - 10) / 2) is 122, and 250 - 122 + 37.5
    // truncates to 165. The slots then stand at 165, 250 and 335, around the middle at 250.
    const double start = std::trunc(_robAgainLayer->getContentSize().width * 0.5 -
                                    std::floor((kSlotWidth * c - 10.0) / 2.0) + 37.5);
    for (size_t i = 0; i < shown; ++i) {
        if (engine::Node* slot = _robAgainLayer->getChildByTag(static_cast<int>(i) + 1)) {
            slot->setPosition(engine::Vec2(static_cast<float>(start + kSlotWidth * static_cast<double>(i)),
                                           slot->getPosition().y));
        }
    }
}

void RobFightEnd::showCard() {
    for (int i = 0; i < kCards; ++i) {
        OpenCardAnimate* card = _cardNodes[i];
        if (card == nullptr) {
            continue;
        }
        // Cards 0 to 3 start after 0, 0.3, 0.6 and 0.9 seconds; the index in the key keeps their
        // timers apart.
        const float delay = kDealStep * static_cast<float>(i);
        scheduleOnce(
            "RobFightEnd.deal" + std::to_string(i),
            [card](float) {
                // The animation starts before the card becomes visible, so the card is not shown
                // in its earlier pose.
                card->runAnimate("in", 0.0f);
                card->setVisible(true);
            },
            delay);
    }
}

void RobFightEnd::unLockEvent() {
    _eventLocked = false;
}

// Returns true only for the touch that picks a card. After that _selectIndex is no longer -1,
// which refuses further touches until onEnter resets it.
bool RobFightEnd::ccTouchBegan(engine::Touch* touch) {
    if (_eventLocked || _selectIndex != -1) {
        return false;
    }
    for (int i = 0; i < kCards; ++i) {
        if (_cardNodes[i] != nullptr && _cardNodes[i]->checkOpenCard(touch)) {
            // Set before the call, since runOpenCardAni, and later showUnOpenCard, find the chosen
            // card through it.
            _selectIndex = i;
            runOpenCardAni();
            return true;
        }
    }
    return false;
}

void RobFightEnd::runOpenCardAni() {
    OpenCardAnimate* flipped = getCard(_selectIndex);
    if (flipped == nullptr) {
        return;
    }
    // If "myselect" lasts 0.5 s and "unselect" 0.4 s, the others turn at 1.5 s and the layer
    // appears at 1.9 s, just as they finish.
    const float t1 = flipped->getRunTimeByName("myselect") + 1.0f;
    const float t2 = flipped->getRunTimeByName("unselect");
    flipped->runAnimate("myselect", 0.0f);
    flipped->updateCard(_cardItemId, _cardItemNum);
    int other = 0;
    // The prize goes to whichever card was touched. The remaining cards take the other items in
    // order: with card 1 chosen, cards 0, 2 and 3 get entries 0, 1 and 2. A null card uses up no
    // entry.
    for (int i = 0; i < kCards; ++i) {
        if (i == _selectIndex || _cardNodes[i] == nullptr) {
            continue;
        }
        if (other < kOtherCards) {
            _cardNodes[i]->updateCard(_otherItemIds[other], _otherItemNums[other]);
        }
        ++other;
    }
    scheduleOnce(
        "RobFightEnd.unopened", [this](float) { showUnOpenCard(); }, t1);
    scheduleOnce(
        "RobFightEnd.layer", [this](float) { showLayer(); }, t1 + t2);
}

void RobFightEnd::showUnOpenCard() {
    for (int i = 0; i < kCards; ++i) {
        if (i != _selectIndex && _cardNodes[i] != nullptr) {
            _cardNodes[i]->runAnimate("unselect", 0.0f);
        }
    }
}

void RobFightEnd::showLayer() {
    ui::setShown(_robAgainLayer, _canRobAgain);
    ui::setShown(_noRobTipLayer, !_canRobAgain);
}

// Opens the item page when more pursuit items are held than pursuitNeed asks for, and otherwise
// the gold page, which prices the shortfall. The panel itself stays open beneath the popup.
void RobFightEnd::fightAgain(engine::Ref* /*sender*/, unsigned /*event*/) {
    const int64_t held = rob::itemCount(rob::settingNumber(rob::kPursuitItemRow));
    const int64_t need = RobHintLayer::pursuitNeed();
    RobHintLayer::showRobHintLayer(held > need ? kPursuitItems : kPursuitGold, _tarCharId);
    BattleControl::services().playBackgroundMusic(tbx::sounddata(kPursuitMusicRow).filename(), true);
}

void RobFightEnd::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    // Removing the panel may drop its last other reference while its own button callback is still
    // running; the autoreleased reference keeps it alive until the pool is drained.
    retain();
    autorelease();
    if (getParent() != nullptr) {
        removeFromParent();
    }
    BattleControl::instance()->exitBattleScene(true);
}
