/*
 * Builds the handbook from the outside in: a main panel with a row of tabs, the page or star page
 * below it, and the hero cells of the page's grid. A tab touch goes to tabTouched, which writes
 * the panel index to HandBookManager; updateHandBookInfo reads it back and shows the matching
 * page. Within the handbook page, click does the same with the country index. The widgets keep
 * little more than their own position and look everything else up on each refresh, so an index
 * must be stored before the redraw that depends on it.
 */
#include "HandBookPanels.h"

#include <cstdio>

#include "CardCmds.h"
#include "CardInfoLayer.h"
#include "CardRows.h"
#include "CardStarPanels.h"
#include "CmdHandler.h"
#include "GameMainUi.h"
#include "GuiManager.h"
#include "HandBookCollectPanel.h"
#include "HandBookData.h"
#include "HandBookManager.h"
#include "LabelDrawing.h"
#include "RecordReader.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

namespace {

// Normal and pressed frames of the country tabs, in tab order.
const char* const kTabFrames[HandBookPage::kTabs][2] = {
    {"tj_all_an.png", "tj_all_liang.png"},           {"tj_weiguo_an.png", "tj_weiguo_liang.png"},
    {"tj_shuguo_an.png", "tj_shuguo_liang.png"},     {"tj_wuguo_an.png", "tj_wuguo_liang.png"},
    {"tj_qunxiong_an.png", "tj_qunxiong_liang.png"},
};

// Both the tab's icon and tabTouched ask this one question, so a tab drawn as locked also refuses
// the touch.
bool starsUnlocked() {
    return SceneMainCharacter::instance()->funIsUnlock(UNLOCK_HANDBOOK_STARS);
}

}  // namespace

// --- one tab -----------------------------------------------------------------------

HandBookBtn::HandBookBtn()
    : _members{"HandBookPanels.cpp",
               {ZOV_MEMBER("icon", _icon), ZOV_MEMBER("bg", _bg), ZOV_MEMBER("redPoint", _redPoint)}} {}

// Names outside the binding table, or meant for another target, are left to the base class.
bool HandBookBtn::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// An index other than 0 or 1 gives an empty name.
std::string HandBookBtn::iconName(int index) {
    switch (index) {
        case 0:
            return "tj_tujian.png";
        case 1:
            return "tj_jiangxing.png";
        default:
            return "";
    }
}

// Redraws the tab from the manager's state. The background marks the selected tab, and the red
// point depends on the kind of panel at this index, not on the index itself.
void HandBookBtn::updateBaseInfo() {
    HandBookManager* book = HandBookManager::instance();
    ui::setShown(_bg, book->getCurrentPanelIndex() == _index);
    ui::showFrame(_icon, iconName(_index));
    const std::vector<HBPanelType>& kinds = book->getPanelTypes();
    // The sign is tested before the cast, because a negative index turned into size_t would be a
    // huge number.
    if (_index < 0 || static_cast<size_t>(_index) >= kinds.size()) {
        return;
    }
    if (kinds[static_cast<size_t>(_index)] == kHBPanelHandBook) {
        ui::setShown(_redPoint, book->handbookRedPoint() || book->collectRedPoint());
    } else if (kinds[static_cast<size_t>(_index)] == kHBPanelCardStar) {
        // Replaces the icon set above when the stars are still locked. The red point is hidden
        // explicitly, because a reused button may still show it from another tab.
        ui::showFrame(_icon, starsUnlocked() ? iconName(_index) : std::string(kLockedStarIcon));
        ui::setShown(_redPoint, false);
    }
}

// --- one hero ----------------------------------------------------------------------

HandBookGrid::HandBookGrid()
    : _members{"HandBookPanels.cpp",
               {ZOV_MEMBER("qualityImg", _qualityImg), ZOV_MEMBER("icon", _iconSprite),
                ZOV_MEMBER("mask", _mask), ZOV_MEMBER("name", _name), ZOV_MEMBER("maskLayer", _maskLayer)}} {}

bool HandBookGrid::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// Goes from grid index to hero id, then to the unitdata row, whose quality number selects the row
// that names the frame. setIndex has to run first.
void HandBookGrid::updateBaseInfo() {
    const int hero = HandBookManager::instance()->getCardBaseIdByIndex(_index);
    const pb::unitdata_data& row = card::rowOf(tbx::unitdata(), static_cast<uint32_t>(hero));
    if (_qualityImg != nullptr) {
        ui::showFrame(_qualityImg, card::rowOf(tbx::unitquality(), row.quality()).frame());
    }
    if (_iconSprite != nullptr) {
        ui::showFrame(_iconSprite, row.artres() + ".png");
    }
    ui::setText(_name, row.name());
    const HandBookCard* record = getHandBookData()->getCardInfoByID(hero);
    // The mask appears only for a record in state 1; a hero without a record, or in another state,
    // has it hidden. It is set on every refresh, because a reused cell may carry the previous
    // hero's mask.
    ui::setShown(_maskLayer, record != nullptr && record->state == 1);
}

// --- the handbook page -------------------------------------------------------------

HandBookPage::HandBookPage()
    : _members{"HandBookPanels.cpp",
               {ZOV_MEMBER("adjustLayer", _adjustLayer), ZOV_MEMBER("adjust1", _adjust[0]),
                ZOV_MEMBER("adjust2", _adjust[1]), ZOV_MEMBER("adjust3", _adjust[2]),
                ZOV_MEMBER("adjust4", _adjust[3]), ZOV_MEMBER("adjust5", _adjust[4]),
                ZOV_MEMBER("collectRedPoint", _collectRedPoint)}} {}

// Detaches the page from its widgets first and releases them afterwards. In the other order the
// widgets might already be gone when their pointers are cleared.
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

// Only the two buttons of this page are resolved here; other selectors go to the base class.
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

// The state request goes out before the page is drawn. When the states are applied, statesApplied
// redraws the grid and the red point, while redPointChanged touches the red point alone.
void HandBookPage::onEnter() {
    Zov::RecordWriter out(Cmd::stReqBookInfo::kSize);
    out.u8(0, static_cast<uint8_t>(Cmd::stReqBookInfo::ID & 0xff))
        .u8(1, static_cast<uint8_t>(Cmd::stReqBookInfo::ID >> 8));
    CmdHandler::instance()->sendcmd(out.data().data(), static_cast<int>(out.size()));
    CCBIPanel::onEnter();
    refreshView();
    _redPoints = HandBookManager::signals().redPointChanged.connect([this] { updateRedPoint(); });
    _statesApplied = HandBookData::signals().statesApplied.connect([this] { updateBaseInfo(); });
}

// Disconnecting here keeps a page that is off screen but still retained by the main panel from
// redrawing on each signal.
void HandBookPage::onExit() {
    _statesApplied.disconnect();
    _redPoints.disconnect();
    CCBIPanel::onExit();
}

void HandBookPage::initCoverBtns() {
    // The first tab stands for the whole set: once it exists, returning to the page builds
    // nothing.
    if (_tabs[0] != nullptr) {
        return;
    }
    for (int i = 0; i < kTabs; ++i) {
        CoverBtn* tab = CoverBtn::create();
        if (tab == nullptr) {
            continue;
        }
        tab->init(6 - i, kTabFrames[i][0], kTabFrames[i][1]);
        tab->setClickType(i);
        if (_adjust[i] != nullptr) {
            tab->setPosition(_adjust[i]->getPosition());
            if (_adjust[i]->getParent() != nullptr) {
                _adjust[i]->getParent()->addChild(tab, tab->getNormalZOrder());
            }
        }
        tab->setMyDelegate(this);
        // The page keeps its own reference besides the parent's, so the pointers in _tabs stay
        // valid until the destructor releases them.
        ui::setRetained(_tabs[i], tab);
    }
}

// Also called by the main panel with the stored index, so reopening the page restores both the
// pressed tab and its heroes. Tabs that do not exist yet are passed over, but the index is stored
// and the grid redrawn all the same.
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
    // The grid is built once, as soon as the layout layer that gives its size is bound; later
    // calls only reload it.
    if (_grid == nullptr && _adjustLayer != nullptr) {
        const engine::Size area = _adjustLayer->getContentSize();
        if (CCGridView* grid = CCGridView::create(this, area)) {
            grid->setVerticalFillOrder(engine::TableView::TOP_DOWN);
            grid->ignoreAnchorPointForPosition(false);
            grid->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            grid->m_gridDelegate = this;
            const engine::Vec2 at = _adjustLayer->getPosition();
            grid->setPosition(at.x + area.width / 2, at.y + area.height / 2);
            addChild(grid, kGridZOrder);
            ui::setRetained(_grid, grid);
        }
    }
    if (_grid != nullptr) {
        _grid->reloadData();
    }
}

// The switch is made by the open GameMainUi panel; without one the button does nothing.
void HandBookPage::clickBack(engine::Ref* /*sender*/, unsigned /*event*/) {
    if (GameMainUi* frame = ZovGuiManager::getPanel<GameMainUi>()) {
        frame->switchToHero();
    }
}

void HandBookPage::clickCollect(engine::Ref* /*sender*/, unsigned /*event*/) {
    // A collection panel that is already open is left alone, so repeated clicks do not create a
    // second one.
    if (ZovGuiManager::getPanel<HandBookCollectPanel>() != nullptr) {
        return;
    }
    auto* collect = dynamic_cast<HandBookCollectPanel*>(
        ZovGuiManager::registry()->createPanel(HandBookCollectPanel::msClassTypeName));
    if (collect == nullptr) {
        return;
    }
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
    inColumn = 1;
    inRow = kColumns;
}

// Asked by the grid on a reload. The indices it then uses run from 0 to this count less one and
// are turned into heroes by getCardBaseIdByIndex.
unsigned HandBookPage::numberOfCellsInGird(CCGridView* /*grid*/) {
    const int count = HandBookManager::instance()->getHandBookCardNum();
    return count > 0 ? static_cast<unsigned>(count) : 0u;
}

// Fills a cell for the hero at idx. The panel stays in the cell under kCellTag, so scrolling
// changes only its index and content.
void HandBookPage::gridCellAtIndex(CCGridView* /*grid*/, CCGridViewCell* cell, unsigned idx) {
    if (cell == nullptr) {
        return;
    }
    auto* hero = dynamic_cast<HandBookGrid*>(cell->getChildByTag(kCellTag));
    if (hero == nullptr) {
        hero = ZovGuiManager::createPanelOnly<HandBookGrid>();
        if (hero == nullptr) {
            return;
        }
        cell->addChild(hero);
        hero->setTag(kCellTag);
    }
    hero->setIndex(static_cast<int>(idx));
    hero->updateBaseInfo();
}

void HandBookPage::gridCellTouched(CCGridView* /*grid*/, CCGridViewCell* cell) {
    if (cell != nullptr) {
        heroTouched(cell->getIdx());
    }
}

// Shows the touched hero in the information layer, in catalogue mode on both paths. A new layer is
// pushed and centred before it is filled.
void HandBookPage::heroTouched(unsigned idx) {
    const int hero = HandBookManager::instance()->getCardBaseIdByIndex(static_cast<int>(idx));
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
        info->setPosition((area.width - own.width) / 2, (area.height - own.height) / 2);
    }
    info->updateBaseInfo(static_cast<unsigned>(hero), CardInfoLayer::kCatalogueMode);
}

// --- the main panel ----------------------------------------------------------------

HandBookMainPanel::HandBookMainPanel()
    : _members{"HandBookPanels.cpp",
               {ZOV_MEMBER("btnLayer", _btnLayer), ZOV_MEMBER("adjustLayer", _adjustLayer)}} {}

// Drops the panel's own references to the table and both pages, which it holds from their first
// use on.
HandBookMainPanel::~HandBookMainPanel() {
    ui::releaseRetained(_table);
    ui::releaseRetained(_page);
    ui::releaseRetained(_starPage);
}

bool HandBookMainPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// Either signal reloads only the row of tabs, for their red points. The handbook page below
// listens for itself, so the panel need not redraw it.
void HandBookMainPanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    HandBookManagerSignals& book = HandBookManager::signals();
    _progress = book.progressChanged.connect([this] { refreshTableView(); });
    _redPoints = book.redPointChanged.connect([this] { refreshTableView(); });
}

void HandBookMainPanel::onExit() {
    _redPoints.disconnect();
    _progress.disconnect();
    CCBIPanel::onExit();
}

void HandBookMainPanel::updateBaseInfo() {
    refreshTableView();
    updateHandBookInfo();
}

void HandBookMainPanel::refreshTableView() {
    // The table is added beside _btnLayer rather than inside it, so that the layer's position can
    // be used as it is; hence the layer needs a parent.
    if (_table == nullptr && _btnLayer != nullptr && _btnLayer->getParent() != nullptr) {
        if (engine::TableView* table = engine::TableView::create(this, _btnLayer->getContentSize())) {
            table->setTableDelegate(this);
            table->setDirection(engine::ScrollView::HORIZONTAL);
            table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
            table->ignoreAnchorPointForPosition(false);
            // The anchor is the middle of the bottom edge, so _btnLayer's position marks that
            // point: at x 320 a table 400 wide runs from 120 to 520.
            table->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
            table->setPosition(_btnLayer->getPosition());
            _btnLayer->getParent()->addChild(table);
            ui::setRetained(_table, table);
        }
    }
    if (_table != nullptr) {
        _table->reloadData();
    }
}

// Shows the page of the selected tab and hides the other. Each page is created on first use and
// then kept, so switching back does not build it again. An index outside the list leaves the
// screen as it is.
void HandBookMainPanel::updateHandBookInfo() {
    HandBookManager* book = HandBookManager::instance();
    const std::vector<HBPanelType>& kinds = book->getPanelTypes();
    const int current = book->getCurrentPanelIndex();
    if (current < 0 || static_cast<size_t>(current) >= kinds.size()) {
        return;
    }
    const engine::Vec2 at = _adjustLayer != nullptr ? _adjustLayer->getPosition() : engine::Vec2(0.0f, 0.0f);
    if (kinds[static_cast<size_t>(current)] == kHBPanelHandBook) {
        if (_page == nullptr) {
            auto* page = dynamic_cast<HandBookPage*>(
                ZovGuiManager::registry()->createPanel(HandBookPage::msClassTypeName));
            if (page == nullptr) {
                return;
            }
            // The reference is taken before the parent is checked, because removeFromParent could
            // otherwise free the page.
            ui::setRetained(_page, page);
            page->setPosition(at);
        }
        if (_page->getParent() != this) {
            _page->removeFromParent();
            addChild(_page);
        }
        _page->setVisible(true);
        // The page is attached first: if this panel is on screen, addChild runs the page's
        // onEnter, which builds the tabs that click then presses.
        _page->click(book->getHandBookIndex());
        ui::setShown(_starPage, false);
    } else if (kinds[static_cast<size_t>(current)] == kHBPanelCardStar) {
        if (_starPage == nullptr) {
            auto* page = dynamic_cast<CardStarPage*>(
                ZovGuiManager::registry()->createPanel(CardStarPage::msClassTypeName));
            if (page == nullptr) {
                return;
            }
            ui::setRetained(_starPage, page);
            page->setPosition(at);
        }
        if (_starPage->getParent() != this) {
            _starPage->removeFromParent();
            addChild(_starPage);
        }
        // The star page is refilled on each switch, before it becomes visible, since it may have
        // been hidden since its last update.
        _starPage->updateBaseInfo();
        _starPage->setVisible(true);
        ui::setShown(_page, false);
    }
}

// The lock is tested before anything changes, so a refused touch leaves the selected tab as it
// was. Touching the selected tab again does nothing.
void HandBookMainPanel::tabTouched(int t) {
    HandBookManager* book = HandBookManager::instance();
    if (t == kStarTab && !starsUnlocked()) {
        SceneMainCharacter* player = SceneMainCharacter::instance();
        const uint32_t level = player->getUnlockLevel(UNLOCK_HANDBOOK_STARS);
        const uint32_t stage = player->getUnlockPass(UNLOCK_HANDBOOK_STARS);
        // A tip is shown only if there is a condition to name; with level and stage both 0 the
        // touch ends silently.
        if (level != 0 || stage != 0) {
            GuiManager::instance()->setLockedTips(static_cast<int>(level), stage);
        }
        return;
    }
    if (t == book->getCurrentPanelIndex()) {
        return;
    }
    // Stored before the refresh, since the tabs' highlight and the choice of page both read it
    // from the manager.
    book->setCurrentPanelIndex(t);
    updateBaseInfo();
    refreshTableView();
    if (t != kStarTab) {
        // Hiding the star page does not remove the bonus panel, which is found through
        // ZovGuiManager, so it is taken down here when another tab is chosen.
        if (CardStarPropAdd* bonus = ZovGuiManager::getPanel<CardStarPropAdd>()) {
            bonus->removeFromParent();
        }
    }
}

engine::Size HandBookMainPanel::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kTabSide, kTabSide);
}

unsigned HandBookMainPanel::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<unsigned>(HandBookManager::instance()->getPanelTypes().size());
}

// Reuses a cell that has left the view where possible. A new cell gets its button once; if the
// button cannot be created, the empty cell is still returned.
engine::TableViewCell* HandBookMainPanel::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        if (HandBookBtn* button = ZovGuiManager::createPanelOnly<HandBookBtn>()) {
            button->setTag(kCellTag);
            cell->addChild(button);
        }
    }
    if (auto* button = dynamic_cast<HandBookBtn*>(cell->getChildByTag(kCellTag))) {
        button->setIndex(static_cast<int>(idx));
        button->updateBaseInfo();
    }
    return cell;
}

void HandBookMainPanel::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    if (cell == nullptr) {
        return;
    }
    // The tab number is read from the button, where tableCellAtIndex stored it. tabTouched may
    // reload the table, so neither cell nor button is used after it.
    if (auto* button = dynamic_cast<HandBookBtn*>(cell->getChildByTag(kCellTag))) {
        tabTouched(button->getIndex());
    }
}
