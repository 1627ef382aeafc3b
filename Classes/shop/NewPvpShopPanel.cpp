/*
 * Runs the multi-shop panel: ten tabs, of which the entry type decides the visible ones, above a
 * grid of goods cells. A tab click sends a request for that shop; when the store signals
 * goodsChanged, the grid, the currency line and the locks are redrawn from PvpShopManager.
 * _enterType and _lastClickBtn steer nearly everything drawn or pressed, so enter sets the entry
 * type before it clicks a tab. Touching goods passes the lock and requirement checks and then
 * opens the purchase panel, while the back button leaves by the way the panel was entered.
 */
#include "NewPvpShopPanel.h"

#include <cstdio>

#include "GameDataListener.h"
#include "GuiManager.h"
#include "MainFrame.h"
#include "NewPvpShopCell.h"
#include "Package.h"
#include "PvpHintLayer.h"
#include "PvpItemBuy.h"
#include "PvpShopManager.h"
#include "SceneMainCharacter.h"
#include "ShopDrawing.h"
#include "ShopRows.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "gamedata.h"
#include "message.pb.h"
#include "notifymanager.h"
#include "shopmain.pb.h"
#include "shopsettings.pb.h"

using shop::setShown;
using shop::setText;

namespace {

// The tab buttons' pictures: (normal, pressed) per tab.
const char* const kTabImages[NewPvpShopPanel::kTabCount][2] = {
    {"shop_youshang.png", "shop_youshang_liang.png"},
    {"shop_haoshang.png", "shop_haoshang_liang.png"},
    {"shop_heisih.png", "shop_heishi_liang.png"},
    {"shop_hunxia.png", "shop_hunxia_liang.png"},
    {"shop_jingjishangdian_normal.png", "shop_jingjishangdian.png"},
    {"shop_jingjijiangli.png", "shop_jingjijiangli_liang.png"},
    {"shop_chibi_normal.png", "shop_chibi.png"},
    {"shop_chibijiangli.png", "shop_chibijiangli_liang.png"},
    {"shop_zhulu.png", "shop_zhulu_liang.png"},
    {"shop_zhulujiangli.png", "shop_zhulujiangli_liang.png"},
};

// shopsettings rows switching the two merchants' tabs.
constexpr unsigned kWealthyMerchantSwitch = 4;
constexpr unsigned kBlackMarketSwitch = 5;
// These are zero-based indices into _tabs and are compared with _lastClickBtn; they must match the
// order of kTabImages and of the btn1 to btn10 bindings.
constexpr int kWealthyMerchantTab = 1;
constexpr int kBlackMarketTab = 2;
constexpr int kHeroSoulTab = 3;
constexpr int kTravellingMerchantTab = 0;
constexpr int kLockedWealthyCode = 15001;
constexpr int kLockedBlackCode = 15002;

// Without a main character the level counts as 0, so the lock checks still have a number to
// compare.
int playerVip() {
    return SceneMainCharacter::exists() ? static_cast<int>(SceneMainCharacter::instance()->getUserVipLevel())
                                        : 0;
}

void toast(const char* text) {
    notifymanager::instance()->showmsg(text, notifymanager::Notify2, 0.0f);
}

// Level 5 gives "VIP5解锁".
std::string vipLockText(int level) {
    return "VIP" + std::to_string(level) + "解锁";
}

}  // namespace

// The layout counts its buttons from 1 and the arrays from 0, so btn1 belongs to tab 0 and btn10
// to tab 9.
NewPvpShopPanel::NewPvpShopPanel()
    : _members{"NewPvpShopPanel.cpp",
               {
                   ZOV_MEMBER("btn1", _btns[0]),
                   ZOV_MEMBER("btn2", _btns[1]),
                   ZOV_MEMBER("btn3", _btns[2]),
                   ZOV_MEMBER("btn4", _btns[3]),
                   ZOV_MEMBER("btn5", _btns[4]),
                   ZOV_MEMBER("btn6", _btns[5]),
                   ZOV_MEMBER("btn7", _btns[6]),
                   ZOV_MEMBER("btn8", _btns[7]),
                   ZOV_MEMBER("btn9", _btns[8]),
                   ZOV_MEMBER("btn10", _btns[9]),
                   ZOV_MEMBER("refresh", _refresh),
                   ZOV_MEMBER("goRecoverBtn", _goRecoverBtn),
                   ZOV_MEMBER("btnsLayer", _btnsLayer),
                   ZOV_MEMBER("adjustLayer", _adjustLayer),
                   ZOV_MEMBER("freshTime", _freshTime),
                   ZOV_MEMBER("freshlabel", _freshlabel),
                   ZOV_MEMBER("ranknum", _ranknum),
                   ZOV_MEMBER("ranklabel", _ranklabel),
                   ZOV_MEMBER("passnum", _passnum),
                   ZOV_MEMBER("passlabel", _passlabel),
                   ZOV_MEMBER("time1", _time1),
                   ZOV_MEMBER("time2", _time2),
                   ZOV_MEMBER("lock1", _lock1),
                   ZOV_MEMBER("lock2", _lock2),
                   ZOV_MEMBER("zhuluRankWriting", _zhuluRankWriting),
                   ZOV_MEMBER("zhuluRank", _zhuluRank),
                   ZOV_MEMBER("num1", _num1),
                   ZOV_MEMBER("moneyIcon", _moneyIcon),
                   ZOV_MEMBER("wuhunIcon", _wuhunIcon),
                   ZOV_MEMBER("zhiyanIcon", _zhiyanIcon),
                   ZOV_MEMBER("zhuLuIcon", _zhuLuIcon),
                   ZOV_MEMBER("title", _title),
               }} {}

// The tabs and the grid carry a reference of the panel's own besides their parent's, and it is
// given back here.
NewPvpShopPanel::~NewPvpShopPanel() {
    for (CoverBtn*& tab : _tabs) {
        ui::releaseRetained(tab);
    }
    ui::releaseRetained(_gridView);
}

bool NewPvpShopPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler NewPvpShopPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &NewPvpShopPanel::buttonCallback);
    }
    if (target == this && selectorName == "goRecover") {
        return engine::controlHandler(this, &NewPvpShopPanel::goRecover);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// The tabs are made before the signals are connected, so a handler finds them in place. A change
// of VIP level asks the server again for the current shop, while new goods redraw the panel and
// may start the countdown.
void NewPvpShopPanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    gamedata::instance()->setShowAutoRefresh(false);
    _vipLevel = SceneMainCharacter::signals().vipLevelChanged.connect([this](int) { sendMsgGetShopInfo(); });
    _goods = PvpShopManager::signals().goodsChanged.connect([this] {
        refreshGridView();
        updateBaseInfo();
        startSchedule();
    });
}

void NewPvpShopPanel::onExit() {
    // Both handlers capture this panel, so they are cut off before it leaves the scene; onEnter
    // connects them again.
    _vipLevel.disconnect();
    _goods.disconnect();
    // Unscheduled with the flag, so the next entry's startSchedule ticks again.
    if (_isScheduled) {
        unschedule("updateBtnsInfo");
        _isScheduled = false;
    }
    CCBIPanel::onExit();
}

// Runs at each entry: it takes back the release flag that the back button sets, and the tabs are
// created just the first time.
void NewPvpShopPanel::refreshView() {
    setReleaseOnClose(false);
    initCoverBtns();
}

// Claims the touch, so that it counts as handled by this panel.
bool NewPvpShopPanel::ccTouchBegan(engine::Touch* /*touch*/) {
    return true;
}

// Replaces each layout button by a CoverBtn at the same position and anchor, then hides the
// button. A tab that already exists is skipped, which makes repeated calls harmless to the tabs.
// The picture number passed to init starts at 1, while the click type starts at 0 and is the index
// that click receives.
void NewPvpShopPanel::initCoverBtns() {
    for (int i = 0; i < kTabCount; ++i) {
        if (_tabs[i] != nullptr) {
            continue;
        }
        CoverBtn* tab = CoverBtn::create();
        tab->init(i + 1, kTabImages[i][0], kTabImages[i][1]);
        tab->setMyDelegate(this);
        tab->setClickType(i);
        if (engine::Node* button = _btns[i]) {
            tab->setPosition(button->getPosition());
            tab->setAnchorPoint(button->getAnchorPoint());
            if (engine::Node* parent = button->getParent()) {
                parent->addChild(tab);
            }
            button->setVisible(false);
        }
        ui::setRetained(_tabs[i], tab);
        if (i <= kHeroSoulTab) {
            // New tabs are added to the layout after these labels, so the labels are raised to
            // stay visible over the first four tabs.
            for (engine::Node* label : {_time1, _time2, _lock1, _lock2}) {
                if (label != nullptr) {
                    label->setZOrder(kLockZOrder);
                }
            }
        }
    }
    // Stands outside the loop, so the hero-soul tab is hidden again even when no tab was created
    // in this call.
    setShown(_tabs[kHeroSoulTab], false);
}

// Marks one tab as pressed and the others as normal, then requests that tab's shop under a loading
// panel. The goods are not redrawn here; that waits for goodsChanged. Tabs not yet created are
// skipped, so a click is possible before the first onEnter.
void NewPvpShopPanel::click(int tab) {
    CoverBtnDelegate::click(tab);
    for (int i = 0; i < kTabCount; ++i) {
        if (_tabs[i] != nullptr) {
            if (i == tab) {
                _tabs[i]->setPressState();
            } else {
                _tabs[i]->setNormalState();
            }
        }
    }
    msg::ReqPvpShopInfo request;
    request.set_shop_type(static_cast<uint32_t>(PvpShopManager::getItemTypeByClickType(tab)));
    gameDataListener().sendProto(request);
    GuiManager::instance()->addLoadingPanel(false);
    // Kept for what happens after the click: the redraw on new goods, the repeated request and the
    // lock checks in touchGoods read the tab from here.
    _lastClickBtn = tab;
    updateMoneyInfo(tab);
}

// Repeats the request of the last clicked tab without touching the tab pictures or the currency
// line.
void NewPvpShopPanel::sendMsgGetShopInfo() {
    msg::ReqPvpShopInfo request;
    request.set_shop_type(static_cast<uint32_t>(PvpShopManager::getItemTypeByClickType(_lastClickBtn)));
    gameDataListener().sendProto(request);
    GuiManager::instance()->addLoadingPanel(false);
}

// The merchant entry's two shops: locked by VIP level, or open with the time
// left while the player's VIP level is below the shop's own.
void NewPvpShopPanel::showMerchantLocks() {
    // Three states are drawn. With the wealthy merchant locked, the black market tab and its texts
    // disappear. With just the black market locked, its tab shows the VIP level it needs. With
    // both open, neither lock is shown. Each branch sets both locks and both times, as the state
    // may have changed since the last tick.
    PvpShopManager* store = PvpShopManager::instance();
    const int vip = playerVip();
    if (!store->isHaoShangUnlock()) {
        for (engine::Node* node :
             {static_cast<engine::Node*>(_tabs[kBlackMarketTab]), _lock2, _time2, _time1}) {
            setShown(node, false);
        }
        setText(_lock1, vipLockText(PvpShopManager::getHaoShangVipLevel()));
        setShown(_lock1, true);
    } else {
        setShown(_tabs[kBlackMarketTab], true);
        setShown(_lock1, false);
        if (!store->isHeiShiUnlock()) {
            // A shop that is open to a player below its level is open for a limited time, so its
            // time is shown. If the level is 5, a player at VIP 3 sees the countdown and one at
            // VIP 5 does not.
            const bool counting = vip < PvpShopManager::getHaoShangVipLevel();
            if (counting) {
                setText(_time1, PvpShopManager::turnSecondToStr(store->getHaoShangRestTime()));
            }
            setShown(_time1, counting);
            setShown(_time2, false);
            setText(_lock2, vipLockText(PvpShopManager::getHeiShiVipLevel()));
            setShown(_lock2, true);
        } else {
            setShown(_time1, false);
            setShown(_lock2, false);
            const bool counting = vip < PvpShopManager::getHeiShiVipLevel();
            if (counting) {
                setText(_time2, PvpShopManager::turnSecondToStr(store->getHeiShiRestTime()));
            }
            setShown(_time2, counting);
        }
    }
}

// Shows the tabs of the entry type: 4 and 5 for the arena, 6 and 7 for kDavOzediEntry, 8 and 9 for
// kZhuluEntry, while the merchant entry hides 4 to 9. It draws from current state alone, which
// lets the timer call it each second. An unknown type leaves the title as it is.
void NewPvpShopPanel::updateBtnsInfo() {
    const char* title = nullptr;
    switch (_enterType) {
        case kMerchantEntry:
            showMerchantLocks();
            setShown(_goRecoverBtn, true);
            for (int i = 4; i < kTabCount; ++i) {
                setShown(_tabs[i], false);
            }
            title = "shop_shichang.png";
            break;
        case kArenaEntry:
            setShown(_btnsLayer, false);
            for (int i = 4; i < kTabCount; ++i) {
                setShown(_tabs[i], i <= 5);
            }
            setShown(_goRecoverBtn, false);
            title = "shop_jingjititle.png";
            break;
        case kDavOzediEntry:
            setShown(_btnsLayer, false);
            for (int i = 4; i < kTabCount; ++i) {
                setShown(_tabs[i], i == 6 || i == 7);
            }
            setShown(_goRecoverBtn, false);
            title = "shop_chibititle.png";
            break;
        case kZhuluEntry:
            setShown(_btnsLayer, false);
            for (int i = 4; i < kTabCount; ++i) {
                setShown(_tabs[i], i >= 8);
            }
            setShown(_goRecoverBtn, false);
            title = "PKAllSer_zhulushangdian.png";
            break;
        default:
            break;
    }
    if (title != nullptr) {
        ui::showFrame(_title, title);
    }
    // The settings come after the switch because showMerchantLocks may just have shown these tabs
    // and locks again; a row whose value1 is not 1 has the last word.
    if (tbx::shopsettings(kWealthyMerchantSwitch).value1() != 1) {
        setShown(_tabs[kWealthyMerchantTab], false);
        setShown(_lock1, false);
    }
    if (tbx::shopsettings(kBlackMarketSwitch).value1() != 1) {
        setShown(_tabs[kBlackMarketTab], false);
        setShown(_lock2, false);
    }
}

// Redraws at once, then starts a one-second timer if a merchant shop still has time left. This
// runs at each goodsChanged, so _isScheduled keeps a second timer from being started. The timer
// goes on after the times reach 0 and ends in onExit, which must use the same key.
void NewPvpShopPanel::startSchedule() {
    updateBtnsInfo();
    const PvpShopManager* store = PvpShopManager::instance();
    if (_enterType == kMerchantEntry && !_isScheduled &&
        (store->getHaoShangRestTime() > 0 || store->getHeiShiRestTime() > 0)) {
        _isScheduled = true;
        schedule(
            "updateBtnsInfo", [this](float dt) { tick(dt); }, 1.0f);
    }
}

void NewPvpShopPanel::tick(float /*dt*/) {
    updateBtnsInfo();
}

void NewPvpShopPanel::updateBaseInfo() {
    shop::showRefreshTime(_freshTime);
    updateMoneyInfo(_lastClickBtn);
}

// Shows the amount and icon of the entry's currency, then either the refresh line or the
// requirement line of the given tab. An entry type without a row in the table changes nothing.
void NewPvpShopPanel::updateMoneyInfo(int tab) {
    struct Entry {
        int kind;
        uint32_t item;
        engine::Sprite* icon;
        int refreshTab;  // the tab that shows the refresh line; -1 every tab
    };
    const Entry entries[] = {
        {kArenaEntry, PvpShopManager::kArenaMedals, _moneyIcon, 4},
        {kMerchantEntry, PvpShopManager::kHeroSouls, _wuhunIcon, -1},
        {kDavOzediEntry, PvpShopManager::kDavOzediCoins, _zhiyanIcon, 6},
        {kZhuluEntry, PvpShopManager::kZhuluMedals, _zhuLuIcon, 8},
    };
    const Entry* entry = nullptr;
    for (const Entry& e : entries) {
        entry = e.kind == _enterType ? &e : entry;
    }
    if (entry == nullptr) {
        return;
    }
    setText(_num1, std::to_string(Package::instance()->checkItemNum(entry->item)));
    for (engine::Sprite* icon : {_moneyIcon, _wuhunIcon, _zhiyanIcon, _zhuLuIcon}) {
        setShown(icon, icon == entry->icon);
    }
    // In the arena, tab 4 equals refreshTab and shows the refresh line, while tab 5 shows the
    // player's rank instead. The merchant entry has -1, so it shows the refresh line on each tab
    // and none of the three requirement lines.
    const bool refreshLine = entry->refreshTab < 0 || tab == entry->refreshTab;
    for (engine::Node* node : {_freshTime, _freshlabel, _refresh}) {
        setShown(node, refreshLine);
    }
    const PvpShopManager* store = PvpShopManager::instance();
    const bool rank = _enterType == kArenaEntry && !refreshLine;
    const bool pass = _enterType == kDavOzediEntry && !refreshLine;
    const bool zhulu = _enterType == kZhuluEntry && !refreshLine;
    setShown(_ranklabel, rank);
    setShown(_ranknum, rank);
    setShown(_passlabel, pass);
    setShown(_passnum, pass);
    setShown(_zhuluRankWriting, zhulu);
    setShown(_zhuluRank, zhulu);
    if (rank) {
        setText(_ranknum, "第" + std::to_string(store->getJjcRank()) + "名");
    }
    if (pass) {
        setText(_passnum, std::to_string(store->getRedCliffPassNum()) + "次");
    }
    if (zhulu) {
        // Rank 0 means not ranked here, so words replace the number.
        setText(_zhuluRank, store->getJjcRank() == 0 ? std::string("暂无排名")
                                                     : std::to_string(store->getJjcRank()) + "名");
    }
}

// The grid is built when it is first needed and later just reloaded. Without the layout's
// adjustLayer there is no size to build it from, so nothing is made and the next call tries again.
void NewPvpShopPanel::refreshGridView() {
    if (_gridView != nullptr) {
        _gridView->reloadData();
        return;
    }
    if (_adjustLayer == nullptr) {
        return;
    }
    CCGridView* grid = CCGridView::create(this, _adjustLayer->getContentSize());
    grid->m_gridDelegate = this;
    grid->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    grid->setPosition(0.0f, 0.0f);
    _adjustLayer->addChild(grid, 10);
    ui::setRetained(_gridView, grid);
    grid->reloadData();
}

unsigned NewPvpShopPanel::numberOfCellsInGird(CCGridView* /*grid*/) {
    return static_cast<unsigned>(PvpShopManager::instance()->getShopItemNum());
}

void NewPvpShopPanel::cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) {
    // Rounds up so that an odd count still gets a column for its last goods: 7 goods give (7 + 1)
    // / 2 = 4 columns of 2 rows, 8 give 4 as well, and none give 0.
    inColumn = static_cast<unsigned>(PvpShopManager::instance()->getShopItemNum() + 1) / 2;
    inRow = 2;
}

engine::Size NewPvpShopPanel::cellSizeForGrid(CCGridView* /*grid*/) {
    return engine::Size(294.0f, 138.0f);
}

void NewPvpShopPanel::gridCellAtIndex(CCGridView* /*grid*/, CCGridViewCell* cell, unsigned idx) {
    // The grid's cell may come back for another index, so the goods cell is looked up by its tag
    // and created just when absent. The id is set before updateBaseInfo, which reads it.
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

void NewPvpShopPanel::gridCellTouched(CCGridView* /*grid*/, CCGridViewCell* cell) {
    if (const auto* goods = dynamic_cast<NewPvpShopCell*>(cell->getChildByTag(kCellTag))) {
        touchGoods(goods->getThisId());
    }
}

// Goods that are unknown, or for which getVisibleByItemId is true, are passed over in silence. The
// remaining checks tell the player why a purchase is refused, and the purchase panel opens when
// none of them stops it.
void NewPvpShopPanel::touchGoods(uint64_t itemId) {
    PvpShopManager* store = PvpShopManager::instance();
    const PvpBuyItemData* goods = store->getPvpItemByItemId(itemId);
    if (goods == nullptr || store->getVisibleByItemId(itemId)) {
        return;
    }
    const int vip = playerVip();
    // Both conditions must hold for a refusal. With level 5 needed, a player at VIP 3 is stopped
    // when the rest time is 0, but may buy while 120 seconds are left.
    if (_lastClickBtn == kWealthyMerchantTab && vip < PvpShopManager::getHaoShangVipLevel() &&
        store->getHaoShangRestTime() <= 0) {
        notifymanager::instance()->showMsgErrorCode(
            kLockedWealthyCode, std::to_string(PvpShopManager::getHaoShangVipLevel()).c_str(),
            notifymanager::Notify2, 0.0f);
        return;
    }
    if (_lastClickBtn == kBlackMarketTab && vip < PvpShopManager::getHeiShiVipLevel() &&
        store->getHeiShiRestTime() <= 0) {
        notifymanager::instance()->showMsgErrorCode(
            kLockedBlackCode, std::to_string(PvpShopManager::getHeiShiVipLevel()).c_str(),
            notifymanager::Notify2, 0.0f);
        return;
    }
    const pb::shopmain_main& row = shop::rowOf(tbx::shopmain(), static_cast<unsigned>(goods->getShopId()));
    const int64_t rank = store->getJjcRank();
    // The shop type picks the requirement, as in the cell's colours. With an arena requirement of
    // 100, rank 100 goes on and rank 101 gets the message; with 5 clears needed, 4 are refused.
    switch (store->getShopType()) {
        case PvpShopManager::kArenaRankRewards:
            if (rank > row.rankneed()) {
                toast("排名不满足要求");
                return;
            }
            break;
        case PvpShopManager::kDavOzediClearRewards:
            if (store->getRedCliffPassNum() < static_cast<int64_t>(row.cleartimes())) {
                toast("通关次数不满足要求");
                return;
            }
            break;
        case PvpShopManager::kZhuluRankRewards:
            // Rank 0 is refused before any comparison. For a ranked player a requirement of 0 sets
            // no limit, and with 10 needed rank 10 passes and rank 11 does not.
            if (rank == 0 || (row.zhulurankneed() != 0 && row.zhulurankneed() < rank)) {
                toast("排名不满足要求");
                return;
            }
            break;
        default:
            break;
    }
    auto* buy = dynamic_cast<PvpItemBuy*>(GuiManager::instance()->createPanel(PvpItemBuy::msClassTypeName));
    if (buy == nullptr) {
        return;
    }
    // The ids are set ahead of updatePanelBaseInfo, so it runs with the touched goods in place.
    buy->setShopId(static_cast<uint32_t>(goods->getShopId()));
    buy->setItemId(goods->getItemId());
    buy->updatePanelBaseInfo();
    // A panel that already hangs here stays put. Otherwise it is detached first, since a node can
    // have just one parent, and added at the purchase panel's own order.
    if (buy->getParent() != this) {
        buy->removeFromParent();
        addChild(buy, kBuyZOrder);
    }
}

void NewPvpShopPanel::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (const auto* node = dynamic_cast<engine::Node*>(sender)) {
        pressButton(node->getTag());
    }
}

void NewPvpShopPanel::pressButton(int tag) {
    if (tag == kRefreshTag) {
        // The first tab goes to the refresh question whatever the remaining count; other tabs need
        // at least one refresh left, and with none the limit panel opens instead.
        if (_lastClickBtn == kTravellingMerchantTab || PvpShopManager::instance()->getRestRefreshTime() > 0) {
            PvpHintLayer::showPvpHintLayer(PvpHintLayer::kRefreshShop, 0);
            return;
        }
        Panel* limit = GuiManager::instance()->createPanel("MakeMoneyTreeTips");
        if (limit == nullptr) {
            return;
        }
        if (const engine::Node* parent = getParent()) {
            const engine::Size room = parent->getContentSize();
            const engine::Size own = limit->getContentSize();
            // Centres the panel by half the spare room: a width of 400 in a room of 960 gives x
            // 280.
            limit->setPosition((room.width - own.width) * 0.5f, (room.height - own.height) * 0.5f);
        }
        limit->removeFromParent();
        addChild(limit, kLimitZOrder);
        return;
    }
    if (tag != kBackTag) {
        return;
    }
    // Set before the main frame switches away, so the flag already holds when this panel closes.
    // The next refreshView clears it.
    setReleaseOnClose(true);
    ui::MainFrame& frame = ui::mainFrame();
    if (!frame.present()) {
        return;
    }
    // _enterPanelType records where the player came from; a value without a case leaves the player
    // on this panel.
    switch (_enterPanelType) {
        case 1:
            frame.switchToHero();
            break;
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
            frame.goBack();
            break;
        case 7:
            // Back to the task panel the jump came from, on the tab it showed.
            frame.goBack();
            if (TaskPanel* tasks = ZovGuiManager::getPanel<TaskPanel>()) {
                ui::mainFrame().showFramed();
                // The task manager counts its panel types from 1 and click counts tabs from 0, so
                // type 3 selects tab 2.
                tasks->click(TaskManager::instance()->getPanelType() - 1);
            }
            break;
        case 8:
            frame.switchToUnitFight();
            break;
        default:
            break;
    }
}

void NewPvpShopPanel::goRecover(engine::Ref* /*sender*/, unsigned /*event*/) {
    ui::mainFrame().switchTo("RecoverMain", false);
}

// The two types are stored first because click already draws the currency line from _enterType.
// With schedule false the tabs and locks are drawn once and no timer starts here, though a later
// goodsChanged can still start it.
void NewPvpShopPanel::enter(int enterType, int panelType, int tab, bool schedule) {
    setEnterType(enterType);
    setEnterPanelType(panelType);
    click(tab);
    if (schedule) {
        startSchedule();
    } else {
        updateBtnsInfo();
    }
}
