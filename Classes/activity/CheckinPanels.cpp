/*
 * Draws the monthly sign-in's panels and sends what the player chooses. The frame hosts the
 * calendar, the calendar's grid hosts one cell a day, and buttons open popups on the top UI layer.
 * The sign-in store is the shared state: its two signals make the calendar redraw while it is on
 * screen, and a cell looks up its day there when drawn. Taps come back through a button's tag to
 * the panel's callback, which sends a command, opens a popup or closes the panel. The box and VIP
 * popups are shown first and filled by a second call.
 */
#include "CheckinPanels.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ActivityDrawing.h"
#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CheckinManager.h"
#include "CmdHandler.h"
#include "GameMainUi.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "MainServices.h"
#include "Package.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "checkin_box.pb.h"
#include "droplistdata.pb.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "globalSettingSata.pb.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"

namespace {

// The cell size the grid is told; five cells to a row take 5 * 115 = 575 units.
constexpr float kCellWidth = 115.0f;
constexpr float kCellHeight = 126.0f;
// The settings row naming the make-up card.
constexpr unsigned kMakeUpCardRow = 2001;

// The -1 for a missing or foreign sender matches none of the tags the callbacks test, so such an
// event falls through without effect.
int tagOf(engine::Ref* sender) {
    const auto* node = dynamic_cast<engine::Node*>(sender);
    return node != nullptr ? node->getTag() : -1;
}

// The format must take exactly one int. snprintf cuts the result at 127 bytes, and the Chinese
// texts need several bytes a character, so a long format reaches that limit sooner than its length
// suggests.
std::string textf(const char* format, int value) {
    char text[128];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

// A pop-up of class T on the top UI layer, flying in from (0, 0).
template <class T>
T* showPopup() {
    T* popup = ZovGuiManager::createPanelOnly<T>();
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    // Null when either the popup or the layer is missing; callers test for it before they fill the
    // popup.
    if (popup == nullptr || top == nullptr) {
        return nullptr;
    }
    popup->show(top, true, engine::Vec2(0.0f, 0.0f));
    return popup;
}

// Gives the panel's own buttonCallback as a handler, or null for another target or name, on which
// the callers turn to the base panel. P must declare buttonCallback with (Ref*, unsigned); the
// cast selects that overload.
template <class P>
engine::ControlHandler resolveButton(P* panel, engine::Ref* target, const std::string& selectorName) {
    if (target == panel && selectorName == "buttonCallback") {
        using Button = void (P::*)(engine::Ref*, unsigned);
        return engine::controlHandler(panel, static_cast<Button>(&P::buttonCallback));
    }
    return nullptr;
}

}  // namespace

// --- the calendar ------------------------------------------------------------

CheckinLayer::CheckinLayer()
    : _members{"CheckinPanels.cpp",
               {
                   ZOV_MEMBER("m_pGridViewLayer", _gridViewLayer),
                   ZOV_MEMBER("m_pGridBgNode", _gridBgNode),
                   ZOV_MEMBER("m_pCheckinSp", _checkinSp),
                   ZOV_MEMBER("m_pCheckinDayLabel", _checkinDayLabel),
                   ZOV_MEMBER("m_pRewardSp1", _rewardSp[0]),
                   ZOV_MEMBER("m_pRewardSp2", _rewardSp[1]),
                   ZOV_MEMBER("m_pRewardSp3", _rewardSp[2]),
                   ZOV_MEMBER("m_pRewardSp4", _rewardSp[3]),
                   ZOV_MEMBER("_onegift", _giftCaption[0]),
                   ZOV_MEMBER("_twogift", _giftCaption[1]),
                   ZOV_MEMBER("_threegift", _giftCaption[2]),
                   ZOV_MEMBER("_fourgift", _giftCaption[3]),
                   ZOV_MEMBER("m_pVipNode", _vipNode),
                   ZOV_MEMBER("m_pVipTagSpNode", _vipTagSpNode),
                   ZOV_MEMBER("m_pSVipTagSpNode", _sVipTagSpNode),
                   ZOV_MEMBER("m_pVipGetNumLabel", _vipGetNumLabel),
                   ZOV_MEMBER("m_pVipGetIconSp", _vipGetIconSp),
               }} {}

// Gives back the references that onCreate took through setRetained. The loop variable is a
// reference to the slot, so the helper works on the member and not on a copy.
CheckinLayer::~CheckinLayer() {
    ui::releaseRetained(_grid);
    ui::releaseRetained(_bar);
    for (AnimateNode*& box : _boxes) {
        ui::releaseRetained(box);
    }
}

bool CheckinLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    // Only names the layout assigns to this very panel are looked up here; whatever the table does
    // not take is left to the base class. A name missing from the layout leaves its member null,
    // which is why the drawing code tests its nodes.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CheckinLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (engine::ControlHandler handler = resolveButton(this, target, selectorName)) {
        return handler;
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CheckinLayer::onCreate() {
    CCBIPanel::onCreate();
    if (_gridViewLayer != nullptr && _gridBgNode != nullptr) {
        // The background moves from the layout into the grid. Without the extra reference, taking
        // it from its parent could destroy it before the grid is created with it.
        _gridBgNode->retain();
        _gridBgNode->removeFromParentAndCleanup(false);
        CCGridView* grid = CCGridView::create(this, _gridViewLayer->getContentSize(), _gridBgNode);
        _gridBgNode->release();
        if (grid != nullptr) {
            grid->ignoreAnchorPointForPosition(false);
            grid->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
            grid->setPosition(0.0f, 0.0f);
            // The panel serves the grid twice: as data source, given to create, and as the
            // delegate that hears of touched cells.
            grid->m_gridDelegate = this;
            grid->setBounceable(false);
            grid->setClippingToBounds(true);
            _gridViewLayer->addChild(grid, kGridZOrder);
            ui::setRetained(_grid, grid);
        }
    }
    // The layout's sprite is the model for the progress bar: the bar takes its picture and
    // position and hangs under the same parent. It grows in width only, from the left, as the
    // change rate has no y part and the midpoint lies at x = 0. The sprite itself is hidden so
    // that it does not show a full bar behind.
    if (_checkinSp != nullptr && _checkinSp->getParent() != nullptr) {
        if (engine::ProgressTimer* bar = engine::ProgressTimer::create(_checkinSp)) {
            bar->setType(engine::ProgressTimer::Type::BAR);
            bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
            bar->setMidpoint(engine::Vec2(0.0f, 0.0f));
            bar->setPosition(_checkinSp->getPosition());
            bar->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
            _checkinSp->getParent()->addChild(bar);
            bar->setPercentage(0.0f);
            ui::setRetained(_bar, bar);
        }
        _checkinSp->setVisible(false);
    }
    for (int k = 1; k <= kBoxes; ++k) {
        engine::Sprite* place = _rewardSp[k - 1];
        if (place != nullptr) {
            // The sprite only marks the place, so it is hidden even when no animation can be made
            // for it.
            place->setVisible(false);
            char file[32];
            std::snprintf(file, sizeof(file), "UI_active_award%d", k);
            AnimateNode* box = AnimateActionManager::instance()->createAnimateNode(file);
            if (box != nullptr && place->getParent() != nullptr) {
                box->setPosition(place->getPosition());
                place->getParent()->addChild(box);
                box->runAnimate("award1_list", 0.0f);
                // Retained only once it hangs in the scene, so a non-null entry in _boxes is an
                // animation that was placed.
                ui::setRetained(_boxes[k - 1], box);
            }
        }
        char caption[64];
        // The caption is the box's threshold from the table, so a threshold of 7 reads "7天". It
        // does not depend on the server's figures and is written once.
        std::snprintf(caption, sizeof(caption), "%d%s",
                      static_cast<int>(tbx::checkin_box(static_cast<unsigned>(k)).day()), "天");
        ui::setText(_giftCaption[k - 1], caption);
    }
    // The grid stays without cells until day records are in the store; the reply reaches the
    // screen through the signals connected in onEnter.
    CheckinManager::instance()->sendRequestInfo();
}

void CheckinLayer::onEnter() {
    CCBIPanel::onEnter();
    // Connected here and cut in onExit, so that a reply arriving while the panel is off screen
    // does not call into it. Such a change is not lost: the refreshView below reads the store
    // afresh on every entry.
    _data = CheckinManager::signals().signInDataChanged.connect([this] { refreshView(); });
    _summary = CheckinManager::signals().summaryChanged.connect([this] { refreshView(); });
    refreshView();
}

void CheckinLayer::onExit() {
    _data.disconnect();
    _summary.disconnect();
    CCBIPanel::onExit();
}

// Redraws everything from the store and keeps no figures of its own, so it may run at any time and
// as often as signals come. Parts the layout did not provide are skipped.
void CheckinLayer::refreshView() {
    const CheckinManager* store = CheckinManager::instance();
    const int signed_ = store->getSignDay();
    if (_grid != nullptr) {
        _grid->reloadData();
        // The reload comes first and the offset after it, so that the reload cannot undo the
        // scroll. Twenty signed days leave the offset alone, twenty-one set it.
        if (signed_ > kScrollBackAfter) {
            _grid->setContentOffset(engine::Vec2(0.0f, 0.0f), false);
        }
    }
    ui::setText(_checkinDayLabel, textf("累计签到：%d天", signed_));
    if (_bar != nullptr) {
        const uint32_t last = tbx::checkin_box(kBoxes).day();
        // A threshold of 0 counts as reached.
        const double ratio = last == 0 ? 1.0 : static_cast<double>(signed_) / static_cast<double>(last);
        // For 14 signed days and a last threshold of 28 this gives 50. A ratio of 1 or more stays
        // at 100, and a negative one gives 0.
        _bar->setPercentage(ratio >= 1.0 ? 100.0f : static_cast<float>(ratio < 0.0 ? 0.0 : ratio * 100.0));
    }
    for (int k = 1; k <= kBoxes; ++k) {
        const uint32_t needed = tbx::checkin_box(static_cast<unsigned>(k)).day();
        const massive::BoxTimes* record = store->getSignInBoxByIndex(k);
        const uint32_t times = record != nullptr ? record->times() : 0;
        AnimateNode* box = _boxes[k - 1];
        // Picks the box's look. Reached and never bought gives the loop; bought twice gives the
        // empty box and takes its caption away; everything else, such as one purchase or a
        // threshold not reached, keeps the plain list. With 10 days signed and a threshold of 14
        // the box stays plain. A box without a record counts as bought 0 times.
        const char* sequence = "award1_list";
        if (signed_ >= 0 && static_cast<uint32_t>(signed_) >= needed && times == 0) {
            sequence = "award1_loop";
        } else if (times == 2) {
            sequence = "award1_done_empty_list";
            ui::setShown(_giftCaption[k - 1], false);
        }
        if (box != nullptr) {
            box->runAnimate(sequence, 0.0f);
        }
    }
    activity::showMembershipLine(_vipNode, _vipTagSpNode, _sVipTagSpNode, _vipGetNumLabel, _vipGetIconSp,
                                 3007, 3008);
}

void CheckinLayer::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    // Tag 1 opens the rules, tag 2 closes the calendar, and tags 3 to 6 open the popup of box 1 to
    // 4, so tag 5 shows box 3.
    const int tag = tagOf(sender);
    if (tag == 1) {
        showPopup<CheckinInstr>();
    } else if (tag == 2) {
        removeFromParent();
    } else if (tag >= 3 && tag <= 6) {
        if (CheckinBox* box = showPopup<CheckinBox>()) {
            box->updateLayer(tag - 2);
        }
    }
}

engine::Size CheckinLayer::cellSizeForGrid(CCGridView* /*grid*/) {
    return engine::Size(kCellWidth, kCellHeight);
}

// One cell for each day record in the store, so the size of the calendar comes from the server's
// reply and not from the date.
unsigned CheckinLayer::numberOfCellsInGird(CCGridView* /*grid*/) {
    const int cells = CheckinManager::instance()->getSignInBoxSize();
    return cells > 0 ? static_cast<unsigned>(cells) : 0u;
}

void CheckinLayer::cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) {
    const unsigned cells = numberOfCellsInGird(nullptr);
    // Division rounded up: 28 cells give (28 + 4) / 5 = 6, so the last 3 still get a line of their
    // own. No cells give 4 / 5 = 0.
    inColumn = (cells + kColumns - 1) / kColumns;
    inRow = kColumns;
}

void CheckinLayer::gridCellAtIndex(CCGridView* /*grid*/, CCGridViewCell* cell, unsigned idx) {
    // The grid may hand in a cell that already carries a day under kCellTag. That day is
    // renumbered and redrawn at once, because onEnter will not run for it again; building another
    // would stack two days in one cell.
    if (auto* day = dynamic_cast<Checkincell*>(cell->getChildByTag(kCellTag))) {
        day->setCellIndex(static_cast<int>(idx) + 1);
        day->refreshView();
        return;
    }
    Checkincell* day = ZovGuiManager::createPanelOnly<Checkincell>();
    if (day == nullptr) {
        return;
    }
    day->setContentSize(engine::Size(0.0f, 0.0f));
    // Must come before addChild: once the day enters the scene it draws itself, and it finds its
    // record by this number.
    day->setCellIndex(static_cast<int>(idx) + 1);
    cell->addChild(day, 0, kCellTag);
}

void CheckinLayer::gridCellTouched(CCGridView* /*grid*/, CCGridViewCell* cell) {
    // A cell whose day panel could not be created has no child under the tag, and a touch on it
    // does nothing.
    if (auto* day = dynamic_cast<Checkincell*>(cell->getChildByTag(kCellTag))) {
        day->actOnDay();
    }
}

// --- one day -------------------------------------------------------------------

Checkincell::Checkincell()
    : _members{"CheckinPanels.cpp",
               {
                   ZOV_MEMBER("m_pPinzhiSp", _pinzhiSp),
                   ZOV_MEMBER("m_pIconSp", _iconSp),
                   ZOV_MEMBER("m_pCellStatus", _cellStatus),
                   ZOV_MEMBER("m_pPatchLabel", _patchLabel),
                   ZOV_MEMBER("m_pAnimateSp", _animateSp),
                   ZOV_MEMBER("m_pZheZhaoSp", _zheZhaoSp),
                   ZOV_MEMBER("m_pItemNum", _itemNum),
                   ZOV_MEMBER("m_pDayLabel", _dayLabel),
               }} {}

bool Checkincell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler Checkincell::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    if (engine::ControlHandler handler = resolveButton(this, target, selectorName)) {
        return handler;
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Drawing waits for the entry, by which time the owner has to have set the day's number.
void Checkincell::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void Checkincell::refreshView() {
    // Back to the resting sequence first, so that a reused cell does not go on with the hint of
    // the day it showed before.
    if (isSequenceExist("default")) {
        runCCBAnimation("default", 0.0f);
    }
    ui::setShown(_zheZhaoSp, false);
    const CheckinManager* store = CheckinManager::instance();
    // Without a record there is no reward to draw, and the rest of the cell is left as it is.
    const massive::SignInData* record = store->getSignInDataByIndex(_day);
    if (record == nullptr) {
        return;
    }
    ui::setText(_dayLabel, textf("%d天", _day));
    const pb::itemlistdata_data& item = tbx::itemlistdata(record->item_id());
    // The frame comes by two lookups: the item's row gives its level, and the quality row of that
    // level gives the small frame.
    ui::showFrame(_pinzhiSp, tbx::itemlistquality(item.level()).framesmall());
    ui::showFrame(_iconSp, item.itempics());
    ui::setText(_itemNum, textf("%d", static_cast<int>(record->number())));
    ui::setShown(_cellStatus, false);
    ui::setShown(_patchLabel, false);
    _status = kPlain;
    // The state is fixed when the cell is drawn, and actOnDay goes by this stored value, so a tap
    // acts on what the player sees. The marks were hidden just before, so at most one of them is
    // shown.
    _status = store->dayState(_day);
    if (_status == kSigned) {
        ui::setShown(_cellStatus, true);
        ui::showFrame(_cellStatus, "CheckIn_lvgou.png");
    } else if (_status == kMakeUp) {
        ui::setShown(_patchLabel, true);
    } else if (_status == kSignToday && isSequenceExist("hint_loop")) {
        runCCBAnimation("hint_loop", 0.0f);
    }
}

void Checkincell::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (tagOf(sender) == 1) {
        actOnDay();
    }
}

// Reached from the cell's own button and from the grid's touch, and does what the drawn state
// stands for. It changes nothing in the store; the new state comes with the server's reply.
void Checkincell::actOnDay() {
    switch (_status) {
        case kSignToday: {
            massive::SignInCmd sign;
            // The real day number, 1 or more. The make-up popup sends the same command with day 0.
            sign.set_day(static_cast<uint32_t>(_day));
            CmdHandler::instance()->send_protomsg(sign);
            GuiManager::instance()->addLoadingPanel(false);
            break;
        }
        case kMakeUp:
            // A make-up is not sent at once: this asks for its terms, which the make-up popup
            // takes as a ResponseSignInTimesCmd.
            CmdHandler::instance()->send_protomsg(massive::RequestSignInTimesCmd());
            break;
        // Signed days and days not yet open only show the reward's item info.
        default:
            if (const massive::SignInData* record = CheckinManager::instance()->getSignInDataByIndex(_day)) {
                GuiManager::instance()->addItemInfoPanel(record->item_id());
            }
            break;
    }
}

// --- the gift box popup --------------------------------------------------------

CheckinBox::CheckinBox()
    : _members{"CheckinPanels.cpp",
               {
                   ZOV_MEMBER("m_pDayLabel", _dayLabel),
                   ZOV_MEMBER("m_pPriceTag", _priceTag),
                   ZOV_MEMBER("m_pVipLabel", _vipLabel),
                   ZOV_MEMBER("m_pRewardLayer1", _rewardLayer[0]),
                   ZOV_MEMBER("m_pRewardLayer2", _rewardLayer[1]),
                   ZOV_MEMBER("m_pRewardLayer3", _rewardLayer[2]),
                   ZOV_MEMBER("m_pRewardLayer4", _rewardLayer[3]),
                   ZOV_MEMBER("m_pRewardLayer5", _rewardLayer[4]),
                   ZOV_MEMBER("m_pBuyBtn", _buyBtn),
               }} {}

// The headers were retained in onCreate, apart from the reference their parent holds.
CheckinBox::~CheckinBox() {
    for (HeroHeader*& header : _headers) {
        ui::releaseRetained(header);
    }
}

bool CheckinBox::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CheckinBox::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                 const std::string& selectorName) {
    if (engine::ControlHandler handler = resolveButton(this, target, selectorName)) {
        return handler;
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CheckinBox::onCreate() {
    CCBIPanel::onCreate();
    for (int k = 0; k < kSlots; ++k) {
        engine::Node* slot = _rewardLayer[k];
        // A slot missing from the layout leaves its header null. The later slots keep their index,
        // so reward k still lands in slot k.
        if (slot == nullptr || slot->getParent() == nullptr) {
            continue;
        }
        if (HeroHeader* header = ZovGuiManager::createPanelOnly<HeroHeader>()) {
            header->setPosition(slot->getPosition());
            slot->getParent()->addChild(header);
            header->setButtonLongTouch(true);
            // Stays hidden until updateLayer has an entry for it, so a box with three rewards
            // shows three headers.
            header->setVisible(false);
            ui::setRetained(_headers[k], header);
        }
        slot->setVisible(false);
    }
}

void CheckinBox::onEnter() {
    CCBIPanel::onEnter();
    // Taken on entry and given back in onExit; the two must stay paired, or the lock would outlast
    // the popup.
    alleventlock();
}

void CheckinBox::onExit() {
    alleventunlock();
    CCBIPanel::onExit();
}

// Fills the popup from the tables alone, so it shows the same whatever the store holds. It needs
// the headers from onCreate, and it remembers the box for clickBuy.
void CheckinBox::updateLayer(int box) {
    _box = box;
    const pb::checkin_box_box& row = tbx::checkin_box(static_cast<unsigned>(box));
    ui::setText(_dayLabel, std::to_string(row.day()));
    ui::setText(_priceTag, std::to_string(row.gem()));
    ui::setText(_vipLabel, textf("V特权%d以上可额外购买一次", static_cast<int>(row.vip())));
    const pb::droplistdata_listdata& drop = tbx::droplistdata(row.dropid());
    // Two parallel lists, matched by position: ids "101;102" with counts "5;1" put 5 of item 101
    // in the first slot and 1 of item 102 in the second. Empty parts are kept, since dropping one
    // would shift every later id against its count.
    const std::vector<std::string> entries = activity::splitKeepingEmpty(drop.dropitemid(), ';');
    const std::vector<std::string> counts = activity::splitKeepingEmpty(drop.dropitemnum(), ';');
    // One entry a slot: entries past the fifth are not shown.
    for (size_t i = 0; i < entries.size() && i < static_cast<size_t>(kSlots); ++i) {
        HeroHeader* header = _headers[i];
        if (header == nullptr) {
            continue;
        }
        header->setVisible(true);
        // An item is loaded only when the position has both an id and a count.
        if (i < counts.size() && !entries[i].empty()) {
            const auto id = static_cast<unsigned>(std::strtoul(entries[i].c_str(), nullptr, 10));
            header->loadDaoJuWithId(id, static_cast<int>(std::strtol(counts[i].c_str(), nullptr, 10)), false);
            header->setItemId(id);
        }
    }
}

void CheckinBox::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    const int tag = tagOf(sender);
    if (tag == 1) {
        // Buys first and closes after: removal can destroy the popup, and clickBuy still reads
        // _box.
        clickBuy();
        removeFromParent();
    } else if (tag == 2) {
        removeFromParent();
    }
}

void CheckinBox::clickBuy() {
    // Without a character the level counts as 0.
    const uint32_t vip = SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getUserVipLevel() : 0;
    // The store decides. 0 means the purchase was sent and nothing more is to be done; any other
    // value is the VIP level still needed. A level 3 player buying a second time from a box that
    // needs 5 gets 5, and the VIP popup names it.
    const uint32_t needed = CheckinManager::instance()->buyBox(_box, vip);
    if (needed == 0) {
        return;
    }
    if (CheicinVIP* popup = showPopup<CheicinVIP>()) {
        popup->initLayerByData(static_cast<int>(needed));
    }
}

// --- the rules popup -----------------------------------------------------------

engine::ControlHandler CheckinInstr::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    // This popup has no members to bind, so its button is all it resolves.
    if (engine::ControlHandler handler = resolveButton(this, target, selectorName)) {
        return handler;
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CheckinInstr::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (tagOf(sender) == 1) {
        // Last step of the callback, since the removal can destroy the popup.
        removeFromParent();
    }
}

// --- the make-up popup ---------------------------------------------------------

CheckinTipD::CheckinTipD()
    : _members{"CheckinPanels.cpp",
               {
                   ZOV_MEMBER("m_pUserCardNode", _userCardNode),
                   ZOV_MEMBER("m_pBuyCardNode", _buyCardNode),
                   ZOV_MEMBER("m_pBuyVipNode", _buyVipNode),
                   ZOV_MEMBER("m_pDiamondNode", _diamondNode),
                   ZOV_MEMBER("m_pDiamondNumLabel", _diamondNumLabel),
                   ZOV_MEMBER("m_pAllDiamondNumLabel", _allDiamondNumLabel),
                   ZOV_MEMBER("m_pBuyTimesLabel", _buyTimesLabel),
                   ZOV_MEMBER("m_pVipStrLabel", _vipStrLabel),
                   ZOV_MEMBER("m_pVipTimesLabel", _vipTimesLabel),
                   ZOV_MEMBER("m_pTipsLabel", _tipsLabel),
               }} {}

bool CheckinTipD::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    // The offer's nodes and labels are bound here when the layout is read, so they have to be in
    // place before initLayerData writes to them.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CheckinTipD::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    if (engine::ControlHandler handler = resolveButton(this, target, selectorName)) {
        return handler;
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Shows one of three ways to make up a day. A make-up card in the bag shows the card node alone;
// with no card, purchases left show the buy node and the diamonds; with neither, the VIP node is
// shown. So no card and 2 purchases left give the buy node, and 0 left the VIP node.
void CheckinTipD::initLayerData(const massive::ResponseSignInTimesCmd& offer) {
    _offer = offer;
    // All four are hidden first, so a second call with another offer leaves nothing of the earlier
    // one.
    for (engine::Node* node : {_userCardNode, _buyCardNode, _buyVipNode, _diamondNode}) {
        ui::setShown(node, false);
    }
    ui::setText(_buyTimesLabel, textf("%d", static_cast<int>(offer.times())));
    ui::setText(_vipStrLabel, textf("V特权%d", static_cast<int>(offer.viplevel())));
    ui::setText(_vipTimesLabel, textf("%d次", static_cast<int>(offer.addtimes())));
    ui::setText(_diamondNumLabel, textf("%d", static_cast<int>(offer.money())));
    // The player's own total, or 0 without a character; the price beside it comes from the offer.
    const uint32_t gems = SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getUserGold() : 0;
    ui::setText(_allDiamondNumLabel, textf("%d", static_cast<int>(gems)));
    // The setting is stored as text. strtoul gives 0 when it does not begin with a number, and 0
    // is taken as having no card item.
    const auto card = static_cast<uint32_t>(
        std::strtoul(tbx::globalSettingSata(kMakeUpCardRow).value().c_str(), nullptr, 10));
    if (card != 0 && Package::instance()->checkItemNum(card) > 0) {
        ui::setShown(_userCardNode, true);
        // With a card at hand the purchase and VIP parts do not matter, so the rest is skipped.
        return;
    }
    if (offer.times() > 0) {
        ui::setShown(_buyCardNode, true);
        ui::setShown(_diamondNode, true);
    } else {
        ui::setShown(_buyVipNode, true);
    }
    // A level of 0 in the offer means there is no higher VIP level to promote: the tip takes the
    // place of the level and its extra purchases, whichever node is shown above.
    if (offer.viplevel() == 0) {
        ui::setText(_tipsLabel, " 啊欧~你就是传说中V特权12的大神吗！");
        ui::setShown(_vipStrLabel, false);
        ui::setShown(_vipTimesLabel, false);
    }
}

// The make-up and VIP popups' way to the top-up panel: with payment off the
// top-up-closed notice (once), with top-up locked its lock tip, else the main
// frame's top-up tab. True when the popup closes.
namespace {

bool goToTopUp() {
    if (!mainscreen::mainServices().isPaymodelOk()) {
        // The panel is looked up by name first, so further taps do not stack a second notice on
        // the first.
        if (GuiManager::instance()->getPanel("ChargeClose") == nullptr) {
            TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
            Panel* notice = ZovGuiManager::registry()->createPanel("ChargeClose");
            if (notice != nullptr && top != nullptr) {
                const engine::Size layer = top->getContentSize();
                const engine::Size size = notice->getContentSize();
                // Centred by half of the space left over: a notice 400 wide on a layer 960 wide
                // starts at (960 - 400) / 2 = 280.
                notice->setPosition((layer.width - size.width) / 2, (layer.height - size.height) / 2);
                top->addChild(notice, 10);
            }
        }
        return false;
    }
    SceneMainCharacter* player = getMainCharacter();
    // The lock is tested only when there is a character; without one the way goes straight on to
    // the tab.
    if (player != nullptr && !player->funIsUnlock(UNLOCK_RECHARGE)) {
        const uint32_t level = player->getUnlockLevel(UNLOCK_RECHARGE);
        const uint32_t stage = player->getUnlockPass(UNLOCK_RECHARGE);
        // With neither a level nor a stage to name there is no tip to show, but the popup stays
        // open all the same.
        if (level != 0 || stage != 0) {
            GuiManager::instance()->setLockedTips(static_cast<int>(level), stage);
        }
        return false;
    }
    // The frame may not exist; then no tab is switched, and the result is still true, so the popup
    // closes.
    if (GameMainUi* frame = ZovGuiManager::getPanel<GameMainUi>()) {
        frame->mainUISwitchToWithName("Recharge", false);
    }
    return true;
}

}  // namespace

void CheckinTipD::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    const int tag = tagOf(sender);
    if (tag == 1) {
        removeFromParent();
    } else if (tag == 2 || tag == 4) {
        massive::SignInCmd makeUp;
        makeUp.set_day(0);
        CmdHandler::instance()->send_protomsg(makeUp);
        removeFromParent();
    } else if (tag == 3 && goToTopUp()) {
        removeFromParent();
    }
}

// --- the VIP popup ---------------------------------------------------------------

CheicinVIP::CheicinVIP() : _members{"CheckinPanels.cpp", {ZOV_MEMBER("m_pStrLabel", _strLabel)}} {}

bool CheicinVIP::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CheicinVIP::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                 const std::string& selectorName) {
    if (engine::ControlHandler handler = resolveButton(this, target, selectorName)) {
        return handler;
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Takes the level buyBox gave and keeps both it and the finished sentence, so the text is known
// even when the layout has no label. A level of 5 reads "升级到VIP5可以额外购买一次".
void CheicinVIP::initLayerByData(int vipLevel) {
    _vipLevel = vipLevel;
    _text = textf("升级到VIP%d可以额外购买一次", vipLevel);
    ui::setText(_strLabel, _text);
}

void CheicinVIP::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    const int tag = tagOf(sender);
    // Tag 1 closes at once. Tag 2 first tries the way to the top-up panel and closes only if that
    // succeeds; the order of the test keeps tag 1 from going there.
    if (tag == 1 || (tag == 2 && goToTopUp())) {
        removeFromParent();
    }
}

// --- the frame ---------------------------------------------------------------------

CheckInBegin::CheckInBegin()
    : _members{"CheckinPanels.cpp", {ZOV_MEMBER("m_pCheckinLayer", _checkinLayer)}} {}

bool CheckInBegin::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    // Binds the layer that takes the calendar; without it onCreate adds none.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CheckInBegin::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (engine::ControlHandler handler = resolveButton(this, target, selectorName)) {
        return handler;
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CheckInBegin::onCreate() {
    CCBIPanel::onCreate();
    Panel* calendar = ZovGuiManager::registry()->createPanel(CheckinLayer::msClassTypeName);
    // A node can have only one parent, so a calendar that already hangs somewhere is not added
    // again.
    if (calendar != nullptr && _checkinLayer != nullptr && calendar->getParent() == nullptr) {
        _checkinLayer->addChild(calendar);
    }
}

void CheckInBegin::onEnter() {
    CCBIPanel::onEnter();
    // Paired with the unlock in onExit, like the box popup's, so events stay locked for as long as
    // the frame is on screen.
    alleventlock();
}

void CheckInBegin::onExit() {
    alleventunlock();
    CCBIPanel::onExit();
}

void CheckInBegin::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (tagOf(sender) == 1) {
        // The calendar is a child of the frame and leaves with it; its own onExit then cuts the
        // store's signals.
        removeFromParent();
    }
}
