/*
 * Lists the rows of the Guild_shop table in a grid and opens a purchase panel for the one touched.
 * refreshView() reloads the grid, which calls back into this class for the cell count, the
 * arrangement and the content of each cell, and then updates the guild level and the medal count.
 * It runs on entry and on either store signal while on screen. As data source and delegate of its
 * grid, this panel has to clear both links before it goes away.
 */
#include "ArmyShopUi.h"

#include "ArmyShopCellUI.h"
#include "ArmyShopVerifyUI.h"
#include "GuiManager.h"
#include "GuildUi.h"
#include "Guild_shop.pb.h"
#include "LegionData.h"
#include "Package.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"

namespace {

const engine::Size kCellSize(182.0f, 232.0f);
constexpr uint32_t kMedalItem = 8;
constexpr int kGridZOrder = 2;

}  // namespace

ArmyShopUi::ArmyShopUi()
    : _members{"armyshopui",
               {ZOV_MEMBER("armyLevel", _armyLevel), ZOV_MEMBER("junxiang", _junxiang),
                ZOV_MEMBER("adjustLayer", _adjustLayer)}} {}

ArmyShopUi::~ArmyShopUi() {
    if (_grid != nullptr) {
        // The grid keeps plain pointers to this panel and may outlive it if held elsewhere, so
        // they are cleared before the reference is released.
        _grid->m_gridDataSource = nullptr;
        _grid->m_gridDelegate = nullptr;
    }
    ui::releaseRetained(_grid);
}

bool ArmyShopUi::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ArmyShopUi::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                 const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &ArmyShopUi::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void ArmyShopUi::onEnter() {
    CCBIPanel::onEnter();
    if (_grid != nullptr) {
        _grid->m_gridDelegate = this;  // the grid drops it when it leaves the screen
    }
    refreshView();
    LegionData::Signals& store = LegionData::signals();
    // A guild record can change the level, which decides the goods that are locked, so the cells
    // are redrawn along with the labels.
    _connections.push_back(store.guildInfoChanged.connect([this] { refreshView(); }));
    _connections.push_back(store.shopChanged.connect([this] { refreshView(); }));
}

void ArmyShopUi::onExit() {
    _connections.clear();
    CCBIPanel::onExit();
}

void ArmyShopUi::refreshView() {
    refreshTableView();
    setUIData();
}

void ArmyShopUi::refreshTableView() {
    // Made on the first refresh that finds the layout's layer, because the layer's size is the
    // size of the view; later refreshes only reload it.
    if (_grid == nullptr && _adjustLayer != nullptr) {
        ui::setRetained(_grid, CCGridView::create(this, _adjustLayer->getContentSize()));
        _grid->ignoreAnchorPointForPosition(false);
        _grid->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        _grid->setPosition(engine::Vec2(0.0f, 0.0f));
        _grid->m_gridDelegate = this;
        _grid->setClippingToBounds(true);
        _grid->setBounceable(false);
        _adjustLayer->addChild(_grid, kGridZOrder);
    }
    if (_grid != nullptr) {
        _grid->reloadData();
    }
}

void ArmyShopUi::setUIData() {
    guild::setText(_armyLevel,
                   "军团等级：" + std::to_string(getLegionData()->getArmyInfo().union_level()) + "级");
    guild::setText(_junxiang, std::to_string(Package::instance()->checkItemNum(kMedalItem)));
}

void ArmyShopUi::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node != nullptr && node->getTag() == kCloseTag) {
        GuiManager::instance()->popPanel();
    }
}

engine::Size ArmyShopUi::cellSizeForGrid(CCGridView* /*grid*/) {
    return kCellSize;
}

unsigned ArmyShopUi::numberOfCellsInGird(CCGridView* /*grid*/) {
    return static_cast<unsigned>(tbx::Guild_shop().datas_size());
}

void ArmyShopUi::cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) {
    // Rounds up so that a partly filled last column is still counted: with kColumns + 1 goods the
    // division gives 2. The fixed number, kColumns, goes to inRow, while inColumn grows with the
    // goods.
    inColumn = (numberOfCellsInGird(_grid) + kColumns - 1) / kColumns;
    inRow = kColumns;
}

void ArmyShopUi::gridCellAtIndex(CCGridView* /*grid*/, CCGridViewCell* cell, unsigned idx) {
    // The grid reuses its cells, so a goods panel from earlier use is looked up by tag and a new
    // one is made only when there is none.
    auto* goods = dynamic_cast<ArmyShopCellUI*>(cell->getChildByTag(kCellTag));
    if (goods == nullptr) {
        goods = ZovGuiManager::createPanelOnly<ArmyShopCellUI>();
        if (goods == nullptr) {
            return;
        }
        goods->setContentSize(engine::Size(0.0f, 0.0f));
        cell->addChild(goods, 0, kCellTag);
    }
    // Grid cells count from 0 and shop rows from 1, so cell 0 shows row 1. This is set for reused
    // cells too, which would otherwise keep their former goods.
    goods->setCellIndex(static_cast<int>(idx) + 1);
}

void ArmyShopUi::gridCellTouched(CCGridView* /*grid*/, CCGridViewCell* cell) {
    auto* goods = cell != nullptr ? dynamic_cast<ArmyShopCellUI*>(cell->getChildByTag(kCellTag)) : nullptr;
    if (goods == nullptr) {
        return;
    }
    // A purchase panel that already exists is used again for the new goods instead of a second one
    // being made.
    ArmyShopVerifyUI* verify = ZovGuiManager::getPanel<ArmyShopVerifyUI>();
    if (verify == nullptr) {
        verify = dynamic_cast<ArmyShopVerifyUI*>(
            GuiManager::instance()->createPanel(ArmyShopVerifyUI::msClassTypeName, false));
        if (verify == nullptr) {
            return;
        }
    }
    // The row must be set before updatePanelBaseInfo(), which fills the panel for it. The cell's
    // index is already the table row, so nothing is added.
    verify->setShopId(static_cast<unsigned>(goods->getCellIndex()));
    verify->updatePanelBaseInfo();
    // Needed for a panel that is already a child here, as the addChild below is then skipped.
    verify->setZOrder(kVerifyZOrder);
    const engine::Size room = getContentSize();
    const engine::Size own = verify->getContentSize();
    // Centres it in this panel: widths of 960 and 400 give x = 280.
    verify->setPosition((room.width - own.width) * 0.5f, (room.height - own.height) * 0.5f);
    if (verify->getParent() != this) {
        verify->removeFromParent();
        addChild(verify, kVerifyZOrder);
    }
}
