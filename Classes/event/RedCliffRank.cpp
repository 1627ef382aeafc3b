/*
 * Shows the ranking, the rewards and the rules as three tabs of one panel, with a single table
 * serving the first two. The current tab, _tab, steers it all: switchToLayer stores it, shows the
 * matching nodes and reloads the table, whose callbacks then read it for row size, row count and
 * row type. On entering, the stored board is drawn at once and a fresh one requested; rankChanged
 * later redraws the panel on whichever tab is open. The player's own line comes from RedBattleData
 * too.
 */
#include "RedCliffRank.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "CmdHandler.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "RecordReader.h"
#include "RedBattleData.h"
#include "RedCliffRankCell.h"
#include "RedCliffRankRewardCell.h"
#include "TableCatalogue.h"
#include "engine/ui/UiHandlers.h"
#include "red_cliff_rank.pb.h"

using ui::setShown;
using ui::setText;

namespace {

const uint16_t kReqChibiRankInfo = 2034;
const size_t kReqChibiRankInfoSize = 18;

// 2034: the first 20 of the board.
void sendRankRequest() {
    Zov::RecordWriter w(kReqChibiRankInfoSize);
    // The two values sit at offsets 10 and 14, and the second ends at byte 18, the record's full
    // size. Another field would need a larger kReqChibiRankInfoSize.
    w.u16(0, kReqChibiRankInfo).u32(10, 1).u32(14, 20);
    const std::vector<uint8_t> record = w.take();
    CmdHandler::instance()->sendcmd(record.data(), static_cast<int>(record.size()));
}

std::string number(uint32_t value) {
    // The longest 32-bit result, -2147483648, takes 11 characters and the closing zero, so 16
    // bytes are enough.
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    return text;
}

}  // namespace

RedCliffRank::RedCliffRank()
    : _members{"RedCliffRank.cpp",
               {
                   ZOV_MEMBER("m_pAdjustNode", _adjustNode),
                   ZOV_MEMBER("m_pNameLabel", _nameLabel),
                   ZOV_MEMBER("m_pMyScore", _myScore),
                   ZOV_MEMBER("m_pMyRank", _myRank),
                   ZOV_MEMBER("m_pNoRankLabel", _noRankLabel),
                   ZOV_MEMBER("m_pHeroSp", _heroSp),
                   ZOV_MEMBER("m_pRewardSp", _rewardSp),
                   ZOV_MEMBER("m_pRuleSp", _ruleSp),
                   ZOV_MEMBER("m_pRuleLayer", _ruleLayer),
               }} {}

RedCliffRank::~RedCliffRank() {
    // The table hangs under a layout node and may outlive this destructor's body. Clearing its
    // data source and delegates first keeps it from calling back into a destroyed panel.
    if (_table != nullptr) {
        _table->setDataSource(nullptr);
        _table->setTableDelegate(nullptr);
        _table->setDelegate(nullptr);
    }
    ui::releaseRetained(_table);
}

bool RedCliffRank::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler RedCliffRank::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &RedCliffRank::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void RedCliffRank::onCreate() {
    CCBIPanel::onCreate();
    if (_adjustNode != nullptr) {
        // The table takes its size from the layout's node, so without that node there is no table
        // and the tabs just switch their pictures.
        if (engine::TableView* table = engine::TableView::create(this, _adjustNode->getContentSize())) {
            table->setDirection(engine::ScrollView::VERTICAL);
            table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
            table->setAnchorPoint(engine::Vec2(0, 0));
            table->setTableDelegate(this);
            table->setDelegate(this);
            _adjustNode->addChild(table);
            ui::setRetained(_table, table);
        }
    }
    // Comes after _table is set, so that the first reload already reaches the table.
    switchToLayer(kRankTab);
}

void RedCliffRank::onEnter() {
    CCBIPanel::onEnter();
    // Connected before the request is sent, so the answer finds a listener. Until it arrives,
    // refreshView shows what is already stored.
    _rankChanged = RedBattleData::signals().rankChanged.connect([this] { refreshView(); });
    refreshView();
    sendRankRequest();
}

void RedCliffRank::onExit() {
    _rankChanged.disconnect();
    CCBIPanel::onExit();
}

void RedCliffRank::switchToLayer(RedCliffRankType tab) {
    // Has to be set before reloadData, since the table's callbacks read _tab and would otherwise
    // build the rows of the previous tab.
    _tab = tab;
    setShown(_heroSp, tab == kRankTab);
    setShown(_rewardSp, tab == kRewardTab);
    setShown(_ruleSp, tab == kRuleTab);
    setShown(_ruleLayer, tab == kRuleTab);
    if (_table != nullptr) {
        _table->reloadData();
    }
}

void RedCliffRank::refreshView() {
    // Passing the current tab changes no selection but reloads the table, which is how new ranks
    // reach the rows.
    switchToLayer(_tab);
    const Cmd::ChibiRankUnit* own = getRedBattleData()->getMyChibiRank();
    if (own == nullptr) {
        return;  // the layout's texts stay
    }
    // The name is a fixed-size array that may be filled to the end without a closing zero, so the
    // length is capped at the array's size.
    setText(_nameLabel, std::string(own->name, strnlen(own->name, sizeof own->name)));
    setText(_myScore, number(own->score));
    setText(_myRank, number(own->rank));
    // Rank 0 stands for not being ranked: the extra label appears, and the rank text still reads
    // 0.
    setShown(_noRankLabel, own->rank == 0);
}

void RedCliffRank::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    const auto* button = dynamic_cast<engine::Node*>(sender);
    pressButton(button != nullptr ? button->getTag() : 0);
}

void RedCliffRank::pressButton(int tag) {
    // Tab buttons carry the tab's own value as their tag, so the tag goes straight to
    // switchToLayer. A new tab needs its value added to this test; unknown tags do nothing.
    if (tag == kRankTab || tag == kRewardTab || tag == kRuleTab) {
        switchToLayer(tag);
    } else if (tag == kBackTag) {
        ui::mainFrame().goBack();
    }
}

engine::Size RedCliffRank::cellSizeForTable(engine::TableView* /*table*/) {
    // One size holds for all rows of a tab. The rules tab falls under the second size, which has
    // no effect as it has no rows.
    return _tab == kRewardTab ? engine::Size(550.0f, 110.0f) : engine::Size(530.0f, 145.0f);
}

unsigned RedCliffRank::numberOfCellsInTableView(engine::TableView* /*table*/) {
    if (_tab == kRankTab) {
        return static_cast<unsigned>(getRedBattleData()->getChibiRank().size());
    }
    if (_tab == kRewardTab) {
        return static_cast<unsigned>(tbx::red_cliff_rank().datas_size());
    }
    // On the rules tab the table is empty, which leaves the space to _ruleLayer.
    return 0;
}

engine::TableViewCell* RedCliffRank::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // Rows are never reused: a row offered for reuse is let go.
    if (engine::TableViewCell* offered = table->dequeueCell()) {
        offered->removeFromParent();
    }
    // Ranking and reward rows are different panels in the same table, so a fresh cell keeps a row
    // of one tab from turning up in the other.
    engine::TableViewCell* cell = engine::TableViewCell::create();
    if (_tab == kRankTab) {
        const std::vector<Cmd::ChibiRankUnit>& ranks = getRedBattleData()->getChibiRank();
        if (auto* row = ZovGuiManager::createPanelOnly<RedCliffRankCell>()) {
            row->setPosition(engine::Vec2(0, 0));
            row->setContentSize(engine::Size(0, 0));
            // An index past the end of the board passes null instead of reading outside the
            // vector.
            row->updateLayer(idx < ranks.size() ? &ranks[idx] : nullptr);
            cell->addChild(row, 0, kCellTag);
        }
    } else if (_tab == kRewardTab) {
        if (auto* row = ZovGuiManager::createPanelOnly<RedCliffRankRewardCell>()) {
            row->setPosition(engine::Vec2(0, 0));
            row->setContentSize(engine::Size(0, 0));
            cell->addChild(row, 0, kCellTag);
            if (auto* tagged = dynamic_cast<RedCliffRankRewardCell*>(cell->getChildByTag(kCellTag))) {
                tagged->updateInfo(idx);
            }
        }
    }
    // If the row panel could not be created, the table still gets a cell, just an empty one.
    return cell;
}
