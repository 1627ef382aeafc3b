/*
 * Shows the arena rank board and the player's own standing. Creating the panel builds an empty
 * table sized to its background node; entering connects to RankData's signal and then asks the
 * server for the board. Each board that arrives runs updateRank, which reloads the table and
 * rewrites the own line. The table calls back for the row count, size and cells, reading RankData
 * directly, so the list holds no copy that could go stale. A touched cell is passed on to the
 * PvpRankCell inside it.
 */
#include "PvpRandLayer.h"

#include "MainFrame.h"
#include "PvpRankCell.h"
#include "RankData.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"

PvpRandLayer::PvpRandLayer()
    : _members{"pvpranklayer",
               {ZOV_MEMBER("rankListBkg", _rankListBkg), ZOV_MEMBER("userName", _userName),
                ZOV_MEMBER("fightNum", _fightNum), ZOV_MEMBER("rankNum", _rankNum),
                ZOV_MEMBER("rankNumSprite", _rankNumSprite)}} {}

PvpRandLayer::~PvpRandLayer() {
    if (_table != nullptr) {
        // The list's node may still hold the table: it must not call back here.
        _table->setDataSource(nullptr);
        _table->setTableDelegate(nullptr);
        ui::releaseRetained(_table);
    }
}

bool PvpRandLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler PvpRandLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &PvpRandLayer::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void PvpRandLayer::onCreate() {
    CCBIPanel::onCreate();
    // The table needs the bound background node for its size and parent. The first test stops a
    // second call from adding another table.
    if (_table != nullptr || _rankListBkg == nullptr) {
        return;
    }
    engine::TableView* table = engine::TableView::create(this, _rankListBkg->getContentSize());
    if (table == nullptr) {
        return;
    }
    table->setDirection(engine::ScrollView::VERTICAL);
    // Puts index 0, the first entry of the board, at the top.
    table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
    table->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    table->setPosition(engine::Vec2(0.0f, 0.0f));
    table->setTableDelegate(this);
    _rankListBkg->addChild(table);
    ui::setRetained(_table, table);
}

void PvpRandLayer::onEnter() {
    CCBIPanel::onEnter();
    // Connected before the request is sent, so the answer cannot arrive unheard. The lambda holds
    // this panel's pointer, which is why onExit disconnects it.
    _boardChanged = RankData::signals().boardChanged.connect([this] { updateRank(); });
    getRankData()->sendGetRankData();
}

void PvpRandLayer::onExit() {
    // After this, a board that arrives late no longer redraws a panel that has left the screen.
    _boardChanged.disconnect();
    CCBIPanel::onExit();
}

void PvpRandLayer::updateRank() {
    if (_table != nullptr) {
        _table->reloadData();
    }
    const Cmd::PvpBangData& own = getRankData()->getRankInfo();
    if (_rankNum != nullptr) {
        _rankNum->setString(std::to_string(own.rank));
        // The number and the medal plate exclude each other: rank 2 shows the plate alone, rank 4
        // the number alone, and rank 0 neither.
        _rankNum->setVisible(own.rank > 3);
    }
    if (_rankNumSprite != nullptr) {
        const bool medal = own.rank >= 1 && own.rank <= 3;
        _rankNumSprite->setVisible(medal);
        if (medal) {
            ui::showFrame(_rankNumSprite, pvp::rankPlate(own.rank));
        }
    }
    if (_userName != nullptr) {
        // The existence test comes first, so the main data is asked for only when there is a
        // character; otherwise the name is left blank.
        const Cmd::CharacterMainData* data = SceneMainCharacter::exists() ? getMainData() : nullptr;
        _userName->setString(data != nullptr ? pvp::nameText(data->name) : std::string());
    }
    if (_fightNum != nullptr) {
        _fightNum->setString(std::to_string(own.fightPoint));
    }
}

void PvpRandLayer::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    ui::mainFrame().goBack();
}

engine::Size PvpRandLayer::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned /*idx*/) {
    return engine::Size(kCellWidth, kCellHeight);
}

unsigned PvpRandLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<unsigned>(getRankData()->getRankInfoSize());
}

engine::TableViewCell* PvpRandLayer::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // Rows are never reused: each shows the board as it is now.
    if (engine::TableViewCell* old = table->dequeueCell()) {
        old->removeFromParent();
    }
    engine::TableViewCell* cell = engine::TableViewCell::create();
    if (auto* row = ZovGuiManager::createPanelOnly<PvpRankCell>()) {
        row->setPosition(engine::Vec2(0.0f, 0.0f));
        row->setTag(kRowTag);
        cell->addChild(row);
        // Table indexes start at 0, rows at 1. Index 0 becomes row 1, and updateCell subtracts 1
        // again to read entry 0.
        row->updateCell(static_cast<int>(idx) + 1);
    }
    return cell;
}

void PvpRandLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    // Finds the row by the tag set in tableCellAtIndex. A cell whose row could not be made has no
    // such child, and the touch is ignored.
    if (auto* row = cell != nullptr ? dynamic_cast<PvpRankCell*>(cell->getChildByTag(kRowTag)) : nullptr) {
        row->buttonCallBack();
    }
}
