/*
 * Runs the elite dungeon screen: a horizontal strip of one chapter's stages, the details of the
 * selected stage, and the chapter's two star chests. _chapter, _chapterIndex, _stage and _selected
 * describe the selection together, and selectDefaultCopy fills in whichever part is still unset
 * before it redraws and scrolls. Paging clears the stage and goes through that method, while a tap
 * on a row changes the selection without reloading the strip. Chest claims go out as messages, and
 * the screen follows when the store signals a change. The table callbacks read the same fields, so
 * these must be set before a reload.
 */
#include "ElitePassLayer.h"

#include <algorithm>
#include <cstdio>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "ChoosePassRewards.h"
#include "ChoosePasscell.h"
#include "CmdHandler.h"
#include "ElitePassCell.h"
#include "EnterBattleTips.h"
#include "GamePassInfo.h"
#include "GuiManager.h"
#include "LuaHandleMsg.h"
#include "MainFrame.h"
#include "ShowFrame.h"
#include "StarChests.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "gamedata.h"
#include "mapcopydata.pb.h"
#include "mapdata.pb.h"
#include "message.pb.h"
#include "newmassive.pb.h"
#include "notifymanager.h"
#include "unitdata.pb.h"

namespace {

// Gives the position of the first match, or -1 when the value is absent. There are two overloads
// because stage lists are signed and chapter lists unsigned.
int indexOf(const std::vector<int32_t>& list, int32_t value) {
    const auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

int indexOf(const std::vector<uint32_t>& list, int32_t value) {
    const auto it = std::find(list.begin(), list.end(), static_cast<uint32_t>(value));
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void toast(const char* text) {
    notifymanager::instance()->showmsg(text, notifymanager::Notify2, 0.0f);
}

}  // namespace

// Binds the layout's node names to the fields; a name that doesn't match goes on to the base class
// and leaves its field null.
ElitePassLayer::ElitePassLayer()
    : _members{"ElitePassLayer.cpp",
               {
                   ZOV_MEMBER("listBkgNode", _listHost),
                   ZOV_MEMBER("eliteName", _eliteName),
                   ZOV_MEMBER("nodePassName", _stageName),
                   ZOV_MEMBER("heroImage", _heroImage),
                   ZOV_MEMBER("starReward1", _chestHost1),
                   ZOV_MEMBER("starReward2", _chestHost2),
                   ZOV_MEMBER("starLabel", _starLabel),
                   ZOV_MEMBER("prePageBtn", _preBtn),
                   ZOV_MEMBER("nextPageBtn", _nextBtn),
                   ZOV_MEMBER("startFightBtn", _startBtn),
                   ZOV_MEMBER("suggestFight", _suggestFight),
               }} {}

ElitePassLayer::~ElitePassLayer() {
    // Gives back the reference onCreate took on the table, which is separate from the one its
    // parent node holds.
    ui::releaseRetained(_table);
}

void ElitePassLayer::onCreate() {
    CCBIPanel::onCreate();
    if (_listHost != nullptr) {
        // The table takes the size of its host node, so the layout decides how much of the strip
        // is visible.
        engine::TableView* table = engine::TableView::create(this, _listHost->getContentSize());
        if (table != nullptr) {
            ui::setRetained(_table, table);
            table->setDirection(engine::ScrollView::HORIZONTAL);
            table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
            table->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
            // The position then refers to the anchor point, here the lower left corner, which puts
            // the table exactly over its host.
            table->ignoreAnchorPointForPosition(false);
            table->setTableDelegate(this);
            _listHost->addChild(table);
        }
    }
    _chest1 = campaign::chestNode("UI_star_award1", _chestHost1);
    _chest2 = campaign::chestNode("UI_star_award2", _chestHost2);
    _claimed1 = campaign::claimedMark(_chestHost1);
    _claimed2 = campaign::claimedMark(_chestHost2);
}

void ElitePassLayer::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    selectDefaultCopy();
    gamedata* session = gamedata::instance();
    // The slot number counts from 1 in updateFunEffectState and in the message flow, but the state
    // is indexed from 0, hence the subtraction.
    if (session->getFunEffectState()[kEffectSlot - 1] != kEntered) {
        newmassive::RunningManNew seen;
        seen.set_running(kEntered);
        CmdHandler::instance()->send_protomsg(seen);
        // The local state is updated at once without waiting for a reply, so entering again
        // doesn't send the message a second time.
        session->updateFunEffectState(kEffectSlot, kEntered);
    }
    ui::mainFrame().refreshBadges();
    LuaHandleMsg::executeLuaScript(kLuaEnterEvent);
    GamePassInfo::Signals& progress = GamePassInfo::signals();
    // Connected on entering and disconnected in onExit, since the lambdas hold a bare pointer to
    // this layer. They redraw through updateLayer(), which leaves the selected stage as it is.
    _starRewards = progress.starRewardsChanged.connect([this] { updateLayer(); });
    _swept = progress.sweepRewarded.connect([this] { updateLayer(); });
}

void ElitePassLayer::onExit() {
    _swept.disconnect();
    _starRewards.disconnect();
    CCBIPanel::onExit();
}

// A chapter of 0 leaves the choice to selectDefaultCopy: the chapter of the remembered stage, or
// else the last one in the list.
void ElitePassLayer::updateLayer(int chapter) {
    _chapter = chapter;
    const int at = indexOf(GamePassInfo::instance()->getChapterVector(CopyElite), chapter);
    if (at >= 0) {
        _chapterIndex = at;
    }
    selectDefaultCopy();
}

void ElitePassLayer::updateLayer() {
    if (_table != nullptr) {
        // The reload asks the table callbacks again for the count and the cells, and they read
        // _chapter and _selected.
        _table->reloadData();
    }
    updateCopy();
    updateReward();
    const size_t chapters = GamePassInfo::instance()->getChapterVector(CopyElite).size();
    if (_preBtn != nullptr) {
        _preBtn->setEnabled(_chapterIndex != 0);
    }
    if (_nextBtn != nullptr) {
        // With 4 chapters, index 3 disables the next button and index 0 the previous one. The
        // empty list is tested first because 0 - 1 would wrap around in size_t; the button then
        // stays enabled, and showNextCopy simply returns.
        _nextBtn->setEnabled(chapters == 0 || static_cast<size_t>(_chapterIndex) != chapters - 1);
    }
}

void ElitePassLayer::showNextCopy() {
    const std::vector<uint32_t> chapters = GamePassInfo::instance()->getChapterVector(CopyElite);
    if (chapters.empty() || static_cast<size_t>(_chapterIndex) + 1 >= chapters.size()) {
        return;
    }
    ++_chapterIndex;
    _chapter = static_cast<int32_t>(chapters[static_cast<size_t>(_chapterIndex)]);
    // Clearing the stage makes selectDefaultCopy pick one from the new chapter. As _chapter isn't
    // 0, the remembered stage of the old chapter isn't taken up again.
    _selected = -1;
    _stage = 0;
    selectDefaultCopy();
}

void ElitePassLayer::showPreCopy() {
    const std::vector<uint32_t> chapters = GamePassInfo::instance()->getChapterVector(CopyElite);
    // The index may equal the list size here, because it is lowered before use: with 3 chapters,
    // index 3 becomes 2, which is the last valid position.
    if (_chapterIndex <= 0 || static_cast<size_t>(_chapterIndex) > chapters.size()) {
        return;
    }
    --_chapterIndex;
    _chapter = static_cast<int32_t>(chapters[static_cast<size_t>(_chapterIndex)]);
    _selected = -1;
    _stage = 0;
    selectDefaultCopy();
}

// Settles the selection in steps, each acting only on what is still unset: first the remembered
// stage with its chapter, then the last chapter, then a stage within the chapter. Whatever results
// is remembered again and drawn.
void ElitePassLayer::selectDefaultCopy() {
    GamePassInfo* store = GamePassInfo::instance();
    const std::vector<uint32_t> chapters = store->getChapterVector(CopyElite);
    const uint32_t remembered = store->getLastSelectElite();
    if (_chapter == 0 && remembered != 0) {
        _chapter = store->getChapterIdWithpassId(remembered);
        const int at = indexOf(chapters, _chapter);
        if (at >= 0) {
            _chapterIndex = at;
        }
        _stage = static_cast<int32_t>(remembered);
        // A remembered stage that isn't in the chapter's list gives -1, which becomes 0 so that
        // the index stays valid for the strip.
        _selected = std::max(0, indexOf(store->getPassWithChapter(_chapter, false), _stage));
    }
    if (_chapter == 0 && !chapters.empty()) {
        _chapter = static_cast<int32_t>(chapters.back());
        _chapterIndex = static_cast<int>(chapters.size()) - 1;
        _selected = 0;
    }
    if (_stage == 0) {
        const std::vector<int32_t> stages = store->getPassWithChapter(_chapter, false);
        _selected = 0;
        // The first stage is the fallback when even that one is closed or needs a higher level, as
        // the loop below then stops before choosing anything.
        if (!stages.empty()) {
            _stage = stages.front();
        }
        // Walks to the end of the leading run of playable stages. If the first 3 of 5 are open and
        // their level is reached, the loop stops at the fourth and leaves _selected at 2, the
        // furthest playable stage.
        for (size_t i = 0; i < stages.size(); ++i) {
            const auto id = static_cast<uint32_t>(stages[i]);
            if (!store->getPassInfoWithId(id).isOpen || store->getUnlockLevel(id) != 0) {
                break;
            }
            _selected = static_cast<int>(i);
            _stage = stages[i];
        }
    }
    store->setLastSelectElite(static_cast<uint32_t>(_stage));
    updateLayer();
    // Scrolling comes after the redraw, because the reload lays out the strip for the new
    // chapter's number of cells.
    scrollToCopy(_stage);
}

void ElitePassLayer::scrollToCopy(int32_t stage) {
    const std::vector<int32_t> stages = GamePassInfo::instance()->getPassWithChapter(_chapter, false);
    const int at = indexOf(stages, stage);
    // The first three cells need no scrolling, and a stage not found gives -1 and also ends here;
    // the offset stays as it was.
    if (at <= 2 || _table == nullptr) {
        return;
    }
    // Offsets are negative to the right. Index 5 of 10 gives -3 cell widths, which leaves two
    // cells visible before the stage. The second value stops at the strip's end: with a view 4
    // cells wide and 6 stages, index 5 is held at -2 widths instead of -3.
    const float x =
        std::max(float(2 - at) * kCellWidth, _table->getViewSize().width - float(stages.size()) * kCellWidth);
    _table->setContentOffset(engine::Vec2(x, 0.0f), false);
}

void ElitePassLayer::markSelected(int index, bool selected) {
    if (_table == nullptr || index < 0) {
        return;
    }
    // The table returns null for a cell that isn't currently displayed. Nothing is lost, since
    // tableCellAtIndex sets the mark from _selected when that cell comes into view.
    if (engine::TableViewCell* cell = _table->cellAtIndex(static_cast<unsigned>(index))) {
        if (auto* stage = dynamic_cast<ElitePassCell*>(cell->getChildByTag(kCellTag))) {
            stage->setSelect(selected);
        }
    }
}

void ElitePassLayer::touchAtIndex(int index) {
    if (index == _selected) {
        return;
    }
    const int previous = _selected;
    const std::vector<int32_t> stages = GamePassInfo::instance()->getPassWithChapter(_chapter, false);
    // An index outside the list keeps the old selection, so the lines below merely mark the same
    // row again.
    if (index >= 0 && static_cast<size_t>(index) < stages.size()) {
        _selected = index;
        _stage = stages[static_cast<size_t>(index)];
        GamePassInfo::instance()->setLastSelectElite(static_cast<uint32_t>(_stage));
    }
    // Only the two affected rows are switched, without a reload, so the strip stays where the
    // player scrolled it.
    markSelected(_selected, true);
    if (previous != -1 && previous != _selected) {
        markSelected(previous, false);
    }
    updateCopy();
}

// Fills in the details of _stage from the tables; the store's record decides just the start
// button, which keeps its state when there is no record.
void ElitePassLayer::updateCopy() {
    const auto stage = static_cast<uint32_t>(_stage);
    const pb::mapdata_data& row = tbx::mapdata(stage);
    if (_eliteName != nullptr) {
        _eliteName->setString(tbx::mapcopydata(static_cast<uint32_t>(_chapter)).name());
    }
    if (_stageName != nullptr) {
        _stageName->setString(row.name());
    }
    if (_suggestFight != nullptr) {
        char text[16];
        std::snprintf(text, sizeof text, "%u", row.suggestfightpiont());
        _suggestFight->setString(text);
    }
    const int boss = ChoosePasscell::bossOf(row.titlehero());
    const std::string frame = tbx::unitdata(static_cast<uint32_t>(boss)).artres() + "_DT.png";
    ui::showFrame(_heroImage, frame);  // a missing frame toasts its name
    GamePassInfo* store = GamePassInfo::instance();
    if (const STPassInfo* info = store->getPassInfoById(stage)) {
        if (_startBtn != nullptr) {
            // The same two conditions are tested again in start(), with a message for each.
            _startBtn->setVisible(info->isOpen && store->getUnlockLevel(stage) == 0);
        }
    }
}

// Counts the chapter's stars and sets both chests. _stars and the two thresholds stay in fields
// because chest() decides by them, so this has to run after the chapter changes and before a chest
// is tapped.
void ElitePassLayer::updateReward() {
    GamePassInfo* store = GamePassInfo::instance();
    const size_t stages = store->getallPassWithChapter(_chapter).size();
    _stars = store->getChapterStarNum(_chapter, true);
    if (_starLabel != nullptr) {
        char text[32];
        // Each stage counts for three stars, so 12 stars in a chapter of 6 stages read "12/18".
        std::snprintf(text, sizeof text, "%d/%d", static_cast<int>(_stars), static_cast<int>(stages * 3));
        _starLabel->setString(text);
    }
    const pb::mapcopydata_data& row = tbx::mapcopydata(static_cast<uint32_t>(_chapter));
    _threshold1 = row.starnum1();
    _threshold2 = row.starnum2();
    const STMapStarReward chests = store->getRewardMapWithId(static_cast<uint32_t>(_chapter));
    const struct {
        AnimateNode* node;
        engine::Sprite* mark;
        uint32_t threshold;
        bool taken;
    } rows[] = {{_chest1, _claimed1, _threshold1, chests.taken1},
                {_chest2, _claimed2, _threshold2, chests.taken2}};
    for (const auto& chest : rows) {
        if (chest.node != nullptr) {
            // The looping timeline marks a chest that can be claimed now. With 10 stars,
            // thresholds of 9 and 18 and nothing taken, the first chest loops and the second gets
            // "award1_list".
            chest.node->runAnimate(_stars >= chest.threshold && !chest.taken ? "award1_loop" : "award1_list",
                                   0.0f);
        }
        if (chest.mark != nullptr) {
            chest.mark->setVisible(chest.taken);
        }
    }
}

// A tap has three outcomes: a taken chest does nothing, one short of stars opens its reward
// preview, and one that is reached sends a claim. The taken flags are read afresh from the store.
void ElitePassLayer::chest(int which) {
    const STMapStarReward chests =
        GamePassInfo::instance()->getRewardMapWithId(static_cast<uint32_t>(_chapter));
    const bool taken = which == 1 ? chests.taken1 : chests.taken2;
    const uint32_t threshold = which == 1 ? _threshold1 : _threshold2;
    if (taken) {
        return;
    }
    if (_stars < threshold) {
        ChoosePassRewards::showChoosePassRewards(_chapter, which);
        return;
    }
    msg::GetMapPhaseReward claim;
    claim.set_mapid(static_cast<uint32_t>(_chapter));
    // The threshold goes into the request, not the player's star count. Nothing is marked as taken
    // here; the chests are redrawn when starRewardsChanged fires.
    claim.set_star(threshold);
    claim.set_type(0);
    CmdHandler::instance()->send_protomsg(claim);
}

void ElitePassLayer::start() {
    GamePassInfo* store = GamePassInfo::instance();
    const auto stage = static_cast<uint32_t>(_stage);
    const STPassInfo* record = store->getPassInfoById(stage);
    // The record is copied, and a default one takes its place when the store has none, so the
    // checks below need no null test.
    const STPassInfo info = record != nullptr ? *record : STPassInfo();
    if (!info.isOpen) {
        toast("关卡未开启");
        return;
    }
    if (store->getUnlockLevel(stage) != 0) {
        notifymanager::instance()->showMsgErrorCode(10703, nullptr, notifymanager::Notify2, 0.0f);
        return;
    }
    auto* tips = dynamic_cast<EnterBattleTips*>(
        GuiManager::instance()->getOrCreatePanel(EnterBattleTips::msClassTypeName));
    if (tips == nullptr) {
        return;
    }
    // The popup may be one that already exists, so it is added and centred only while it has no
    // parent. A panel 640 wide and a popup 600 wide give x = 20.
    if (tips->getParent() == nullptr) {
        addChild(tips);
        const engine::Size panel = getContentSize();
        const engine::Size popup = tips->getContentSize();
        tips->setPosition((panel.width - popup.width) / 2.0f, (panel.height - popup.height) / 2.0f);
    }
    // The stage is set before the refresh, so that the popup has the current stage when it
    // redraws.
    tips->setPassId(stage, EnterBattleTips::kEliteMode);
    tips->refreshView();
    gamedata::instance()->setPassPanelName("ElitePassLayer");
    gamedata::instance()->setChapterId(_chapter);
}

void ElitePassLayer::exitElitPassLayer() {
    // Set ahead of the early return, so it applies even when the main frame isn't present.
    setReleaseOnClose(true);
    ui::MainFrame& frame = ui::mainFrame();
    if (!frame.present()) {
        return;
    }
    // Type 0 returns to the dungeon menu. Other types go back to the task panel and reopen its
    // tab; panel types count from 1 and tabs from 0, so type 2 clicks tab 1.
    if (_enterType == 0) {
        frame.switchTo("CopyFunEnum", false);
        return;
    }
    frame.switchTo("TaskPanel", false);
    frame.showFramed();
    if (TaskPanel* tasks = ZovGuiManager::getPanel<TaskPanel>()) {
        tasks->click(TaskManager::instance()->getPanelType() - 1);
    }
}

void ElitePassLayer::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // The buttons share this one handler and are told apart by the tag they carry, so a tag
    // changed in the layout changes the action. A sender that isn't a node counts as 0 and does
    // nothing.
    switch (button != nullptr ? button->getTag() : 0) {
        case 1:
            showPreCopy();
            break;
        case 2:
            showNextCopy();
            break;
        case 3:
            exitElitPassLayer();
            break;
        case 4:
            chest(1);
            break;
        case 5:
            chest(2);
            break;
        case 6:
            start();
            break;
        default:
            break;
    }
}

engine::Size ElitePassLayer::cellSizeForTable(engine::TableView* /*table*/) {
    // scrollToCopy computes offsets from the same kCellWidth, so the cells must all keep this
    // width.
    return engine::Size(kCellWidth, kCellHeight);
}

unsigned ElitePassLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    // Taken from the same list that touchAtIndex and ElitePassCell index into, so a row number
    // means the same stage in all three.
    return static_cast<unsigned>(GamePassInfo::instance()->getPassWithChapter(_chapter, false).size());
}

engine::TableViewCell* ElitePassLayer::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
    }
    // A recycled cell already carries its stage panel, found by tag; a new one gets it here once.
    auto* stage = dynamic_cast<ElitePassCell*>(cell->getChildByTag(kCellTag));
    if (stage == nullptr) {
        stage = ZovGuiManager::createPanelOnly<ElitePassCell>();
        if (stage == nullptr) {
            // The bare cell is returned when the panel can't be created, so the table still
            // receives a cell.
            return cell;
        }
        stage->setTag(kCellTag);
        cell->addChild(stage);
    }
    stage->updateLayer(_chapter, static_cast<int>(idx));
    // Set on every request, because a recycled cell still shows the mark of the row it served
    // before.
    stage->setSelect(static_cast<int>(idx) == _selected);
    return cell;
}

void ElitePassLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    if (cell != nullptr) {
        touchAtIndex(static_cast<int>(cell->getIdx()));
    }
}

bool ElitePassLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ElitePassLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                     const std::string& selectorName) {
    // The layout's selector is spelled "buttonCallBack", unlike the method, and the comparison is
    // exact.
    if (target == this && selectorName == "buttonCallBack") {
        return engine::controlHandler(this, &ElitePassLayer::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
