/*
 * Shows one handbook row for exchange: its item's name, frame and picture, the cards held against
 * the price, and a grid of the stages that drop the item. updateBaseInfo with an id chooses the
 * row and finds its stages; the form without arguments redraws from the id and stage list kept
 * then. The grid calls back into the layer for its size, its count and its cells, all read from
 * that one list. Buttons are told apart by their tags, and a touched stage opens the battle tips
 * popup.
 */
#include "CardExchangeLayer.h"

#include <algorithm>
#include <cstdio>

#include "CardHandbookLayer.h"
#include "CardRows.h"
#include "FeatureScreens.h"
#include "GamePassInfo.h"
#include "HandBookData.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "MainServices.h"
#include "PanelCacheData.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TreasureRoutes.h"
#include "ZovGuiManager.h"
#include "engine/core/EngineLog.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistdata.pb.h"
#include "mapcopydata.pb.h"
#include "notifymanager.h"
#include "unithandbook.pb.h"
#include "unitquality.pb.h"

CardExchangeLayer::CardExchangeLayer()
    : _members{"CardExchangeLayer.cpp",
               {ZOV_MEMBER("nextPinzhiSprite", _qualitySprite), ZOV_MEMBER("iconSprite", _iconSprite),
                ZOV_MEMBER("heroName", _heroName), ZOV_MEMBER("daojuLabel", _countLabel),
                ZOV_MEMBER("cardprogress", _progress), ZOV_MEMBER("handbookInfoBtn", _handbookBtn),
                ZOV_MEMBER("exchangeBtn", _exchangeBtn), ZOV_MEMBER("CardSourceBkg", _sourceBkg)}} {}

CardExchangeLayer::~CardExchangeLayer() {
    // The grid holds plain pointers back to this layer and may outlive it while something else
    // retains it, so both are cleared before the layer's own reference is given up.
    if (_grid != nullptr) {
        _grid->m_gridDataSource = nullptr;
        _grid->m_gridDelegate = nullptr;
    }
    ui::releaseRetained(_grid);
}

bool CardExchangeLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    // Names the member table does not take, and targets other than this layer, fall through to the
    // base panel.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CardExchangeLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                        const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &CardExchangeLayer::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CardExchangeLayer::onCreate() {
    CCBIPanel::onCreate();
    // The width from the layout is the full bar. It is read here, before updateBaseInfo first
    // shrinks the bar, because later widths are only shares of it.
    if (_progress != nullptr) {
        _barWidth = _progress->getContentSize().width;
    }
    // Built once: a repeated onCreate keeps the existing grid. Without the background node there
    // is no grid, which is why updateCardSource tests for null.
    if (_grid == nullptr && _sourceBkg != nullptr) {
        if (CCGridView* grid = CCGridView::create(this, _sourceBkg->getContentSize())) {
            grid->setVerticalFillOrder(engine::TableView::TOP_DOWN);
            grid->ignoreAnchorPointForPosition(false);
            grid->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
            grid->setPosition(0.0f, 0.0f);
            grid->m_gridDelegate = this;
            _sourceBkg->addChild(grid);
            ui::setRetained(_grid, grid);
        }
    }
    if (_countLabel != nullptr) {
        _countColour = _countLabel->getColor();
    }
}

void CardExchangeLayer::onEnter() {
    CCBIPanel::onEnter();
    // The callback captures this, so the connection lasts only while the layer is on stage; onExit
    // drops it. It redraws the current row and leaves the panel history and the stage list alone.
    _stageEntryClosed = GamePassInfo::signals().stageEntryClosed.connect([this] { updateBaseInfo(); });
}

void CardExchangeLayer::onExit() {
    _stageEntryClosed.disconnect();
    CCBIPanel::onExit();
}

void CardExchangeLayer::updateBaseInfo(int exchangeId) {
    char id[16];
    std::snprintf(id, sizeof id, "%d", exchangeId);
    // The id is stored as text under this panel's type name in the panel cache.
    PanelCacheData::instance()->addHisData(getTypeName(), "nHandbookId", Zov::VarType(std::string(id)));
    _exchangeId = exchangeId;
    // The stages are looked up by the row's item id, not by the exchange id. The list must be set
    // before the grid reloads, since the cell count comes from it.
    _dropList = GamePassInfo::instance()->getPassListWithId(
        card::rowOf(tbx::unithandbook(), static_cast<uint32_t>(exchangeId)).itemid());
    updateCardSource();
    updateBaseInfo();
}

void CardExchangeLayer::updateBaseInfo() {
    const pb::unithandbook_handbook& book =
        card::rowOf(tbx::unithandbook(), static_cast<uint32_t>(_exchangeId));
    const pb::itemlistdata_data& item = card::rowOf(tbx::itemlistdata(), book.itemid());
    ui::setText(_heroName, item.name());
    ui::showFrame(_qualitySprite, card::rowOf(tbx::unitquality(), item.level()).frame());
    ui::showFrame(_iconSprite, item.itempic());
    const ExchangeCard* record = getHandBookData()->getExchangeCardById(_exchangeId);
    // Without a record for this row the count held is 0 and the label keeps its normal colour.
    const uint32_t have = record != nullptr ? record->getExchangeCardNum() : 0;
    // A price of 0 is replaced before it can become the divisor below.
    const uint32_t need = book.exchange() != 0 ? book.exchange() : kUnpricedNeed;
    if (_progress != nullptr) {
        // Capped at a full bar: 30 held of 50 gives 0.6 of the width, while 80 of 50 gives 1.0,
        // though the label still reads 80/50.
        const float share = std::min(static_cast<float>(have) / static_cast<float>(need), 1.0f);
        _progress->setContentSize(engine::Size(_barWidth * share, _progress->getContentSize().height));
    }
    char text[32];
    std::snprintf(text, sizeof text, "%u/%u", have, need);
    ui::setText(_countLabel, text);
    if (_countLabel != nullptr) {
        const bool refused = record != nullptr && !record->canChange();
        // Red only when a record exists and refuses the exchange. The other branch restores the
        // colour saved in onCreate, as an earlier refresh may have left the label red.
        _countLabel->setColor(refused ? engine::Color3B(255, 0, 0) : _countColour);
    }
    updateCardSource();
}

void CardExchangeLayer::updateCardSource() {
    if (_grid != nullptr) {
        _grid->reloadData();
    }
}

void CardExchangeLayer::exchangeSuccess() {
    notifymanager::instance()->showmsg("兑换成功", notifymanager::Notify2, 0.0f);
    // An existing handbook panel is refreshed before this layer closes, so it shows the new state
    // when it is seen again.
    if (CardHandbookLayer* book = ZovGuiManager::getPanel<CardHandbookLayer>()) {
        book->updateHandbook();
    }
    closeAction();
}

void CardExchangeLayer::closeAction() {
    PanelCacheData::instance()->popTopPanelStack();
    // Set before goBack or removeFromParent, so the flag is in place whichever of them takes the
    // layer down.
    setReleaseOnClose(true);
    // Over a handbook the main frame has no earlier screen for (the settings'
    // route puts it there alone), going back does nothing; the layer then
    // leaves the handbook itself, or its close button would be dead.
    if (!ui::mainFrame().goBack() && getParent() != nullptr) {
        removeFromParent();
    }
}

void CardExchangeLayer::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // A sender that is not a node gives -1, which matches no button.
    const int tag = node != nullptr ? node->getTag() : -1;
    // Kept alive through its own removal while its button reports.
    retain();
    // Balances the retain above, but the reference is released only when the autorelease pool
    // drains, after this callback has returned.
    autorelease();
    if (tag == 1) {
        closeAction();
    } else if (tag == 2) {
        ui::mainFrame().switchTo(CardHandbookLayer::msClassTypeName, false);
    } else if (tag == 3) {
        // A row without a price is never exchanged; the store would let it through.
        const bool priced =
            card::rowOf(tbx::unithandbook(), static_cast<uint32_t>(_exchangeId)).exchange() != 0;
        // The price is tested first, so an unpriced row never reaches exchangeCard. Both refusals
        // show the same error code; the success message belongs to exchangeSuccess.
        if (!priced || !getHandBookData()->exchangeCard(_exchangeId)) {
            notifymanager::instance()->showMsgErrorCode(kExchangeFailCode, nullptr, notifymanager::Notify2,
                                                        0.0f);
        }
    }
}

engine::Size CardExchangeLayer::cellSizeForGrid(CCGridView* /*grid*/) {
    return engine::Size(kCellWidth, kCellHeight);
}

void CardExchangeLayer::cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) {
    inColumn = 1;
    inRow = 1;
}

unsigned CardExchangeLayer::numberOfCellsInGird(CCGridView* /*grid*/) {
    return static_cast<unsigned>(_dropList.size());
}

void CardExchangeLayer::gridCellAtIndex(CCGridView* /*grid*/, CCGridViewCell* cell, unsigned idx) {
    if (cell == nullptr) {
        return;
    }
    // The cell's row is refilled, not rebuilt: a stage row lets go of its star
    // animation only when it leaves the stage, so one filled off the stage and
    // dropped before it entered would keep itself alive.
    auto* row = dynamic_cast<Panel*>(cell->getChildByTag(kStageCellTag));
    if (idx >= _dropList.size()) {
        if (row != nullptr) {
            row->setVisible(false);
        }
        return;
    }
    if (row == nullptr) {
        row = ZovGuiManager::createPanelOnly("ChoosePasscell");
        if (row == nullptr) {
            return;
        }
        row->setPosition(0.0f, 0.0f);
        row->setTag(kStageCellTag);
        cell->addChild(row);
    }
    // Undoes the hiding above when a cell that had run past the end of the list is used for a
    // stage again.
    row->setVisible(true);
    item::treasureRoutes().fillStageRow(row, static_cast<int>(_dropList[idx]), static_cast<int>(idx));
}

void CardExchangeLayer::gridCellTouched(CCGridView* /*grid*/, CCGridViewCell* cell) {
    if (cell != nullptr) {
        stageTouched(cell->getIdx());
    }
}

void CardExchangeLayer::stageTouched(unsigned idx) {
    engine::EngineLog::log("check idx:%u", idx);
    // The index comes from a cell, so it is checked against the current list before use.
    if (idx >= _dropList.size()) {
        return;
    }
    const uint32_t stage = _dropList[idx];
    GamePassInfo* passes = GamePassInfo::instance();
    if (!passes->getPassInfoWithId(stage).isOpen) {
        return;
    }
    Panel* tips = ZovGuiManager::registry()->getOrCreatePanel("EnterBattleTips");
    if (tips == nullptr) {
        return;
    }
    // The registry may hand back a popup that is already on stage, so it is added and placed only
    // when it has no parent. Centring example: a 640 by 960 layer and a 400 by 300 popup give
    // (120, 330).
    if (tips->getParent() == nullptr) {
        addChild(tips);
        const engine::Size size = getContentSize();
        const engine::Size popup = tips->getContentSize();
        tips->setPosition((size.width - popup.width) / 2, (size.height - popup.height) / 2);
    }
    const int32_t chapter = passes->getChapterIdWithpassId(stage);
    // Chapters of type 3 open the popup in mode 1, all others in mode 0.
    const int mode = card::rowOf(tbx::mapcopydata(), static_cast<uint32_t>(chapter)).type() == 3 ? 1 : 0;
    // The stage and mode are handed over before refreshView, so the refresh draws the touched
    // stage.
    mainscreen::featureScreens().enterBattleTipsSetPassId(tips, static_cast<int>(stage), mode);
    tips->refreshView();
}
