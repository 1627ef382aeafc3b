/*
 * Runs the stage popup from opening to battle or sweep. showEnterBattleTips() fetches the panel,
 * sets its stage and calls refreshView(), which fills in title, drops and controls and then goes
 * through refreshData() to setTiLi() for the stamina figures. The slider and the count buttons
 * meet in sliderChanged(), which owns the chosen sweep count. Button taps go through
 * buttonCallback() to sweep() or enter(), where a failed check opens its own tip and ends the
 * action. The stage id must be set before a refresh, because with id 0 refreshView() only logs and
 * returns.
 */
#include "EnterBattleTips.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "CmdHandler.h"
#include "DropOrder.h"
#include "ElitePassLayer.h"
#include "EnterBattleTipsHero.h"
#include "FreqTips.h"
#include "GamePassInfo.h"
#include "GuiManager.h"
#include "LuaHandleMsg.h"
#include "MainFrame.h"
#include "MonsterCardManager.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "StrengthTips.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "engine/core/EngineLog.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ControlSlider.h"
#include "gamedata.h"
#include "mapdata.pb.h"

namespace {

constexpr const char* kSweepLook = "hong_putong.png";
constexpr const char* kPurchaseLimitTip = "MakeMoneyTreeTips";
constexpr const char* kFullBagTip = "gachaHintFull";
// One key serves both scheduleOnce() in delayUnLock() and unschedule() in onEnter(); the two must
// stay the same for a pending unlock to be cancelled.
constexpr const char* kUnlockKey = "EnterBattleTips::unlock";
constexpr float kSliderBelow = 30.0f;
constexpr float kCountAbove = 60.0f;
constexpr int kTipZ = 10;

// Takes null, since a layout member that was never assigned stays null; callers need no check of
// their own.
void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

// The position is in the local space of `over`, so the tip lands in the middle only when it is a
// child of `over`.
void placeCentred(engine::Node* tip, engine::Node* over) {
    tip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size size = over->getContentSize();
    tip->setPosition(size.width * 0.5f, size.height * 0.5f);
}

}  // namespace

// The strings must match the member names in the layout exactly, odd spellings such as
// "m_pSliderPogress" included. A name changed here alone leaves its field null, and the code that
// uses the field then skips its work.
EnterBattleTips::EnterBattleTips()
    : _members{"EnterBattleTips.cpp",
               {
                   ZOV_MEMBER("guaJiLayer", _guaJiLayer),
                   ZOV_MEMBER("daoju1", _daoju[0]),
                   ZOV_MEMBER("daoju2", _daoju[1]),
                   ZOV_MEMBER("daoju3", _daoju[2]),
                   ZOV_MEMBER("daoju4", _daoju[3]),
                   ZOV_MEMBER("saoDangBtn", _saoDangBtn),
                   ZOV_MEMBER("numLayer", _numLayer),
                   ZOV_MEMBER("passTitleLabel", _passTitleLabel),
                   ZOV_MEMBER("threeStarLbl", _threeStarLbl),
                   ZOV_MEMBER("tiLiBM", _tiLiBM),
                   ZOV_MEMBER("m_pBattleNode", _battleNode),
                   ZOV_MEMBER("m_pSliderBg", _sliderBg),
                   ZOV_MEMBER("m_pSliderPogress", _sliderProgress),
                   ZOV_MEMBER("m_pSliderThumb", _sliderThumb),
                   ZOV_MEMBER("m_pSaodanNunNode", _saoDanNumNode),
                   ZOV_MEMBER("m_pSapDanNumLabel", _saoDanNumLabel),
                   ZOV_MEMBER("m_pThreeStarLayer", _threeStarLayer),
                   ZOV_MEMBER("m_pSaoDanOnce", _saoDanOnce),
                   ZOV_MEMBER("m_pLeftFreeLabel", _leftFreeLabel),
                   ZOV_MEMBER("midEnterGameBtn", _enterBtn),
                   ZOV_MEMBER("treaBattleTipLabel", _treaBattleTipLabel),
               }} {}

// Only the drop cells and the slider are held by a reference of the popup's own; the layout's
// nodes are plain pointers and are not released here.
EnterBattleTips::~EnterBattleTips() {
    for (EnterBattleTipsHero*& cell : _dropCells) {
        ui::releaseRetained(cell);
    }
    ui::releaseRetained(_slider);
}

// Returns null when the panel can't be had as an EnterBattleTips. A popup that already has a
// parent stays where it is and is just switched to the new stage.
EnterBattleTips* EnterBattleTips::showEnterBattleTips(uint32_t stage, bool elite) {
    auto* tips = dynamic_cast<EnterBattleTips*>(GuiManager::instance()->getOrCreatePanel(msClassTypeName));
    if (tips == nullptr) {
        return nullptr;
    }
    if (tips->getParent() == nullptr) {
        if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
            tips->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            const engine::Size area = top->getContentSize();
            tips->setPosition(area.width * 0.5f, area.height * 0.5f);
            top->addChild(tips);
        }
    }
    // Set after addChild(), so if adding the popup enters it at once, the refresh in onEnter()
    // still works with the previous stage or 0. The refreshView() that follows draws the right
    // one.
    tips->setPassId(stage, elite ? kEliteMode : 0);
    tips->refreshView();
    return tips;
}

void EnterBattleTips::setPassId(uint32_t stage, int mode) {
    _passId = stage;
    // The mode is one value, so a popup is never both elite and close-after-sweep: 1 sets the
    // first flag, 3 the second, and 0 clears both.
    _elite = mode == kEliteMode;
    _closeAfterSweep = mode == kCloseAfterSweepMode;
    // This is a first guess for elite stages; refreshView() settles it by stars and hides the
    // single sweep again below three.
    if (_elite) {
        setShown(_saoDanOnce, true);
        setShown(_guaJiLayer, false);
    }
}

void EnterBattleTips::onCreate() {
    CCBIPanel::onCreate();
    // The three layout sprites only lend their frames and position to the slider built here. If
    // one is missing there is no slider, and the count stays at its initial 1.
    if (_sliderBg != nullptr && _sliderProgress != nullptr && _sliderThumb != nullptr) {
        for (engine::Sprite* sprite : {_sliderBg, _sliderProgress, _sliderThumb}) {
            sprite->setVisible(false);
        }
        engine::ControlSlider* slider = engine::ControlSlider::create();
        slider->setTrackSpriteFrame(_sliderBg->displayFrame());
        slider->setProgressSpriteFrame(_sliderProgress->displayFrame());
        slider->setThumbSpriteFrame(_sliderThumb->displayFrame());
        slider->setMinimumValue(kSliderMin);
        slider->setMaximumValue(kSliderMax);
        // Set before the handler is attached, so the starting value doesn't run sliderChanged().
        slider->setValue(static_cast<float>(_saoDangNum));
        const engine::Vec2 at = _sliderBg->getPosition();
        slider->setPosition(at.x, at.y - kSliderBelow);
        if (engine::Node* parent = _sliderBg->getParent()) {
            parent->addChild(slider);
        }
        slider->addTargetWithActionForControlEvents(
            this, [this](engine::Ref*, unsigned) { sliderChanged(); }, engine::Control::VALUE_CHANGED);
        ui::setRetained(_slider, slider);
        // The count rides on the thumb.
        if (_saoDanNumNode != nullptr && slider->getThumbSprite() != nullptr) {
            engine::Sprite* thumb = slider->getThumbSprite();
            // The extra reference keeps the node alive between its two parents, as the old parent
            // may hold the only one. Passing false on removal keeps its actions and schedules.
            _saoDanNumNode->retain();
            _saoDanNumNode->removeFromParentAndCleanup(false);
            thumb->addChild(_saoDanNumNode);
            _saoDanNumNode->release();
            _saoDanNumNode->setPosition(thumb->getContentSize().width * 0.5f, kCountAbove);
        }
    }
    setShown(_saoDanOnce, false);
}

void EnterBattleTips::onEnter() {
    CCBIPanel::onEnter();
    // Taps work again on every entry. The pending unlock is cancelled too, or one left from an
    // earlier showing could end a new two-second lock too soon.
    _clickLock = false;
    unschedule(kUnlockKey);
    _progress = GamePassInfo::signals().progressChanged.connect([this] { refreshView(); });
    _mainData = SceneMainCharacter::signals().mainDataChanged.connect([this] { refreshData(); });
    // Catches up with changes that came while the signals were disconnected off screen.
    refreshView();
}

void EnterBattleTips::onExit() {
    _mainData.disconnect();
    _progress.disconnect();
    CCBIPanel::onExit();
}

std::vector<uint32_t> EnterBattleTips::sortedDrops(uint32_t stage) {
    return ui::stageDrops(stage, kDropCount);
}

void EnterBattleTips::refreshView() {
    if (_passId == 0) {
        engine::EngineLog::log("EnterBattleTips DATA NULL");
        return;
    }
    const pb::mapdata_data& row = tbx::mapdata(_passId);
    if (_passTitleLabel != nullptr) {
        _passTitleLabel->setString(row.name());
    }
    const std::vector<uint32_t> drops = sortedDrops(_passId);
    // The list may be longer than the four cells, so six drops show the first four.
    const size_t shown = std::min<size_t>(drops.size(), kDropCount);
    for (size_t k = 0; k < shown; ++k) {
        EnterBattleTipsHero*& cell = _dropCells[k];
        engine::Node* marker = _daoju[k];
        // Each cell is made once, placed on its marker and kept; later stages only change its
        // item. If creation fails the slot is skipped, and the next refresh tries again.
        if (cell == nullptr) {
            EnterBattleTipsHero* made = ZovGuiManager::createPanelOnly<EnterBattleTipsHero>();
            if (made == nullptr) {
                continue;
            }
            ui::setRetained(cell, made);
            cell->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            cell->setLongTouch(true);
            if (marker != nullptr) {
                cell->setPosition(marker->getPosition());
                if (engine::Node* parent = marker->getParent()) {
                    parent->addChild(cell);
                }
            }
        }
        cell->setItemId(drops[k]);
        cell->loadDatWithHeroId(drops[k]);
    }
    refreshData();
    const STPassInfo info =
        GamePassInfo::exists() ? GamePassInfo::instance()->getPassInfoWithId(_passId) : STPassInfo();
    // Three stars replace the enter button with sweeping: the slider layer for a normal stage, or
    // the single sweep with its remaining attempts for an elite one. With fewer stars the enter
    // button returns and both sweep controls are hidden.
    if (info.star == 3) {
        setShown(_enterBtn, false);
        setShown(_guaJiLayer, true);
        setShown(_threeStarLbl, false);
        setShown(_treaBattleTipLabel, false);
        setShown(_threeStarLayer, false);
        if (_elite) {
            setShown(_guaJiLayer, false);
            setShown(_saoDanOnce, true);
            if (_leftFreeLabel != nullptr) {
                _leftFreeLabel->setString(std::to_string(info.leftCount));
            }
        }
    } else {
        setShown(_enterBtn, true);
        setShown(_guaJiLayer, false);
        const bool treasure = row.fuben_type() == 10;
        setShown(_threeStarLbl, !treasure);
        // The popup is reused: a treasure stage's hint must not stay up for
        // the next stage.
        setShown(_treaBattleTipLabel, treasure);
        setShown(_threeStarLayer, true);
        if (_elite) {
            setShown(_saoDanOnce, false);
        }
    }
}

// Without a player or main record the stamina counts as 0, so a stage with a cost is refused
// rather than entered.
uint32_t EnterBattleTips::strength() const {
    const SceneMainCharacter* player = getMainCharacter();
    const Cmd::CharacterMainData* record = player != nullptr ? player->GetMainData() : nullptr;
    return record != nullptr ? record->strength : 0;
}

uint32_t EnterBattleTips::cost() const {
    return tbx::mapdata(_passId).strength();
}

// With 50 stamina, a cost of 6 and a count of 3, the maximum is 50 / 6 = 8 and the label shows 18
// in white. A count of 9 shows 54 in red, as 54 is more than 50. A stage without a cost shows 0
// and gives a maximum of 0.
void EnterBattleTips::setTiLi() {
    const uint32_t stamina = strength();
    const uint32_t each = cost();
    uint32_t shownCost = 0;
    if (each == 0) {
        _maxSaoDangTimes = 0;
    } else {
        _maxSaoDangTimes = static_cast<int>(stamina / each);
        shownCost = static_cast<uint32_t>(_saoDangNum) * each;
    }
    if (_tiLiBM != nullptr) {
        char text[32];
        std::snprintf(text, sizeof text, "%u", shownCost);
        _tiLiBM->setString(text);
        _tiLiBM->setColor(stamina >= shownCost ? engine::Color3B{255, 255, 255} : engine::Color3B{255, 0, 0});
    }
}

void EnterBattleTips::resultClosed(bool shopOpened) {
    refreshData();
    if (shopOpened) {
        // The retain paired with autorelease keeps the popup alive until the pool drains, so the
        // caller can still finish with it after it has left its parent.
        retain();
        autorelease();
        removeFromParent();
    }
}

void EnterBattleTips::refreshData() {
    setTiLi();
    if (_saoDangBtn == nullptr) {
        return;
    }
    engine::Scale9Sprite* look = nullptr;
    if (_maxSaoDangTimes > 0) {
        if (ui::showFrame(nullptr, kSweepLook)) {
            look = engine::Scale9Sprite::createWithSpriteFrameName(kSweepLook);
        }
    } else {
        // The disabled look is put on the normal state and the button itself is not disabled here,
        // so a tap still reaches sweep() and can open the stamina tip.
        look = _saoDangBtn->getBackgroundSpriteForState(engine::Control::STATE_DISABLED);
    }
    // Stays null when the sweep frame can't be shown; the button then keeps the look it has.
    if (look != nullptr) {
        _saoDangBtn->setBackgroundSpriteForState(look, engine::Control::STATE_NORMAL);
    }
}

void EnterBattleTips::sliderChanged() {
    if (_slider == nullptr) {
        return;
    }
    // The cast drops the fraction, so 7.9 sweeps 7 times and 15 is reached only at the very end of
    // the track.
    _saoDangNum = static_cast<int>(_slider->getValue());
    engine::EngineLog::log("slider value %d", _saoDangNum);
    if (_passId != 0) {
        setTiLi();
    }
    if (_saoDanNumLabel != nullptr) {
        char text[32];
        std::snprintf(text, sizeof text, "%d次", _saoDangNum);
        _saoDanNumLabel->setString(text);
    }
}

// The button's tag is the count itself: tag 5 moves the slider to 5. Should setValue() also raise
// the change event, sliderChanged() merely runs twice with the same result.
void EnterBattleTips::changeNumCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node != nullptr && _slider != nullptr) {
        _slider->setValue(static_cast<float>(node->getTag()));
        sliderChanged();
    }
}

// More than a query: when full it also puts up the tip. 100 cards of 100 count as full, 99 do not,
// and the answer is true even if the tip can't be created.
bool EnterBattleTips::beiBaoCheckifFull() {
    MonsterCardManager* cards = MonsterCardManager::instance();
    if (cards->getOwnCardNum() < cards->getMaxsize()) {
        return false;
    }
    if (Panel* full = ZovGuiManager::createPanelOnly(kFullBagTip)) {
        if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
            top->addChild(full);
        }
    }
    return true;
}

void EnterBattleTips::tiLiTips() {
    GuiManager* gui = GuiManager::instance();
    Panel* tips = gui->getOrCreatePanel(StrengthTips::msClassTypeName);
    if (tips == nullptr) {
        return;
    }
    tips->center();
    // The panel is shared, so it is pushed only while it has no parent; a second refusal doesn't
    // stack it twice.
    if (tips->getParent() == nullptr) {
        gui->pushPanel(tips, true, nullptr);
    }
}

// Called when no elite attempts are left. If no purchases remain either, the limit tip appears;
// otherwise the FreqTips panel is set up for the stage. The flag is 1 from sweep() and 0 from
// enter().
void EnterBattleTips::jingYingCopyTips(uint32_t stage, int sweepFlag) {
    const STPassInfo info =
        GamePassInfo::exists() ? GamePassInfo::instance()->getPassInfoWithId(stage) : STPassInfo();
    Panel* tip = nullptr;
    if (info.leftBuy == 0) {
        tip = ZovGuiManager::createPanelOnly(kPurchaseLimitTip);
    } else if (auto* freq = dynamic_cast<FreqTips*>(
                   GuiManager::instance()->getOrCreatePanel(FreqTips::msClassTypeName))) {
        freq->setPassId(stage);
        freq->setPassTypeJingYing(sweepFlag != 0, sweepFlag);
        tip = freq;
    }
    if (tip == nullptr) {
        return;
    }
    placeCentred(tip, this);
    if (tip->getParent() == nullptr) {
        addChild(tip, kTipZ);
    }
}

// A call during a running lock is ignored and doesn't extend it.
void EnterBattleTips::delayUnLock(float seconds) {
    if (_clickLock) {
        return;
    }
    _clickLock = true;
    scheduleOnce(
        kUnlockKey, [this](float) { _clickLock = false; }, seconds);
}

void EnterBattleTips::sendMsgWithNum(int n) {
    GuiManager::instance()->addLoadingPanel(false);
    // The session stamps the order and time; every other header byte is zero.
    Cmd::stRaidMap request;
    // Must come before the fields are filled, as it would wipe the command bytes along with the
    // rest.
    std::memset(&request, 0, sizeof request);
    request.byCmd = Cmd::stRaidMap::CMD;
    request.byParam = Cmd::stRaidMap::PARA;
    request.passId = _passId;
    request.num = static_cast<uint32_t>(n);
    CmdHandler::instance()->sendcmd(&request, sizeof request);
    // Stays set until setNotShowLevelupPanel(false) is called from outside; closing or reopening
    // the popup doesn't clear it.
    _notShowLevelup = true;
}

void EnterBattleTips::sweep(int count, bool once) {
    if (beiBaoCheckifFull()) {
        return;
    }
    // The whole count must be affordable: 5 sweeps at 6 need 30, so 30 passes and 29 opens the
    // stamina tip.
    if (strength() < static_cast<uint32_t>(count) * cost()) {
        tiLiTips();
        return;
    }
    const STPassInfo info =
        GamePassInfo::exists() ? GamePassInfo::instance()->getPassInfoWithId(_passId) : STPassInfo();
    if (_elite && info.leftCount == 0) {
        jingYingCopyTips(_passId, 1);
        return;
    }
    // The overlay only goes up with the request, so a refused sweep leaves none behind.
    sendMsgWithNum(count);
    delayUnLock(kSweepLockSeconds);
    if (once) {
        // The single sweep closes the popup only when the elite chapter screen exists. This comes
        // last, since the popup may be gone once closeAction() returns.
        if (ZovGuiManager::getPanel<ElitePassLayer>() != nullptr) {
            closeAction();
        }
    } else {
        LuaHandleMsg::executeLuaScript(kSweepEvent, static_cast<int>(_passId));
    }
}

void EnterBattleTips::startBattle() {
    // The main frame is asked first; GuiManager replaces the scene only when the frame answers
    // false.
    if (!ui::mainFrame().turnToGameScene(static_cast<int>(_passId))) {
        GuiManager::instance()->startSceneReplace(static_cast<int>(_passId));
    }
}

// Stamina is checked before the bag here, the reverse of sweep(), so a player short of both sees
// the stamina tip. Only elite stages go on to the attempts check.
void EnterBattleTips::enter() {
    if (strength() < cost()) {
        tiLiTips();
        return;
    }
    if (beiBaoCheckifFull()) {
        return;
    }
    if (!_elite) {
        startBattle();
        return;
    }
    const STPassInfo info =
        GamePassInfo::exists() ? GamePassInfo::instance()->getPassInfoWithId(_passId) : STPassInfo();
    if (info.leftCount == 0) {
        jingYingCopyTips(_passId, 0);
        return;
    }
    startBattle();
    gamedata::instance()->setTypeEnum(kEliteKind);
}

void EnterBattleTips::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // The lock drops every button handled here, close included, for two seconds after a sweep
    // request. The count buttons have their own handler and keep working.
    if (node == nullptr || _clickLock) {
        return;
    }
    switch (node->getTag()) {
        case kSweepTag:
            sweep(_saoDangNum, false);
            break;
        case kSweepOnceTag:
            // One battle is swept, so one battle's stamina is asked.
            sweep(1, true);
            break;
        case kEnterTag:
            enter();
            break;
        case kCloseTag:
            closeAction();
            break;
        default:
            break;
    }
}

void EnterBattleTips::closeAfterSaoDang() {
    if (_closeAfterSweep) {
        closeAction();
    }
}

void EnterBattleTips::closeAction() {
    // Raised while the popup is still in place, and raised even when it has no parent to leave.
    GamePassInfo::signals().stageEntryClosed.emit();
    if (getParent() != nullptr) {
        // The registry may hold the last reference besides the parent.
        retain();
        removeFromParent();
        release();
    }
}

bool EnterBattleTips::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    // Only members meant for this panel are looked up; other targets and unknown names go on to
    // the base class.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler EnterBattleTips::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &EnterBattleTips::buttonCallback);
    }
    if (target == this && selectorName == "changeNumCallback") {
        return engine::controlHandler(this, &EnterBattleTips::changeNumCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
