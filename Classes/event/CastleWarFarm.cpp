/*
 * Runs the lumber-yard panel: a page with up to three farms on offer, and a table of enemy players
 * who can be attacked. The outer panel owns both pages and listens to the war data's signals; a
 * new offer redraws the yard page, a new user record redraws the score and the table. All three
 * classes read the shared CastleWarData afresh on each refresh and keep little beyond countdowns
 * and locks. Presses only send requests, so the views change when the data does.
 */
#include "CastleWarFarm.h"

#include <climits>

#include "CastleHeadLayer.h"
#include "CastleWarData.h"
#include "CastleWarPanelText.h"
#include "Castle_War_farm.pb.h"
#include "Castle_War_settings.pb.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "battle.pb.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/Control.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistquality.pb.h"

using castlewar::textf;
using ui::setShown;
using ui::setText;

namespace {

// Each key names one repeating timer on its node. Starting and stopping must use the same key, or
// an old countdown would go on beside the new one.
const char* const kRefreshKey = "CastleWarFarmMain.updataTimeLeft";
const char* const kCollectKey = "CastleWarFarmPlayerCell.updataTimeLeft";
constexpr unsigned kFirstIconRow = 28;
constexpr unsigned kSecondIconRow = 27;
constexpr int kHpPerMille = 1000;
// Marks the delayed unlock among the row's actions, so that delayUnLock can stop exactly that one.
constexpr int kUnlockTag = 0x5a17;

// Caps instead of wrapping, as the texts are formatted with %d: 3000000000 becomes 2147483647,
// where a plain cast would typically show a negative number.
int asInt(uint32_t value) {
    return value > static_cast<uint32_t>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

// Gives 0 for a null sender or one that is not a node; none of the pressButton methods acts on 0.
int tagOf(engine::Ref* sender) {
    const auto* button = dynamic_cast<engine::Node*>(sender);
    return button != nullptr ? button->getTag() : 0;
}

// A null node or one that is not a Control is passed over, so callers need not check their bound
// members.
void setEnabled(engine::Node* node, bool enabled) {
    if (auto* control = dynamic_cast<engine::Control*>(node)) {
        control->setEnabled(enabled);
    }
}

}  // namespace

CastleWarFarm::CastleWarFarm()
    : _members{"CastleWarFarm.cpp",
               {
                   ZOV_MEMBER("m_pFarmMainLayer", _farmMainLayer),
                   ZOV_MEMBER("m_pPlayerLayer", _playerLayer),
                   ZOV_MEMBER("m_pFarmBtn1", _farmBtn1),
                   ZOV_MEMBER("m_pFarmBtn2", _farmBtn2),
                   ZOV_MEMBER("m_pPlayerBtn1", _playerBtn1),
                   ZOV_MEMBER("m_pPlayerBtn2", _playerBtn2),
                   ZOV_MEMBER("m_pMyRankLabel", _myRankLabel),
                   ZOV_MEMBER("m_pMyScoreLabel", _myScoreLabel),
                   ZOV_MEMBER("m_pAtkNumLabel", _atkNumLabel),
                   ZOV_MEMBER("m_pDefNumLabel", _defNumLabel),
               }} {}

// The table points back to this panel as data source and as both delegates. They are cleared
// before the release because the table is also held by its parent layer and may outlive this
// destructor's body.
CastleWarFarm::~CastleWarFarm() {
    if (_table != nullptr) {
        _table->setDataSource(nullptr);
        _table->setTableDelegate(nullptr);
        _table->setDelegate(nullptr);
    }
    ui::releaseRetained(_table);
    ui::releaseRetained(_main);
}

bool CastleWarFarm::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CastleWarFarm::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &CastleWarFarm::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CastleWarFarm::onCreate() {
    CCBIPanel::onCreate();
    if (_farmMainLayer != nullptr) {
        // The page is built only when its host layer was bound. _main stays null otherwise, which
        // refreshFarmLayer allows for.
        if (auto* page = ZovGuiManager::createPanelOnly<CastleWarFarmMain>()) {
            _farmMainLayer->addChild(page);
            ui::setRetained(_main, page);
        }
    }
    if (_playerLayer != nullptr) {
        if (engine::TableView* table = engine::TableView::create(this, _playerLayer->getContentSize())) {
            // Puts row 0 at the top, so the enemies appear in the order of the record.
            table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
            table->setTableDelegate(this);
            table->setDelegate(this);
            _playerLayer->addChild(table);
            ui::setRetained(_table, table);
        }
    }
    // Asks for the farm offer as soon as the panel exists. Until it arrives, the yard page shows
    // the rewards it set in its own onCreate.
    CmdHandler::instance()->send_protomsg(battle::CityBattleWood());
    switchToFarm();
}

void CastleWarFarm::onEnter() {
    CCBIPanel::onEnter();
    CastleWarData::Signals& war = CastleWarData::signals();
    // Only a record of a lumber yard (place 1 or 3) concerns this panel; the
    // towns' records are the town panel's.
    _userData = war.userDataChanged.connect([this] {
        const uint32_t place = getCastleWarData()->getUserInfo().place();
        if (place == 1 || place == 3) {
            refreshView();
        }
    });
    // A new offer redraws the yard page alone, so the enemy table is not reloaded and keeps its
    // scroll position.
    _wood = war.woodChanged.connect([this] { refreshFarmLayer(); });
    // Changes made while the panel was off stage raised no call here, so the current record is
    // drawn once on entering.
    refreshView();
}

void CastleWarFarm::onExit() {
    // The connected lambdas capture this panel; cutting them here keeps signals from reaching it
    // once it is off stage. onEnter connects them again.
    _userData.disconnect();
    _wood.disconnect();
    CCBIPanel::onExit();
}

// Call this after onCreate, which ends by showing the yard page and would undo the switch made
// here for the other side's yard. The stored mode is read again by pressButton to refuse the yard
// tab.
void CastleWarFarm::setLayerMode(bool ownYard) {
    _ownYard = ownYard;
    if (!ownYard) {
        setEnabled(_farmBtn1, false);
        switchToPlayer();
    }
    battle::CityState yard;
    // City entry 0 is read for the player's own yard and entry 2 for the other side's; the yard
    // page takes its town name from entry 1.
    getCastleWarData()->getCityInfo(ownYard ? 0 : 2, yard);
    setText(_atkNumLabel, textf("%d 人正在进攻", asInt(yard.att_player_num())));
    setText(_defNumLabel, textf("%d 人正在防守", asInt(yard.def_player_num())));
}

void CastleWarFarm::refreshFarmLayer() {
    if (_main != nullptr) {
        _main->refreshView();
    }
}

void CastleWarFarm::refreshView() {
    const battle::CityBattleUserData& user = getCastleWarData()->getUserInfo();
    setText(_myRankLabel, textf("%d", asInt(user.rank())));
    setText(_myScoreLabel, textf("%d", asInt(user.score())));
    // Rank and score are written before this test, so they stay current even when the table could
    // not be created.
    if (_table == nullptr) {
        return;
    }
    _table->reloadData();
    // A list this short goes back to its first row; a longer one keeps the offset reloadData
    // leaves. The minimum offset is view height less content height: six rows of 138 make 828, so
    // in a view 552 high it is -276, which brings the top row into view.
    if (user.enemy_size() <= kKeepScrollAbove) {
        _table->setContentOffset(engine::Vec2(0.0f, _table->minContainerOffset().y));
    }
}

// Each tab has two buttons: number 2 is shown for the open page and number 1 for the closed one.
// All six nodes are set each time, so the result does not depend on which page was open before.
void CastleWarFarm::switchToFarm() {
    setShown(_farmBtn1, false);
    setShown(_farmBtn2, true);
    setShown(_playerBtn1, true);
    setShown(_playerBtn2, false);
    setShown(_farmMainLayer, true);
    setShown(_playerLayer, false);
}

void CastleWarFarm::switchToPlayer() {
    setShown(_farmBtn1, true);
    setShown(_farmBtn2, false);
    setShown(_playerBtn1, false);
    setShown(_playerBtn2, true);
    setShown(_farmMainLayer, false);
    setShown(_playerLayer, true);
}

void CastleWarFarm::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    pressButton(tagOf(sender));
}

void CastleWarFarm::pressButton(int tag) {
    switch (tag) {
        case 1:
            // The server is told before the panel goes; the retain and autorelease then keep the
            // object valid until this call has returned.
            CmdHandler::instance()->send_protomsg(battle::LeaveScene());
            retain();
            autorelease();
            if (getParent() != nullptr) {
                removeFromParent();
            }
            break;
        case 2:
            // The other side's yard page stays locked (its tab is disabled).
            if (_ownYard) {
                switchToFarm();
            }
            break;
        case 3:
            switchToPlayer();
            break;
        // Sends the request and touches no row itself; the table is redrawn when userDataChanged
        // next reports place 1 or 3.
        case 4: {
            battle::EnterScene request;
            request.set_place(kRefreshPlace);
            CmdHandler::instance()->send_protomsg(request);
            break;
        }
        default:
            break;
    }
}

engine::Size CastleWarFarm::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(610.0f, 138.0f);
}

// Read live from the record, so refreshView must reload the table after the record changes for the
// count and the rows to agree.
unsigned CastleWarFarm::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<unsigned>(getCastleWarData()->getUserInfo().enemy_size());
}

engine::TableViewCell* CastleWarFarm::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // A reused cell already carries its row under kCellTag, so a row panel is built only for a
    // fresh cell or one whose earlier build failed.
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
    }
    auto* row = dynamic_cast<CastleWarFarmPlayerCell*>(cell->getChildByTag(kCellTag));
    if (row == nullptr) {
        row = ZovGuiManager::createPanelOnly<CastleWarFarmPlayerCell>();
        if (row == nullptr) {
            // The table still gets a valid, empty cell when the row cannot be built.
            return cell;
        }
        cell->addChild(row, 0, kCellTag);
    }
    // The index has to be set before the refresh, which uses it to pick the enemy; otherwise a
    // reused row would show the player it held before.
    row->setCellIndex(static_cast<int>(idx));
    row->refreshView();
    row->setContentSize(engine::Size(0.0f, 0.0f));
    return cell;
}

// --- the yard page -----------------------------------------------------------

CastleWarFarmMain::CastleWarFarmMain()
    : _members{"CastleWarFarm.cpp",
               {
                   ZOV_MEMBER("m_pFarmName", _farmName),
                   ZOV_MEMBER("m_pFarmLabel1", _names[0]),
                   ZOV_MEMBER("m_pFarmLabel2", _names[1]),
                   ZOV_MEMBER("m_pFarmLabel3", _names[2]),
                   ZOV_MEMBER("m_pFarmNums1", _nums[0]),
                   ZOV_MEMBER("m_pFarmNums2", _nums[1]),
                   ZOV_MEMBER("m_pFarmNums3", _nums[2]),
                   ZOV_MEMBER("m_pFarmTimeLabel1", _times[0]),
                   ZOV_MEMBER("m_pFarmTimeLabel2", _times[1]),
                   ZOV_MEMBER("m_pFarmTimeLabel3", _times[2]),
                   ZOV_MEMBER("m_pRefreshTimeLabel", _refreshTimeLabel),
                   ZOV_MEMBER("m_pRefreshBtn", _refreshBtn),
               }} {}

CastleWarFarmMain::~CastleWarFarmMain() {
    // The timer's lambda captures this page, so it must not remain scheduled past the object's
    // life.
    unschedule(kRefreshKey);
}

bool CastleWarFarmMain::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CastleWarFarmMain::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                        const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &CastleWarFarmMain::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CastleWarFarmMain::onCreate() {
    CCBIPanel::onCreate();
    // Placeholders until the offer arrives.
    for (unsigned i = 0; i < 3; ++i) {
        // Table rows count from 1 while the labels count from 0, so label 0 takes the reward of
        // row 1.
        setText(_nums[i], textf("%d", asInt(tbx::Castle_War_farm(i + 1).winreward())));
    }
}

void CastleWarFarmMain::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void CastleWarFarmMain::onExit() {
    unschedule(kRefreshKey);
    CCBIPanel::onExit();
}

void CastleWarFarmMain::refreshView() {
    CastleWarData* war = getCastleWarData();
    battle::CityState town;
    war->getCityInfo(1, town);
    setText(_farmName, textf("%s的伐木场", town.city_name().c_str()));
    const battle::CityBattleWood& offer = war->getCityBattleWood();
    // At most three farms are drawn. A shorter offer changes only its own lines: with two ids, the
    // third line keeps the text it already had.
    for (int i = 0; i < offer.baseid_size() && i < 3; ++i) {
        const pb::Castle_War_farm_farm& farm = tbx::Castle_War_farm(offer.baseid(i));
        setText(_names[i], farm.farmname());
        setText(_nums[i], textf("%d", asInt(farm.winreward())));
        // The farm's colour is a key into the quality table, whose row supplies both colours for
        // the name.
        const pb::itemlistquality_quality& quality = tbx::itemlistquality(farm.colour());
        ui::setQualityColours(_names[i], quality.txtcolour(), quality.miaobiancolour());
        setText(_times[i], textf("耗时 %d 秒", asInt(farm.farmtime())));
    }
    // A wait still to run locks the refresh button and starts the countdown; 0 means a refresh can
    // be asked for at once.
    if (offer.left_refresh_time() != 0) {
        setEnabled(_refreshBtn, false);
        startTimeLeft(asInt(offer.left_refresh_time()));
    } else {
        // A countdown still running from an earlier offer would write its
        // seconds over "刷新" at its next tick.
        unschedule(kRefreshKey);
        setEnabled(_refreshBtn, true);
        setText(_refreshTimeLabel, "刷新");
    }
}

void CastleWarFarmMain::startTimeLeft(int seconds) {
    // Removing the old timer first lets each new offer restart the count without two timers
    // lowering _timeLeft.
    unschedule(kRefreshKey);
    setShown(_refreshTimeLabel, true);
    _timeLeft = seconds;
    setText(_refreshTimeLabel, textf("刷新(%d秒)", _timeLeft));
    schedule(
        kRefreshKey, [this](float dt) { updataTimeLeft(dt); }, 1.0f);
}

void CastleWarFarmMain::updataTimeLeft(float /*dt*/) {
    // The button opens one tick after the text reaches 0. From 2 seconds, the ticks show 1, then
    // 0, and the third one stops the timer and enables the button.
    if (_timeLeft > 0) {
        --_timeLeft;
        setText(_refreshTimeLabel, textf("刷新(%d秒)", _timeLeft));
        return;
    }
    unschedule(kRefreshKey);
    setEnabled(_refreshBtn, true);
    setText(_refreshTimeLabel, "刷新");
}

void CastleWarFarmMain::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    pressButton(tagOf(sender));
}

void CastleWarFarmMain::pressButton(int tag) {
    if (tag >= 1 && tag <= 3) {
        const battle::CityBattleWood& offer = getCastleWarData()->getCityBattleWood();
        // Tags 1 to 3 stand for offer entries 0 to 2. Until a full offer of three has arrived the
        // press is dropped, so the placeholder lines cannot start a farm and the index stays in
        // range.
        if (offer.baseid_size() < 3) {
            return;
        }
        battle::StartFarm request;
        request.set_farm_id(offer.baseid(tag - 1));
        CmdHandler::instance()->send_protomsg(request);
    } else if (tag == 5) {
        CmdHandler::instance()->send_protomsg(battle::CityBattleResetWood());
    }
}

// --- the enemy row -----------------------------------------------------------

CastleWarFarmPlayerCell::CastleWarFarmPlayerCell()
    : _members{"CastleWarFarm.cpp",
               {
                   ZOV_MEMBER("m_pUserNameLabel", _userName),
                   ZOV_MEMBER("m_pUserLevelLabel", _userLevel),
                   ZOV_MEMBER("m_pFarmLabel", _farmLabel),
                   ZOV_MEMBER("m_pUserFightPoint", _fightPoint),
                   ZOV_MEMBER("m_pItemIcon1", _itemIcon1),
                   ZOV_MEMBER("m_pItemIcon2", _itemIcon2),
                   ZOV_MEMBER("m_pItemNum1", _itemNum1),
                   ZOV_MEMBER("m_pItemNum2", _itemNum2),
                   ZOV_MEMBER("m_pHeaderLayer", _headerLayer),
                   ZOV_MEMBER("m_pAtkNode", _atkNode),
                   ZOV_MEMBER("m_pFarmAtkNode", _farmAtkNode),
               }} {}

CastleWarFarmPlayerCell::~CastleWarFarmPlayerCell() {
    unschedule(kCollectKey);
    ui::releaseRetained(_head);
}

bool CastleWarFarmPlayerCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                        engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CastleWarFarmPlayerCell::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &CastleWarFarmPlayerCell::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CastleWarFarmPlayerCell::onCreate() {
    CCBIPanel::onCreate();
    // The bound layer only marks where the head goes: the widget joins the same parent at the same
    // position. The layer is hidden only once the widget exists, so it remains visible if the
    // build fails.
    if (_headerLayer != nullptr && _headerLayer->getParent() != nullptr) {
        if (CastleHeadLayer* head = ZovGuiManager::createPanelOnly<CastleHeadLayer>()) {
            head->setPosition(_headerLayer->getPosition());
            _headerLayer->getParent()->addChild(head);
            _headerLayer->setVisible(false);
            ui::setRetained(_head, head);
        }
    }
    // A missing picture leaves the icon and says which (the one frame rule).
    ui::showFrame(_itemIcon1, tbx::Castle_War_settings(kFirstIconRow).setname());
    ui::showFrame(_itemIcon2, tbx::Castle_War_settings(kSecondIconRow).setname());
}

void CastleWarFarmPlayerCell::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void CastleWarFarmPlayerCell::onExit() {
    // Stops the countdown while the row is off stage; onEnter starts it again through refreshView
    // with the seconds held in the record.
    unschedule(kCollectKey);
    CCBIPanel::onExit();
}

void CastleWarFarmPlayerCell::refreshView() {
    const battle::CityBattleUserData& user = getCastleWarData()->getUserInfo();
    // The index may be unset or, after the enemy list has shrunk, point past its end. The row then
    // keeps its old content until it is given a valid index.
    if (_index < 0 || _index >= user.enemy_size()) {
        return;
    }
    const battle::CityBattleEnemyData& enemy = user.enemy(_index);
    setText(_userName, enemy.name());
    setText(_userLevel, textf("LV.%d", asInt(enemy.level())));
    setText(_fightPoint, textf("%d", asInt(enemy.fight_capacity())));
    if (_head != nullptr) {
        _head->setBloodInfo(asInt(enemy.left_hp()), kHpPerMille);
        _head->updateHero(enemy.icon(), true);
    }
    // in_farm chooses between two sets of nodes: 0 shows _atkNode alone, any other value shows
    // _farmAtkNode and the second item icon.
    setShown(_atkNode, enemy.in_farm() == 0);
    setShown(_farmAtkNode, enemy.in_farm() != 0);
    setShown(_itemIcon2, enemy.in_farm() != 0);
    setText(_itemNum1, textf("%d", asInt(enemy.resource_num())));
    setText(_itemNum2, textf("%d", asInt(enemy.wood_num())));
    // Each redraw restarts the count from the record's seconds, not from where this row's own
    // countdown stood.
    startTimeLeft(asInt(enemy.left_farm_time()));
    // Fresh data opens the row for a new press at once, even if the delay has not run out. The
    // pending unlock action is left running, which delayUnLock takes into account.
    cleanClickLock();
}

void CastleWarFarmPlayerCell::startTimeLeft(int seconds) {
    unschedule(kCollectKey);
    _timeLeft = seconds;
    setText(_farmLabel, textf("采集中…(%d)", _timeLeft));
    schedule(
        kCollectKey, [this](float dt) { updataTimeLeft(dt); }, 1.0f);
}

void CastleWarFarmPlayerCell::updataTimeLeft(float /*dt*/) {
    if (_timeLeft > 0) {
        --_timeLeft;
        setText(_farmLabel, textf("采集中…(%d)", _timeLeft));
        return;
    }
    // At 0 the timer ends on the following tick and the label keeps its last text, with 0 in the
    // brackets.
    unschedule(kCollectKey);
}

void CastleWarFarmPlayerCell::delayUnLock(float seconds) {
    if (_clickLock) {
        return;
    }
    _clickLock = true;
    // An unlock left over from a lock that refreshView cleared early would open the new lock too
    // soon. With a 3-second delay, a lock at 0, a refresh at 1 and a new lock at 2, the old action
    // would unlock at 3 instead of 5.
    stopActionByTag(kUnlockTag);
    engine::Action* unlock = engine::Sequence::create(
        {engine::DelayTime::create(seconds), engine::CallFunc::create([this] { cleanClickLock(); })});
    unlock->setTag(kUnlockTag);
    runAction(unlock);
}

void CastleWarFarmPlayerCell::cleanClickLock() {
    _clickLock = false;
}

void CastleWarFarmPlayerCell::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    pressButton(tagOf(sender));
}

// Tags 1 and 2 send the same request; other tags are ignored.
void CastleWarFarmPlayerCell::pressButton(int tag) {
    if (tag != 1 && tag != 2) {
        return;
    }
    const battle::CityBattleUserData& user = getCastleWarData()->getUserInfo();
    // The range is tested again because the list may have shrunk since the row was drawn. The lock
    // test drops repeated taps, so a quick double tap sends one attack.
    if (_clickLock || _index < 0 || _index >= user.enemy_size()) {
        return;
    }
    battle::AttackEnemy request;
    *request.mutable_enemy() = user.enemy(_index);
    CmdHandler::instance()->send_protomsg(request);
    // Locks after sending; the row opens again when the delay ends or when it is next refreshed,
    // whichever comes first.
    delayUnLock(kClickLockSeconds);
}
