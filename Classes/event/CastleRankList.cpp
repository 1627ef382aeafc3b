/*
 * Shows the castle war's ranking and its rank rewards as two pages of one table view. `_page`
 * decides the number of rows, their height and the panel built for each, so a change of page has
 * to be followed by a reload. Creating the panel sends the rank request and builds the table;
 * while the panel is on stage, the rankChanged signal redraws it from CastleWarData. Each row
 * panel is given its index first and then looks up its own data in refreshView.
 */
#include "CastleRankList.h"

#include "CastleWarData.h"
#include "CastleWarPanelText.h"
#include "Castle_War_rank_reward.pb.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "VarType.h"
#include "battle.pb.h"
#include "engine/ui/UiHandlers.h"

using castlewar::textf;
using ui::setShown;
using ui::setText;

namespace {

const engine::Color3B kOwnSide(35, 221, 255);
const engine::Color3B kOtherSide(206, 32, 34);

}  // namespace

CastleRankList::CastleRankList()
    : _members{"CastleRankList.cpp",
               {
                   ZOV_MEMBER("m_pListLayer", _listLayer),
                   ZOV_MEMBER("m_pPageOneBtn1", _pageOneBtn1),
                   ZOV_MEMBER("m_pPageOneBtn2", _pageOneBtn2),
                   ZOV_MEMBER("m_pPlayerTwoBtn1", _playerTwoBtn1),
                   ZOV_MEMBER("m_pPlayerTwoBtn2", _playerTwoBtn2),
                   ZOV_MEMBER("m_pUserName", _userName),
                   ZOV_MEMBER("m_pUserScore", _userScore),
                   ZOV_MEMBER("m_pRankNum", _rankNum),
               }} {}

// The table holds plain pointers to this panel as data source and delegate. They are cleared
// before the release, because a table still retained elsewhere would otherwise call into a
// destroyed panel.
CastleRankList::~CastleRankList() {
    if (_table != nullptr) {
        _table->setDataSource(nullptr);
        _table->setTableDelegate(nullptr);
        _table->setDelegate(nullptr);
    }
    ui::releaseRetained(_table);
}

bool CastleRankList::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CastleRankList::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                     const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &CastleRankList::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CastleRankList::onCreate() {
    CCBIPanel::onCreate();
    // Asks for ranks 1 to 20. Nothing here waits for a reply: the list is first drawn from
    // whatever CastleWarData already holds.
    battle::GetRank request;
    request.set_low_rank(1);
    request.set_high_rank(20);
    CmdHandler::instance()->send_protomsg(request);
    if (_listLayer != nullptr) {
        if (engine::TableView* table = engine::TableView::create(this, _listLayer->getContentSize())) {
            table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
            table->setTableDelegate(this);
            table->setDelegate(this);
            _listLayer->addChild(table);
            ui::setRetained(_table, table);
        }
    }
    // Comes after the table is built, since it sets the first page and its buttons and then
    // reloads; with no table the reload does nothing.
    switchToRankLayer();
}

void CastleRankList::onEnter() {
    CCBIPanel::onEnter();
    // The callback captures this panel, so the connection lasts only from onEnter to onExit. The
    // refresh that follows picks up changes made while the panel was off stage.
    _rankChanged = CastleWarData::signals().rankChanged.connect([this] { refreshView(); });
    refreshView();
}

void CastleRankList::onExit() {
    _rankChanged.disconnect();
    CCBIPanel::onExit();
}

// Reloads first, because the lowest offset depends on the container height the new rows give. In a
// view 500 high, 20 ranking rows of 70 make 1400, so the offset becomes -900 and the first row
// sits at the top edge.
void CastleRankList::reloadToTop() {
    if (_table == nullptr) {
        return;
    }
    _table->reloadData();
    _table->setContentOffset(engine::Vec2(0.0f, _table->minContainerOffset().y));
}

// Runs on every rank change, whichever page is open, and also takes a list the player has scrolled
// back to its top.
void CastleRankList::refreshView() {
    reloadToTop();
    const battle::CityBattleUserData& user = getCastleWarData()->getUserInfo();
    setText(_rankNum, textf("%u.", user.rank()));
    setText(_userName, user.name());
    setText(_userScore, textf("%u", user.score()));
}

// Each tab has two button nodes, of which exactly one is shown; switchToRewardLayer sets the
// opposite of each. `_page` is set before the reload, as the reload asks for row count and size by
// it.
void CastleRankList::switchToRankLayer() {
    setShown(_pageOneBtn1, false);
    setShown(_pageOneBtn2, true);
    setShown(_playerTwoBtn1, true);
    setShown(_playerTwoBtn2, false);
    _page = kRankPage;
    reloadToTop();
}

void CastleRankList::switchToRewardLayer() {
    setShown(_pageOneBtn1, true);
    setShown(_pageOneBtn2, false);
    setShown(_playerTwoBtn1, false);
    setShown(_playerTwoBtn2, true);
    _page = kRewardPage;
    reloadToTop();
}

void CastleRankList::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    const auto* button = dynamic_cast<engine::Node*>(sender);
    // A sender that is no node counts as tag 0, which pressButton ignores.
    pressButton(button != nullptr ? button->getTag() : 0);
}

void CastleRankList::pressButton(int tag) {
    if (tag == 1) {
        // Removal from the parent may drop the last reference while this method and the button's
        // own dispatch are still running. The extra retain, paired with autorelease, keeps the
        // panel alive until the autorelease pool is emptied.
        retain();
        autorelease();
        if (getParent() != nullptr) {
            removeFromParent();
        }
    } else if (tag == 2) {
        switchToRankLayer();
    } else if (tag == 3) {
        switchToRewardLayer();
    }
}

engine::Size CastleRankList::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(610.0f, _page == kRankPage ? 70.0f : 100.0f);
}

unsigned CastleRankList::numberOfCellsInTableView(engine::TableView* /*table*/) {
    if (_page == kRankPage) {
        return static_cast<unsigned>(getCastleWarData()->getRankInfo().infos_size());
    }
    return static_cast<unsigned>(tbx::Castle_War_rank_reward().datas_size());
}

engine::TableViewCell* CastleRankList::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // Rows are never reused: a cell offered for reuse (already off the
    // table, autoreleased) is let go and every row is built anew.
    if (engine::TableViewCell* offered = table->dequeueCell()) {
        offered->removeFromParent();
    }
    // The cell is returned even if its row panel could not be created, so the table gets an empty
    // row instead of a null pointer.
    engine::TableViewCell* cell = engine::TableViewCell::create();
    CCBIPanel* row = nullptr;
    if (_page == kRankPage) {
        if (auto* player = ZovGuiManager::createPanelOnly<CastleRankListPlayerCell>()) {
            player->setCellIndex(static_cast<int>(idx));
            row = player;
        }
    } else if (auto* reward = ZovGuiManager::createPanelOnly<CastleRankListCell>()) {
        reward->setCellIndex(static_cast<int>(idx));
        row = reward;
    }
    if (row != nullptr) {
        // Needs the index set above. The row fills itself again in its own onEnter, so data that
        // changed in between is picked up.
        row->refreshView();
        row->setContentSize(engine::Size(0.0f, 0.0f));
        cell->addChild(row, 0, kCellTag);
    }
    return cell;
}

// --- the ranking row ---------------------------------------------------------

CastleRankListPlayerCell::CastleRankListPlayerCell()
    : _members{"CastleRankList.cpp",
               {
                   ZOV_MEMBER("m_pUserName", _userName),
                   ZOV_MEMBER("m_pUserScore", _userScore),
                   ZOV_MEMBER("m_pRankNum", _rankNum),
               }} {}

bool CastleRankListPlayerCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                         engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void CastleRankListPlayerCell::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void CastleRankListPlayerCell::refreshView() {
    CastleWarData* war = getCastleWarData();
    const battle::RankRet& ranks = war->getRankInfo();
    // The ranking may have become shorter since this row was built; the row then keeps its old
    // texts instead of reading past the end.
    if (_index < 0 || _index >= ranks.infos_size()) {
        return;
    }
    const battle::RankInfo& info = ranks.infos(_index);
    setText(_userName, info.name());
    setText(_userScore, textf("%u", info.score()));
    setText(_rankNum, textf("%u.", info.rank()));
    if (_userName != nullptr) {
        // The colour is relative to the viewer: names on the player's own team get the light blue,
        // the others red.
        _userName->setColor(info.team() == war->getUserInfo().team() ? kOwnSide : kOtherSide);
    }
}

// --- the reward row ----------------------------------------------------------

CastleRankListCell::CastleRankListCell()
    : _members{"CastleRankList.cpp",
               {
                   ZOV_MEMBER("groupLabel", _groupLabel),
                   ZOV_MEMBER("item1", _items[0]),
                   ZOV_MEMBER("item2", _items[1]),
                   ZOV_MEMBER("item3", _items[2]),
               }} {}

// The headers are created by the row itself and are not bound members, so their references are
// released one by one.
CastleRankListCell::~CastleRankListCell() {
    for (HeroHeader*& header : _headers) {
        ui::releaseRetained(header);
    }
}

bool CastleRankListCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// Puts an item header at the position of each layout placeholder and hides the placeholder. A slot
// that already has a header is skipped, so a second call adds none twice. A slot whose placeholder
// or header is missing stays null, which refreshView allows for.
void CastleRankListCell::onCreate() {
    CCBIPanel::onCreate();
    for (int i = 0; i < 3; ++i) {
        engine::Node* place = _items[i];
        if (place == nullptr || place->getParent() == nullptr || _headers[i] != nullptr) {
            continue;
        }
        HeroHeader* header = ZovGuiManager::createPanelOnly<HeroHeader>();
        if (header == nullptr) {
            continue;
        }
        header->setPosition(place->getPosition());
        place->getParent()->addChild(header);
        header->setButtonLongTouch(true);
        place->setVisible(false);
        // Stays hidden until refreshView finds a reward for the slot.
        header->setVisible(false);
        ui::setRetained(_headers[i], header);
    }
}

void CastleRankListCell::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void CastleRankListCell::refreshView() {
    if (_index < 0) {
        return;
    }
    // Cell indexes start at 0 and the table's ids at 1, so the first cell reads row 1. This relies
    // on the ids running on without gaps.
    const pb::Castle_War_rank_reward_rank_reward& row =
        tbx::Castle_War_rank_reward(static_cast<unsigned>(_index) + 1u);
    setText(_groupLabel, "排名范围：" + row.rank_txt());
    // The reward text is split at ";" into items and each item at "," into id and count.
    // "1001,5;1002,3" puts 5 of item 1001 in the first header and 3 of item 1002 in the second,
    // and leaves the third hidden. Entries past the third are not shown.
    const Zov::VarType reward(row.rank_reward(), ";");
    const std::vector<Zov::VarType>& items = reward.list();
    for (size_t k = 0; k < 3; ++k) {
        HeroHeader* header = _headers[k];
        if (header == nullptr) {
            continue;
        }
        // Hidden first, so that a row refilled with fewer rewards does not keep an earlier
        // picture.
        header->setVisible(false);
        if (k >= items.size()) {
            continue;
        }
        const Zov::VarType item(items[k].str(), ",");
        const std::vector<Zov::VarType>& parts = item.list();
        // An entry without a count leaves its own slot empty; later entries do not move up.
        if (parts.size() < 2) {
            continue;
        }
        header->setVisible(true);
        const auto itemId = static_cast<unsigned int>(parts[0]);
        header->setItemId(itemId);
        header->loadDaoJuWithId(itemId, static_cast<int>(parts[1]), false);
    }
}
