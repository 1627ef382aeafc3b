/*
 * Shows the top-up tiers as a table, with a line telling how far the player is from the next VIP
 * level, and starts a payment from a tier's button. Recharge collects the tier ids, and its table
 * callbacks give each RechargeCell one id to draw and later to pay for. Signals connected in
 * onEnter rebuild the list and the line until onExit. The entry type and source panel, set from
 * outside, decide where the back button leads. A small notice panel that closes itself completes
 * the code.
 */
#include "Recharge.h"

#include <algorithm>

#include "AnimatedListCell.h"
#include "CCMediaText.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "HeroInfoPanel.h"
#include "MainFrame.h"
#include "MainServices.h"
#include "MonsterCardManager.h"
#include "NewEquipManager.h"
#include "NewEquipStrengthPanel.h"
#include "RewardMainPanel.h"
#include "SceneMainCharacter.h"
#include "ShopDrawing.h"
#include "ShopRows.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "VarType.h"
#include "VipInfoMainPanel.h"
#include "ZovGuiManager.h"
#include "chargeCell_data.pb.h"
#include "engine/core/EngineLog.h"
#include "engine/lua/LuaEngine.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "gamedata.h"
#include "vipRight_base.pb.h"

using shop::setShown;
using shop::setText;

namespace {

// The main frame's class name as a panel to come back to: back to the city.
constexpr const char* kCityFrame = "GameMainUi";

constexpr const char* kSlideCell = "ChoosePasscellInLayer";
constexpr const char* kLogoutKey = "RechargeGetAccessAction";
// Tags of the two buttons that share Recharge::buttonCallback; a sender with another tag is
// ignored there.
constexpr int kBackTag = 1;
constexpr int kVipTag = 2;
constexpr int kStarUpPage = 51;
// Slide-in delay added per row on the first showing; tableCellAtIndex multiplies it.
constexpr float kSlideStep = 0.05f;
constexpr float kLineWidth = 640.0f;

// The four numbers start with alpha: 255,255,255,0 is full alpha, red and green with no blue,
// hence yellow.
constexpr const char* kWhite = "<text color='255,255,255,255'>";
constexpr const char* kYellow = "<text color='255,255,255,0'>";

// Returns null while there is no player character, and the callers below test for that.
SceneMainCharacter* player() {
    return SceneMainCharacter::exists() ? SceneMainCharacter::instance() : nullptr;
}

}  // namespace

// Ties layout names to fields. The hero headers and item sprites go into arrays, so the digit in
// each name must match its array index.
Recharge::Recharge()
    : _members{"Recharge.cpp",
               {
                   ZOV_MEMBER("vipDes", _vipDes),
                   ZOV_MEMBER("mHeroHeader0", _heroHeaders[0]),
                   ZOV_MEMBER("mHeroHeader1", _heroHeaders[1]),
                   ZOV_MEMBER("mHeroHeader2", _heroHeaders[2]),
                   ZOV_MEMBER("mHeroHeader3", _heroHeaders[3]),
                   ZOV_MEMBER("daoJuSprite0", _daoJuSprites[0]),
                   ZOV_MEMBER("daoJuSprite1", _daoJuSprites[1]),
                   ZOV_MEMBER("daoJuSprite2", _daoJuSprites[2]),
                   ZOV_MEMBER("daoJuSprite3", _daoJuSprites[3]),
                   ZOV_MEMBER("topLayer", _topLayer),
                   ZOV_MEMBER("firstLayer", _firstLayer),
                   ZOV_MEMBER("bigLayer", _bigLayer),
                   ZOV_MEMBER("consumeInfo", _consumeInfo),
               }} {}

Recharge::~Recharge() {
    ui::releaseRetained(_tableView);
    ui::releaseRetained(_consumeText);
}

bool Recharge::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                         engine::Node* node) {
    // Names the binding does not take fall through to the base panel.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler Recharge::onResolveCCBCCControlSelector(engine::Ref* target,
                                                               const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &Recharge::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// The first refreshView builds the table and the VIP line, so both exist before either signal can
// ask for a redraw.
void Recharge::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    _recharge = SceneMainCharacter::signals().rechargeChanged.connect([this] {
        ReloadTableView();
        updateConsumeInfo();
    });
    // The first top-up gift changes what the tiers offer.
    _firstGift = gamedata::firstConsumeGiftWanted().connect([this] { ReloadTableView(); });
    engine::LuaEngine::getInstance()->executeGlobalFunction("activityFirstRechargecreate", 0);
    // The platform refreshes the login and payment tokens for the purchase.
    mainscreen::mainServices().platformLogin(4);
}

void Recharge::onExit() {
    _recharge.disconnect();
    _firstGift.disconnect();
    // The entry type holds for one showing. Whoever opens the panel from elsewhere must set it
    // again each time, or the back button leads to the hero screen.
    _enterType = kFromMainFrame;
    CCBIPanel::onExit();
}

// The ids must be in place before layoutTable, whose reload asks for the row count and the cells
// at once.
void Recharge::refreshView() {
    _tierIds.clear();
    for (const pb::chargeCell_data_data& row : tbx::chargeCell_data().datas()) {
        _tierIds.push_back(row.id());
    }
    // Sorted by id from high to low, so the entry that numberOfCellsInTableView drops from the end
    // is the lowest id.
    std::sort(_tierIds.begin(), _tierIds.end(), [](int a, int b) { return a > b; });
    updateConsumeInfo();
    setShown(_topLayer, false);
    layoutTable();
}

void Recharge::ReloadTableView() {
    refreshView();
    if (_tableView != nullptr) {
        _tableView->reloadData();
    }
}

// VIP levels count from 0 and table ids from 1, so level n is row n + 1 and the next level is row
// n + 2.
std::string Recharge::consumeMarkup(int vipLevel, int toppedUp) {
    const auto& levels = tbx::vipRight_base();
    const int top = levels.datas_size() - 1;
    int need = 0;
    // Each row's rmb is the step to that level, so the total for the next level is a sum from row
    // 2. At level 1, with 10 in row 2 and 20 in row 3, need is 30; a player who has topped up 12
    // is told 18 more.
    for (int id = 2; id <= vipLevel + 2; ++id) {
        need += levels.get(static_cast<unsigned>(id)).rmb();
    }
    std::string markup = "<p>";
    markup += kWhite;
    markup += "主公当前是</text>";
    markup += kYellow;
    markup += levels.get(static_cast<unsigned>(vipLevel + 1)).name() + "</text>";
    // The top level is the row count less one: with 16 rows it is 15, and a level 15 player is
    // shown the level name without an amount.
    if (vipLevel < top) {
        markup += kWhite;
        markup += ",再充</text>";
        markup += kYellow;
        markup += std::to_string(need - toppedUp) + "</text>";
        markup += kWhite;
        markup += "元可以升级为</text>";
        markup += kYellow;
        markup += levels.get(static_cast<unsigned>(vipLevel + 2)).name() + "</text></p>";
    }
    return markup;
}

void Recharge::updateConsumeInfo() {
    // The text is created once and kept. It takes its height and position from _consumeInfo when
    // the layout has that node, otherwise a height of 0 and the default position.
    if (_consumeText == nullptr) {
        const float height = _consumeInfo != nullptr ? _consumeInfo->getContentSize().height : 0.0f;
        CCMediaText* text = CCMediaText::create(engine::Size(kLineWidth, height), 0);
        text->enableStrokeColor(engine::Color3B(0, 0, 0), 2);
        text->ignoreAnchorPointForPosition(false);
        text->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        text->setDefaultFont("HYb9gj", 25, 0xFFFFFFFFu);
        if (_consumeInfo != nullptr) {
            text->setPosition(_consumeInfo->getPosition());
        }
        addChild(text);
        ui::setRetained(_consumeText, text);
    }
    const SceneMainCharacter* me = player();
    // Without a player the line is written for level 0 with nothing topped up.
    const int vip = me != nullptr ? static_cast<int>(me->getUserVipLevel()) : 0;
    const int toppedUp = me != nullptr ? me->getRechargeNum() : 0;
    // The old paragraphs go first, since this runs on each refresh and the lines would otherwise
    // pile up.
    _consumeText->removeAllParagraph();
    _consumeText->enableStrokeColor(engine::Color3B(0, 0, 0), 2);
    _consumeText->pareseScript(consumeMarkup(vip, toppedUp));
}

// Called on each refresh. The table is added beside _firstLayer, so that layer needs a parent; if
// it has none, nothing is built and the next refresh tries again.
void Recharge::layoutTable() {
    if (_firstLayer == nullptr || _firstLayer->getParent() == nullptr) {
        return;
    }
    if (_tableView == nullptr) {
        engine::TableView* table = engine::TableView::create(this, _firstLayer->getContentSize());
        table->setTableDelegate(this);
        table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
        table->ignoreAnchorPointForPosition(false);
        table->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        _firstLayer->getParent()->addChild(table);
        ui::setRetained(_tableView, table);
        // This reload runs while _firstEnter is still true, so the cells it creates get their
        // slide-in delay. Clearing the flag earlier would lose the animation, and later reloads
        // show rows without delay.
        table->reloadData();
        _firstEnter = false;
    } else {
        _firstEnter = false;
        _tableView->reloadData();
    }
    // Position and view size are copied from the layer each time, so the table follows it if the
    // layer has changed since the last call.
    _tableView->setPosition(_firstLayer->getPosition());
    _tableView->setViewSize(_firstLayer->getContentSize());
}

unsigned Recharge::numberOfCellsInTableView(engine::TableView* /*table*/) {
    // The empty case is tested apart because the size is unsigned: 0 - 1 would wrap to a huge row
    // count. Six tiers give five rows.
    return _tierIds.empty() ? 0u : static_cast<unsigned>(_tierIds.size() - 1);
}

engine::Size Recharge::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kCellWidth, kCellHeight);
}

// Each cell holds two nested panels: the sliding wrapper, found by kCellTag, and inside it the
// RechargeCell with the tier. A recycled cell keeps both and gets a new delay and tier.
engine::TableViewCell* Recharge::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
    }
    auto* slide = dynamic_cast<ui::AnimatedListCell*>(cell->getChildByTag(kCellTag));
    if (slide == nullptr) {
        Panel* wrapper = ZovGuiManager::createPanelOnly(kSlideCell);
        slide = dynamic_cast<ui::AnimatedListCell*>(wrapper);
        RechargeCell* row = ZovGuiManager::createPanelOnly<RechargeCell>();
        // Both panels are needed. If either is missing the cell goes back empty and untagged, so
        // the next use of it tries to create them again.
        if (slide == nullptr || row == nullptr) {
            return cell;
        }
        slide->setAniCell(row);
        wrapper->setPosition(0.0f, -10.0f);
        cell->addChild(wrapper, 0, kCellTag);
    }
    // Rows further down start sooner. With six tiers, row 0 waits 6 * 0.05 = 0.30 and row 4, the
    // last one shown, 2 * 0.05 = 0.10.
    const float delay = _firstEnter ? static_cast<float>(_tierIds.size() - idx) * kSlideStep : 0.0f;
    slide->setFirstEnter(_firstEnter, delay);
    // The bound is checked against the id list itself, as the index comes from the table.
    if (auto* row = dynamic_cast<RechargeCell*>(slide->getContent());
        row != nullptr && idx < _tierIds.size()) {
        row->updateCellDataWithIdx(_tierIds[idx]);
    }
    return cell;
}

// Touching a row just logs its index; buying goes through the button inside the RechargeCell.
void Recharge::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    engine::EngineLog::log("check idx:%d", cell != nullptr ? static_cast<int>(cell->getIdx()) : -1);
}

// Makes two independent checks on the same text: its value as a number, where 0 makes the player
// ask for the gold balance, and whether the expiry marker occurs in it.
void Recharge::RechargeWithCode(const std::string& text) {
    // The text is the platform's: logged as data, never as a format.
    engine::EngineLog::log("支付 CODE:%s", text.c_str());
    const int code = static_cast<int>(Zov::VarType(text));
    if (code == 0) {
        if (SceneMainCharacter* me = player()) {
            me->reqGoldInfo(0);
        }
    }
    // The marker is searched for anywhere in the text, so it is found inside a longer message too.
    // The logout then runs once, after kLogoutDelay.
    if (text.find(kAuthExpired) != std::string::npos) {
        scheduleOnce(
            kLogoutKey, [this](float) { RechargeGetAccessAction(); }, kLogoutDelay);
    }
}

// The connection is closed before the quit layer is shown.
void Recharge::RechargeGetAccessAction() {
    CmdHandler::instance()->exitConnect();
    mainscreen::mainServices().showQuitGameLayer(7);
}

void Recharge::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    const auto* node = dynamic_cast<engine::Node*>(sender);
    ui::MainFrame& frame = ui::mainFrame();
    if (node == nullptr || !frame.present()) {
        return;
    }
    if (node->getTag() == kVipTag) {
        // The switch comes first, then the VIP panel is fetched and refreshed; its scroll offset
        // is set last, after the grid has been filled.
        frame.switchTo(VipInfoMainPanel::msClassTypeName, false);
        if (VipInfoMainPanel* vip = ZovGuiManager::getPanel<VipInfoMainPanel>()) {
            vip->updateBaseInfo();
            vip->refreshGridView();
            vip->initOffset();
        }
        return;
    }
    if (node->getTag() != kBackTag) {
        return;
    }
    switch (_enterType) {
        case kFromMainFrame:
            frame.switchToHero();
            break;
        // A panel that ran short of currency sent the player here. The city frame is reached with
        // switchToHero; other sources are reached with goBack, after which the reward and
        // strengthening panels, where they exist, are refreshed to show the new balance.
        case kFromShortage:
            if (_fromPanel == kCityFrame) {
                frame.switchToHero();
                break;
            }
            frame.goBack();
            if (RewardMainPanel* hall = ZovGuiManager::getPanel<RewardMainPanel>()) {
                hall->updateBaseInfo();
                hall->refreshTableView();
            }
            if (NewEquipStrengthPanel* strength = ZovGuiManager::getPanel<NewEquipStrengthPanel>()) {
                // The card being strengthened is taken from the manager again, and must be set
                // before the panel updates.
                strength->setThisId(NewEquipManager::instance()->getStrengthCardId());
                strength->updateBaseInfo();
            }
            break;
        case kFromHeroInfo: {
            // The page is read before goBack, so it is the one recorded when the player left the
            // hero panel.
            const int page = MonsterCardManager::instance()->getLastHeroInfoPanel();
            frame.goBack();
            HeroInfoPanel* hero = ZovGuiManager::getPanel<HeroInfoPanel>();
            if (hero != nullptr && page == kStarUpPage) {
                // Reopens the star-up page through the hero panel's own button handler, by passing
                // it a new button that carries the page number as its tag.
                engine::ControlButton* button = engine::ControlButton::create();
                button->setTag(kStarUpPage);
                hero->buttonCallback(button, 1);
            }
            break;
        }
        // Entry types not handled above return to the task panel. The stored panel type counts
        // from 1 and click from 0, so type 3 reopens tab 2.
        default:
            frame.switchTo(TaskPanel::msClassTypeName, false);
            if (TaskPanel* tasks = ZovGuiManager::getPanel<TaskPanel>()) {
                ui::mainFrame().showFramed();
                tasks->click(TaskManager::instance()->getPanelType() - 1);
            }
            break;
    }
}

// --- one tier ----------------------------------------------------------------

RechargeCell::RechargeCell()
    : _members{"Recharge.cpp",
               {
                   ZOV_MEMBER("normalLayer", _normalLayer),
                   ZOV_MEMBER("moneySp", _moneySp),
                   ZOV_MEMBER("daoJuSp1", _daoJuSp1),
                   ZOV_MEMBER("daoJu1Num", _daoJu1Num),
                   ZOV_MEMBER("daoJuSp2", _daoJuSp2),
                   ZOV_MEMBER("daoJu2Num", _daoJu2Num),
                   ZOV_MEMBER("monthLayer", _monthLayer),
                   ZOV_MEMBER("moneyMonthSp", _moneyMonthSp),
                   ZOV_MEMBER("monthDesLabel", _monthDesLabel),
                   ZOV_MEMBER("monthSp", _monthSp),
                   ZOV_MEMBER("monthBuyNum", _monthBuyNum),
                   ZOV_MEMBER("xianGouSp", _xianGouSp),
                   ZOV_MEMBER("rechargeBtn", _rechargeBtn),
                   ZOV_MEMBER("extraPic", _extraPic),
               }} {}

bool RechargeCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler RechargeCell::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &RechargeCell::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// The argument is a tier id from chargeCell_data, not a row index. It is kept because
// buttonCallback needs it when the player pays.
void RechargeCell::updateCellDataWithIdx(int tierId) {
    _tierId = tierId;
    normalbuyWithId(tierId);
}

// Rows are reused for different tiers, so each visibility is set both ways and nothing carries
// over from the tier shown before.
void RechargeCell::normalbuyWithId(int tierId) {
    const pb::chargeCell_data_data& row = shop::rowOf(tbx::chargeCell_data(), static_cast<unsigned>(tierId));
    setShown(_normalLayer, true);
    setShown(_monthLayer, false);
    setShown(_xianGouSp, false);
    ui::showFrame(_moneySp, "charge_" + std::to_string(row.rmb()) + ".png");
    const SceneMainCharacter* me = player();
    // With no player the tier counts as not yet bought, so the first-purchase marks are shown.
    const bool bought = me != nullptr && me->hasBuyWithId(tierId);
    setShown(_xianGouSp, !bought);
    setText(_daoJu1Num, std::to_string(row.basediamond()));
    // A first purchase doubles the gems: the bonus shown is the gems bought.
    setText(_daoJu2Num, std::to_string(bought ? row.extradiamond() : row.basediamond()));
    // The bonus number, its icon and the extra picture appear together, and just for a tier not
    // bought yet. With 60 base gems such a row reads 60 and 60; after the purchase the second 60
    // is hidden.
    setShown(_daoJu2Num, !bought);
    setShown(_extraPic, !bought);
    setShown(_daoJuSp2, !bought);
    if (auto* button = dynamic_cast<engine::ControlButton*>(_rechargeBtn)) {
        // If a sprite frame cannot be found, the button keeps the background it has for that
        // state.
        if (engine::Scale9Sprite* sprite =
                engine::Scale9Sprite::createWithSpriteFrameName("huang_putong.png")) {
            button->setBackgroundSpriteForState(sprite, engine::Control::STATE_NORMAL);
        }
        if (engine::Scale9Sprite* sprite =
                engine::Scale9Sprite::createWithSpriteFrameName("huang_liang.png")) {
            button->setBackgroundSpriteForState(sprite, engine::Control::STATE_HIGHLIGHTED);
        }
    }
}

void RechargeCell::buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {
    // The tier id is stored in gamedata before the payment starts, because pay receives the gem
    // count and not the tier.
    gamedata::instance()->setRechargeId(_tierId);
    const pb::chargeCell_data_data& row = shop::rowOf(tbx::chargeCell_data(), static_cast<unsigned>(_tierId));
    mainscreen::mainServices().pay(1, std::to_string(row.basediamond()));
}

// --- the closed notice ---------------------------------------------------------

engine::ControlHandler ChargeClose::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &ChargeClose::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// The event lock is set on each entry, after the base class has done its own work.
void ChargeClose::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
}

// Detaches the notice from its parent and leaves the main frame's current panel as it is.
void ChargeClose::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    removeFromParent();
}
