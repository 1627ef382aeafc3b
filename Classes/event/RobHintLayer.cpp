/*
 * One popup serves all the rob confirmations, with a page for each kind under _bkgNode.
 * showRobHintLayer creates it, and updateInfoLayer shows the page of the kind and has
 * updateItemInfo fill in item, price and limits. That step also sets _goldEnough, which the gold
 * buttons test through goldChecked before they send anything. A confirming button passes its
 * request on and closes the popup, while the skip tick is written straight to RobData.
 */
#include "RobHintLayer.h"

#include <algorithm>

#include "CmdHandler.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "NetErrorManager.h"
#include "RobCmds.h"
#include "RobData.h"
#include "RobPanelText.h"
#include "TableCatalogue.h"
#include "TopUILayer.h"
#include "ZovGuiManager.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "notifymanager.h"
#include "vipRight_base.pb.h"

namespace {

constexpr int kPursuitLimitReached = 16004;
constexpr int kPursuitRequest = 11;

// Only kinds that need their own handling are named. The numbers also index kKindRows and give the
// page tags, so they must stay in step with both.
enum Kind {
    kScoutGold = 1,
    kRobGold = 5,
    kPursuitItems = 7,
    kPursuitGold = 8,
    kProtectGold = 10,
    kHighItem = 11,
    kHighGold = 12,
};

// The setting row naming each kind's item; 0 for the server's notices.
constexpr unsigned kKindRows[RobHintLayer::kKinds] = {rob::kNormalScoutRow,
                                                      rob::kNormalScoutRow,
                                                      0,
                                                      0,
                                                      rob::kRobItemRow,
                                                      rob::kRobItemRow,
                                                      0,
                                                      rob::kPursuitItemRow,
                                                      rob::kPursuitItemRow,
                                                      rob::kProtectItemRow,
                                                      rob::kProtectItemRow,
                                                      rob::kHighScoutRow,
                                                      rob::kHighScoutRow};

void send(const std::vector<uint8_t>& record) {
    CmdHandler::instance()->sendcmd(record.data(), static_cast<int>(record.size()));
}

// Decides for which kinds updateItemInfo works out a price and sets _goldEnough. A new kind paid
// in gold has to be added here, or its button would act on a value never computed for it.
bool isGoldKind(unsigned kind) {
    return kind == kScoutGold || kind == kRobGold || kind == kPursuitGold || kind == kProtectGold ||
           kind == kHighGold;
}

// The limit text of the pursuit pages: hidden for no limit.
void showLimit(engine::Node* label) {
    const int32_t limit = RobHintLayer::pursuitLimit();
    if (limit == RobHintLayer::kNoLimit) {
        ui::setShown(label, false);
        return;
    }
    // With a limit of 3, an _againNum of 1 leaves 3 pursuits and 4 leaves none; anything higher is
    // held at 0. This agrees with the pursuit buttons, which refuse once the number exceeds the
    // limit. Widening to 64 bits keeps the subtraction signed.
    const int64_t left = std::max<int64_t>(0, static_cast<int64_t>(limit) + 1 - getRobData()->getAgainNum());
    ui::setText(label, rob::textf("当前还可追击 %lld 次", static_cast<long long>(left)));
}

}  // namespace

RobHintLayer::RobHintLayer()
    : _members{"RobHintLayer.cpp",
               {ZOV_MEMBER("bkgNode", _bkgNode), ZOV_MEMBER("fightAgainBtn", _fightAgainBtn),
                ZOV_MEMBER("fightAgainLabel", _fightAgainLabel)}} {}

RobHintLayer::~RobHintLayer() = default;

bool RobHintLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler RobHintLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this) {
        static const struct {
            const char* name;
            void (RobHintLayer::*method)(engine::Ref*, unsigned);
        } kCallbacks[] = {{"clickClose", &RobHintLayer::clickClose},
                          {"normalFindCall", &RobHintLayer::normalFindCall},
                          {"goldFindCallBack", &RobHintLayer::goldFindCallBack},
                          {"itemRobCallBack", &RobHintLayer::itemRobCallBack},
                          {"goldRobCallback", &RobHintLayer::goldRobCallback},
                          {"cancleProtectCallBack", &RobHintLayer::cancleProtectCallBack},
                          {"fightAgainCallBack", &RobHintLayer::fightAgainCallBack},
                          {"goldAgainCallBack", &RobHintLayer::goldAgainCallBack},
                          {"protectCallBack", &RobHintLayer::protectCallBack},
                          {"goldProtectCallBack", &RobHintLayer::goldProtectCallBack},
                          {"highFindCallBack", &RobHintLayer::highFindCallBack},
                          {"GoldhighFindCallBack", &RobHintLayer::GoldhighFindCallBack},
                          {"checkEventCallBack", &RobHintLayer::checkEventCallBack}};
        // The first matching name wins; a name not in the table falls through to the base class.
        for (const auto& callback : kCallbacks) {
            if (selectorName == callback.name) {
                return engine::controlHandler(this, callback.method);
            }
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Returns null, with nothing shown, when the popup can't be created or there is no top layer.
// Otherwise the top layer holds the popup, and the returned pointer is good only while it stays
// there.
RobHintLayer* RobHintLayer::showRobHintLayer(int kind, uint64_t charId) {
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    RobHintLayer* popup = ZovGuiManager::createPanelOnly<RobHintLayer>();
    if (popup == nullptr || top == nullptr) {
        return nullptr;
    }
    top->addChild(popup);
    const engine::Size room = top->getContentSize();
    const engine::Size size = popup->getContentSize();
    // Half of the spare room on each axis centres the popup: 960 wide against 400 puts it at x
    // 280.
    popup->setPosition(engine::Vec2((room.width - size.width) / 2, (room.height - size.height) / 2));
    popup->updateInfoLayer(kind);
    // The buttons send this id, so it must be set before the player can press one; filling the
    // page doesn't need it.
    popup->setCharId(charId);
    popup->setZOrder(kZOrder);
    return popup;
}

void RobHintLayer::onCreate() {
    for (int kind = 0; kind < kKinds; ++kind) {
        // Item ids are looked up once here. Kinds whose row is 0 get id 0, meaning no item.
        _kindItemIds[kind] = kKindRows[kind] != 0 ? rob::settingNumber(kKindRows[kind]) : 0;
    }
    if (_bkgNode != nullptr) {
        // Every page starts hidden because updateInfoLayer only ever shows one.
        for (engine::Node* page : _bkgNode->getChildren()) {
            page->setVisible(false);
        }
    }
}

void RobHintLayer::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

uint32_t RobHintLayer::getKindItemId(int kind) const {
    return kind >= 0 && kind < kKinds ? _kindItemIds[kind] : 0;
}

// Page tags are the kind plus one, so kind 7 is the child tagged 8. Callers must expect null for
// an unknown kind, an unbound _bkgNode or a page that isn't there.
engine::Node* RobHintLayer::getPage() const {
    if (!isKnownKind() || _bkgNode == nullptr) {
        return nullptr;
    }
    return _bkgNode->getChildByTag(static_cast<int>(_type) + 1);
}

// Doesn't hide a page shown earlier, so a popup is meant to be given one kind and keep it.
void RobHintLayer::updateInfoLayer(int kind) {
    _type = static_cast<unsigned>(kind);
    if (engine::Node* page = getPage()) {
        page->setVisible(true);
    }
    updateItemInfo();
}

uint32_t RobHintLayer::getItemNumByType() const {
    return rob::itemCount(getKindItemId(static_cast<int>(_type)));
}

// The cost in items rises by the step setting with each pursuit: with _againNum 3 and a step of 2
// it is (3 - 1) * 2 + 1 = 5, or 10 when the robbed item's level is above 3.
int64_t RobHintLayer::pursuitNeed() {
    const RobData* rob = getRobData();
    // The cast comes before the subtraction because an unsigned 0 - 1 would wrap to a huge number.
    // As it is, _againNum 0 with a step of 2 gives -1, which the last line raises to 0.
    int64_t need =
        (static_cast<int64_t>(rob->getAgainNum()) - 1) * rob::settingNumber(rob::kPursuitStepRow) + 1;
    if (rob->getRobAgainItemLevel() > 3) {
        need *= 2;
    }
    return std::max<int64_t>(0, need);
}

int32_t RobHintLayer::pursuitLimit() {
    // Table rows start one above the VIP level, so level 0 reads row 1.
    return tbx::vipRight_base(static_cast<unsigned>(rob::playerVipLevel() + 1)).runaftertimes();
}

// Fills the current page from RobData and the player's stock. It can run again on an open popup:
// it looks nodes up by tag and changes them in place.
void RobHintLayer::updateItemInfo() {
    engine::Node* page = getPage();
    if (page == nullptr) {
        return;
    }
    const int kind = static_cast<int>(_type);
    const RobData* rob = getRobData();
    if (engine::Node* holder = page->getChildByTag(kHolderTag)) {
        holder->setVisible(true);
        // An item head made by an earlier call is found by its tag and reused, so repeated calls
        // don't stack heads in the holder.
        auto* head = dynamic_cast<HeroHeader*>(holder->getChildByTag(kHeadTag));
        if (head == nullptr) {
            head = ZovGuiManager::createPanelOnly<HeroHeader>();
            if (head != nullptr) {
                head->ignoreAnchorPointForPosition(false);
                head->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
                holder->addChild(head, 0, kHeadTag);
            }
        }
        if (head != nullptr) {
            head->loadDaoJuWithId(getKindItemId(kind), static_cast<int>(getItemNumByType()), true);
        }
    }
    ui::setShown(page->getChildByTag(kTickTag), rob->getRobHintSkip(kind));
    const int64_t need = pursuitNeed();
    if (kind == kPursuitItems) {
        // Before the first pursuit is counted the label keeps the text it already has.
        if (engine::Node* label = page->getChildByTag(kNeedTag); label != nullptr && rob->getAgainNum() > 0) {
            ui::setText(label, rob::textf("%lld个", static_cast<long long>(need)));
        }
        showLimit(page->getChildByTag(kLimitTag));
    }
    if (isGoldKind(_type)) {
        const uint64_t price = rob::itemPrice(getKindItemId(kind));
        int64_t items = 1;
        if (kind == kPursuitGold) {
            // Only the missing items are paid for: needing 5 and holding 2 buys 3. The floor of 0
            // matters because the count becomes unsigned below, where a negative one would turn
            // into an enormous price. The other gold kinds buy exactly one.
            items = std::max<int64_t>(0, need - static_cast<int64_t>(getItemNumByType()));
        }
        const uint64_t total = price * static_cast<uint64_t>(items);
        // Having exactly the total is enough. At a price of 10 and 3 missing items the total is
        // 30, so 30 gold passes and 29 doesn't.
        _goldEnough = total <= rob::playerGold();
        ui::setText(page->getChildByTag(kPriceTag),
                    rob::textf("%llu", static_cast<unsigned long long>(price)));
        if (kind == kPursuitGold) {
            if (engine::Node* label = page->getChildByTag(kGoldTotalTag);
                label != nullptr && rob->getAgainNum() > 0) {
                ui::setText(label, rob::textf("%llu", static_cast<unsigned long long>(total)));
            }
            showLimit(page->getChildByTag(kLimitTag));
            // Only the pursuit page blocks its button up front; the other gold pages leave theirs
            // active and let goldChecked answer the press.
            if (!_goldEnough) {
                ui::setText(_fightAgainLabel, "钻石不足");
                if (_fightAgainBtn != nullptr) {
                    _fightAgainBtn->setEnabled(false);
                }
            }
        }
    }
    // These two pages use the limit label for the high scouts left today, taken from RobData,
    // rather than for pursuits.
    if (kind == kHighItem || kind == kHighGold) {
        if (engine::Node* label = page->getChildByTag(kLimitTag)) {
            ui::setText(label, rob::textf("（今日还可进行 %u 次高级侦查）", rob->getRefreshCounter()));
            label->setVisible(true);
        }
    }
}

void RobHintLayer::closeHint() {
    // The popup may be removed from within its own button's callback.
    retain();
    // Deletion waits until the pool is drained, so a caller may still read members after
    // closeHint, as clickClose does with _skipChanged and _type.
    autorelease();
    if (getParent() != nullptr) {
        removeFromParent();
    }
}

// Replaces this popup with the cash hint. The popup closes even if the hint could not be created
// or there is no top layer to put it on.
void RobHintLayer::showGoldUnEnoughTip() {
    if (Panel* hint = ZovGuiManager::createPanelOnly("gachaHintCash")) {
        if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
            top->addChild(hint, kZOrder);
        }
    }
    closeHint();
}

// Relies on the result of the last updateItemInfo and doesn't compare the gold again. On false the
// tip has been requested and this popup closed, so the caller has only to return.
bool RobHintLayer::goldChecked() {
    if (_goldEnough) {
        return true;
    }
    showGoldUnEnoughTip();
    return false;
}

void RobHintLayer::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    closeHint();
    // Closing without confirming drops a skip choice made in this popup: once the tick has been
    // touched, the flag ends up false whatever it was before.
    if (_skipChanged) {
        getRobData()->setRobHintSkip(static_cast<int>(_type), false);
    }
}

void RobHintLayer::checkEventCallBack(engine::Ref* /*sender*/, unsigned /*event*/) {
    _skipChanged = true;
    RobData* rob = getRobData();
    const int kind = static_cast<int>(_type);
    // Takes effect at once, and the confirming buttons leave it as it is. The tick is then drawn
    // from the stored flag, so a kind without a flag stays unticked.
    rob->setRobHintSkip(kind, !rob->getRobHintSkip(kind));
    if (engine::Node* page = getPage()) {
        ui::setShown(page->getChildByTag(kTickTag), rob->getRobHintSkip(kind));
    }
}

void RobHintLayer::normalFindCall(engine::Ref* /*sender*/, unsigned /*event*/) {
    send(rob::robCityNormalRefresh(false));
    closeHint();
    GuiManager::instance()->addLoadingPanel(false);
}

void RobHintLayer::goldFindCallBack(engine::Ref* /*sender*/, unsigned /*event*/) {
    if (!goldChecked()) {
        return;
    }
    send(rob::robCityNormalRefresh(true));
    closeHint();
    GuiManager::instance()->addLoadingPanel(false);
}

void RobHintLayer::itemRobCallBack(engine::Ref* /*sender*/, unsigned /*event*/) {
    // The two records go out in this order, adding the battle number before asking for the battle.
    // The gold button sends a single record with the flag set instead.
    send(rob::addBattleNum(false));
    send(rob::checkRobCityBattle(_charId, false));
    closeHint();
}

void RobHintLayer::goldRobCallback(engine::Ref* /*sender*/, unsigned /*event*/) {
    if (!goldChecked()) {
        return;
    }
    send(rob::checkRobCityBattle(_charId, true));
    GuiManager::instance()->addLoadingPanel(false);
    closeHint();
}

void RobHintLayer::cancleProtectCallBack(engine::Ref* /*sender*/, unsigned /*event*/) {
    // The scene change needs the concrete TopUILayer; with any other top layer, or none, the popup
    // simply closes.
    if (auto* top = dynamic_cast<TopUILayer*>(GuiManager::instance()->getTopUILayer())) {
        top->startRobSecneReplace(_charId, _fightAgain ? 1 : 0, _goldFight ? 1 : 0);
    }
    closeHint();
}

void RobHintLayer::fightAgainCallBack(engine::Ref* /*sender*/, unsigned /*event*/) {
    // With a limit of 3, the number 3 still passes and 4 is refused. The cast avoids comparing an
    // unsigned value with a signed one. Refused or sent, this popup closes either way.
    if (static_cast<int64_t>(getRobData()->getAgainNum()) > pursuitLimit()) {
        notifymanager::instance()->showMsgErrorCode(kPursuitLimitReached, "", notifymanager::Notify2, 0.0f);
    } else {
        send(rob::robCityContinue(_charId, false));
        NetErrorManager::instance()->sendMsg(kPursuitRequest);
    }
    closeHint();
}

void RobHintLayer::goldAgainCallBack(engine::Ref* /*sender*/, unsigned /*event*/) {
    // The limit is tested before the gold, so a player who has reached it gets that notice and not
    // the cash hint. Unlike the item button, this one leaves the popup open when the limit
    // refuses.
    if (static_cast<int64_t>(getRobData()->getAgainNum()) > pursuitLimit()) {
        notifymanager::instance()->showMsgErrorCode(kPursuitLimitReached, "", notifymanager::Notify2, 0.0f);
        return;
    }
    if (!goldChecked()) {
        return;
    }
    send(rob::robCityContinue(_charId, true));
    NetErrorManager::instance()->sendMsg(kPursuitRequest);
    closeHint();
}

void RobHintLayer::protectCallBack(engine::Ref* /*sender*/, unsigned /*event*/) {
    send(rob::robCityFreeWar(false));
    closeHint();
}

void RobHintLayer::goldProtectCallBack(engine::Ref* /*sender*/, unsigned /*event*/) {
    if (!goldChecked()) {
        return;
    }
    // The same request as the item button sends, with the flag set to pay in gold; the high scout
    // pair below works the same way.
    send(rob::robCityFreeWar(true));
    closeHint();
}

void RobHintLayer::highFindCallBack(engine::Ref* /*sender*/, unsigned /*event*/) {
    send(rob::robCityImportantRefresh(false));
    closeHint();
}

void RobHintLayer::GoldhighFindCallBack(engine::Ref* /*sender*/, unsigned /*event*/) {
    // Nothing is sent when the gold falls short, and the popup is already closed by then.
    if (!goldChecked()) {
        return;
    }
    send(rob::robCityImportantRefresh(true));
    closeHint();
}
