/*
 * Shows the solo ranking as a scrolling table with the player's own line beside it. onCreate
 * builds the table once, onEnter connects to rankChanged and asks for fresh data, and the signal
 * then runs updateRank, which reloads the table and fills the own line. The table calls back into
 * this class for its row count, row size and rows, all taken from the shared SoloRankData or from
 * constants, so the layer holds no copy of the ranking.
 */
#include "SoloRankLayer.h"

#include <cstdio>

#include "MainFrame.h"
#include "SceneMainCharacter.h"
#include "SoloPanels.h"
#include "SoloRankCell.h"
#include "SoloRankData.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "mapdata.pb.h"

namespace {}  // namespace

SoloRankLayer::SoloRankLayer()
    : _members{"SoloRankLayer.cpp",
               {ZOV_MEMBER("rankListBkg", _rankListBkg), ZOV_MEMBER("rankNumSprite", _rankNumSprite),
                ZOV_MEMBER("userName", _userName), ZOV_MEMBER("rank", _rank), ZOV_MEMBER("starNum", _starNum),
                ZOV_MEMBER("taskName", _taskName)}} {}

SoloRankLayer::~SoloRankLayer() {
    // Gives back the reference taken in onCreate, which kept _table valid apart from its place in
    // the node tree.
    ui::releaseRetained(_table);
}

bool SoloRankLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler SoloRankLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &SoloRankLayer::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void SoloRankLayer::onCreate() {
    CCBIPanel::onCreate();
    // A second call keeps the existing table. Without the background node there is neither a size
    // nor a parent for one, and updateRank then skips the reload.
    if (_table != nullptr || _rankListBkg == nullptr) {
        return;
    }
    engine::TableView* table = engine::TableView::create(this, _rankListBkg->getContentSize());
    if (table == nullptr) {
        return;
    }
    ui::setRetained(_table, table);
    table->setDirection(engine::ScrollView::VERTICAL);
    table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
    table->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    table->ignoreAnchorPointForPosition(false);
    table->setBounceable(true);
    table->setTableDelegate(this);
    _rankListBkg->addChild(table);
}

void SoloRankLayer::onEnter() {
    CCBIPanel::onEnter();
    // Connected before the request goes out, so the reply cannot arrive unheard.
    _rankChanged = SoloRankData::rankChanged().connect([this] { updateRank(); });
    SoloRankData::sendGetSoloRankData();
    solo::setShown(_userName, false);
    solo::setShown(_taskName, false);
    solo::setShown(_rank, false);
    solo::setShown(_starNum, false);
}

void SoloRankLayer::onExit() {
    // The callback captures this, so it must not stay connected once the layer has left the
    // screen.
    _rankChanged.disconnect();
    CCBIPanel::onExit();
}

void SoloRankLayer::updateRank() {
    if (_table != nullptr) {
        // The reload asks for the row count and rows again, so both come from the list just
        // stored.
        _table->reloadData();
    }
    const newmassive::QianLiRankData& own = getSoloRankData()->getSoloRankInfo().getMyRank();
    char text[1024];
    std::snprintf(text, sizeof text, "第%d名", static_cast<int>(own.rank()));
    // Rank 7 reads "第7名".
    solo::setText(_rank, text);
    solo::setShown(_rank, true);
    std::snprintf(text, sizeof text, "%u", own.stars());
    solo::setText(_starNum, text);
    solo::setShown(_starNum, true);
    const Cmd::CharacterMainData* main = SceneMainCharacter::instance()->GetMainData();
    // The name comes from the main character's data, not from the ranking entry, and is left blank
    // when that data is absent.
    solo::setText(_userName, main != nullptr ? main->nameText() : std::string());
    solo::setShown(_userName, true);
    solo::setText(_taskName, solo::stageName(own.mapid()));
    solo::setShown(_taskName, true);
}

void SoloRankLayer::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    ui::mainFrame().goBack();
}

engine::Size SoloRankLayer::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kRowWidth, kRowHeight);
}

unsigned SoloRankLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<unsigned>(getSoloRankData()->getSoloRankInfoSize());
}

engine::TableViewCell* SoloRankLayer::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // Rows are never reused: a freed one goes and a new one is built.
    if (engine::TableViewCell* freed = table->dequeueCell()) {
        freed->removeFromParentAndCleanup(true);
    }
    engine::TableViewCell* cell = engine::TableViewCell::create();
    if (SoloRankCell* row = ZovGuiManager::createPanelOnly<SoloRankCell>()) {
        row->setPosition(0.0f, 0.0f);
        row->setTag(kRowTag);
        cell->addChild(row);
        // Table indices start at 0 and ranks at 1: idx 0 becomes rank 1, which the row turns back
        // into element 0.
        row->updateCell(static_cast<int>(idx) + 1);
    }
    return cell;
}
