/*
 * Drives four panels shown at the end of a match. Each is filled through its setter, locks the
 * events on entering and accepts its confirm button once, guarded by _confirmed. Confirming
 * unlocks the battle's action queue with the panel's own number: 1027 for both win and loss, 1028
 * for the high rank, 1029 for the high group. Win and high rank then leave the battle unless a
 * follow-up was announced, the high group leaves in any case, and the loss opens a tip panel
 * instead.
 */
#include "PvpResultPanels.h"

#include "BattleControl.h"
#include "BattleViewServices.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "UiServices.h"
#include "ZovGuiManager.h"
#include "engine/core/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "gamedata.h"
#include "pkgroup_reward.pb.h"

namespace {

constexpr const char* kConfirmSelector = "_confirm_btn_callback";
constexpr const char* kShareOk = "GAME_SHARE_OK";
constexpr const char* kReturnPanel = "PvpMatchList";
constexpr int kWinSound = 4;

void setText(engine::LabelTTF* label, const std::string& text) {
    if (label != nullptr) {
        label->setString(text);
    }
}

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

// A group's row; no group (id 0, as below the best group) is the empty row,
// a miss the table itself would log.
const pb::pkgroup_reward_group_reward& groupRow(uint32_t id) {
    // Callers get a reference, so the empty row has to outlive the call. Its id of 0 is how
    // PvpWin::SetData recognises that there is no such group.
    static const pb::pkgroup_reward_group_reward none;
    return id != 0 ? tbx::pkgroup_reward(id) : none;
}

// Back to the opponent list once the battle scene has gone.
void leaveBattle() {
    // The panel name is stored before the exit is requested, so that it is already in place while
    // the scene is being left.
    gamedata::instance()->setPassPanelName(kReturnPanel);
    BattleControl::instance()->exitBattleScene(true);
}

// Pops the top panel (this one); kept alive while its button still reports.
void popSelf(engine::Ref* self) {
    // The pop may drop the last other reference to the panel. This one keeps it alive until the
    // autorelease pool is drained, so a button handler can still read its members after the call,
    // as PvpWin and PvpHighRank do with _followUp.
    self->retain();
    self->autorelease();
    ZovGuiManager::registry()->popPanel();
}

}  // namespace

// --- PvpWin -----------------------------------------------------------------

PvpWin::PvpWin()
    : _members{"PvpWin.cpp",
               {
                   ZOV_MEMBER("_currank_", _curRank),
                   ZOV_MEMBER("_historyrank_", _historyRank),
                   ZOV_MEMBER("_rank_label_", _rankLabel),
                   ZOV_MEMBER("_arrow_", _arrow),
                   ZOV_MEMBER("_not_change_", _notChange),
                   ZOV_MEMBER("nextGroupInfo", _nextGroupInfo),
               }} {}

// Stores the values and writes them to the labels at once. The labels must be bound by then: the
// setters skip null nodes, and refreshView does not write these texts later.
void PvpWin::SetData(uint32_t firstRank, uint32_t secondRank, bool followUp, uint32_t placesToNext,
                     uint32_t group) {
    _firstRank = firstRank;
    _secondRank = secondRank;
    _placesToNext = placesToNext;
    _group = group;
    // Equal ranks leave only the "not changed" node visible; the two numbers, their label and the
    // arrow are hidden.
    if (firstRank == secondRank) {
        setShown(_notChange, true);
        setShown(_rankLabel, false);
        setShown(_curRank, false);
        setShown(_historyRank, false);
        setShown(_arrow, false);
    } else {
        setShown(_notChange, false);
        // The second rank is the current one and the first the earlier: SetData(120, 95, ...)
        // shows 95 in _curRank and 120 in _historyRank.
        setText(_curRank, std::to_string(secondRank));
        setText(_historyRank, std::to_string(firstRank));
    }
    _followUp = followUp;
    setShown(_nextGroupInfo, placesToNext != 0);
    // The group above the new one; the ids count down towards the best group.
    const pb::pkgroup_reward_group_reward& next = groupRow(group - 1);
    // With group 5 and 12 places to go, row 4 is read and the hint names its group with the number
    // 12. Group 1 leads to id 0, the empty row, so the hint's text is left as it was.
    if (next.id() != 0) {
        setText(_nextGroupInfo,
                "(再提高" + std::to_string(placesToNext) + "名即可进入" + next.group_name() + ")");
    }
}

void PvpWin::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
    // Both group ids are read here, so setFromId and setToId have to be called before the panel
    // enters the scene.
    refreshView();
    // The services may be absent; the panel then opens without its sound.
    if (ui::UiServices* services = ZovGuiManager::registry()->getServices()) {
        services->playEffect(kWinSound);
    }
}

void PvpWin::refreshView() {
    palyAni(_fromId, _toId);
}

// Dresses both emblems first and starts the animation last, so that it runs with the right
// pictures.
void PvpWin::palyAni(uint32_t fromId, uint32_t toId) {
    const pb::pkgroup_reward_group_reward& from = groupRow(fromId);
    const pb::pkgroup_reward_group_reward& to = groupRow(toId);
    // The emblems are found by tag among the direct children, not through _members. One that is
    // missing or is not a sprite is skipped and the animation still runs.
    if (auto* oldEmblem = dynamic_cast<engine::Sprite*>(getChildByTag(kOldEmblemTag))) {
        ui::showFrame(oldEmblem, from.group_art());
    }
    if (auto* newEmblem = dynamic_cast<engine::Sprite*>(getChildByTag(kNewEmblemTag))) {
        ui::showFrame(newEmblem, to.group_art());
    }
    runCCBAnimation(fromId < toId ? "change" : "unchange", 0.0f);
}

void PvpWin::buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {
    if (_confirmed) {
        return;
    }
    // Set before anything else, so a second press can neither pop another panel nor unlock the
    // queue twice.
    _confirmed = true;
    popSelf(this);
    BattleControl::instance()->unLockActionQueue(1027);
    // With a follow-up the battle scene stays, because the next reward panel still has to appear
    // in it; that panel then takes over the leaving.
    if (_followUp) {
        return;
    }
    leaveBattle();
}

bool PvpWin::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                       engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler PvpWin::onResolveCCBCCControlSelector(engine::Ref* target,
                                                             const std::string& selectorName) {
    if (target == this && selectorName == kConfirmSelector) {
        return engine::controlHandler(this, &PvpWin::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// --- PvpLose ----------------------------------------------------------------

PvpLose::PvpLose() : _members{"PvpLose.cpp", {ZOV_MEMBER("levelIcon", _levelIcon)}} {}

// Takes a group id, not a rank; the emblem is the art of that group's row.
void PvpLose::updateIcon(uint32_t group) {
    _group = group;
    ui::showFrame(_levelIcon, groupRow(group).group_art());
}

void PvpLose::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
}

// Unlike the other three handlers this one neither pops its panel nor leaves the battle: it
// releases the queue and puts the tip on top.
void PvpLose::buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {
    // One release and one advice: a second press would unlock a type that
    // is no longer locked.
    if (_confirmed) {
        return;
    }
    _confirmed = true;
    BattleControl::instance()->unLockActionQueue(1027);
    ZovGuiManager* gui = ZovGuiManager::registry();
    Panel* tip = gui->getOrCreatePanel("LoseBattleTip");
    if (tip == nullptr) {
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The anchor counts for the position only when it is not ignored. With it at the middle, half
    // the visible size centres the tip: 1136 x 640 gives (568, 320).
    tip->ignoreAnchorPointForPosition(false);
    tip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    tip->setPosition(engine::Vec2(visible.width / 2.0f, visible.height / 2.0f));
    // getOrCreatePanel can hand back a tip that is already on screen, and that one must not be
    // pushed again.
    if (tip->getParent() == nullptr) {
        gui->pushPanel(tip, false, nullptr);
    }
}

bool PvpLose::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                        engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler PvpLose::onResolveCCBCCControlSelector(engine::Ref* target,
                                                              const std::string& selectorName) {
    if (target == this && selectorName == kConfirmSelector) {
        return engine::controlHandler(this, &PvpLose::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// --- PvpHighRank ------------------------------------------------------------

PvpHighRank::PvpHighRank()
    : _members{"PvpHighRank.cpp",
               {
                   ZOV_MEMBER("_high_rank_", _highRank),
                   ZOV_MEMBER("_gold_", _gold),
                   ZOV_MEMBER("levelIcon", _levelIcon),
               }} {}

// Writes both numbers and the group's picture at once, so the members have to be bound before the
// call. followUp is only stored and is read when the button is pressed.
void PvpHighRank::SetData(uint32_t first, uint32_t second, uint32_t group, bool followUp) {
    _first = first;
    _second = second;
    _group = group;
    setText(_highRank, std::to_string(first));
    setText(_gold, std::to_string(second));
    ui::showFrame(_levelIcon, groupRow(group).group_art());
    _followUp = followUp;
}

void PvpHighRank::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
}

void PvpHighRank::buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {
    if (_confirmed) {
        return;
    }
    _confirmed = true;
    // Here the queue is released before the pop, whereas PvpWin pops first.
    BattleControl::instance()->unLockActionQueue(1028);
    popSelf(this);
    // Reads a member after the panel was popped, which relies on the reference popSelf holds.
    if (!_followUp) {
        leaveBattle();
    }
}

bool PvpHighRank::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler PvpHighRank::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    if (target == this && selectorName == kConfirmSelector) {
        return engine::controlHandler(this, &PvpHighRank::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// --- PvpHighGroup -----------------------------------------------------------

PvpHighGroup::PvpHighGroup()
    : _members{"PvpHighGroup.cpp",
               {
                   ZOV_MEMBER("levelIcon", _levelIcon),
                   ZOV_MEMBER("group", _groupLabel),
                   ZOV_MEMBER("num", _num),
                   ZOV_MEMBER("normal", _normal),
                   ZOV_MEMBER("xuanyao", _xuanyao),
                   ZOV_MEMBER("m_pShareBtn", _shareBtn),
               }} {
    // The lambda captures the bare pointer, so the registration must not outlast the panel; the
    // destructor removes it under the same observer and name. Because it starts in the
    // constructor, a notification can arrive before the share button is bound, hence the null
    // check in shareSuccCallBack.
    engine::NotificationCenter::getInstance()->addObserver(
        this, kShareOk, [this](engine::Ref* sender) { shareSuccCallBack(sender); });
}

PvpHighGroup::~PvpHighGroup() {
    engine::NotificationCenter::getInstance()->removeObserver(this, kShareOk);
}

// Sharing is off in review mode and on login platform 3. The answer is worked out on every call,
// so onCreate and onEnter may come to different results.
bool PvpHighGroup::sharingOffered() {
    battle::BattleViewServices& services = BattleControl::services();
    return !services.isReview() && services.loginPlatform() != 3;
}

void PvpHighGroup::onCreate() {
    CCBIPanel::onCreate();
    // At creation only the chosen variant is made visible.
    setShown(sharingOffered() ? _xuanyao : _normal, true);
}

// Fills the name and picture from the same row, so the two agree. The group id is also kept for
// showSharePvp.
void PvpHighGroup::setData(uint32_t group, uint32_t value) {
    _group = group;
    _value = value;
    const pb::pkgroup_reward_group_reward& row = groupRow(group);
    setText(_groupLabel, row.group_name());
    ui::showFrame(_levelIcon, row.group_art());
    setText(_num, std::to_string(value));
}

void PvpHighGroup::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
    // Raised for as long as the panel is on screen; onExit clears it, so the two calls must stay
    // paired.
    gamedata::instance()->setIsInBattleEndLayer(true);
    const bool sharing = sharingOffered();
    // Sets both variants, one the opposite of the other. This corrects the choice made in onCreate
    // if the answer has changed since, and leaves exactly one visible.
    setShown(_xuanyao, sharing);
    setShown(_normal, !sharing);
}

void PvpHighGroup::onExit() {
    gamedata::instance()->setIsInBattleEndLayer(false);
    CCBIPanel::onExit();
}

void PvpHighGroup::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // One handler serves several buttons and tells them apart by tag. A sender that is not a node
    // counts as the confirm button, so the panel can still be closed.
    const int tag = button != nullptr ? button->getTag() : kConfirmTag;
    if (tag != kConfirmTag) {
        // Sharing leaves the panel open and _confirmed unset: the player can share first and
        // confirm afterwards.
        BattleControl::services().showSharePvp(this, _group);
        return;
    }
    if (_confirmed) {
        return;
    }
    _confirmed = true;
    BattleControl::instance()->unLockActionQueue(1029);
    // The same steps as leaveBattle, with the pop placed between naming the return panel and the
    // exit. There is no follow-up flag here, so this panel always ends the battle.
    gamedata::instance()->setPassPanelName(kReturnPanel);
    popSelf(this);
    BattleControl::instance()->exitBattleScene(true);
}

// Runs on the share notification, not on the button press, so a share that was not completed
// leaves the button usable. Nothing in this class enables it again.
void PvpHighGroup::shareSuccCallBack(engine::Ref* /*sender*/) {
    if (_shareBtn != nullptr) {
        _shareBtn->setEnabled(false);
    }
}

bool PvpHighGroup::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler PvpHighGroup::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    // The selector answers only for this panel as target; others go to the base class. Confirm and
    // share buttons can both be wired to it, since buttonCallback sorts them by tag.
    if (target == this && selectorName == kConfirmSelector) {
        return engine::controlHandler(this, &PvpHighGroup::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
