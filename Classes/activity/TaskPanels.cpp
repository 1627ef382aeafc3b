/*
 * Draws the target tasks, the tabbed task panel and a short tip for one task, all filled from the
 * task store held by TaskManager. TaskPanel subscribes to the store's signals in onEnter and drops
 * them in onExit; in between a signal leads to refreshView, which redraws whatever the store's
 * panel type selects. That type, 1 for targets and 2 for daily, is shared state: click writes it,
 * and the table callbacks read it to count and build rows. Each row is a TaskCell that keeps a
 * task id and looks the task up again on each fill or button press.
 */
#include "TaskPanels.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "ChoosePasscellInLayer.h"
#include "CmdHandler.h"
#include "GetItemPanel.h"
#include "GuiManager.h"
#include "HeaderItemSmall.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "MissionGoTo.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "Task.h"
#include "TaskManager.h"
#include "TopUILayerBase.h"
#include "UiServices.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "message.pb.h"
#include "mission_data.pb.h"

namespace {

constexpr int kClaimSound = 1012;
constexpr float kCellWidth = 588.0f;
constexpr float kCellHeight = 109.0f;
constexpr float kIconScale = 0.6f;
// Added to the daily tab's own z-order of 1, which puts the badges at 811, above both tab buttons.
constexpr int kBadgeAboveTab = 810;
// Two images per tab: tab i hands entries 2*i and 2*i+1 to CoverBtn::init, so the daily tab uses
// entries 2 and 3. Keep the pairs in tab order.
const char* const kTabImages[4] = {"mission_chengjiu_an.png", "mission_chengjiu_liang.png",
                                   "mission_richang_an.png", "mission_richang_liang.png"};
const char* const kLockedDailyImage = "mission_richang_hui.png";

struct RewardEntry {
    uint32_t itemId = 0;
    int count = 0;
};

// "id,count;id,count;...": every entry, a missing count read as 0.
std::vector<RewardEntry> rewardsOf(const std::string& reward) {
    std::vector<RewardEntry> entries;
    for (const std::vector<std::string>& values : tbx::listEntries(reward, ";", ",")) {
        if (values.empty()) {
            continue;  // a lone ","
        }
        RewardEntry e;
        e.itemId = tbx::itemUnsigned(values[0]);
        e.count = values.size() > 1 ? tbx::itemInt(values[1]) : 0;
        entries.push_back(e);
    }
    return entries;
}

// Without a character the daily missions count as locked. The existence test has to come first,
// since the instance is used straight after it.
bool dailyUnlocked() {
    return SceneMainCharacter::exists() && SceneMainCharacter::instance()->funIsUnlock(UNLOCK_DAILY_MISSION);
}

}  // namespace

// --- the task cell -------------------------------------------------------------

TaskCell::TaskCell()
    : _members{"TaskPanels.cpp",
               {
                   ZOV_MEMBER("title", _title),
                   ZOV_MEMBER("desc", _desc),
                   ZOV_MEMBER("firstNum", _num[0]),
                   ZOV_MEMBER("secondNum", _num[1]),
                   ZOV_MEMBER("state", _state),
                   ZOV_MEMBER("firstReward", _reward[0]),
                   ZOV_MEMBER("secondReward", _reward[1]),
                   ZOV_MEMBER("backImg", _backImg),
                   ZOV_MEMBER("gainBtn", _gainBtn),
                   ZOV_MEMBER("goBtn", _goBtn),
               }} {}

TaskCell::~TaskCell() = default;

bool TaskCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                         engine::Node* node) {
    // Names the binding table does not take fall through to the base class, so a layout may still
    // bind members that CCBIPanel knows.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler TaskCell::onResolveCCBCCControlSelector(engine::Ref* target,
                                                               const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "clickGo") {
            return engine::controlHandler(this, &TaskCell::clickGo);
        }
        if (selectorName == "clickGain") {
            return engine::controlHandler(this, &TaskCell::clickGain);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Fills reward slot k, 0 or 1. The icon is built on first use and found again by its tag, so a
// cell refilled for another task reloads the same icon instead of stacking a second one. A slot
// without a reward is hidden, not removed, and is ready for the next fill.
void TaskCell::showReward(int k, bool shown, uint32_t itemId, int count) {
    const int tag = k == 0 ? kFirstIconTag : kSecondIconTag;
    auto* icon = dynamic_cast<HeaderItemSmall*>(getChildByTag(tag));
    ui::setShown(_num[k], shown);
    ui::setShown(_reward[k], shown);
    if (!shown) {
        ui::setShown(icon, false);
        return;
    }
    // The reward sprite only lends its position. The icon becomes a child of the cell itself,
    // which is why getChildByTag above can find it.
    if (icon == nullptr && _reward[k] != nullptr) {
        icon = ZovGuiManager::createPanelOnly<HeaderItemSmall>();
        if (icon != nullptr) {
            icon->setTag(tag);
            icon->setPosition(_reward[k]->getPosition());
            icon->setScale(kIconScale);
            // The count is written into the slot's own label at the end, so the icon's number is
            // switched off.
            icon->setNumsVisible(false);
            icon->setButtonLongTouch(true);
            addChild(icon);
        }
    }
    if (icon != nullptr) {
        icon->setVisible(true);
        icon->loadDaoJuWithId(itemId, count);
        icon->setItemId(itemId);
    }
    ui::setText(_num[k], "*" + std::to_string(count));
}

// Fills the cell from two sources: the store gives progress and state, the mission table gives
// name, goal, text and rewards. A task the store no longer holds leaves the cell as it was.
void TaskCell::updateBaseInfo() {
    const Task* task = TaskManager::instance()->getTaskById(_taskId);
    if (task == nullptr) {
        return;
    }
    const msg::MissionInfo& info = task->getTask();
    const pb::mission_data_data& row = tbx::mission_data(task->getMissonBaseId());
    ui::setText(_title, row.name());
    // Claim and go exclude each other. With a goal of 5, progress 5 shows the claim button;
    // progress 3 shows the go button, and then only if the row's easygo is not 0.
    const bool claimable = info.mission_process() == row.goalnum();
    ui::setShown(_gainBtn, claimable);
    ui::setShown(_goBtn, !claimable && row.easygo() != 0);
    const uint32_t state = info.mission_state();
    ui::setText(_state, state == 3 ? "已完成" : state == 4 ? "已领取" : "");
    ui::setText(_desc, row.missiondesc() + "   (" + std::to_string(info.mission_process()) + " / " +
                           std::to_string(row.goalnum()) + ")");
    const std::vector<RewardEntry> rewards = rewardsOf(row.reward());
    // Both slots are visited even when there are fewer rewards, so that a reused cell hides what
    // its previous task showed. The index is read only when the entry exists.
    for (int k = 0; k < 2; ++k) {
        const bool shown = rewards.size() > static_cast<size_t>(k);
        showReward(k, shown, shown ? rewards[k].itemId : 0, shown ? rewards[k].count : 0);
    }
    if (row.missiontype() == TaskManager::kMonthCardType && SceneMainCharacter::exists()) {
        const SceneMainCharacter* me = SceneMainCharacter::instance();
        // Seconds left, counted from the receive time. Each term is widened to signed 64 bits
        // before the subtraction, so a card that has run out gives a negative number instead of
        // wrapping round.
        const int64_t left = static_cast<int64_t>(me->getMonthCardLeft()) +
                             static_cast<int64_t>(me->getReceiveTime()) -
                             static_cast<int64_t>(std::time(nullptr));
        const int days = mission_daily::monthCardDaysShown(left);
        // Replaces the progress text set above, but only in state 3 and with at least one day to
        // show; otherwise the progress text stays.
        if (days > 0 && state == 3) {
            ui::setText(_desc, row.missiondesc() + "(剩余" + std::to_string(days) + "天)");
        }
    }
}

// Opens the reward popup over the task panel; no claim is sent from here. The popup receives the
// task id together with the rewards. While a popup is registered a second press does nothing, so
// it cannot be opened twice.
void TaskCell::clickGain(engine::Ref* /*sender*/, unsigned /*event*/) {
    if (ZovGuiManager::registry()->getPanel(GetItemPanel::msClassTypeName) != nullptr) {
        return;
    }
    const Task* task = TaskManager::instance()->getTaskById(_taskId);
    if (task == nullptr) {
        return;
    }
    if (TaskPanel* panel = ZovGuiManager::getPanel<TaskPanel>()) {
        // This is the mission table's base id, not the store's mission id that _taskId holds and
        // the popup gets below.
        panel->setLastTaskId(static_cast<int>(task->getMissonBaseId()));
        auto* popup = dynamic_cast<GetItemPanel*>(
            ZovGuiManager::registry()->createPanel(GetItemPanel::msClassTypeName, false));
        // Only a popup that is not yet attached is filled and added, because a node can have just
        // one parent.
        if (popup != nullptr && popup->getParent() == nullptr) {
            const std::vector<RewardEntry> rewards =
                rewardsOf(tbx::mission_data(task->getMissonBaseId()).reward());
            std::vector<uint32_t> ids;
            std::vector<uint32_t> counts;
            for (size_t k = 0; k < rewards.size() && k < 2; ++k) {
                // The first entry is kept even with item id 0, the second only with a real id:
                // "0,5;0,3" passes the single pair 0 and 5. Ids and counts are pushed together so
                // that their indexes match.
                if (k == 0 || rewards[k].itemId != 0) {
                    ids.push_back(rewards[k].itemId);
                    counts.push_back(static_cast<uint32_t>(rewards[k].count));
                }
            }
            popup->setTaskThisId(_taskId);
            popup->updatePanleView(ids, counts);
            // Centred vertically in the panel: a popup 400 high in a panel 960 high sits at y 280.
            popup->setPosition(0.0f,
                               (panel->getContentSize().height - popup->getContentSize().height) * 0.5f);
            popup->setZOrder(TaskPanel::kPopupZOrder);
            panel->addChild(popup);
        }
    }
    GuiManager::instance()->getServices()->playEffect(kClaimSound);
}

void TaskCell::clickGo(engine::Ref* /*sender*/, unsigned /*event*/) {
    if (const Task* task = TaskManager::instance()->getTaskById(_taskId)) {
        mission_target::goTo(*task);
    }
}

// --- the task panel --------------------------------------------------------------

TaskPanel::TaskPanel()
    : _members{"TaskPanels.cpp",
               {
                   ZOV_MEMBER("title", _title),
                   ZOV_MEMBER("adjustLayer", _adjustLayer),
                   ZOV_MEMBER("titleImg", _titleImg),
                   ZOV_MEMBER("targetBtn", _targetBtn),
                   ZOV_MEMBER("dailyBtn", _dailyBtn),
                   ZOV_MEMBER("finishedTargetTips", _targetTips),
                   ZOV_MEMBER("finishedDailyTips", _dailyTips),
               }} {}

// The daily layer, the table and both tabs carry a reference of the panel's own beside the one
// their parent node holds. It has to be given back here, or they would outlive the panel.
TaskPanel::~TaskPanel() {
    setDailyLayer(nullptr);
    ui::releaseRetained(_table);
    for (CoverBtn*& tab : _tabs) {
        ui::releaseRetained(tab);
    }
}

bool TaskPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                          engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler TaskPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                const std::string& selectorName) {
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &TaskPanel::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Retains the new layer before releasing the old one, so passing the layer already held cannot
// drop its last reference in between. Null just gives up the current one.
void TaskPanel::setDailyLayer(MissionDaily* layer) {
    if (layer != nullptr) {
        layer->retain();
    }
    if (_daily != nullptr) {
        _daily->release();
    }
    _daily = layer;
}

void TaskPanel::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    ui::mainFrame().switchToHero();
}

// Slot for most store signals, so it may run at any time while the panel is on screen. The tabs
// are built only once, and a daily layer that exists is refreshed even when the target tab is
// showing. The last step depends on the store's panel type, not on _lastTab.
void TaskPanel::refreshView() {
    initCoverBtns();
    if (_daily != nullptr) {
        _daily->refreshView();
    }
    const int type = TaskManager::instance()->getPanelType();
    if (type == 1) {
        refreshTableView();
    } else if (type == 2) {
        refreshDailyMissionStatus();
    }
}

// Connects to the store before the first draw, so that a reply to the request below finds the
// slots in place. The slots capture this and are valid only until onExit cuts them.
void TaskPanel::onEnter() {
    CCBIPanel::onEnter();
    TaskManager::Signals& store = TaskManager::signals();
    _tasks = store.tasksChanged.connect([this] {
        // A changed task list can also alter the title, badges and tab lock, which refreshView
        // alone does not fully redraw; hence the second call.
        refreshView();
        updateBaseInfo();
    });
    _counters = store.dailyChanged.connect([this] { refreshView(); });
    _removed = store.taskRemoved.connect([this](uint64_t /*missionId*/) { refreshView(); });
    _cold = store.dailyColdChanged.connect([this](int seconds) {
        // The layer exists only after the daily tab has been chosen once; before that there is no
        // countdown to start.
        if (MissionDaily* daily = getDailyLayer()) {
            daily->startTimeLeft(seconds);
            refreshView();
        }
    });
    _firstEnter = true;
    refreshView();
    TaskManager* tasks = TaskManager::instance();
    if (tasks->getShowTaskNum(tasks->getPanelType()) != 0) {
        // Panel types start at 1 and tab indexes at 0, so type 2 opens tab 1.
        click(tasks->getPanelType() - 1);
    } else {
        // The empty update asks for the task list; the reply redraws.
        CmdHandler::instance()->send_protomsg(msg::MissionUpdate());
    }
    _firstEnter = false;
}

// Cuts all four connections, so a later signal cannot reach the lambdas holding this panel.
// onEnter makes them anew.
void TaskPanel::onExit() {
    _tasks.disconnect();
    _counters.disconnect();
    _cold.disconnect();
    _removed.disconnect();
    CCBIPanel::onExit();
}

void TaskPanel::initCoverBtns() {
    // The first tab marks the pair as built, which lets refreshView call this on every redraw.
    if (_tabs[0] != nullptr) {
        return;
    }
    engine::Node* places[2] = {_targetBtn, _dailyBtn};
    for (int i = 0; i < 2; ++i) {
        if (places[i] == nullptr || places[i]->getParent() == nullptr) {
            continue;
        }
        CoverBtn* tab = CoverBtn::create();
        if (tab == nullptr) {
            continue;
        }
        // The target tab gets 2 and the daily tab 1, both here and as z-order, so the target tab
        // lies on top where they overlap. updateRedPointAndUnlockInfo passes the same 1 when it
        // sets up the daily tab again.
        tab->init(2 - i, kTabImages[2 * i], kTabImages[2 * i + 1]);
        tab->setClickType(i);
        tab->setPosition(places[i]->getPosition());
        places[i]->getParent()->addChild(tab, 2 - i);
        tab->setMyDelegate(this);
        ui::setRetained(_tabs[i], tab);
    }
    if (_tabs[1] != nullptr) {
        for (engine::Sprite* badge : {_targetTips, _dailyTips}) {
            if (badge != nullptr) {
                badge->setZOrder(_tabs[1]->getZOrder() + kBadgeAboveTab);
            }
        }
    }
}

// Switches tabs in a fixed order: press states, hide both contents, set the store's panel type,
// then build or show the chosen content. Choosing the locked daily tab returns before any of this,
// so the current tab and panel type stay as they are.
void TaskPanel::click(int index) {
    if (index == 1 && !dailyUnlocked()) {
        if (SceneMainCharacter::exists()) {
            SceneMainCharacter* me = SceneMainCharacter::instance();
            const uint32_t level = me->getUnlockLevel(UNLOCK_DAILY_MISSION);
            const uint32_t stage = me->getUnlockPass(UNLOCK_DAILY_MISSION);
            // The tip names a level or a stage, so with both at 0 there is nothing to tell and
            // none is shown.
            if (level != 0 || stage != 0) {
                GuiManager::instance()->setLockedTips(static_cast<int>(level), stage);
            }
        }
        return;
    }
    CoverBtnDelegate::click(index);
    for (int k = 0; k < 2; ++k) {
        if (_tabs[k] != nullptr) {
            if (k == index) {
                _tabs[k]->setPressState();
            } else {
                _tabs[k]->setNormalState();
            }
        }
    }
    ui::setShown(_daily, false);
    ui::setShown(_table, false);
    TaskManager* tasks = TaskManager::instance();
    if (index == 0) {
        // Must precede the reload, since the row count and the cell builder both read the panel
        // type.
        tasks->setPanelType(1);
        ui::setShown(_table, true);
        _firstEnter = true;
        refreshTableView();
        _firstEnter = false;
    } else if (index == 1) {
        // The daily layer is built on first choice and then kept, so later switches only show or
        // hide it.
        if (_daily == nullptr) {
            if (auto* daily = ZovGuiManager::createPanelOnly<MissionDaily>()) {
                setDailyLayer(daily);
                if (_adjustLayer != nullptr) {
                    daily->setPosition(_adjustLayer->getPosition());
                }
                addChild(daily);
            }
        }
        tasks->setPanelType(2);
        ui::setShown(_daily, true);
    }
    // Set before updateBaseInfo, which goes by _lastTab to decide which button is drawn as
    // pressed.
    _lastTab = index;
    updateBaseInfo();
}

void TaskPanel::updateBaseInfo() {
    ui::setText(_title, TaskManager::instance()->getPanelType() == 1 ? "成就" : "日常");
    updateRedPointAndUnlockInfo();
    refreshDailyMissionStatus();
}

// The target badge is updated even when the tabs are missing. For the daily tab init is called
// again each time, with the locked image or the normal pair, so a change of the lock shows at the
// next update.
void TaskPanel::updateRedPointAndUnlockInfo() {
    ui::setShown(_targetTips, TaskManager::instance()->hasFinishedTargetTask());
    if (_tabs[0] == nullptr || _tabs[1] == nullptr) {
        return;
    }
    if (!dailyUnlocked()) {
        // The same image serves for both states, so a locked tab looks alike pressed or not.
        _tabs[1]->init(1, kLockedDailyImage, kLockedDailyImage);
        return;
    }
    _tabs[1]->init(1, kTabImages[2], kTabImages[3]);
    // The press states are applied again after init, from the last tab chosen, so that the new
    // images show the right one.
    const int pressed = _lastTab == 1 ? 1 : 0;
    _tabs[pressed]->setPressState();
    _tabs[1 - pressed]->setNormalState();
}

void TaskPanel::refreshDailyMissionStatus() {
    const TaskManager* tasks = TaskManager::instance();
    ui::setShown(_dailyTips,
                 dailyUnlocked() && (tasks->cheackAnyDailyBoxCanGet() || tasks->hasFinishedDailyTask()));
}

// The first call builds the table inside the area of _adjustLayer; later ones only reload it.
// Without that layer or its parent nothing is built, and the next refresh tries again.
void TaskPanel::refreshTableView() {
    if (_table != nullptr) {
        _firstEnter = true;
        // Each cell adds 0.05 before using the delay, so after a reload the rows come in at 0.20,
        // 0.25, 0.30 and so on. Without this reset the delay would keep growing from one reload to
        // the next.
        _cellDelay = 0.15f;
        _table->reloadData();
        _firstEnter = false;
        return;
    }
    if (_adjustLayer == nullptr || _adjustLayer->getParent() == nullptr) {
        return;
    }
    engine::TableView* table = engine::TableView::create(this, _adjustLayer->getContentSize());
    if (table == nullptr) {
        return;
    }
    ui::setRetained(_table, table);
    table->setTableDelegate(this);
    table->setDirection(engine::ScrollView::VERTICAL);
    table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
    table->setPosition(_adjustLayer->getPosition());
    _adjustLayer->getParent()->addChild(table);
    // Comes last, because the reload asks this panel for cells and needs direction, fill order and
    // delegate to be set.
    table->reloadData();
}

engine::Size TaskPanel::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kCellWidth, kCellHeight);
}

unsigned TaskPanel::numberOfCellsInTableView(engine::TableView* /*table*/) {
    TaskManager* tasks = TaskManager::instance();
    // The clamp matters before the cast: a count of -1 would otherwise become more than four
    // thousand million rows.
    return static_cast<unsigned>(std::max(0, tasks->getShowTaskNum(tasks->getPanelType())));
}

// Builds or reuses a row of three nested parts: the table's cell, a wrapper that plays the
// entrance, and the TaskCell inside it. A dequeued cell already has the inner two, so each is
// created only when missing. Returns no cell unless the target tab is active.
engine::TableViewCell* TaskPanel::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    TaskManager* tasks = TaskManager::instance();
    if (tasks->getPanelType() != 1) {
        return nullptr;
    }
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
    }
    auto* wrapper = dynamic_cast<ChoosePasscellInLayer*>(cell->getChildByTag(kWrapperTag));
    if (wrapper == nullptr) {
        wrapper = ZovGuiManager::createPanelOnly<ChoosePasscellInLayer>();
        if (wrapper == nullptr) {
            return cell;
        }
        wrapper->setTag(kWrapperTag);
        cell->addChild(wrapper);
    }
    auto* row = dynamic_cast<TaskCell*>(wrapper->getContent());
    if (row == nullptr) {
        row = ZovGuiManager::createPanelOnly<TaskCell>();
        if (row == nullptr) {
            return cell;
        }
        row->setTag(kCellTag);
        wrapper->setAniCell(row);
    }
    const Task* task = tasks->getTaskByIndexAndType(static_cast<int>(idx), TaskManager::kTarget);
    if (task == nullptr) {
        return cell;
    }
    // A reused row still carries the id of the task it showed before, so the id must be set before
    // the fill.
    row->setTaskId(task->getTask().missionid());
    row->updateBaseInfo();
    // Only rows built during a reload enter with a staggered delay. The flag is off again
    // afterwards, so rows that scroll into view appear without one.
    if (_firstEnter) {
        _cellDelay += 0.05f;
        wrapper->setFirstEnter(true, _cellDelay);
    } else {
        wrapper->setFirstEnter(false, 0.0f);
    }
    return cell;
}

TaskTips::TaskTips()
    : _members{"TaskPanels.cpp",
               {
                   ZOV_MEMBER("state", _state),
                   ZOV_MEMBER("title", _title),
                   ZOV_MEMBER("desc", _desc),
               }} {}

TaskTips::~TaskTips() = default;

bool TaskTips::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                         engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::CallFuncHandler TaskTips::onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                                 const std::string& selectorName) {
    if (target == this && selectorName == "removeCallBack") {
        // The timeline passes the calling node, which is not needed: the tip removes itself.
        return [this](engine::Node*) { removeCallBack(); };
    }
    return CCBIPanel::onResolveCCBCCCallFuncSelector(target, selectorName);
}

void TaskTips::onEnter() {
    CCBIPanel::onEnter();
    setContentSize(engine::Size(0.0f, 0.0f));
}

void TaskTips::updateBase() {
    const Task* task = TaskManager::instance()->getTaskById(_taskId);
    if (task == nullptr) {
        return;
    }
    const msg::MissionInfo& info = task->getTask();
    const pb::mission_data_data& row = tbx::mission_data(task->getMissonBaseId());
    ui::setText(_title, row.name());
    const uint32_t state = info.mission_state();
    // Unlike the task cell, the tip also has a text for state 2, a task still in progress. Other
    // states leave the label empty.
    ui::setText(_state, state == 3 ? "已完成" : state == 4 ? "已领取" : state == 2 ? "进行中" : "");
    ui::setText(_desc, row.missiondesc() + "   (" + std::to_string(info.mission_process()) + " / " +
                           std::to_string(row.goalnum()) + ")");
}

// The tip is filled before it is attached. When there is no top UI layer it is returned without a
// parent, and a null result means the panel could not be created.
TaskTips* TaskTips::showFor(uint64_t missionId) {
    TaskTips* tip = ZovGuiManager::createPanelOnly<TaskTips>();
    if (tip == nullptr) {
        return nullptr;
    }
    tip->setTaskId(missionId);
    tip->updateBase();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    tip->setZOrder(kZOrder);
    // Centred across, and at the top edge of a 960-high area centred in the window: a window 1136
    // high gives y 1048, one of 960 gives 960.
    tip->setPosition(win.width * 0.5f, win.height - (win.height - 960.0f) * 0.5f);
    tip->setTag(kTag);
    if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
        // The new tip has the same tag but is not yet a child, so the search can only find an
        // earlier one. Removing that first keeps a single tip on the layer.
        if (engine::Node* old = top->getChildByTag(kTag)) {
            old->removeFromParent();
        }
        top->addChild(tip);
    }
    return tip;
}
