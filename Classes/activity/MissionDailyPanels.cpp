/*
 * Runs the daily mission tab: a grid of mission rows, a vitality bar with four chests, and the
 * popup that collects a chest. The tab redraws from TaskManager whenever one of three store
 * signals fires, and the grid then asks it for the row count and contents. Rows hold a mission id
 * and look the task up again on each update or click. Taps on a row's go and gold faces come
 * through the grid's touch callbacks, which arm on press and act on release. Claims are sent as
 * messages; the code here does not change the store itself.
 */
#include "MissionDailyPanels.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CmdHandler.h"
#include "GetItemPanel.h"
#include "GuiManager.h"
#include "ItemScreens.h"
#include "LabelDrawing.h"
#include "MissionDailyReflashCash.h"
#include "MissionDailyReflashFree.h"
#include "MissionDailyRules.h"
#include "MissionGoTo.h"
#include "MissionGoldFinishPanel.h"
#include "NetErrorManager.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "Task.h"
#include "TaskManager.h"
#include "TopUILayerBase.h"
#include "UiServices.h"
#include "ZovGuiManager.h"
#include "daily_mission_main.pb.h"
#include "daily_mission_settings.pb.h"
#include "droplistdata.pb.h"
#include "engine/input/Touch.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistquality.pb.h"
#include "massive.pb.h"
#include "message.pb.h"
#include "mission_data.pb.h"

namespace {

constexpr int kClaimSound = 1012;
constexpr int kWaitOverlay = 2;
constexpr unsigned kThresholdRow = 5;  // chest i: row 5 + i
constexpr unsigned kDropRow = 9;       // chest i: row 9 + i
// Below kChestZOrder, though the grid hangs in adjustLayer while the chests are children of the
// tab itself.
constexpr int kGridZOrder = 10;
constexpr int kChestZOrder = 12;

// Gives -1 for a null sender or one that is not a node, a value that no button branch here
// handles.
int tagOf(engine::Ref* sender) {
    const auto* node = dynamic_cast<engine::Node*>(sender);
    return node != nullptr ? node->getTag() : -1;
}

// The format must take exactly one int. Results longer than 127 bytes are cut off by snprintf.
std::string textf(const char* format, int value) {
    char text[128];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

// Chest indexes run from 0 to 3, so the rows read are 5 to 8.
uint32_t threshold(int chest) {
    return tbx::daily_mission_settings(kThresholdRow + static_cast<unsigned>(chest)).set_value();
}

// Vitality is compared with a threshold as an unsigned number.
bool reached(int vitality, int chest) {
    // Meeting the threshold exactly is enough: 60 reaches a chest set at 60, 59 does not.
    return static_cast<uint32_t>(vitality) >= threshold(chest);
}

// A popup of class T centred on the top UI layer; null without that layer.
template <class T>
T* showCentred() {
    // The layer is looked up first, so no popup is built when there is nowhere to show it.
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    if (top == nullptr) {
        return nullptr;
    }
    T* popup = ZovGuiManager::createPanelOnly<T>();
    if (popup != nullptr) {
        popup->show(top, true);
    }
    return popup;
}

// Inside the visible face of a row's button, the touch taken in the row's space.
bool onFace(engine::Node* row, engine::Sprite* face, engine::Touch* touch) {
    // A hidden face takes no taps, which is how a row below its unlock level or in another state
    // ignores them.
    if (row == nullptr || face == nullptr || touch == nullptr || !face->isVisible()) {
        return false;
    }
    // The row scrolls with the grid, so the touch is brought into row space before the test. The
    // face's position is used in that same space and must line up with it.
    const engine::Vec2 point = row->convertToNodeSpace(touch->getLocation());
    const engine::Size size = face->getContentSize();
    const engine::Vec2 at = face->getPosition();
    // The position is taken as the centre: a face of 100 by 40 at (200, 50) covers x 150 to 250
    // and y 30 to 70.
    return engine::Rect(at.x - size.width * 0.5f, at.y - size.height * 0.5f, size.width, size.height)
        .containsPoint(point);
}

// Finds the mission row by the tag under which gridCellAtIndex added it. Null for a null cell, or
// for a cell that has no row yet.
MissionDailyCell* rowOf(CCGridViewCell* cell) {
    return cell != nullptr ? dynamic_cast<MissionDailyCell*>(cell->getChildByTag(MissionDaily::kRowTag))
                           : nullptr;
}

}  // namespace

namespace mission_daily {

// TaskManager parses the reward string, so the text shows the same gains as other users of that
// parser.
std::string rewardText(const std::string& reward) {
    const TaskManager::DailyGain gain = TaskManager::dailyGainOf(reward);
    char text[128];
    std::snprintf(text, sizeof(text), "活跃值%d、经验值%d", gain.vitality, gain.experience);
    return text;
}

int monthCardDaysShown(int64_t secondsLeft) {
    // A started day counts as a whole one: 0 seconds gives 1, 86399 gives 1 and 86400 gives 2.
    // Since division drops the fraction, -1 still gives 1, and -86400 is the first value to give
    // -1.
    const int64_t days = secondsLeft / 86400;  // towards zero
    return days >= 0 ? static_cast<int>(days + 1) : -1;
}

}  // namespace mission_daily

// --- one mission row -------------------------------------------------------------

MissionDailyCell::MissionDailyCell()
    : _members{"MissionDailyPanels.cpp",
               {
                   ZOV_MEMBER("m_pDescLabel", _desc),
                   ZOV_MEMBER("m_pRewardLabel", _reward),
                   ZOV_MEMBER("costNum", _cost),
                   ZOV_MEMBER("taskProgress", _progress),
                   ZOV_MEMBER("levelLimit", _levelLimit),
                   ZOV_MEMBER("m_pGainBtn", _gainBtn),
                   ZOV_MEMBER("m_pGoBtn", _goBtn),
                   ZOV_MEMBER("finishedBtn", _finishedBtn),
                   ZOV_MEMBER("goldFinishNode", _goldFinishNode),
                   ZOV_MEMBER("goBtnNode", _goBtnNode),
                   ZOV_MEMBER("redBtnImg", _redBtnImg),
                   ZOV_MEMBER("yellowBtnImg", _yellowBtnImg),
               }} {}

// Names the binding does not take go on to the base panel, as do nodes meant for another target.
bool MissionDailyCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler MissionDailyCell::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "clickGo") {
            return engine::controlHandler(this, &MissionDailyCell::clickGo);
        }
        if (selectorName == "clickGain") {
            return engine::controlHandler(this, &MissionDailyCell::clickGain);
        }
        // The spelling is the key by which the layout names this button; changing it here alone
        // would unbind the button.
        if (selectorName == "clickGoldFinsh") {
            return engine::controlHandler(this, &MissionDailyCell::clickGoldFinsh);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void MissionDailyCell::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

// Redraws the row from the store by its mission id. A mission no longer in the store leaves the
// row as it was. The buttons follow the mission state and the unlock level, then the texts are set
// regardless of state.
void MissionDailyCell::updateBaseInfo() {
    TaskManager* store = TaskManager::instance();
    const Task* task = store->getTaskById(_taskId);
    if (task == nullptr) {
        return;
    }
    const msg::MissionInfo& info = task->getTask();
    const pb::mission_data_data& row = tbx::mission_data(task->getMissonBaseId());
    const uint32_t level = SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getUserLevel() : 0;
    // The unlock level itself is enough: with cango 20, level 20 is allowed and level 19 shows the
    // limit line instead of buttons. Without a main character the level is 0.
    const bool allowed = level >= row.cango();
    ui::setText(_cost, textf("%d", static_cast<int>(row.price())));
    ui::setText(_levelLimit, textf("%d级解锁此任务", static_cast<int>(row.cango())));
    ui::setShown(_levelLimit, !allowed);
    // State 2 shows the go button, 3 the gain button and 4 the finished mark. Each case also hides
    // what the others show, because the row may have been drawn for another mission before. A
    // different state changes none of them.
    switch (info.mission_state()) {
        case 2: {
            // Finishing with gold needs the store's consent as well as the level; the go button
            // needs the level alone. The node and its red face share one flag, since onFace tests
            // the face's own visibility.
            const bool gold = store->goldFinsihBtnVis() && allowed;
            ui::setShown(_goldFinishNode, gold);
            ui::setShown(_redBtnImg, gold);
            ui::setShown(_goBtnNode, allowed);
            ui::setShown(_yellowBtnImg, allowed);
            ui::setShown(_gainBtn, false);
            ui::setShown(_finishedBtn, false);
            break;
        }
        case 3:
            ui::setShown(_gainBtn, allowed);
            // The casts give the list one element type, which the loop's initializer list needs.
            for (engine::Node* node :
                 {static_cast<engine::Node*>(_goldFinishNode), _goBtnNode,
                  static_cast<engine::Node*>(_finishedBtn), static_cast<engine::Node*>(_redBtnImg),
                  static_cast<engine::Node*>(_yellowBtnImg)}) {
                ui::setShown(node, false);
            }
            break;
        case 4:
            ui::setShown(_finishedBtn, allowed);
            for (engine::Node* node :
                 {static_cast<engine::Node*>(_goldFinishNode), _goBtnNode,
                  static_cast<engine::Node*>(_gainBtn), static_cast<engine::Node*>(_redBtnImg),
                  static_cast<engine::Node*>(_yellowBtnImg)}) {
                ui::setShown(node, false);
            }
            break;
        default:
            break;
    }
    // The finished button serves as a mark, so it is disabled whatever the state.
    if (_finishedBtn != nullptr) {
        _finishedBtn->setEnabled(false);
    }
    ui::setText(_desc, row.missiondesc());
    ui::setText(_progress, "   (" + std::to_string(info.mission_process()) + " / " +
                               std::to_string(row.goalnum()) + ")");
    ui::setText(_reward, mission_daily::rewardText(row.reward()));
    // The mission's level entry in daily_mission_main picks the quality whose text colour the
    // reward line takes.
    const uint32_t quality = tbx::daily_mission_main(task->getMissonBaseId()).level();
    ui::setQualityColours(_reward, tbx::itemlistquality(quality).txtcolour(), std::string());
    if (row.missiontype() == TaskManager::kMonthCardType && SceneMainCharacter::exists()) {
        const SceneMainCharacter* me = SceneMainCharacter::instance();
        // The remaining time was measured at the receive time, so adding that moment and taking
        // off the present one gives the seconds left now. With 172800 seconds received 100 seconds
        // ago, 172700 remain, shown as 2 days.
        const int64_t left = static_cast<int64_t>(me->getMonthCardLeft()) +
                             static_cast<int64_t>(me->getReceiveTime()) -
                             static_cast<int64_t>(std::time(nullptr));
        const int days = mission_daily::monthCardDaysShown(left);
        // The day count replaces the plain description set above, and appears just while the
        // reward can be claimed. Otherwise the plain text stands.
        if (days > 0 && info.mission_state() == 3) {
            ui::setText(_desc, row.missiondesc() + "(剩余" + std::to_string(days) + "天)");
        }
    }
}

void MissionDailyCell::clickGain(engine::Ref* /*sender*/, unsigned /*event*/) {
    // A reward grid still open means a claim is under way: a second tap waits.
    if (ZovGuiManager::getPanel<GetItemPanel>() != nullptr) {
        return;
    }
    // The task is looked up at the tap, since the mission may have left the store after the row
    // was drawn.
    const Task* task = TaskManager::instance()->getTaskById(_taskId);
    if (task == nullptr) {
        return;
    }
    // The claim carries a copy of the mission's whole info message. The row is not altered here;
    // it changes when the store reports new data and the grid reloads.
    msg::MissionFinish claim;
    *claim.mutable_info() = task->getTask();
    CmdHandler::instance()->send_protomsg(claim);
    NetErrorManager::instance()->sendMsg(kWaitOverlay);
    GuiManager::instance()->getServices()->playEffect(kClaimSound);
}

void MissionDailyCell::clickGoldFinsh(engine::Ref* /*sender*/, unsigned /*event*/) {
    // A popup already registered is reused, so repeated taps do not stack several of them.
    auto* popup = ZovGuiManager::getPanel<MissionGoldFinishPanel>();
    if (popup == nullptr) {
        popup = dynamic_cast<MissionGoldFinishPanel*>(
            ZovGuiManager::registry()->createPanel(MissionGoldFinishPanel::msClassTypeName, false));
    }
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    if (popup == nullptr || top == nullptr) {
        return;
    }
    // One closed earlier but still registered goes up again.
    if (popup->getParent() == nullptr) {
        const engine::Size layer = top->getContentSize();
        const engine::Size size = popup->getContentSize();
        // Centres the popup by its lower left corner: a layer 960 wide and a popup 400 wide give x
        // 280.
        popup->setPosition((layer.width - size.width) / 2.0f, (layer.height - size.height) / 2.0f);
        top->addChild(popup);
    }
    // The id goes in before the refresh, because a reused popup may still hold the mission of
    // another row.
    popup->setTaskId(_taskId);
    popup->refreshView();
}

void MissionDailyCell::clickGo(engine::Ref* /*sender*/, unsigned /*event*/) {
    // A mission that has left the store makes the tap do nothing.
    if (const Task* task = TaskManager::instance()->getTaskById(_taskId)) {
        mission_daily::goTo(*task);
    }
}

// --- the daily tab -----------------------------------------------------------------

MissionDaily::MissionDaily()
    : _members{"MissionDailyPanels.cpp",
               {
                   ZOV_MEMBER("m_pVitalityLabel1", _vitalityLabel[0]),
                   ZOV_MEMBER("m_pVitalityLabel2", _vitalityLabel[1]),
                   ZOV_MEMBER("m_pVitalityLabel3", _vitalityLabel[2]),
                   ZOV_MEMBER("m_pVitalityLabel4", _vitalityLabel[3]),
                   ZOV_MEMBER("m_pScoreLabel", _scoreLabel),
                   ZOV_MEMBER("m_pMissionBarSp", _barSp),
                   ZOV_MEMBER("m_pRewardSp1", _rewardSp[0]),
                   ZOV_MEMBER("m_pRewardSp2", _rewardSp[1]),
                   ZOV_MEMBER("m_pRewardSp3", _rewardSp[2]),
                   ZOV_MEMBER("m_pRewardSp4", _rewardSp[3]),
                   ZOV_MEMBER("arrow1", _arrow[0]),
                   ZOV_MEMBER("arrow2", _arrow[1]),
                   ZOV_MEMBER("arrow3", _arrow[2]),
                   ZOV_MEMBER("arrow4", _arrow[3]),
                   ZOV_MEMBER("adjustLayer", _adjustLayer),
               }} {}

// Gives back the references taken through setRetained for nodes this code created. The pointers
// are null where creation did not happen.
MissionDaily::~MissionDaily() {
    ui::releaseRetained(_grid);
    ui::releaseRetained(_bar);
    for (AnimateNode*& chest : _chests) {
        ui::releaseRetained(chest);
    }
}

bool MissionDaily::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler MissionDaily::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &MissionDaily::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Builds the vitality bar from the layout's sprite and asks the server for the vitality. The grid
// and chests are left to refreshView.
void MissionDaily::onCreate() {
    CCBIPanel::onCreate();
    if (_barSp != nullptr) {
        if (engine::ProgressTimer* bar = engine::ProgressTimer::create(_barSp)) {
            bar->setType(engine::ProgressTimer::Type::BAR);
            // A change rate of (1, 0) with the midpoint at x 0 makes the bar grow in width alone,
            // from left to right.
            bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
            bar->setMidpoint(engine::Vec2(0.0f, 0.0f));
            bar->setPosition(_barSp->getPosition());
            // The left middle becomes the anchor, so the sprite's position marks the bar's left
            // end.
            bar->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
            addChild(bar);
            bar->setPercentage(0.0f);
            ui::setRetained(_bar, bar);
        }
        // The sprite lends its picture and position; left visible, it would show a full bar behind
        // the timer.
        _barSp->setVisible(false);
    }
    CmdHandler::instance()->send_protomsg(massive::ReqVitalityInfo());
}

void MissionDaily::onEnter() {
    CCBIPanel::onEnter();
    TaskManager::Signals& store = TaskManager::signals();
    // The three connections last from entering to leaving, since their callbacks use this panel.
    // Each leads to the same full redraw.
    _tasks = store.tasksChanged.connect([this] { refreshView(); });
    _daily = store.dailyChanged.connect([this] { refreshView(); });
    _removed = store.taskRemoved.connect([this](uint64_t /*missionId*/) { refreshView(); });
    // Catches up with changes made while the panel was off the scene and not connected.
    refreshView();
}

void MissionDaily::onExit() {
    _tasks.disconnect();
    _daily.disconnect();
    _removed.disconnect();
    // Leaving stops the countdown, and onEnter does not resume it; startTimeLeft has to be called
    // again.
    unschedule(&MissionDaily::tick);
    CCBIPanel::onExit();
}

// Safe to repeat: chests, grid and their settings are made when first missing, and later calls
// update what exists. It runs on entry, on store signals and from startTimeLeft.
void MissionDaily::refreshView() {
    const TaskManager* store = TaskManager::instance();
    const int vitality = store->getDailyVitality();
    for (int i = 0; i < kChests; ++i) {
        if (_arrow[i] != nullptr) {
            _arrow[i]->setZOrder(10);
        }
        if (_vitalityLabel[i] != nullptr) {
            ui::setText(_vitalityLabel[i], textf("%d活跃", static_cast<int>(threshold(i))));
            _vitalityLabel[i]->setZOrder(kChestZOrder);
            // Shown again on each pass, then hidden below if the chest has been collected.
            _vitalityLabel[i]->setVisible(true);
        }
        // The layout sprite is a placeholder that gives the animated chest its position.
        ui::setShown(_rewardSp[i], false);
        if (_chests[i] == nullptr && _rewardSp[i] != nullptr) {
            AnimateNode* chest = AnimateActionManager::instance()->createAnimateNode(
                textf("UI_active_award%d", i + 1).c_str());
            if (chest != nullptr) {
                chest->setPosition(_rewardSp[i]->getPosition());
                addChild(chest, kChestZOrder);
                chest->runAnimate("award1_list", 0.0f);
                ui::setRetained(_chests[i], chest);
            }
        }
        // A chest short of its threshold keeps its current animation. A reached one loops until
        // collected, then plays the done list and loses its label.
        if (reached(vitality, i)) {
            if (store->getDailyStatus(i) != 0) {
                if (_chests[i] != nullptr) {
                    _chests[i]->runAnimate("award1_done_list", 0.0f);
                }
                ui::setShown(_vitalityLabel[i], false);
            } else if (_chests[i] != nullptr) {
                _chests[i]->runAnimate("award1_loop", 0.0f);
            }
        }
    }
    ui::setText(_scoreLabel, textf("%d", vitality));
    // The grid waits for adjustLayer, from which it takes its size, and is created once.
    if (_grid == nullptr && _adjustLayer != nullptr) {
        CCGridView* grid = CCGridView::create(this, _adjustLayer->getContentSize());
        if (grid != nullptr) {
            // Makes the anchor count, so that the lower left corner lies at the layer's origin.
            grid->ignoreAnchorPointForPosition(false);
            grid->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
            grid->setPosition(0.0f, 0.0f);
            grid->m_gridDelegate = this;
            grid->setVerticalFillOrder(engine::TableView::TOP_DOWN);
            _adjustLayer->addChild(grid, kGridZOrder);
            ui::setRetained(_grid, grid);
        }
    }
    if (_grid != nullptr) {
        _grid->m_gridDelegate = this;
        // Reloading makes the grid ask for the count and fill its cells again, which is how rows
        // pick up new mission states.
        _grid->reloadData();
    }
    if (_bar != nullptr) {
        _bar->setPercentage(mission_daily::vitalityPercent(vitality));
    }
}

void MissionDaily::startTimeLeft(int seconds) {
    _timeLeft = seconds;
    refreshView();
    // The first tick runs at once and takes one second off: a start of 60 holds 59 on return.
    tick(0.0f);
    // Removing the old timer first keeps a restart from leaving two of them or an old schedule.
    unschedule(&MissionDaily::tick);
    schedule(&MissionDaily::tick, 1.0f);
}

void MissionDaily::tick(float /*dt*/) {
    // Stops at 0 and does not go negative, though the timer keeps running until the panel leaves
    // the scene.
    if (_timeLeft > 0) {
        --_timeLeft;
    }
}

// Any free refresh left opens the free popup; a count of 0 opens the paid one. Null when the popup
// could not be shown.
Panel* MissionDaily::openRefresh() {
    if (TaskManager::instance()->getDailyFreeTimeNum() != 0) {
        return showCentred<MissionDailyReflashFree>();
    }
    return showCentred<MissionDailyReflashCash>();
}

Panel* MissionDaily::openChest(int chest) {
    if (chest < 0 || chest >= kChests) {
        return nullptr;
    }
    const TaskManager* store = TaskManager::instance();
    // A collected chest does not open. One not yet reached does, as a preview: its popup lists the
    // items with the get button disabled.
    if (reached(store->getDailyVitality(), chest) && store->getDailyStatus(chest) != 0) {
        return nullptr;
    }
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    auto* popup = ZovGuiManager::createPanelOnly<MissionDailyBoxGet>();
    if (popup == nullptr || top == nullptr) {
        return nullptr;
    }
    // The chest must be set before show, because entering the scene runs the popup's refreshView,
    // which reads it.
    popup->setDailyType(chest);
    popup->show(top, true);
    return popup;
}

void MissionDaily::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    const int tag = tagOf(sender);
    if (tag == 1) {
        openRefresh();
    } else if (tag >= 2 && tag <= 5) {
        // Tags 2 to 5 stand for chests 0 to 3, so tag 4 opens chest 2.
        openChest(tag - 2);
    }
}

engine::Size MissionDaily::cellSizeForGrid(CCGridView* /*grid*/) {
    return engine::Size(kRowWidth, kRowHeight);
}

unsigned MissionDaily::numberOfCellsInGird(CCGridView* /*grid*/) {
    const int rows = TaskManager::instance()->getShowTaskNum(TaskManager::kDaily);
    // A negative count becomes 0 before the cast, as -1 turned unsigned would ask for over four
    // billion cells.
    return rows > 0 ? static_cast<unsigned>(rows) : 0u;
}

void MissionDaily::cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) {
    // The missions form a single line of cells: seven missions give 7 and 1. The null grid is fine
    // because the count ignores its argument.
    inColumn = numberOfCellsInGird(nullptr);
    inRow = 1;
}

// Fills a cell for the mission at that index. A cell that already holds a row is reused, so the
// row is built once and given a new mission id each time.
void MissionDaily::gridCellAtIndex(CCGridView* /*grid*/, CCGridViewCell* cell, unsigned idx) {
    MissionDailyCell* row = rowOf(cell);
    if (row == nullptr) {
        row = ZovGuiManager::createPanelOnly<MissionDailyCell>();
        if (row == nullptr) {
            return;
        }
        // The tag lets rowOf find the row again on later fills and touches.
        cell->addChild(row, 0, kRowTag);
    }
    const Task* task =
        TaskManager::instance()->getTaskByIndexAndType(static_cast<int>(idx), TaskManager::kDaily);
    if (task == nullptr) {
        return;
    }
    row->setTaskId(task->getTask().missionid());
    // Called directly because a reused row is already in place and may not enter the scene again.
    // The id must be set first, as the update looks the mission up by it.
    row->updateBaseInfo();
}

void MissionDaily::gridCellTouchHighlight(CCGridView* /*grid*/, CCGridViewCell* cell, engine::Touch* touch) {
    MissionDailyCell* row = rowOf(cell);
    if (row == nullptr) {
        return;
    }
    // The press records which face it began on; nothing is opened until the release.
    _goldArmed = onFace(row, row->goldFace(), touch);
    _goArmed = onFace(row, row->goFace(), touch);
}

void MissionDaily::gridCellTouchUnHighlight(CCGridView* /*grid*/, CCGridViewCell* cell,
                                            engine::Touch* touch) {
    MissionDailyCell* row = rowOf(cell);
    // The flags are copied and cleared before anything else, so an early return or a click handler
    // leaves no armed press behind.
    const bool gold = _goldArmed;
    const bool go = _goArmed;
    _goldArmed = false;
    _goArmed = false;
    if (row == nullptr) {
        return;
    }
    // A tap counts when press and release lie on the same face, so sliding off cancels it. Gold is
    // tested first and at most one action runs.
    if (gold && onFace(row, row->goldFace(), touch)) {
        row->clickGoldFinsh();
    } else if (go && onFace(row, row->goFace(), touch)) {
        row->clickGo();
    }
}

// --- a chest's popup -------------------------------------------------------------

MissionDailyBoxGet::MissionDailyBoxGet()
    : _members{"MissionDailyPanels.cpp",
               {
                   ZOV_MEMBER("m_pTitleLabel", _title),
                   ZOV_MEMBER("m_pItemSp1", _itemSp[0]),
                   ZOV_MEMBER("m_pItemSp2", _itemSp[1]),
                   ZOV_MEMBER("m_pItemSp3", _itemSp[2]),
                   ZOV_MEMBER("m_pGetBtn", _getBtn),
               }} {}

// Releases the item icons held since onCreate; places without an icon are null.
MissionDailyBoxGet::~MissionDailyBoxGet() {
    for (Panel*& icon : _icons) {
        ui::releaseRetained(icon);
    }
}

bool MissionDailyBoxGet::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler MissionDailyBoxGet::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                         const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &MissionDailyBoxGet::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void MissionDailyBoxGet::onCreate() {
    CCBIPanel::onCreate();
    for (int k = 0; k < 3; ++k) {
        // A missing place, or one without a parent, gets no icon, and refreshView then skips that
        // slot.
        engine::Node* place = _itemSp[k];
        if (place == nullptr || place->getParent() == nullptr) {
            continue;
        }
        place->setVisible(false);
        if (Panel* icon = ZovGuiManager::createPanelOnly("SingleItemIcon")) {
            icon->setPosition(place->getPosition());
            // The icon joins the place's own parent, so the copied position means the same spot.
            place->getParent()->addChild(icon);
            ui::setRetained(_icons[k], icon);
        }
    }
}

void MissionDailyBoxGet::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

// Shows the threshold, the chest's items and whether it can be collected. It needs _dailyType to
// be set, since chest 2, for example, reads settings rows 7 and 11.
void MissionDailyBoxGet::refreshView() {
    const uint32_t needed = threshold(_dailyType);
    ui::setText(_title, textf("达到%d活跃值即可领取：", static_cast<int>(needed)));
    // The settings row gives the id of a drop list, not the items themselves.
    const pb::droplistdata_listdata& drop = tbx::droplistdata(
        tbx::daily_mission_settings(kDropRow + static_cast<unsigned>(_dailyType)).set_value());
    const std::vector<std::string> ids = tbx::listItems(drop.dropitemid(), ";");
    const std::vector<std::string> nums = tbx::listItems(drop.dropitemnum(), ";");
    // Ids and counts are parallel lists: "101;102" with "5;3" puts 5 of item 101 in the first icon
    // and 3 of item 102 in the second. Items past the third are not shown, and an id without a
    // count is passed over.
    for (size_t k = 0; k < 3 && k < ids.size(); ++k) {
        if (k < nums.size() && _icons[k] != nullptr) {
            // The element's leading number: text after a "," is ignored.
            const uint32_t id = tbx::itemUnsigned(ids[k]);
            mainscreen::itemScreens().fillItemIcon(_icons[k], id, tbx::itemInt(nums[k]));
        }
    }
    if (_getBtn != nullptr) {
        // Looks at the vitality alone; openChest has already turned away a reached chest that was
        // collected.
        _getBtn->setEnabled(reached(TaskManager::instance()->getDailyVitality(), _dailyType));
    }
}

void MissionDailyBoxGet::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    const int tag = tagOf(sender);
    if (tag == 1) {
        removeFromParent();
    } else if (tag == 2) {
        massive::GetVitalityReward collect;
        // The message names the chest by its threshold row, not by its index: chest 0 sends 5 and
        // chest 3 sends 8.
        collect.set_id(kThresholdRow + static_cast<uint32_t>(_dailyType));
        CmdHandler::instance()->send_protomsg(collect);
        // The popup closes without waiting for an answer.
        removeFromParent();
    }
}
