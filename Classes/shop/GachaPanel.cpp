/*
 * Runs the recruit screen as a tab switcher around a shared layer: click() shows either the
 * embedded recruit list or one grid that serves both the fragment exchange and the soul shop.
 * refreshView() reads the remembered tab from the panel history and passes it to click(), which
 * writes it back there. refreshGridView() records the grid's content in _gridType, and the data
 * source and touch methods branch on that value. Sale flags and marked fragments live in Package,
 * so the cells and this panel share them. Signals connected in onEnter() redraw the parts and are
 * dropped in onExit().
 */
#include "GachaPanel.h"

#include <algorithm>

#include "CardInfoLayer.h"
#include "CmdHandler.h"
#include "ExchangeCell.h"
#include "GachaDrawing.h"
#include "GachaList.h"
#include "GuiManager.h"
#include "HandBookData.h"
#include "LabelDrawing.h"
#include "LuaHandleMsg.h"
#include "MainFrame.h"
#include "MakeMoneyTreeTips.h"
#include "NewCardData.h"
#include "NewPvpShopCell.h"
#include "Package.h"
#include "PanelCacheData.h"
#include "PvpHintLayer.h"
#include "PvpItemBuy.h"
#include "PvpShopManager.h"
#include "SceneMainCharacter.h"
#include "SellChipTip.h"
#include "ShopDrawing.h"
#include "ShopRows.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "TopUILayer.h"
#include "TopUILayerBase.h"
#include "UnLockFunType.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"
#include "gachatype.pb.h"
#include "itemlistdata.pb.h"
#include "message.pb.h"
#include "notifymanager.h"
#include "unithandbook.pb.h"
#include "zObject.h"

namespace {

// kCardInfoZ goes on the hero panel that is pushed with the top UI layer. The other two order this
// panel's own children, where 100 places the tip from clickRefresh above the purchase panel at 11.
constexpr int kCardInfoZ = 105;
constexpr int kBuyZ = 11;
constexpr int kLimitZ = 100;

}  // namespace

// Each string is matched against the member name the layout loader passes to
// onAssignCCBMemberVariable, so renaming one here without the layout leaves its pointer null. The
// users of these pointers therefore check for null or go through ui::setShown and ui::setText.
GachaPanel::GachaPanel()
    : _members{"GachaPanel.cpp",
               {
                   ZOV_MEMBER("recruitNum", _recruitNum),
                   ZOV_MEMBER("adjustLayer", _adjustLayer),
                   ZOV_MEMBER("m_cLayer", _cardLayer),
                   ZOV_MEMBER("adjust1", _adjust[0]),
                   ZOV_MEMBER("adjust2", _adjust[1]),
                   ZOV_MEMBER("adjust3", _adjust[2]),
                   ZOV_MEMBER("_grid_bkg_layer", _gridLayer),
                   ZOV_MEMBER("sellBtn", _sellBtn),
                   ZOV_MEMBER("cancelBtn", _cancelBtn),
                   ZOV_MEMBER("sellLayer", _sellLayer),
                   ZOV_MEMBER("selectedImg", _selectedImg),
                   ZOV_MEMBER("sellWriting", _sellWriting),
                   ZOV_MEMBER("cancelWriting", _cancelWriting),
                   ZOV_MEMBER("hasNoTips", _hasNoTips),
                   ZOV_MEMBER("moneyIcon", _moneyIcon),
                   ZOV_MEMBER("extraIcon", _extraIcon),
                   ZOV_MEMBER("hunXiaLayer", _hunXiaLayer),
                   ZOV_MEMBER("freshTime", _freshTime),
                   ZOV_MEMBER("num1", _num1),
                   ZOV_MEMBER("duihuanRed", _duihuanRed),
               }} {}

// Drops the references this class took itself through ui::setRetained. The layout members are held
// by _members and need no release here.
GachaPanel::~GachaPanel() {
    for (CoverBtn*& tab : _tabs) {
        ui::releaseRetained(tab);
    }
    ui::releaseRetained(_gridView);
    ui::releaseRetained(_list);
}

// Takes a name only when the loader targets this panel and _members knows it; everything else goes
// on to the base class.
bool GachaPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// Maps the selector names stored in the layout to handlers. The strings must equal the layout's,
// and a name not listed here is left to the base class to resolve.
engine::ControlHandler GachaPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                 const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "buttonCallback") {
            return engine::controlHandler(this, &GachaPanel::buttonCallback);
        }
        if (selectorName == "clickCancel") {
            return engine::controlHandler(this, &GachaPanel::clickCancel);
        }
        if (selectorName == "clickSell") {
            return engine::controlHandler(this, &GachaPanel::clickSell);
        }
        if (selectorName == "clickOneKeyBlue") {
            return engine::controlHandler(this, &GachaPanel::clickOneKeyBlue);
        }
        if (selectorName == "clickSureSell") {
            return engine::controlHandler(this, &GachaPanel::clickSureSell);
        }
        if (selectorName == "clickRefresh") {
            return engine::controlHandler(this, &GachaPanel::clickRefresh);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Builds what the layout can't hold: the embedded list and the three tab buttons. The base call
// comes first, since the positions below are read from layout nodes.
void GachaPanel::onCreate() {
    CCBIPanel::onCreate();
    // Through the registry, so the recruit replies find the list open.
    if (auto* list = dynamic_cast<GachaList*>(
            ZovGuiManager::registry()->getOrCreatePanel(GachaList::msClassTypeName))) {
        // The reference is taken before the list is detached, so removal from an old parent can't
        // destroy it. The registry may hand back a list that already has a parent, and a node can
        // have just one. Detaching without cleanup keeps its scheduled work, such as a countdown,
        // alive.
        ui::setRetained(_list, list);
        if (list->getParent() != nullptr) {
            list->removeFromParentAndCleanup(false);
        }
        if (_adjustLayer != nullptr) {
            list->setPosition(_adjustLayer->getPosition());
        }
        addChild(list);
    }
    reloadGachaData();
    getHandBookData()->reloadExchangeCard();
    // Read once, so the shop tab's images stay as chosen here for the life of the panel. While
    // locked, both states use the same grey image. click() asks again each time the shop tab is
    // requested.
    const bool shopOpen = gacha::unlocked(UNLOCK_SOUL_BOX);
    const char* const images[3][2] = {
        {"ND_zhaomu_new_an.png", "ND_zhaomu_new_liang.png"},
        {"cardInfo_new_duihuan_an.png", "cardInfo_new_duihuan_liang.png"},
        {shopOpen ? "shop_hunxia.png" : "shop_hunxia_hui.png",
         shopOpen ? "shop_hunxia_liang.png" : "shop_hunxia_hui.png"},
    };
    const int depths[3] = {3, 2, 1};
    // Index i stands for tab i + 1 throughout: _tabs[0] has click type 1, which is kRecruitTab,
    // and _tabs[2] has 3, which is kShopTab. The button reports that number back through click().
    for (int i = 0; i < 3; ++i) {
        CoverBtn* tab = CoverBtn::create();
        tab->init(depths[i], images[i][0], images[i][1]);
        tab->setClickType(i + 1);
        tab->setMyDelegate(this);
        if (_adjust[i] != nullptr) {
            tab->setPosition(_adjust[i]->getPosition());
        }
        // All three buttons are added to the parent of the first marker, so the positions copied
        // from the markers are read in that parent's coordinates. Without the first marker a
        // button is still created and retained, but has no parent.
        if (engine::Node* parent = _adjust[0] != nullptr ? _adjust[0]->getParent() : nullptr) {
            parent->addChild(tab);
        }
        ui::setRetained(_tabs[i], tab);
    }
    // Reached only through click(3), from other panels or the history.
    ui::setShown(_tabs[kShopTab - 1], false);
}

// Starts from a clean sale state, then draws, then listens. clearSellState() must precede
// refreshView(), because the exchange tab draws its controls and cells from those flags. The
// history entry also precedes it, as refreshView() picks the tab from the top of that history.
void GachaPanel::onEnter() {
    CCBIPanel::onEnter();
    clearSellState();
    PanelCacheData::instance()->addHisData(msClassTypeName, "", "");
    refreshView();
    // A raw command whose first two bytes hold the id, low byte first: 2022 is 0x07E6, so the
    // bytes are E6 and 07. The other eight stay zero.
    uint8_t request[10] = {};
    request[0] = static_cast<uint8_t>(kBookRequest & 0xff);
    request[1] = static_cast<uint8_t>(kBookRequest >> 8);
    CmdHandler::instance()->sendcmd(request, sizeof(request));
    Package::instance()->setIsChipSellState(false);
    // The lambdas capture this, so each connection made here needs its disconnect in onExit(). A
    // new signal should be added in both places.
    _recruit = SceneMainCharacter::signals().recruitChanged.connect([this] { reloadGachaData(); });
    _heroClosed = CardInfoLayer::signals().closed.connect([this] { refreshView(); });
    _exchange = HandBookData::signals().exchangeChanged.connect([this] {
        refreshGridView(kExchangeTab);
        updateRedPoint();
    });
    _goods = PvpShopManager::signals().goodsChanged.connect([this] { updateHunXiaInfo(); });
}

// Cuts the signals before the base class leaves the screen, so no redraw runs on a panel that is
// off screen. The enter type is reset too and has to be set again for the next visit.
void GachaPanel::onExit() {
    _goods.disconnect();
    _exchange.disconnect();
    _recruit.disconnect();
    _heroClosed.disconnect();
    _enterType = 0;
    CCBIPanel::onExit();
}

void GachaPanel::refreshView() {
    ui::setShown(_cardLayer, false);
    if (_cardLayer != nullptr) {
        _cardLayer->setZOrder(100);
    }
    // The stack's top is copied into a local, which keeps the iterator below valid. The stored tab
    // counts only if the top entry belongs to this panel; otherwise, or with no "click" value, the
    // recruit tab opens. A stored 2 leads to click(2), the exchange.
    const PanelHisData top = PanelCacheData::instance()->getTopPanelStack();
    int tab = kRecruitTab;
    const auto it = top.data.find(Zov::VarType("click"));
    if (top.panelName == msClassTypeName && it != top.data.end()) {
        tab = static_cast<int>(it->second);
    }
    click(tab);
    updateRedPoint();
}

// The two flags and the set of marked fragments are reset together; leaving one behind would carry
// marks or a ticked selection into the next sale.
void GachaPanel::clearSellState() {
    Package* bag = Package::instance();
    bag->setIsChipSellState(false);
    bag->setIsOneKeyBlueState(false);
    bag->setChipsOnSale({});
}

// The central switch, called by the tab buttons, by refreshView() and by other panels. The recruit
// and shop tabs clear the sale state, while the exchange tab keeps it, so choosing the exchange
// again doesn't lose marked fragments.
void GachaPanel::click(int tab) {
    // Makes the buttons exclusive: the one whose number matches is pressed and the others go back
    // to normal. Buttons not yet created are skipped.
    const auto pressOnly = [this](int pressed) {
        for (int i = 0; i < 3; ++i) {
            if (_tabs[i] == nullptr) {
                continue;
            }
            if (i + 1 == pressed) {
                _tabs[i]->setPressState();
            } else {
                _tabs[i]->setNormalState();
            }
        }
    };
    const auto showRecruitHeader = [this](bool shown) {
        ui::setShown(_moneyIcon, shown);
        ui::setShown(_extraIcon, shown);
        ui::setShown(_recruitNum, shown);
    };
    PanelCacheData* history = PanelCacheData::instance();
    switch (tab) {
        case kRecruitTab:
            history->addHisData(msClassTypeName, "click", 1);
            ui::setShown(_list, true);
            ui::setShown(_gridLayer, false);
            pressOnly(kRecruitTab);
            ui::setShown(_hunXiaLayer, false);
            updateExchangeInfo(kRecruitTab);
            clearSellState();
            showRecruitHeader(true);
            break;
        case kExchangeTab:
            history->addHisData(msClassTypeName, "click", 2);
            ui::setShown(_list, false);
            ui::setShown(_gridLayer, true);
            refreshGridView(kExchangeTab);
            pressOnly(kExchangeTab);
            ui::setShown(_hunXiaLayer, false);
            updateExchangeInfo(kExchangeTab);
            showRecruitHeader(false);
            break;
        case kShopTab: {
            // A locked shop returns before the history, the grid or the buttons are touched, so
            // the current tab stays as it is and the base class isn't told. The hint needs a level
            // or a stage to name; if both are 0, as with no player, nothing is shown.
            if (!gacha::unlocked(UNLOCK_SOUL_BOX)) {
                SceneMainCharacter* player = getMainCharacter();
                const uint32_t level = player != nullptr ? player->getUnlockLevel(UNLOCK_SOUL_BOX) : 0;
                const uint32_t stage = player != nullptr ? player->getUnlockPass(UNLOCK_SOUL_BOX) : 0;
                if (level != 0 || stage != 0) {
                    GuiManager::instance()->setLockedTips(static_cast<int>(level), stage);
                }
                return;
            }
            history->addHisData(msClassTypeName, "click", 3);
            ui::setShown(_list, false);
            ui::setShown(_gridLayer, true);
            // Draws the goods the store already holds, then asks the server for current ones. The
            // header layer isn't shown here: updateHunXiaInfo() shows it and redraws the grid when
            // the store signals goodsChanged.
            refreshGridView(kShopTab);
            pressOnly(kShopTab);
            msg::ReqPvpShopInfo request;
            request.set_shop_type(PvpShopManager::kHeroSoulShop);
            CmdHandler::instance()->send_protomsg(request);
            updateExchangeInfo(kShopTab);
            clearSellState();
            showRecruitHeader(false);
            break;
        }
        default:
            break;
    }
    CoverBtnDelegate::click(tab);
}

// Shows or hides the sale controls from the flags in Package, so it must be called again after
// those flags change. A tab number outside 1 to 3 leaves the controls untouched.
void GachaPanel::updateExchangeInfo(int tab) {
    if (tab == kRecruitTab || tab == kShopTab) {
        for (engine::Node* node :
             {_sellBtn, _sellWriting, _cancelBtn, _cancelWriting, _sellLayer, _hasNoTips}) {
            ui::setShown(node, false);
        }
        return;
    }
    if (tab != kExchangeTab) {
        return;
    }
    Package* bag = Package::instance();
    const bool selling = bag->getIsChipSellState();
    ui::setShown(_sellLayer, selling);
    ui::setShown(_sellBtn, !selling);
    ui::setShown(_sellWriting, !selling);
    ui::setShown(_cancelBtn, selling);
    ui::setShown(_cancelWriting, selling);
    ui::setShown(_selectedImg, bag->getIsOneKeyBlueState());
    const bool chips = bag->getChipsNum() > 0;
    ui::setShown(_sellBtn, chips);
    ui::setShown(_sellWriting, chips);
    ui::setShown(_hasNoTips, !chips);
}

// Without a player character the label shows 0 instead of keeping an old number.
void GachaPanel::reloadGachaData() {
    SceneMainCharacter* player = getMainCharacter();
    ui::setText(_recruitNum, gacha::number(player != nullptr ? player->getUserRecruitNum() : 0));
}

void GachaPanel::updateRedPoint() {
    if (_duihuanRed == nullptr) {
        return;
    }
    _duihuanRed->setZOrder(100);
    _duihuanRed->setVisible(Package::instance()->enoughChipToPurpleCard());
}

// Keeps one grid view per content type. The old view must go when the type changes, because its
// cells hold children of the other class under the same kCellTag and have another size. With the
// type unchanged the view is kept and only reloaded.
void GachaPanel::refreshGridView(int type) {
    if (type != _gridType) {
        if (_gridView != nullptr) {
            _gridView->removeFromParentAndCleanup(true);
            ui::releaseRetained(_gridView);
        }
        // Set before the grid is created and reloaded, because the data source methods answer
        // according to _gridType.
        _gridType = type;
    }
    if (_gridView == nullptr && _gridLayer != nullptr) {
        engine::Size size = _gridLayer->getContentSize();
        // Shop cells are 294 wide against 291 for fragments, so a line of two needs 588 instead of
        // 582. The extra 6 makes up exactly that difference.
        if (type == kShopTab) {
            size.width += 6.0f;
        }
        CCGridView* grid = CCGridView::create(this, size);
        grid->m_gridDelegate = this;
        grid->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        grid->setPosition(0.0f, 0.0f);
        _gridLayer->addChild(grid);
        ui::setRetained(_gridView, grid);
    }
    // Sorting comes before the reload because gridCellAtIndex() fetches fragments by their index
    // in this order.
    if (type == kExchangeTab) {
        Package::instance()->sortAllChips();
    }
    if (_gridView != nullptr) {
        _gridView->reloadData();
    }
}

// The fragment count is clamped at 0 before the cast; a negative value would turn into a huge
// unsigned cell count. Before a grid type is chosen there are no cells.
unsigned GachaPanel::numberOfCellsInGird(CCGridView* /*grid*/) {
    if (_gridType == kExchangeTab) {
        return static_cast<unsigned>(std::max(0, Package::instance()->getChipsNum()));
    }
    if (_gridType == kShopTab) {
        return static_cast<unsigned>(PvpShopManager::instance()->getShopItemNum());
    }
    return 0;
}

// Sets only the row value; inColumn keeps whatever the grid passed in.
void GachaPanel::cellsInGirdColumnRow(unsigned& /*inColumn*/, unsigned& inRow) {
    inRow = 2;
}

engine::Size GachaPanel::cellSizeForGrid(CCGridView* /*grid*/) {
    return _gridType == kShopTab ? engine::Size(294.0f, 138.0f) : engine::Size(291.0f, 104.0f);
}

// Fills a cell that may be new or reused. The content child is found by kCellTag and created only
// when absent, then given the id for this index and redrawn, so a reused cell doesn't show its
// former item. If the child can't be created, the cell stays empty.
void GachaPanel::gridCellAtIndex(CCGridView* /*grid*/, CCGridViewCell* cell, unsigned idx) {
    if (_gridType == kExchangeTab) {
        auto* chip = dynamic_cast<ExchangeCell*>(cell->getChildByTag(kCellTag));
        if (chip == nullptr) {
            chip = ZovGuiManager::createPanelOnly<ExchangeCell>();
            if (chip == nullptr) {
                return;
            }
            cell->addChild(chip, 0, kCellTag);
        }
        chip->setThisId(Package::instance()->getChipIdByIndex(static_cast<int>(idx)));
        chip->updateBaseInfo();
    } else if (_gridType == kShopTab) {
        auto* goods = dynamic_cast<NewPvpShopCell*>(cell->getChildByTag(kCellTag));
        if (goods == nullptr) {
            goods = ZovGuiManager::createPanelOnly<NewPvpShopCell>();
            if (goods == nullptr) {
                return;
            }
            cell->addChild(goods, 0, kCellTag);
        }
        goods->setThisId(PvpShopManager::instance()->getItemIdByIndex(static_cast<int>(idx)));
        goods->updateBaseInfo();
    }
}

void GachaPanel::gridCellTouched(CCGridView* /*grid*/, CCGridViewCell* cell) {
    if (_gridType == kExchangeTab) {
        if (const auto* chip = dynamic_cast<ExchangeCell*>(cell->getChildByTag(kCellTag))) {
            touchChip(chip->getThisId());
            // The redraw follows touchChip() so that a mark just set or removed in sale mode
            // appears at once. The lookup is repeated because the first pointer is const.
            if (auto* redraw = dynamic_cast<ExchangeCell*>(cell->getChildByTag(kCellTag))) {
                redraw->updateBaseInfo();
            }
        }
    } else if (_gridType == kShopTab) {
        if (const auto* goods = dynamic_cast<NewPvpShopCell*>(cell->getChildByTag(kCellTag))) {
            touchGoods(goods->getThisId());
        }
    }
}

// A touch has two meanings: in sale mode it updates the fragment's sale mark, otherwise it opens
// the hero the fragment belongs to. An id no longer in the bag is ignored.
void GachaPanel::touchChip(uint64_t id) {
    Package* bag = Package::instance();
    const zObject* item = bag->getItemById(id);
    if (item == nullptr) {
        return;
    }
    if (bag->getIsChipSellState()) {
        bag->updateChipOnSale(id);
        return;
    }
    // The fragment's own base id is the key into the handbook table, and that row's baseid is the
    // hero to show.
    const uint32_t hero = shop::rowOf(tbx::unithandbook(), item->baseid()).baseid();
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    auto* info = dynamic_cast<CardInfoLayer*>(
        ZovGuiManager::registry()->getOrCreatePanel(CardInfoLayer::msClassTypeName));
    if (info == nullptr || top == nullptr) {
        return;
    }
    // The anchor point has to count for positioning, or setting it to the middle wouldn't centre
    // the panel on the top layer. For a layer of 960 by 640 the position becomes 480, 320.
    info->ignoreAnchorPointForPosition(false);
    info->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    info->setZOrder(kCardInfoZ);
    const engine::Size size = top->getContentSize();
    info->setPosition(size.width / 2, size.height / 2);
    info->setIsFromExchange(true);
    ZovGuiManager::registry()->pushPanel(info, true, top);
    info->updateBaseInfo(hero, 1);
}

void GachaPanel::touchGoods(uint64_t id) {
    PvpShopManager* store = PvpShopManager::instance();
    const PvpBuyItemData* goods = store->getPvpItemByItemId(id);
    // A true result from getVisibleByItemId() stops the purchase here, just as unknown goods do.
    if (goods == nullptr || store->getVisibleByItemId(id)) {
        return;
    }
    auto* buy =
        dynamic_cast<PvpItemBuy*>(GuiManager::instance()->createPanel(PvpItemBuy::msClassTypeName, false));
    if (buy == nullptr) {
        return;
    }
    // Shop and item ids are set before updatePanelBaseInfo(), which draws the panel for them.
    // createPanel() may return a panel that is already attached; it is then only updated, since
    // adding it twice isn't allowed.
    buy->setShopId(goods->getShopId());
    buy->setItemId(id);
    buy->updatePanelBaseInfo();
    if (buy->getParent() == nullptr) {
        addChild(buy, kBuyZ);
    }
}

// Plays nothing when the current top layer is absent or isn't a TopUILayer.
void GachaPanel::beginAnimate(const msg::RecruitRes& result) {
    if (auto* top = dynamic_cast<TopUILayer*>(GuiManager::instance()->getTopUILayer())) {
        top->beginGachaAnimate(result);
    }
}

// Runs on goodsChanged: shows the shop header, fills in the refresh time and the souls held, and
// redraws the goods. Since it passes kShopTab, a grid of another type is replaced by the shop's.
void GachaPanel::updateHunXiaInfo() {
    ui::setShown(_hunXiaLayer, true);
    shop::showRefreshTime(_freshTime);
    ui::setText(_num1, gacha::number(Package::instance()->checkItemNum(PvpShopManager::kHeroSouls)));
    refreshGridView(kShopTab);
}

// A sender that isn't a node gives tag 0, which pressButton() ignores.
void GachaPanel::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    pressButton(node != nullptr ? node->getTag() : 0);
}

void GachaPanel::pressButton(int tag) {
    if (tag == kBackTag) {
        if (ui::mainFrame().present()) {
            // Going back comes first; the task panel is looked up afterwards. If it exists, the
            // framed view is restored and its tab is chosen as the stored type minus one, so type
            // 1 becomes click(0).
            ui::mainFrame().goBack();
            if (TaskPanel* tasks = ZovGuiManager::getPanel<TaskPanel>()) {
                ui::mainFrame().showFramed();
                tasks->click(TaskManager::instance()->getPanelType() - 1);
            }
        }
    } else if (tag == kCloseCardsTag) {
        // Closing the cards also returns the layer to the normal event lock mode and empties the
        // store of new cards. The script event runs last, when both are already done.
        ui::setShown(_cardLayer, false);
        if (_cardLayer != nullptr) {
            _cardLayer->setEventLockMode(EVENT_LOCK_NORMAL);
        }
        NewCardData::instance()->cleanAllCard();
        LuaHandleMsg::executeLuaScript(gacha::kCardOkEvent);
    }
}

void GachaPanel::clickCancel(engine::Ref* /*sender*/, unsigned /*event*/) {}

// Leads to another panel and leaves the sale flags in Package as they are.
void GachaPanel::clickSell(engine::Ref* /*sender*/, unsigned /*event*/) {
    ui::mainFrame().switchTo("RecoverHunPoResolve", false);
}

// The flag is flipped before the automatic selection runs, and the redraws come last so that cells
// and the tick image show the result. The tick follows the flag in updateExchangeInfo().
void GachaPanel::clickOneKeyBlue(engine::Ref* /*sender*/, unsigned /*event*/) {
    Package* bag = Package::instance();
    bag->setIsOneKeyBlueState(!bag->getIsOneKeyBlueState());
    bag->autoSelectBlueChips();
    refreshGridView(kExchangeTab);
    updateExchangeInfo(kExchangeTab);
}

void GachaPanel::clickSureSell(engine::Ref* /*sender*/, unsigned /*event*/) {
    sellMarkedChips();
}

// No refresh is requested here: with refreshes left it opens the hint layer, and with none left a
// limit tip over this panel.
void GachaPanel::clickRefresh(engine::Ref* /*sender*/, unsigned /*event*/) {
    if (PvpShopManager::instance()->getRestRefreshTime() > 0) {
        PvpHintLayer::showPvpHintLayer(0, 0);
        return;
    }
    auto* limit = ZovGuiManager::createPanelOnly<MakeMoneyTreeTips>();
    if (limit == nullptr) {
        return;
    }
    if (engine::Node* parent = getParent()) {
        const engine::Size size = parent->getContentSize();
        limit->ignoreAnchorPointForPosition(false);
        limit->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        limit->setPosition(size.width / 2, size.height / 2);
    }
    addChild(limit, kLimitZ);
}

// The marks are checked first, so the confirmation never opens for an empty selection. Nothing is
// sold here; the tip is only placed in the middle.
void GachaPanel::sellMarkedChips() {
    if (Package::instance()->getChipsOnSale().empty()) {
        notifymanager::instance()->showMsgErrorCode(kNoChipsMarked, "", notifymanager::Notify2, 0.0f);
        return;
    }
    auto* tip = ZovGuiManager::createPanelOnly<SellChipTip>();
    if (tip == nullptr) {
        return;
    }
    tip->ignoreAnchorPointForPosition(false);
    tip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The tip becomes a child of this panel, so the centre is taken from this panel's own size.
    const engine::Size size = getContentSize();
    tip->setPosition(size.width / 2, size.height / 2);
    addChild(tip);
}
