/*
 * Draws the panel of one town and its list of enemy rows from the war store and sends the player's
 * requests through `CmdHandler`. `click` chooses the page and runs `updateBaseInfo`, which fills
 * the labels, then refreshes the shop or the table, and last the hit-point bars. Shop, table and
 * bars are built on first need, and a build that fails is tried again at the next redraw. The
 * table calls back for its row count and cells; each cell hands its row an id and a type, by which
 * the row looks up its own entry, both to draw it and to attack it.
 */
#include "CastleWarTown.h"

#include <algorithm>
#include <climits>

#include "CastleHeadLayer.h"
#include "CastleWarData.h"
#include "CastleWarPanelText.h"
#include "CastleWarTownShop.h"
#include "Castle_War_car.pb.h"
#include "Castle_War_settings.pb.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "battle.pb.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistquality.pb.h"

using castlewar::textf;
using ui::setShown;
using ui::setText;

namespace {

// Tab pictures: (normal, pressed) of tab 0 and tab 1; tab 0 greys outside the own town.
const char* const kTabImages[2][2] = {{"castle_junbei.png", "castle_junbei_liang.png"},
                                      {"castle_dijun.png", "castle_dijun_liang.png"}};
const char* const kTabGreyImage = "castle_junbei_hui.png";
constexpr unsigned kScoreIconRow = 28;
constexpr unsigned kVehicleQuality = 1;
// Passed along with an enemy's `left_hp` as the fixed second figure of the head's hit-point bar;
// no maximum is read from the entry.
constexpr int kHpPerMille = 1000;
const char* const kTickKey = "CastleWarPlayerCell.timeUpdate";
const char* const kUnlockKey = "CastleWarPlayerCell.unlock";

// The labels print with %d, so a value above INT_MAX is held there instead of turning negative:
// 3000000000 shows as 2147483647.
int asInt(uint32_t value) {
    return value > static_cast<uint32_t>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

// The town shown: the own town (relative index 1) when the player is in it,
// else the enemy town (3); a town the city data lacks reads as all zero.
battle::CityState shownTown(bool ownTown) {
    battle::CityState town;
    getCastleWarData()->getCityInfo(ownTown ? 1 : 3, town);
    return town;
}

}  // namespace

// Ties each name used in the layout to the field that receives its node.
// `onAssignCCBMemberVariable` works from this list, so a new field needs an entry here or it stays
// null.
CastleWarTown::CastleWarTown()
    : _members{"CastleWarTown.cpp",
               {
                   ZOV_MEMBER("shopLayer", _shopLayer),
                   ZOV_MEMBER("enemyLayer", _enemyLayer),
                   ZOV_MEMBER("enemyInfoLayer", _enemyInfoLayer),
                   ZOV_MEMBER("vehicleNum", _vehicleNum),
                   ZOV_MEMBER("attackNum", _attackNum),
                   ZOV_MEMBER("defendNum", _defendNum),
                   ZOV_MEMBER("myRank", _myRank),
                   ZOV_MEMBER("myGrade", _myGrade),
                   ZOV_MEMBER("myHp", _myHp),
                   ZOV_MEMBER("enemyHp", _enemyHp),
                   ZOV_MEMBER("nowHp", _nowHp),
                   ZOV_MEMBER("totalHp", _totalHp),
                   ZOV_MEMBER("btn1", _btn1),
                   ZOV_MEMBER("btn2", _btn2),
                   ZOV_MEMBER("enemyProgressImg", _enemyProgressImg),
                   ZOV_MEMBER("myProgressImg", _myProgressImg),
                   ZOV_MEMBER("slash", _slash),
               }} {}

CastleWarTown::~CastleWarTown() {
    for (CoverBtn*& tab : _tabs) {
        ui::releaseRetained(tab);
    }
    if (_table != nullptr) {
        // The table may outlive the panel in an autorelease pool: it asks no more.
        _table->setDataSource(nullptr);
        // The panel is registered under both delegate roles in `refreshTableView`, so both have to
        // be cleared.
        _table->setTableDelegate(nullptr);
        _table->setDelegate(nullptr);
    }
    ui::releaseRetained(_table);
    ui::releaseRetained(_shop);
    ui::releaseRetained(_myBar);
    ui::releaseRetained(_enemyBar);
}

// Names in the panel's own list are taken first; a name it does not know, or another target, goes
// on to the base panel.
bool CastleWarTown::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// The strings are the selector names the layout uses. A method can be renamed freely, but changing
// a string here cuts its button off.
engine::ControlHandler CastleWarTown::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &CastleWarTown::clickClose);
    }
    if (target == this && selectorName == "clickRefresh") {
        return engine::controlHandler(this, &CastleWarTown::clickRefresh);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Which place is home depends on the team: 4 for team 0, 2 for every other team. Team 0 at place 4
// gives true, team 1 at place 4 gives false, and so does any place that is neither.
bool CastleWarTown::isInOwnTown() {
    const battle::CityBattleUserData& user = getCastleWarData()->getUserInfo();
    return user.team() != 0 ? user.place() == 2 : user.place() == 4;
}

void CastleWarTown::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
    initCoverBtns();
    // The bars are added later without an order of their own, so the raised order keeps the
    // hit-point figures in front of them where they share a parent.
    for (engine::Node* label : {_slash, _nowHp, _totalHp}) {
        if (label != nullptr) {
            label->setZOrder(kHpZOrder);
        }
    }
}

void CastleWarTown::initCoverBtns() {
    engine::Node* const places[2] = {_btn1, _btn2};
    for (int i = 0; i < 2; ++i) {
        // `onEnter` runs again each time the panel is put back into a scene; without this test it
        // would add a second pair of tabs.
        if (_tabs[i] != nullptr) {
            continue;
        }
        CoverBtn* tab = CoverBtn::create();
        tab->init(6 - i, kTabImages[i][0], kTabImages[i][1]);
        // The type is the tab's index, the same number that `click` takes as its page.
        tab->setClickType(i);
        tab->setMyDelegate(this);
        // The layout node is only a marker: the tab takes over its position and its parent. With
        // no marker the tab is still kept in `_tabs`, but has no parent and is not drawn.
        if (engine::Node* place = places[i]) {
            tab->setPosition(place->getPosition());
            if (engine::Node* parent = place->getParent()) {
                parent->addChild(tab);
            }
        }
        ui::setRetained(_tabs[i], tab);
    }
}

void CastleWarTown::click(int page) {
    const bool ownTown = isInOwnTown();
    if (_tabs[0] != nullptr) {
        // Done before the early return below, so that tab 0 turns grey even when its page is
        // refused.
        _tabs[0]->updateNormalImg(ownTown ? kTabImages[0][0] : kTabGreyImage);
    }
    // A refused page changes neither the pressed tab nor `_currentPage` and redraws nothing. In
    // the enemy town only page 1 brings fresh figures.
    if (page == 0 && !ownTown) {
        return;
    }
    // The tabs work as a pair: the chosen one is pressed and the other released. A page other than
    // 0 or 1 would release both, and the redraw would then touch only the hit points.
    for (int i = 0; i < 2; ++i) {
        if (_tabs[i] == nullptr) {
            continue;
        }
        if (page == i) {
            _tabs[i]->setPressState();
        } else {
            _tabs[i]->setNormalState();
        }
    }
    // Stored before the redraw, because `updateBaseInfo` picks its contents by it.
    _currentPage = page;
    updateBaseInfo();
}

void CastleWarTown::updateBaseInfo() {
    const bool ownTown = isInOwnTown();
    const battle::CityState town = shownTown(ownTown);
    setShown(_myHp, ownTown);
    setShown(_enemyHp, !ownTown);
    // The two figures serve both towns; only `_myHp` and `_enemyHp` are exchanged according to the
    // town shown.
    setText(_nowHp, textf("%d", asInt(town.currenthp())));
    setText(_totalHp, textf("%d", asInt(town.maxhp())));
    // Changing the page hides the other page's child and does not remove it, so the shop and the
    // table are built once and afterwards only refilled. Until its page is first opened, that
    // child is still null.
    if (_currentPage == 0) {
        setShown(_enemyInfoLayer, false);
        setShown(_table, false);
        setShown(_shop, true);
        refreshShop();
    } else if (_currentPage == 1) {
        setShown(_enemyInfoLayer, true);
        setShown(_table, true);
        setShown(_shop, false);
        const battle::CityBattleUserData& user = getCastleWarData()->getUserInfo();
        setText(_vehicleNum, textf("%d辆攻城车", asInt(town.vehicle_num())));
        setText(_attackNum, textf("%d人正在进攻", asInt(town.att_player_num())));
        setText(_defendNum, textf("%d人正在防守", asInt(town.def_player_num())));
        setText(_myRank, textf("%d", asInt(user.rank())));
        setText(_myGrade, textf("%d", asInt(user.score())));
        refreshTableView();
    }
    // Outside the branches, since the bars follow the town's hit points whichever page is open.
    updateProgressBar(ownTown, asInt(town.currenthp()), asInt(town.maxhp()));
}

void CastleWarTown::updateProgressBar(bool ownTown, int now, int max) {
    struct Bar {
        // A reference to the member, so that `setRetained` in the loop fills `_enemyBar` or
        // `_myBar` itself and not a copy in the list.
        engine::ProgressTimer*& bar;
        engine::Sprite* image;
    };
    for (Bar b : {Bar{_enemyBar, _enemyProgressImg}, Bar{_myBar, _myProgressImg}}) {
        // Passes over a bar that already exists and one whose picture has no place in the tree
        // yet.
        if (b.bar != nullptr || b.image == nullptr || b.image->getParent() == nullptr) {
            continue;
        }
        engine::SpriteFrame* frame = b.image->displayFrame();
        // A picture without a frame yields an empty sprite, so the timer can be built all the
        // same.
        engine::Sprite* picture =
            frame != nullptr ? engine::Sprite::createWithSpriteFrame(frame) : engine::Sprite::create();
        engine::ProgressTimer* bar = picture != nullptr ? engine::ProgressTimer::create(picture) : nullptr;
        if (bar == nullptr) {
            continue;
        }
        bar->setType(engine::ProgressTimer::Type::BAR);
        // The left edge stays fixed and only the width changes: at 25 percent the left quarter of
        // the picture is visible. The midpoint's y has no effect while the change rate in y is 0.
        bar->setMidpoint(engine::Vec2(0.0f, 1.0f));
        bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
        bar->setPosition(b.image->getPosition());
        bar->ignoreAnchorPointForPosition(false);
        // Puts the bar's left middle on the picture's position, so the bar covers the picture if
        // that is anchored at the same point.
        bar->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        b.image->getParent()->addChild(bar);
        // From here on the picture only lends its frame and position. Left visible, it would show
        // a full bar behind the shrinking one.
        b.image->setVisible(false);
        ui::setRetained(b.bar, bar);
    }
    setShown(_myBar, ownTown);
    setShown(_enemyBar, !ownTown);
    // A town missing from the city data arrives here as 0 of 0, so `percentOf` is called with a
    // max of 0.
    const float percent = static_cast<float>(castlewar::percentOf(now, max));
    // Both bars get the value although one is hidden, so the hidden one is not out of date when
    // the town changes.
    for (engine::ProgressTimer* bar : {_myBar, _enemyBar}) {
        if (bar != nullptr) {
            bar->setPercentage(percent);
        }
    }
}

void CastleWarTown::refreshShop() {
    if (_shop == nullptr) {
        auto* shop = dynamic_cast<CastleWarTownShop*>(
            GuiManager::instance()->createPanel(CastleWarTownShop::msClassTypeName));
        // Covers both a panel that was not created and one of another class, as the cast gives
        // null for either.
        if (shop == nullptr) {
            return;
        }
        if (_shopLayer != nullptr) {
            shop->setPosition(_shopLayer->getPosition());
        }
        // A node can have only one parent, so the panel is detached from any it came with before
        // it is added here.
        shop->removeFromParent();
        addChild(shop, kShopZOrder);
        ui::setRetained(_shop, shop);
    }
    _shop->updateBaseInfo();
}

void CastleWarTown::refreshTableView() {
    // Must come before the reload, because `tableCellAtIndex` reads the enemies by their position
    // in the sorted list.
    getCastleWarData()->sortEnemyData();
    if (_table == nullptr) {
        if (_enemyLayer == nullptr || _enemyLayer->getParent() == nullptr) {
            return;
        }
        engine::TableView* table = engine::TableView::create(this, _enemyLayer->getContentSize());
        if (table == nullptr) {
            return;
        }
        table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
        table->ignoreAnchorPointForPosition(false);
        table->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        table->setPosition(_enemyLayer->getPosition());
        table->setTableDelegate(this);
        table->setDelegate(this);
        // Added to the layer's parent and not to the layer, because the position copied above is
        // in the parent's coordinates.
        _enemyLayer->getParent()->addChild(table);
        ui::setRetained(_table, table);
    }
    _table->reloadData();
}

engine::Size CastleWarTown::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(540.0f, 138.0f);
}

// Counts the enemies in the user data, while the cells read the sorted list; `tableCellAtIndex`
// therefore checks its index against that list.
unsigned CastleWarTown::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<unsigned>(getCastleWarData()->getUserInfo().enemy_size());
}

engine::TableViewCell* CastleWarTown::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // Gives back a cell that scrolled out of view, with its row still inside, or null when none is
    // free.
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
    }
    auto* row = dynamic_cast<CastleWarPlayerCell*>(cell->getChildByTag(kCellTag));
    if (row == nullptr) {
        row = ZovGuiManager::createPanelOnly<CastleWarPlayerCell>();
        if (row == nullptr) {
            // An empty cell is returned in place of null, so the table still has something to lay
            // out.
            return cell;
        }
        cell->addChild(row, 0, kCellTag);
    }
    const std::vector<CastlePlayerData>& sorted = getCastleWarData()->getSortedEnemies();
    if (idx < sorted.size()) {
        // A reused row still holds the id and type of its last enemy. Both must be set before
        // `updateBaseInfo`, which finds the entry by them.
        row->setEnemyId(sorted[idx].enemyId);
        row->setType(static_cast<int>(sorted[idx].refreshType));
        row->updateBaseInfo();
    }
    return cell;
}

void CastleWarTown::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    CmdHandler::instance()->send_protomsg(battle::LeaveScene());
    // The button's handler is still running on this object, and the parent may hold the last
    // reference. Retain and autorelease keep the panel alive until the pool is drained.
    retain();
    autorelease();
    if (getParent() != nullptr) {
        removeFromParent();
    }
}

// Only asks for new data, with 98 as the place; the panel itself is not redrawn here.
void CastleWarTown::clickRefresh(engine::Ref* /*sender*/, unsigned /*event*/) {
    battle::EnterScene request;
    request.set_place(kRefreshPlace);
    CmdHandler::instance()->send_protomsg(request);
}

// --- the enemy row ---------------------------------------------------------

CastleWarPlayerCell::CastleWarPlayerCell()
    : _members{"CastleWarTown.cpp",
               {
                   ZOV_MEMBER("rewardIcon", _rewardIcon),
                   ZOV_MEMBER("carName", _carName),
                   ZOV_MEMBER("heroName", _heroName),
                   ZOV_MEMBER("level", _level),
                   ZOV_MEMBER("fight", _fight),
                   ZOV_MEMBER("timeNum", _timeNum),
                   ZOV_MEMBER("hurtNum", _hurtNum),
                   ZOV_MEMBER("hurtWriting", _hurtWriting),
                   ZOV_MEMBER("rewardNum", _rewardNum),
                   ZOV_MEMBER("fightImg", _fightImg),
                   ZOV_MEMBER("icon1", _icon1),
                   ZOV_MEMBER("attakWriting", _attakWriting),
                   ZOV_MEMBER("attackBtn", _attackBtn),
               }} {}

CastleWarPlayerCell::~CastleWarPlayerCell() {
    ui::releaseRetained(_head);
}

bool CastleWarPlayerCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                    engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CastleWarPlayerCell::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                          const std::string& selectorName) {
    if (target == this && selectorName == "clickAttack") {
        return engine::controlHandler(this, &CastleWarPlayerCell::clickAttack);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CastleWarPlayerCell::onEnter() {
    CCBIPanel::onEnter();
    // Clears the click lock, so a row that left the scene while locked can attack at once when it
    // comes back.
    refreshView();
    schedule(
        kTickKey, [this](float dt) { timeUpdate(dt); }, 1.0f);
}

// The countdown stands still while the row is out of the scene and keeps its last value until
// `updateBaseInfo` sets it again.
void CastleWarPlayerCell::onExit() {
    unschedule(kTickKey);
    CCBIPanel::onExit();
}

void CastleWarPlayerCell::refreshView() {
    cleanClickLock();
}

void CastleWarPlayerCell::updateBaseInfo() {
    const battle::CityBattleEnemyData* found =
        getCastleWarData()->getEnemyDataByThisIdAndType(_enemyId, _type);
    if (found == nullptr) {
        return;
    }
    // Worked on as a copy, so the drawing below does not depend on the pointer into the store
    // staying valid.
    const battle::CityBattleEnemyData enemy = *found;
    if (_head == nullptr && _icon1 != nullptr && _icon1->getParent() != nullptr) {
        CastleHeadLayer* head = ZovGuiManager::createPanelOnly<CastleHeadLayer>();
        if (head != nullptr) {
            head->ignoreAnchorPointForPosition(false);
            head->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
            head->setPosition(_icon1->getPosition());
            _icon1->getParent()->addChild(head);
            ui::setRetained(_head, head);
        }
    }
    if (_head != nullptr) {
        _head->setBloodInfo(asInt(enemy.left_hp()), kHpPerMille);
    }
    // Type 0 is a vehicle, anything else a player. Both branches set the visibility of the same
    // ten nodes, because a reused row may have shown the other kind before; a node added to one
    // branch belongs in the other too.
    if (enemy.refresh_type() == 0) {
        _countdown = asInt(enemy.left_att_time());
        // Writes the label at once instead of a second later, and also takes the first second off:
        // a stored 30 appears as 29, a stored 0 stays 0.
        timeUpdate(0.0f);
        const pb::Castle_War_car_car& car = tbx::Castle_War_car(enemy.baseid());
        setText(_carName, car.carname());
        setText(_hurtNum, textf("%d", asInt(car.cardamage())));
        for (engine::Node* node : {_timeNum, _hurtWriting, _hurtNum, _carName}) {
            setShown(node, true);
        }
        // The cast gives all entries of the braced list one type; with a `Sprite*` among `Node*`
        // it would not compile.
        for (engine::Node* node :
             {_fight, _level, _heroName, static_cast<engine::Node*>(_rewardIcon), _rewardNum, _fightImg}) {
            setShown(node, false);
        }
        if (_head != nullptr) {
            _head->updateLayer(car.enemycar(), kVehicleQuality, true);
        }
        const pb::itemlistquality_quality& quality = tbx::itemlistquality(car.carcolour());
        ui::setQualityColours(_carName, quality.txtcolour(), quality.miaobiancolour());
        return;
    }
    for (engine::Node* node :
         {_fightImg, _fight, _heroName, _level, static_cast<engine::Node*>(_rewardIcon), _rewardNum}) {
        setShown(node, true);
    }
    for (engine::Node* node : {_timeNum, _hurtWriting, _hurtNum, _carName}) {
        setShown(node, false);
    }
    setText(_fight, textf("%d", asInt(enemy.fight_capacity())));
    setText(_heroName, enemy.name());
    setText(_level, textf("Lv%d", asInt(enemy.level())));
    setText(_rewardNum, textf("%d", asInt(enemy.score())));
    if (_rewardIcon != nullptr) {
        ui::showFrame(_rewardIcon, tbx::Castle_War_settings(kScoreIconRow).setname());
    }
    if (_head != nullptr) {
        _head->updateHero(enemy.icon(), true);
    }
}

// Each call counts as one second whatever time has passed. The tick runs in player rows too, where
// the label is hidden.
void CastleWarPlayerCell::timeUpdate(float /*dt*/) {
    if (_countdown > 0) {
        --_countdown;
    }
    setText(_timeNum, textf("%d", _countdown));
}

void CastleWarPlayerCell::delayUnLock(float seconds) {
    _clickLock = true;
    scheduleOnce(
        kUnlockKey, [this](float) { cleanClickLock(); }, seconds);
}

void CastleWarPlayerCell::cleanClickLock() {
    _clickLock = false;
}

void CastleWarPlayerCell::clickAttack(engine::Ref* /*sender*/, unsigned /*event*/) {
    if (_clickLock) {
        return;
    }
    // Looked up afresh, as the store may have changed since the row was drawn. If the enemy is
    // gone, nothing is sent and the row is not locked.
    const battle::CityBattleEnemyData* enemy =
        getCastleWarData()->getEnemyDataByThisIdAndType(_enemyId, _type);
    if (enemy == nullptr) {
        return;
    }
    battle::AttackEnemy request;
    *request.mutable_enemy() = *enemy;
    CmdHandler::instance()->send_protomsg(request);
    // Locks only after a request went out. With 2 seconds, taps at 0.0, 0.5 and 2.5 send two
    // requests.
    delayUnLock(kClickLockSeconds);
}
