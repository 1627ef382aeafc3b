/*
 * Shows the heroes of one country at a time in a grid for which the page is both data source and
 * touch delegate. A tab press stores its number in HandBookManager and reloads the grid, which
 * then asks the page for a count and for cells; both read the heroes back from the manager by
 * index. onEnter requests the hero states, builds the tabs once and connects two signals that
 * redraw the page until onExit. The grid is not built there but by the first updateBaseInfo.
 */
#include "HandBookPage.h"

#include "CardCmds.h"
#include "CardInfoLayer.h"
#include "CardRows.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "HandBookCollectPanel.h"
#include "HandBookData.h"
#include "HandBookGrid.h"
#include "HandBookManager.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "RecordReader.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "engine/ui/TableView.h"
#include "engine/ui/UiHandlers.h"

namespace {

// Normal and pressed frames of the country tabs, in tab order.
const char* const kTabFrames[HandBookPage::kTabs][2] = {
    {"tj_all_an.png", "tj_all_liang.png"},           {"tj_weiguo_an.png", "tj_weiguo_liang.png"},
    {"tj_shuguo_an.png", "tj_shuguo_liang.png"},     {"tj_wuguo_an.png", "tj_wuguo_liang.png"},
    {"tj_qunxiong_an.png", "tj_qunxiong_liang.png"},
};

}  // namespace

HandBookPage::HandBookPage()
    : _members{"HandBookPage.cpp",
               {ZOV_MEMBER("adjustLayer", _adjustLayer), ZOV_MEMBER("adjust1", _adjust[0]),
                ZOV_MEMBER("adjust2", _adjust[1]), ZOV_MEMBER("adjust3", _adjust[2]),
                ZOV_MEMBER("adjust4", _adjust[3]), ZOV_MEMBER("adjust5", _adjust[4]),
                ZOV_MEMBER("collectRedPoint", _collectRedPoint)}} {}

// The grid and the tabs hold pointers back to this page. They are cleared before the references
// are released, so a grid or tab still retained elsewhere cannot call into a destroyed page.
HandBookPage::~HandBookPage() {
    if (_grid != nullptr) {
        _grid->m_gridDataSource = nullptr;
        _grid->m_gridDelegate = nullptr;
    }
    for (CoverBtn*& tab : _tabs) {
        if (tab != nullptr) {
            tab->setMyDelegate(nullptr);
        }
        ui::releaseRetained(tab);
    }
    ui::releaseRetained(_grid);
}

bool HandBookPage::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler HandBookPage::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "clickBack") {
        return engine::controlHandler(this, &HandBookPage::clickBack);
    }
    if (target == this && selectorName == "clickCollect") {
        return engine::controlHandler(this, &HandBookPage::clickCollect);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void HandBookPage::onEnter() {
    Zov::RecordWriter out(Cmd::stReqBookInfo::kSize);
    // The command id goes out low byte first: 2022 is sent as 230, then 7.
    out.u8(0, static_cast<uint8_t>(Cmd::stReqBookInfo::ID & 0xff))
        .u8(1, static_cast<uint8_t>(Cmd::stReqBookInfo::ID >> 8));
    CmdHandler::instance()->sendcmd(out.data().data(), static_cast<int>(out.size()));
    CCBIPanel::onEnter();
    refreshView();
    // Both callbacks capture this, so they stay connected only while the page is on screen; onExit
    // drops them before the base class leaves.
    _redPoints = HandBookManager::signals().redPointChanged.connect([this] { updateRedPoint(); });
    _statesApplied = HandBookData::signals().statesApplied.connect([this] { updateBaseInfo(); });
}

void HandBookPage::onExit() {
    _statesApplied.disconnect();
    _redPoints.disconnect();
    CCBIPanel::onExit();
}

void HandBookPage::initCoverBtns() {
    // onEnter comes here each time the page returns to the screen, so existing tabs are kept.
    if (_tabs[0] != nullptr) {
        return;
    }
    for (int i = 0; i < kTabs; ++i) {
        CoverBtn* tab = CoverBtn::create();
        if (tab == nullptr) {
            continue;
        }
        tab->init(6 - i, kTabFrames[i][0], kTabFrames[i][1]);
        // The click type equals the tab's position in _tabs, which is what click compares it with.
        tab->setClickType(i);
        if (_adjust[i] != nullptr) {
            // The marker node only lends its position. The tab joins the marker's own parent,
            // because the coordinates hold only there.
            tab->setPosition(_adjust[i]->getPosition());
            if (_adjust[i]->getParent() != nullptr) {
                _adjust[i]->getParent()->addChild(tab, tab->getNormalZOrder());
            }
        }
        tab->setMyDelegate(this);
        ui::setRetained(_tabs[i], tab);
    }
}

void HandBookPage::click(int clickType) {
    for (int i = 0; i < kTabs; ++i) {
        if (_tabs[i] == nullptr) {
            continue;
        }
        if (i == clickType) {
            _tabs[i]->setPressState();
        } else {
            _tabs[i]->setNormalState();
        }
    }
    // The index must be stored before the redraw, since the grid's count and heroes come from the
    // manager's selected tab.
    HandBookManager::instance()->setHandBookIndex(clickType);
    updateBaseInfo();
}

void HandBookPage::updateBaseInfo() {
    refreshGridView();
    updateRedPoint();
}

void HandBookPage::updateRedPoint() {
    if (_collectRedPoint != nullptr) {
        ui::setShown(_collectRedPoint, HandBookManager::instance()->handbookRedPoint());
    }
}

void HandBookPage::refreshGridView() {
    if (_grid == nullptr && _adjustLayer != nullptr) {
        const engine::Size area = _adjustLayer->getContentSize();
        if (CCGridView* grid = CCGridView::create(this, area)) {
            grid->setVerticalFillOrder(engine::TableView::TOP_DOWN);
            grid->ignoreAnchorPointForPosition(false);
            grid->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            grid->m_gridDelegate = this;
            const engine::Vec2 at = _adjustLayer->getPosition();
            // The grid is anchored at its centre, so half the area is added to the layer's corner:
            // a layer at (20, 30) sized 580 × 640 puts the grid at (310, 350).
            grid->setPosition(at.x + area.width / 2, at.y + area.height / 2);
            addChild(grid, kGridZOrder);
            ui::setRetained(_grid, grid);
        }
    }
    if (_grid != nullptr) {
        _grid->reloadData();
    }
}

void HandBookPage::clickBack(engine::Ref* /*sender*/, unsigned /*event*/) {
    ui::mainFrame().switchToHero();
}

void HandBookPage::clickCollect(engine::Ref* /*sender*/, unsigned /*event*/) {
    if (ZovGuiManager::getPanel<HandBookCollectPanel>() != nullptr) {
        return;
    }
    auto* collect = dynamic_cast<HandBookCollectPanel*>(
        ZovGuiManager::registry()->createPanel(HandBookCollectPanel::msClassTypeName));
    if (collect == nullptr) {
        return;
    }
    // The panel is filled before it is shown, and added only when it has no parent yet, since a
    // node can have just one.
    collect->updateBaseInfo();
    if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
        if (collect->getParent() == nullptr) {
            top->addChild(collect);
        }
    }
}

engine::Size HandBookPage::cellSizeForGrid(CCGridView* /*grid*/) {
    return engine::Size(kCellWidth, kCellHeight);
}

void HandBookPage::cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) {
    // The constant kColumns goes out through inRow, while inColumn stays 1.
    inColumn = 1;
    inRow = kColumns;
}

unsigned HandBookPage::numberOfCellsInGird(CCGridView* /*grid*/) {
    const int count = HandBookManager::instance()->getHandBookCardNum();
    // A negative count must not reach the cast: -1 would become 4294967295 cells.
    return count > 0 ? static_cast<unsigned>(count) : 0u;
}

void HandBookPage::gridCellAtIndex(CCGridView* /*grid*/, CCGridViewCell* cell, unsigned idx) {
    if (cell == nullptr) {
        return;
    }
    // Grid cells are reused, so the hero panel is looked up by its tag first and created only for
    // a cell that has none.
    auto* hero = dynamic_cast<HandBookGrid*>(cell->getChildByTag(kCellTag));
    if (hero == nullptr) {
        hero = ZovGuiManager::createPanelOnly<HandBookGrid>();
        if (hero == nullptr) {
            return;
        }
        cell->addChild(hero);
        hero->setTag(kCellTag);
    }
    // The index comes first, because updateBaseInfo finds its hero through it.
    hero->setIndex(static_cast<int>(idx));
    hero->updateBaseInfo();
}

void HandBookPage::gridCellTouched(CCGridView* /*grid*/, CCGridViewCell* cell) {
    if (cell != nullptr) {
        heroTouched(cell->getIdx());
    }
}

void HandBookPage::heroTouched(unsigned idx) {
    const int hero = HandBookManager::instance()->getCardBaseIdByIndex(static_cast<int>(idx));
    // An information layer that is already open is refilled where it stands, so touching several
    // heroes does not stack layers.
    if (CardInfoLayer* open = ZovGuiManager::getPanel<CardInfoLayer>()) {
        open->updateBaseInfo(static_cast<unsigned>(hero), CardInfoLayer::kCatalogueMode);
        return;
    }
    auto* info =
        dynamic_cast<CardInfoLayer*>(ZovGuiManager::registry()->createPanel(CardInfoLayer::msClassTypeName));
    if (info == nullptr) {
        return;
    }
    ZovGuiManager::registry()->pushPanel(info, 0, nullptr);
    if (const TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
        const engine::Size area = top->getContentSize();
        const engine::Size own = info->getContentSize();
        // Centres the layer: 600 × 500 inside 960 × 640 lands at (180, 70).
        info->setPosition((area.width - own.width) / 2, (area.height - own.height) / 2);
    }
    info->updateBaseInfo(static_cast<unsigned>(hero), CardInfoLayer::kCatalogueMode);
}
