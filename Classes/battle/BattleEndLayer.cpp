/*
 * Runs the result screen from entry to exit. The layout binds nodes and handlers by name, onCreate
 * builds the reward grid and hides the optional parts, and updateLayer copies a reward, writes the
 * starting numbers and starts a timeline. Timeline callbacks reach the arrow methods, which move
 * the display to the new values in _reward, and unlockEventBtn, which clears _eventLocked, the
 * flag that holds back confirm and share. onEnter sets that flag, so a release made in updateLayer
 * lasts only when updateLayer runs after onEnter. The grid reads _rewardItems, so the map is
 * filled before reloadData.
 */
#include "BattleEndLayer.h"

#include <algorithm>
#include <cstdio>

#include "AnimateActionManager.h"
#include "AnimateNodeKinds.h"
#include "BattleControl.h"
#include "BattleEndCell.h"
#include "BattleViewServices.h"
#include "CardInfoLayer.h"
#include "GameActions.h"
#include "GameTime.h"
#include "GuiManager.h"
#include "LuaHandleMsg.h"
#include "NewCardData.h"
#include "RoleLevelUp.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "UiServices.h"
#include "ZovGuiManager.h"
#include "characterdata.pb.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "gamedata.h"
#include "itemlistdata.pb.h"
#include "sounddata.pb.h"

namespace {

constexpr int kResultSound = 4;   // the sound table's row played on entering
constexpr int kMainMusicRow = 2;  // the background music after confirming
constexpr int kCellTag = 1;       // the reward cell inside a grid cell
// The two depths do not compete: the level-up popup goes into the top UI layer, the new-card
// animation into this screen.
constexpr int kLevelUpZ = 200;
constexpr int kNewCardZ = 999;
constexpr uint32_t kHeroCardType = 5;
// Values of mirraVipState. The higher tier has the smaller number, so the two must not be compared
// by size.
constexpr uint32_t kSuperMember = 1;
constexpr uint32_t kMember = 2;

// Accepts null because a layout may leave a member unbound. The setText overloads below do the
// same for the two label classes.
void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

void setText(engine::LabelBMFont* label, const std::string& text) {
    if (label != nullptr) {
        label->setString(text);
    }
}

void setText(engine::LabelTTF* label, const std::string& text) {
    if (label != nullptr) {
        label->setString(text);
    }
}

// The experience bar's fill: the share of the requirement, at most full. A
// level without a requirement is full with any experience and empty without.
float barFill(uint64_t exp, uint64_t need) {
    // Kept apart to avoid dividing by zero. Otherwise 150 of 200 gives 0.75, and 250 of 200 is cut
    // to 1.0 so that the bar never grows past its full width.
    if (need == 0) {
        return exp > 0 ? 1.0f : 0.0f;
    }
    return std::min(1.0f, static_cast<float>(exp) / static_cast<float>(need));
}

void centreOn(Panel* panel, const engine::Vec2& point) {
    // The anchor counts for the position only when it is not ignored. Without this call a layer
    // would sit with its lower-left corner on the point instead of its centre.
    panel->ignoreAnchorPointForPosition(false);
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    panel->setPosition(point);
}

}  // namespace

// Each entry pairs a layout name with the field that receives the node, so the names must match
// the layout exactly. The record made here keeps _reward non-null for methods that run before the
// first updateLayer.
BattleEndLayer::BattleEndLayer()
    : _members{"BattleEndLayer.cpp",
               {
                   ZOV_MEMBER("_user_gold_label_", _goldLabel),
                   ZOV_MEMBER("user_award_gold_label", _goldGainLabel),
                   ZOV_MEMBER("_user_lagstone_label", _stoneLabel),
                   ZOV_MEMBER("_award_flagstone_label_", _stoneGainLabel),
                   ZOV_MEMBER("hero_level_label", _levelLabel),
                   ZOV_MEMBER("_hero_exp_label", _heroExpLabel),
                   ZOV_MEMBER("_award_exp_label", _expGainLabel),
                   ZOV_MEMBER("_grade_level_sprite", _gradeLevelSprite),
                   ZOV_MEMBER("_card_list_bkg_layer", _cardListLayer),
                   ZOV_MEMBER("_exp_progress_bar_", _expBar),
                   ZOV_MEMBER("ensureBtn", _ensureBtn),
                   ZOV_MEMBER("m_pShareNode", _shareNode),
                   ZOV_MEMBER("m_pEnsureBtnLabel", _ensureBtnLabel),
                   ZOV_MEMBER("m_pShareBtn", _shareBtn),
                   ZOV_MEMBER("zerolabel", _zeroLabel),
                   ZOV_MEMBER("timeout", _timeout),
                   ZOV_MEMBER("m_pVipTagSp", _vipTag),
                   ZOV_MEMBER("m_pSVipTagSp", _superVipTag),
                   ZOV_MEMBER("m_pVipNode", _vipNode),
                   ZOV_MEMBER("m_pVipExpLabel", _vipExpLabel),
                   ZOV_MEMBER("m_pVipMoneyLabel", _vipMoneyLabel),
                   ZOV_MEMBER("m_pVipNameLabel", _vipNameLabel),
                   ZOV_MEMBER("m_pDoubleDropLabel", _doubleDropLabel),
               }},
      _reward(stBattleReward::create()) {}

BattleEndLayer::~BattleEndLayer() {
    // The list layer holds its own reference to the grid, which may therefore outlive this screen.
    // Both back pointers are cleared first so that the grid cannot call into a destroyed object,
    // then the reference taken in onCreate is given back.
    if (_gridView != nullptr) {
        _gridView->m_gridDataSource = nullptr;
        _gridView->m_gridDelegate = nullptr;
        _gridView->release();
    }
}

bool BattleEndLayer::init() {
    if (!CCBIPanel::init()) {
        return false;
    }
    // Touches reach only this screen and its children.
    setEventLockMode(EVENT_LOCK_ALL);
    return true;
}

// Claims each touch that gets here, so that it does not go on to what lies below the screen.
bool BattleEndLayer::ccTouchBegan(engine::Touch* /*touch*/) {
    return true;
}

void BattleEndLayer::onCreate() {
    CCBIPanel::onCreate();
    // Needs the list layer to be bound already. The null check on the grid keeps a second call
    // from making another one and losing the first reference. Without a list layer there is no
    // grid, and later code checks for that.
    if (_gridView == nullptr && _cardListLayer != nullptr) {
        _gridView = CCGridView::create(this, _cardListLayer->getContentSize());
        _gridView->retain();
        _gridView->setDirection(engine::ScrollView::VERTICAL);
        _gridView->setVerticalFillOrder(engine::TableView::TOP_DOWN);
        _gridView->ignoreAnchorPointForPosition(false);
        _gridView->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        _gridView->m_gridDelegate = this;
        _cardListLayer->addChild(_gridView);
    }
    setShown(_shareNode, false);
    setShown(_ensureBtnLabel, true);
    setShown(_ensureBtn, true);
    // These parts start hidden because the code that owns them only turns them on when they apply:
    // showMembership just below, onEnter for the count-down and updateLayer for the double drop.
    for (engine::Node* node :
         {static_cast<engine::Node*>(_zeroLabel), static_cast<engine::Node*>(_timeout),
          static_cast<engine::Node*>(_doubleDropLabel), _vipNode, static_cast<engine::Node*>(_vipTag),
          static_cast<engine::Node*>(_superVipTag)}) {
        setShown(node, false);
    }
    showMembership();
}

void BattleEndLayer::showMembership() {
    SceneMainCharacter* player = getMainCharacter();
    const Cmd::CharacterMainData* main = getMainData();
    // Without a player, the membership switch or the main data, the bonus lines keep the hidden
    // state from onCreate. A state that is neither of the two tiers ends the same way.
    if (player == nullptr || !player->getMirraVipOn() || main == nullptr) {
        return;
    }
    if (main->mirraVipState == kSuperMember) {
        setShown(_vipNode, true);
        setShown(_superVipTag, true);
        setText(_vipExpLabel, "经验+15% ");
        setText(_vipMoneyLabel, "金币+15%");
        setText(_vipNameLabel, "Mirra超级会员");
    } else if (main->mirraVipState == kMember) {
        setShown(_vipNode, true);
        setShown(_vipTag, true);
        setText(_vipExpLabel, "经验+10% ");
        setText(_vipMoneyLabel, "金币+10%");
        setText(_vipNameLabel, "Mirra会员");
    }
}

void BattleEndLayer::onEnter() {
    CCBIPanel::onEnter();
    // Confirm and share do nothing from here until unlockEventBtn runs, or until updateLayer finds
    // no star timeline to play.
    _eventLocked = true;
    ZovGuiManager::registry()->getServices()->playEffect(kResultSound);
    refreshView();
    setShown(_ensureBtn, true);
    LuaHandleMsg::executeLuaScript(35, BattleControl::instance()->getMapId());
    if (_expGainLabel != nullptr) {
        _expGainLabel->setZOrder(11);
    }
    // The no-reward period's length (milliseconds, as the message carries
    // it) arrived at a server time; what is left of it is counted from the
    // server clock, in whole seconds.
    if (SceneMainCharacter* player = getMainCharacter()) {
        const uint32_t length = player->getZeroInfo();
        if (length != 0) {
            const uint64_t now = GameTime::instance()->GetServerMSTime();
            const uint64_t arrived = player->getLoadTime();
            // Both times are unsigned, so the smaller is taken from the larger and the sign added
            // afterwards; a plain subtraction would wrap when the server clock is behind the
            // arrival time. With a length of 90000 and an arrival 30500 ms ago, passed is 30 and
            // remaining is 90 - 30 = 60.
            const int64_t passed = now >= arrived ? static_cast<int64_t>((now - arrived) / 1000)
                                                  : -static_cast<int64_t>((arrived - now) / 1000);
            const int64_t remaining = static_cast<int64_t>(length / 1000) - passed;
            if (remaining > 0) {
                // The cap keeps a very long period within the int field.
                _zeroTime = static_cast<int>(std::min<int64_t>(remaining, INT32_MAX));
                schedule(&BattleEndLayer::updataCountDown, 1.0f);
                setShown(_zeroLabel, true);
                setShown(_timeout, true);
                // Called at once so that the label has a text before the first timer tick. This
                // call already takes one second off: 60 left shows as 00:00:59.
                updataCountDown(0.0f);
            }
        }
    }
    gamedata::instance()->setIsInBattleEndLayer(true);
}

void BattleEndLayer::onExit() {
    gamedata::instance()->setIsInBattleEndLayer(false);
    CCBIPanel::onExit();
    // Stops the timer even when the count has not reached zero. onEnter works out the remaining
    // time afresh if the screen is entered again.
    unschedule(&BattleEndLayer::updataCountDown);
}

void BattleEndLayer::updataCountDown(float /*dt*/) {
    // Reached one tick after 00:00:00 was shown, so the zero stays visible for a second before the
    // timer ends.
    if (_zeroTime <= 0) {
        unschedule(&BattleEndLayer::updataCountDown);
        return;
    }
    --_zeroTime;
    if (_timeout != nullptr) {
        char text[32];
        // Hours are not wrapped into days: 3725 seconds give 01:02:05, and 100 hours print as
        // 100:00:00. The largest int needs six hour digits, which still fits the buffer.
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", _zeroTime / 3600, _zeroTime % 3600 / 60,
                      _zeroTime % 60);
        _timeout->setString(text);
    }
}

void BattleEndLayer::updateLayer(const stBattleReward& reward, bool sweep) {
    _reward = reward.clone();
    // Only the copy loses its sweep mark. The test for _inBattle further down therefore has to
    // read the caller's record, since the copy would always count as a battle.
    _reward->isSweep = 0;
    // A reward that can be shared swaps the confirm button for the share node. Review mode and
    // login platform 3 get the confirm button back instead, so that the screen still has a way
    // out.
    if (reward.canShare != 0) {
        setShown(_shareNode, false);
        setShown(_ensureBtnLabel, false);
        setShown(_ensureBtn, false);
        battle::BattleViewServices& services = BattleControl::services();
        if (services.isReview() || services.loginPlatform() == 3) {
            setShown(_ensureBtnLabel, true);
            setShown(_ensureBtn, true);
        } else {
            setShown(_shareNode, true);
        }
    }
    // Decides what confirming does later. It comes from the record, while the sweep argument only
    // picks the timeline and the bar's state, so a caller has to keep the two in agreement.
    _inBattle = reward.isSweep == 0;
    _levelNum = static_cast<int>(reward.oldLevel);
    setText(_levelLabel, std::to_string(reward.oldLevel));
    setText(_stoneLabel, std::to_string(reward.oldFlagstone));
    setText(_goldLabel, std::to_string(reward.oldGold));
    setText(_goldGainLabel, std::to_string(reward.newGold - reward.oldGold));
    setText(_stoneGainLabel, std::to_string(reward.newFlagstone - reward.oldFlagstone));
    setText(_expGainLabel, "+" + std::to_string(static_cast<int32_t>(reward.expGain)));
    if (_expBar != nullptr) {
        // Starts at the fill before the reward, measured against the old level's requirement.
        // playExpAni moves it to the new state later.
        _expBar->setScaleX(barFill(reward.oldExp, tbx::characterdata(reward.oldLevel).exp()));
    }
    if (sweep) {
        if (_expBar != nullptr) {
            // A sweep goes straight to the new level and its requirement, replacing the fill set
            // just above.
            _expBar->setScaleX(barFill(reward.newExp, tbx::characterdata(reward.newLevel).exp()));
        }
        runCCBAnimation("none", 0.0f);
    } else if (reward.stars >= 1 && reward.stars <= 3) {
        runCCBAnimation(reward.stars == 1 ? "1s" : reward.stars == 2 ? "2s" : "3s", 0.0f);
    } else {
        // No star timeline would ever free the buttons: the screen could not
        // be left. They work at once.
        _eventLocked = false;
    }
    _rewardItems = reward.items;
    setShown(_doubleDropLabel, reward.doubleDrop != 0);
    if (_gridView != nullptr) {
        // The grid asks for the cell count and contents again, which makes it pick up the new map.
        _gridView->reloadData();
    }
}

void BattleEndLayer::firstArrow() {
    playGoldAni();
}

void BattleEndLayer::secondArrow() {
    playStonAni();
}

void BattleEndLayer::thirdArrow() {
    playExpAni();
}

void BattleEndLayer::unlockEventBtn() {
    _eventLocked = false;
    // The new heroes of the reward are shown once the counting is done.
    if (NewCardData::instance()->getCardID() > 0) {
        nextNewCard();
    }
}

// Runs both labels over the same half second: going from 1000 to 1250, the total counts up to 1250
// while the gain counts from 250 down to 0. The numbers come from the copied reward, not from the
// label texts.
void BattleEndLayer::playGoldAni() {
    const int before = static_cast<int>(_reward->oldGold);
    const int after = static_cast<int>(_reward->newGold);
    if (_goldLabel != nullptr) {
        _goldLabel->runAction(CCNumberAction::create(0.5f, before, after, "%d"));
    }
    if (_goldGainLabel != nullptr) {
        _goldGainLabel->runAction(CCNumberAction::create(0.5f, after - before, 0, "%d"));
    }
}

void BattleEndLayer::playStonAni() {
    const int before = static_cast<int>(static_cast<uint32_t>(_reward->oldFlagstone));
    const int after = static_cast<int>(static_cast<uint32_t>(_reward->newFlagstone));
    if (_stoneLabel != nullptr) {
        _stoneLabel->runAction(CCNumberAction::create(0.5f, before, after, "%d"));
    }
    if (_stoneGainLabel != nullptr) {
        _stoneGainLabel->runAction(CCNumberAction::create(0.5f, after - before, 0, "%d"));
    }
}

// Sets the final fill in one step, without an action. The requirement is the reward's own
// newExpMax here, not the table row that updateLayer uses, and zero follows the same rule as in
// barFill.
void BattleEndLayer::playExpAni() {
    if (_expBar == nullptr) {
        return;
    }
    const double exp = static_cast<int32_t>(static_cast<uint32_t>(_reward->newExp));
    const double need = static_cast<int32_t>(static_cast<uint32_t>(_reward->newExpMax));
    double fill = 0.0;
    if (need != 0.0) {
        fill = std::min(1.0, exp / need);
    } else if (exp > 0.0) {
        fill = 1.0;
    }
    _expBar->setScaleX(static_cast<float>(fill));
}

void BattleEndLayer::confirmBtnEvent(engine::Ref* /*sender*/, unsigned /*event*/) {
    if (_eventLocked) {
        return;
    }
    // Popping and the scene switch release this screen while its button reports.
    retain();
    autorelease();
    // The flag allows one popup per screen, however often confirm is pressed. A caller can also
    // set it beforehand to suppress the popup.
    if (!_hasAddLevelupPanel) {
        addLevelUpPanel();
    }
    battle::BattleViewServices& services = BattleControl::services();
    services.playBackgroundMusic(tbx::sounddata(kMainMusicRow).filename(), true);
    // After a battle the scene itself is left. After a sweep there is no battle scene to leave, so
    // the stage entry's tips are refreshed and the shop panel is added if its entrance has opened.
    // The panel is popped in both cases.
    if (_inBattle) {
        BattleControl::instance()->exitBattleScene(true);
    } else {
        const bool shopOpened = gamedata::instance()->getOpenShopEntrance();
        services.refreshEnterBattleTips(shopOpened);
        if (shopOpened) {
            GuiManager::instance()->addOpenShopPanel();
        }
    }
    GuiManager::instance()->popPanel();
}

void BattleEndLayer::addLevelUpPanel() {
    // Equal levels mean no level-up. The flag stays false then, because nothing was shown.
    if (_reward->oldLevel >= _reward->newLevel) {
        return;
    }
    // Set before the popup is made, so a failed creation is not tried again on the next press.
    _hasAddLevelupPanel = true;
    RoleLevelUp* popup = ZovGuiManager::createPanelOnly<RoleLevelUp>();
    if (popup == nullptr) {
        return;
    }
    popup->initView(*_reward);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    centreOn(popup, engine::Vec2(win.width / 2, win.height / 2));
    popup->setZOrder(kLevelUpZ);
    popup->setInBattle(_inBattle);
    // The popup hangs on the top UI layer rather than on this screen, since confirmBtnEvent pops
    // the screen right afterwards.
    if (engine::Node* top = GuiManager::instance()->getTopUILayer()) {
        top->addChild(popup, kLevelUpZ);
    }
}

void BattleEndLayer::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (_eventLocked) {
        return;
    }
    auto* button = dynamic_cast<engine::Node*>(sender);
    // The layout can send several controls to this handler, and the tag picks out the share
    // button.
    if (button == nullptr || button->getTag() != kShareTag) {
        return;
    }
    BattleControl::services().showShareStar(_reward->passId);
}

void BattleEndLayer::shareSuccCallBack() {
    if (_shareBtn != nullptr) {
        _shareBtn->setEnabled(false);
    }
}

// Only reads the current id from NewCardData and does not move on to the next one. Calling it
// again before that id changes starts the animation for the same hero.
void BattleEndLayer::nextNewCard() {
    const int heroId = NewCardData::instance()->getCardID();
    if (heroId < 1) {
        setShown(_ensureBtn, true);
        return;
    }
    auto* node = AnimateActionManager::instance()->createAniNode<DurationAnimateNode>("E_newcard");
    if (node == nullptr || node->getTypeName() != DurationAnimateNode::msClassTypeName) {
        return;
    }
    engine::Vec2 at;
    if (_cardListLayer != nullptr) {
        const engine::Size size = _cardListLayer->getContentSize();
        // With a centred anchor on the list layer this is its top-left corner, the origin that
        // getCellPos measures from. A hero that is not in the grid adds (0, 0), so its animation
        // starts at that corner.
        at = _cardListLayer->getPosition() + engine::Vec2(-size.width / 2, size.height / 2);
    }
    node->setPosition(at + getCellPos(heroId));
    addChild(node, kNewCardZ);
}

void BattleEndLayer::cardDetail() {
    const int heroId = NewCardData::instance()->getCardID();
    ZovGuiManager* gui = GuiManager::instance();
    auto* info = dynamic_cast<CardInfoLayer*>(gui->getOrCreatePanel(CardInfoLayer::msClassTypeName));
    if (info == nullptr) {
        return;
    }
    const engine::Size size = getContentSize();
    centreOn(info, engine::Vec2(size.width / 2, size.height / 2));
    // The id is raised to at least 0 before the cast, because a negative int would become a huge
    // unsigned id.
    info->updateBaseInfo(static_cast<unsigned>(std::max(heroId, 0)), 1);
    gui->pushPanel(info, true, this);
}

engine::Vec2 BattleEndLayer::getCellPos(int heroId) {
    if (_gridView == nullptr) {
        return engine::Vec2();
    }
    const engine::Size cell = cellSizeForGrid(_gridView);
    const unsigned count = numberOfCellsInGird(_gridView);
    for (unsigned idx = 0; idx < count; ++idx) {
        CCGridViewCell* shown = _gridView->gridCellAtIndex(idx);
        auto* icon =
            shown != nullptr ? dynamic_cast<BattleEndCell*>(shown->getChildByTag(kCellTag)) : nullptr;
        // The grid may have no cell for this index at the moment, or one that holds no icon yet.
        // Such an index is skipped, so only cells that exist can be found.
        if (icon == nullptr) {
            continue;
        }
        const pb::itemlistdata_data& item = tbx::itemlistdata(static_cast<unsigned>(icon->getCardID()));
        // The cell knows the item id, while the caller passes a hero id. The item's row links
        // them, and the type test keeps another kind of item with the same number from matching.
        if (item.type() == kHeroCardType && static_cast<int>(item.id()) == heroId) {
            const unsigned row = idx / kColumns;
            const unsigned column = idx % kColumns;
            engine::EngineLog::log(" I = %d  J = %d", static_cast<int>(row), static_cast<int>(column));
            // Adding half a cell gives the centre, and y is negative because rows run downwards.
            // Index 6 is row 1, column 2, so with cells of 116 the result is (290, -174).
            return engine::Vec2((static_cast<float>(column) + 0.5f) * cell.width,
                                -(static_cast<float>(row) + 0.5f) * cell.height);
        }
    }
    return engine::Vec2();
}

// --- the reward grid ----------------------------------------------------------

engine::Size BattleEndLayer::cellSizeForGrid(CCGridView* /*grid*/) {
    return engine::Size(kCellSide, kCellSide);
}

unsigned BattleEndLayer::numberOfCellsInGird(CCGridView* /*grid*/) {
    return static_cast<unsigned>(_rewardItems.size());
}

void BattleEndLayer::cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) {
    // getCellPos divides by the same constant, so the grid's layout and the computed positions
    // change together.
    inColumn = kColumns;
    inRow = 4;
}

// Fills a cell for one index. The icon is made on first use and found again by its tag later, so a
// recycled grid cell only gets new contents.
void BattleEndLayer::gridCellAtIndex(CCGridView* /*grid*/, CCGridViewCell* cell, unsigned idx) {
    auto* icon = dynamic_cast<BattleEndCell*>(cell->getChildByTag(kCellTag));
    if (icon == nullptr) {
        icon = ZovGuiManager::createPanelOnly<BattleEndCell>();
        if (icon == nullptr) {
            return;
        }
        icon->setTag(kCellTag);
        cell->addChild(icon);
        const engine::Vec2 at = cell->getPosition();
        engine::EngineLog::log("Cell Win Pos x = %f  y = %f", at.x, at.y);
        icon->setContentSize(engine::Size());
        // The icon must not take the touch itself, or gridCellTouched would not get to open the
        // item's details.
        icon->setTouchEnabled(false);
    }
    auto entry = _rewardItems.begin();
    // A map has no index access, so the iterator walks to the entry, and items appear in ascending
    // id order. The step is capped at the size because advancing past end() is undefined; an index
    // of 7 with 5 items stops exactly at end().
    std::advance(entry, std::min<size_t>(idx, _rewardItems.size()));
    if (entry == _rewardItems.end()) {
        icon->updateCell(0, 0);
    } else {
        icon->updateCell(entry->first, entry->second);
    }
}

void BattleEndLayer::gridCellTouched(CCGridView* /*grid*/, CCGridViewCell* cell) {
    if (auto* icon = dynamic_cast<BattleEndCell*>(cell->getChildByTag(kCellTag))) {
        GuiManager::instance()->addItemInfoPanel(static_cast<unsigned>(icon->getCardID()));
    }
}

// --- layout hooks ---------------------------------------------------------------

bool BattleEndLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    // Only names from this screen's own layout are bound here. Another target or an unknown name
    // goes to the base class.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler BattleEndLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                     const std::string& selectorName) {
    // The strings are the handler names stored in the layout, so renaming a method here does not
    // require a new layout, but changing a string does.
    if (target == this && selectorName == "_confirm_btn_callback") {
        return engine::controlHandler(this, &BattleEndLayer::confirmBtnEvent);
    }
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &BattleEndLayer::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

engine::CallFuncHandler BattleEndLayer::onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "firstArrow") {
            // The handlers hold a plain pointer to this screen and do not keep it alive, so they
            // may run only while it exists.
            return [this](engine::Node*) { firstArrow(); };
        }
        if (selectorName == "secondArrow") {
            return [this](engine::Node*) { secondArrow(); };
        }
        if (selectorName == "thirdArrow") {
            return [this](engine::Node*) { thirdArrow(); };
        }
        if (selectorName == "unlockEventBtn") {
            return [this](engine::Node*) { unlockEventBtn(); };
        }
    }
    return CCBIPanel::onResolveCCBCCCallFuncSelector(target, selectorName);
}
