/*
 * Runs the list of battle modes: a table of entries, their unlock effects and the way into each
 * mode. Red-point, battle-reward and main-data signals all lead to one refresh, which reloads the
 * table and schedules the effects a little later. Whether an effect has played is kept in the
 * session's effect states and reported to the server, so it plays once per entry. The first three
 * entries are checked by that timer, the season entry while the list scrolls. Touches on rows and
 * on buttons share the same opening helpers.
 */
#include "PVEList2.h"

#include <cstring>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CmdHandler.h"
#include "CrossServerBattle.pb.h"
#include "GameDataListener.h"
#include "GamePassInfo.h"
#include "GuiManager.h"
#include "MainFrame.h"
#include "NullCmd.h"
#include "PveListCell.h"
#include "SceneMainCharacter.h"
#include "TopUILayer.h"
#include "ZovGuiManager.h"
#include "battle.pb.h"
#include "gamedata.h"
#include "newmassive.pb.h"
#include "taskControlManager.h"

namespace {

constexpr const char* kEffectFile = "UI_openlock";
constexpr const char* kEffectKey = "PVEList2::playUnlockEffect";
constexpr int kSeasonState = 6;
constexpr uint32_t kNotAnnounced = 0;
constexpr uint32_t kAnnounced = 1;
// The offsets at which the last entry comes into view.
constexpr float kSeasonInViewLow = -110.0f;

#pragma pack(push, 1)
// The Dav Ozedi rank request: the page start and the page size.
struct stReqChibiRankInfo : Cmd::CmdBase<242, 7> {
    uint32_t start = 0;
    uint32_t count = 0;
};
#pragma pack(pop)
// The message goes out as raw bytes, so its size is fixed here: a 10-byte base and two 4-byte
// fields make 18. The id agrees with the template arguments as 7 * 256 + 242 = 2034.
static_assert(stReqChibiRankInfo::ID == 2034 && sizeof(stReqChibiRankInfo) == 18, "2034 layout");

// Without a main character every feature counts as locked.
bool unlocked(int feature) {
    SceneMainCharacter* player = getMainCharacter();
    return player != nullptr && player->funIsUnlock(static_cast<UnLockFunType>(feature));
}

bool unlockedWithNotice(int feature) {
    SceneMainCharacter* player = getMainCharacter();
    return player != nullptr && player->funUnlockWithNotice(static_cast<UnLockFunType>(feature));
}

// The all-functions list first; a forbidding answer has shown its tip.
bool forbidden(int funcId) {
    taskControlManager* forbids = taskControlManager::instance();
    // The single-function list is asked only when the first list does not forbid, so one refusal
    // does not consult both.
    return forbids->getForbidAllFuncDataById(funcId) || forbids->getForbidSingleFuncDataById(funcId);
}

// Effect kinds count from 1 and the stored states from 0: kind 6 reads element 5. A kind below 1
// has no element and must not be passed.
uint32_t effectState(int kind) {
    return gamedata::instance()->getFunEffectState()[static_cast<size_t>(kind - 1)];
}

// Each entry has its own message type for reporting that its effect was seen; entries 0 to 2 are
// matched by number and anything else reports the season battle.
void sendSeen(int entry) {
    CmdHandler* session = CmdHandler::instance();
    switch (entry) {
        case 0: {
            newmassive::CompetitionNew seen;
            seen.set_competition(kAnnounced);
            session->send_protomsg(seen);
            break;
        }
        case 1: {
            newmassive::UnderCoverNew seen;
            seen.set_under(kAnnounced);
            session->send_protomsg(seen);
            break;
        }
        case 2: {
            newmassive::RedCliffNew seen;
            seen.set_red_cliff(kAnnounced);
            session->send_protomsg(seen);
            break;
        }
        default: {
            newmassive::ServerBattleNew seen;
            seen.set_server_battle(kAnnounced);
            session->send_protomsg(seen);
            break;
        }
    }
}

void openArena() {
    ui::mainFrame().switchToPvpMain();
}

void openRob() {
    ui::mainFrame().switchToRob();
}

}  // namespace

PVEList2::PVEList2()
    : _members{"PVEList2.cpp",
               {
                   ZOV_MEMBER("listBkgLayer", _listHost),
               }} {}

// Gives back the reference that tableCellAtIndex took on each entry, and the one held on the
// table.
PVEList2::~PVEList2() {
    for (engine::Node*& entry : _entries) {
        ui::releaseRetained(entry);
    }
    ui::releaseRetained(_table);
}

void PVEList2::onCreate() {
    CCBIPanel::onCreate();
    // Without the host layer no table is made; the other methods therefore check the table before
    // using it.
    if (_listHost == nullptr) {
        return;
    }
    engine::TableView* table = engine::TableView::create(this, _listHost->getContentSize());
    if (table == nullptr) {
        return;
    }
    ui::setRetained(_table, table);
    table->setDirection(engine::ScrollView::VERTICAL);
    table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
    table->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    table->ignoreAnchorPointForPosition(false);
    table->setTableDelegate(this);
    _listHost->addChild(table);
}

void PVEList2::onEnter() {
    CCBIPanel::onEnter();
    // onExit takes the delegate away, so it is set again on each entry, unless clearTableViewEvent
    // has switched the table off.
    if (_table != nullptr && _tableTouches) {
        _table->setTableDelegate(this);
    }
    refreshView();
    // The connections are kept in members because their callbacks capture this; onExit must cut
    // them so that no refresh reaches a panel off the stage.
    _redPoints = gamedata::zhengZhanRedPointChanged().connect([this] { refreshView(); });
    _battleRewarded = GamePassInfo::signals().battleRewarded.connect([this] { refreshView(); });
    // A new main record may raise the level that lifts an entry's lock.
    _mainData = SceneMainCharacter::signals().mainDataChanged.connect([this] { refreshView(); });
}

void PVEList2::onExit() {
    if (_table != nullptr) {
        _table->setTableDelegate(nullptr);
    }
    _redPoints.disconnect();
    _battleRewarded.disconnect();
    _mainData.disconnect();
    // Drops an effect still waiting for its delay, so that nothing is played or reported as seen
    // after the panel has left.
    unschedule(kEffectKey);
    CCBIPanel::onExit();
}

void PVEList2::refreshView() {
    if (_table != nullptr) {
        _table->reloadData();
    }
    // The effects wait until after the reload because they attach to entries that the table
    // creates. The key is the one onExit uses to cancel them.
    scheduleOnce(
        kEffectKey, [this](float) { playUnlockEffect(); }, kEffectDelay);
}

void PVEList2::clearTableViewEvent() {
    // The flag outlasts this call: a later onEnter sees it and does not hand the delegate back.
    _tableTouches = false;
    if (_table != nullptr) {
        _table->setVisible(false);
        _table->setTableDelegate(nullptr);
    }
}

void PVEList2::playEffectOn(int entry) {
    AnimateNode* effect = AnimateActionManager::instance()->createAnimateNode(kEffectFile);
    if (effect == nullptr) {
        return;
    }
    effect->setZOrder(kEffectZ);
    effect->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    // Entries exist only once the table has asked for their cells, so an index may still have no
    // host; the effect is then not attached to anything.
    if (entry >= 0 && static_cast<size_t>(entry) < _entries.size()) {
        engine::Node* host = _entries[static_cast<size_t>(entry)];
        const engine::Vec2 at = host->getPosition();
        effect->setPosition(at.x + 300.0f, at.y + 95.0f);
        host->addChild(effect, kEffectZ);
    }
}

void PVEList2::playUnlockEffect() {
    gamedata* session = gamedata::instance();
    // The season entry is left out here, as it may lie below the visible part; scrollViewDidScroll
    // handles it.
    for (int entry = 0; entry < 3; ++entry) {
        const PveListCell::Mode& mode = PveListCell::mode(entry);
        if (unlocked(mode.feature) && effectState(mode.effectState) == kNotAnnounced) {
            playEffectOn(entry);
            sendSeen(entry);
            // The local state changes at once, without waiting for the server, so the next refresh
            // does not play the effect again.
            session->updateFunEffectState(mode.effectState, kAnnounced);
        }
    }
    ui::mainFrame().refreshBadges();
}

void PVEList2::scrollViewDidScroll(engine::ScrollView* view) {
    if (view == nullptr) {
        return;
    }
    const float y = view->getContentOffset().y;
    // Both ends are excluded: an offset of -50 plays the effect, -110 and 0 do not. Scrolling
    // calls this many times, and the state set below stops every call after the first that plays
    // it.
    if (y > kSeasonInViewLow && y < 0.0f && unlocked(PveListCell::mode(kSeasonRow).feature) &&
        effectState(kSeasonState) == kNotAnnounced) {
        playEffectOn(kSeasonRow);
        sendSeen(kSeasonRow);
        gamedata::instance()->updateFunEffectState(kSeasonState, kAnnounced);
    }
}

void PVEList2::sendCheckIn() {
    CmdHandler::instance()->send_protomsg(csvrBattle::CSvrCheckInSync());
}

void PVEList2::enterDavOzedi() {
    stReqChibiRankInfo request;
    // The clearing covers the base's fields as well, so the command and parameter numbers have to
    // be written after it.
    std::memset(static_cast<void*>(&request), 0, sizeof(request));
    request.byCmd = stReqChibiRankInfo::CMD;
    request.byParam = stReqChibiRankInfo::PARA;
    // Asks for a page of 20 starting at rank 1. The battle scene is entered right after sending,
    // without waiting for the reply.
    request.start = 1;
    request.count = 20;
    CmdHandler::instance()->sendcmd(&request, sizeof(request));
    if (auto* top = dynamic_cast<TopUILayer*>(GuiManager::instance()->getTopUILayer())) {
        top->enterRedBattleScene();
    }
}

// Opens the mode of a row after three gates in order: the index range, which protects the mode
// lookup, then the unlock, then the forbid lists. The gates come before any request is sent, so a
// refused touch only shows its notice.
void PVEList2::tableCellTouched(int index) {
    if (index < 0 || index >= kEntries) {
        return;
    }
    const PveListCell::Mode& mode = PveListCell::mode(index);
    if (!unlockedWithNotice(mode.feature)) {
        return;
    }
    // A forbid number of 0 means the mode has no entry to look up in the forbid lists.
    if (mode.forbid != 0 && forbidden(mode.forbid)) {
        return;
    }
    switch (index) {
        case 0:
            openArena();
            break;
        case 1:
            openRob();
            break;
        case 2:
            enterDavOzedi();
            break;
        case 3:
            // This row and the default one only send a request here; no screen is opened by the
            // touch itself.
            CmdHandler::instance()->send_protomsg(battle::GetCityBattleInfo());
            break;
        default:
            sendCheckIn();
            break;
    }
}

void PVEList2::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    if (cell != nullptr) {
        tableCellTouched(static_cast<int>(cell->getIdx()));
    }
}

void PVEList2::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // Tags 1 to 3 stand for rows 0 to 2 and check the same feature locks; a sender that is not a
    // node gives 0 and does nothing.
    switch (node != nullptr ? node->getTag() : 0) {
        case 1:
            if (unlockedWithNotice(PveListCell::mode(0).feature)) {
                openArena();
            }
            break;
        case 2:
            if (unlockedWithNotice(PveListCell::mode(1).feature)) {
                openRob();
            }
            break;
        case 3:
            if (unlockedWithNotice(PveListCell::mode(2).feature)) {
                enterDavOzedi();
            }
            break;
        case kSeasonButtonTag: {
            // Milliseconds are cut to whole seconds, and a press in the same or the next second is
            // ignored. After a check-in in second 100, presses in 100 and 101 are dropped and one
            // in 102 goes through.
            const uint64_t now = gameDataListener().systemMsTime() / 1000;
            if (now <= _lastCheckInSecond + 1) {
                return;
            }
            _lastCheckInSecond = now;
            sendCheckIn();
            GuiManager::instance()->addLoadingPanel(false);
            break;
        }
        default:
            break;
    }
}

engine::Size PVEList2::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kCellWidth, kCellHeight);
}

unsigned PVEList2::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return kEntries;
}

engine::TableViewCell* PVEList2::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // A cell that scrolled out is used again with the entry it already carries; a new entry is
    // made only when none is found under the tag.
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
    }
    auto* entry = dynamic_cast<PveListCell*>(cell->getChildByTag(kCellTag));
    if (entry == nullptr) {
        cell->removeAllChildrenWithCleanup(true);
        entry = ZovGuiManager::createPanelOnly<PveListCell>();
        if (entry == nullptr) {
            // When the entry cannot be made the table still gets a valid, empty cell.
            return cell;
        }
        entry->setTag(kCellTag);
        cell->addChild(entry);
        // The list holds its own reference, so the pointers that playEffectOn uses stay valid even
        // if the table lets a cell go.
        entry->retain();
        _entries.push_back(entry);
    }
    // Runs for reused entries too, since they still show the row they served before.
    entry->updateLayer(static_cast<int>(idx));
    return cell;
}

bool PVEList2::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                         engine::Node* node) {
    // Names that the binding does not take are passed to the base class, so its own layout members
    // still get bound.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler PVEList2::onResolveCCBCCControlSelector(engine::Ref* target,
                                                               const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &PVEList2::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
