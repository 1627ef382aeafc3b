/*
 * Runs the main card list with its counts, its sort header and the ways into details, selling and
 * buying more slots. Between onEnter and onExit it listens to the card manager's signals, which
 * redraw the list and the counts; changes made while it is off screen are picked up by the refresh
 * on the next entry. The scroll offset is saved on exit and put back on entry. The sell state sits
 * in the shared manager and changes what the left button and a tap do.
 */
#include "MonsterBag.h"

#include <cstdio>

#include "ConfirmSellPanel.h"
#include "HeroInfoPanel.h"
#include "HeroSellPanel.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "MonsterCardManager.h"
#include "OneKeySellPanel.h"
#include "PanelCacheData.h"
#include "PurchaseBag.h"
#include "ShowFrame.h"
#include "SortRule.h"
#include "ZovGuiManager.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"

namespace {

constexpr int kMonStateZ = 10;
// Stands for "no offset kept".
const engine::Vec2 kNoOffset(-100.0f, -100.0f);

// One differing coordinate is enough: (-100, 0) counts as kept, and only (-100, -100) does not.
// Exact comparison works as long as the marker is copied and not calculated.
bool kept(const engine::Vec2& offset) {
    return offset.x != kNoOffset.x || offset.y != kNoOffset.y;
}

const char* format(const char* pattern, int value) {
    // All calls share this buffer, so a result is valid only until the next call. Two results in
    // one expression would both show the later number; text longer than 1023 characters is cut.
    static char buffer[1024];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

}  // namespace

MonsterBag::MonsterBag()
    : _members{"MonsterBag.cpp",
               {ZOV_MEMBER("title", title), ZOV_MEMBER("upBg", upBg), ZOV_MEMBER("downBg", downBg),
                ZOV_MEMBER("sortButton", sortButton), ZOV_MEMBER("sortImage", sortImage),
                ZOV_MEMBER("hasMonNum", hasMonNum), ZOV_MEMBER("allGridsNum", allGridsNum),
                ZOV_MEMBER("monState", monState), ZOV_MEMBER("adjustLayer", adjustLayer),
                ZOV_MEMBER("leftBtnImg", leftBtnImg)}} {}

MonsterBag::~MonsterBag() {
    // The list calls back into this panel, so that link is cut before the panel's reference goes,
    // in case the list lives on.
    if (bagLayer != nullptr) {
        bagLayer->setMyDelegate(nullptr);
    }
    ui::releaseRetained(bagLayer);
}

bool MonsterBag::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler MonsterBag::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                 const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "clickAdd") {
            return engine::controlHandler(this, &MonsterBag::clickAdd);
        }
        if (selectorName == "clickSort") {
            return engine::controlHandler(this, &MonsterBag::clickSort);
        }
        if (selectorName == "clickSell") {
            return engine::controlHandler(this, &MonsterBag::clickSell);
        }
        if (selectorName == "clickSellCard") {
            return engine::controlHandler(this, &MonsterBag::clickSellCard);
        }
        if (selectorName == "clickClose") {
            return engine::controlHandler(this, &MonsterBag::clickClose);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void MonsterBag::onCreate() {
    CCBIPanel::onCreate();
    PanelCacheData::instance()->addHisData(msClassTypeName, Zov::VarType(""), Zov::VarType(""));
}

void MonsterBag::onEnter() {
    CCBIPanel::onEnter();
    // The refresh comes before the offset is restored, because the list may only be made here and
    // a later reload or sort could move it again.
    refreshView();
    if (monState != nullptr) {
        monState->setZOrder(kMonStateZ);
    }
    if (kept(_keptOffset) && bagLayer != nullptr) {
        bagLayer->setGridOffset(_keptOffset);
    }
    MonsterCardSignals& cards = MonsterCardManager::signals();
    // Connected after the first draw. Both handlers capture this, so they must be disconnected
    // before the panel goes away.
    _listChanged = cards.changed.connect([this] { updateAfterSell(); });
    _capacityChanged = cards.capacityChanged.connect([this] { addBagCapacity(); });
}

void MonsterBag::onExit() {
    _capacityChanged.disconnect();
    _listChanged.disconnect();
    // The offset is read before the base class handles the exit, and only if a grid exists;
    // otherwise the earlier value stays.
    if (bagLayer != nullptr && bagLayer->getGridView() != nullptr) {
        _keptOffset = bagLayer->getGridOffset();
    }
    CCBIPanel::onExit();
}

void MonsterBag::refreshView() {
    refreshGridView();
    updateMonsterNum();
    updateBtnVisi();
    updateSortInfo();
}

void MonsterBag::refreshGridView() {
    // An existing list is reloaded in place, which keeps a single list and a single retained
    // reference.
    if (bagLayer != nullptr) {
        bagLayer->refreshGridView();
        return;
    }
    if (MonsterBagLayer* layer = card::embedBagLayer(adjustLayer, MonsterCardManager::kCardBag, this)) {
        ui::setRetained(bagLayer, layer);
    }
}

void MonsterBag::updateSortInfo() {
    card::resortBag(bagLayer, MonsterCardManager::kCardBag);
}

void MonsterBag::updateMonsterNum() {
    MonsterCardManager* cards = MonsterCardManager::instance();
    ui::setText(hasMonNum, format("%d", cards->getOwnCardNum()));
    ui::setText(allGridsNum, format("%d", cards->getMaxsize()));
}

void MonsterBag::updateAfterSell() {
    // Reloading comes first, so that the sort works on the cards that are left.
    refreshGridView();
    updateSortInfo();
    updateMonsterNum();
}

void MonsterBag::updateBtnVisi() {
    // The left button shows the selling image in the sell state and the image for more slots
    // otherwise, matching the two branches of clickAdd.
    const char* image =
        MonsterCardManager::instance()->getIsSellState() ? "box_maichu.png" : "box_kuochong.png";
    engine::SpriteFrame* found = engine::SpriteFrameCache::getInstance()->spriteFrameByName(image);
    // A frame missing from the cache leaves the button with its previous image.
    if (found != nullptr && leftBtnImg != nullptr) {
        leftBtnImg->setDisplayFrame(found);
    }
}

void MonsterBag::updateBtnView(const std::string& normalImage, const std::string& lightImage, bool /*flag*/) {
    // An empty name leaves the sort image alone, while the button images are passed on in either
    // case.
    if (!normalImage.empty()) {
        ui::showFrame(sortImage, normalImage);
    }
    card::setSortButtonImages(sortButton, normalImage, lightImage);
}

void MonsterBag::bagTouchedIndex(uint64_t cardId, int /*index*/) {
    // In the sell state a tap must not leave the screen, so the details stay closed.
    if (MonsterCardManager::instance()->getIsSellState()) {
        return;
    }
    ui::mainFrame().switchTo(HeroInfoPanel::msClassTypeName, true);
    // The panel is fetched after the switch, since that is what brings it up.
    if (HeroInfoPanel* details = ZovGuiManager::getPanel<HeroInfoPanel>()) {
        details->updateBaseInfo(cardId, false);
    }
}

void MonsterBag::clickAdd(engine::Ref* /*sender*/, unsigned /*event*/) {
    // One button serves two purposes: in the sell state it opens the quick-sell choice, otherwise
    // the purchase dialog.
    if (MonsterCardManager::instance()->getIsSellState()) {
        if (OneKeySellPanel* boxes = ZovGuiManager::createPanelOnly<OneKeySellPanel>()) {
            addChild(boxes);
        }
        return;
    }
    PurchaseBag* dialog = ZovGuiManager::createPanelOnly<PurchaseBag>();
    if (dialog == nullptr) {
        return;
    }
    PurchaseBagPanel = dialog;
    // Layers ignore their anchor when placed unless this is switched off; without it the 0.5
    // anchor would not centre the dialog on the point. At a height of 960 that point has y = 480.
    dialog->ignoreAnchorPointForPosition(false);
    dialog->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    dialog->setPosition(kDialogX, getContentSize().height * 0.5f);
    addChild(dialog);
    dialog->setZOrder(kPurchaseZ);
    dialog->setTag(kPurchaseTag);
    // Takes away a child with the sort tag, so it does not stay open beside the dialog.
    removeChildByTag(kSortTag);
}

void MonsterBag::clickSort(engine::Ref* sender, unsigned event) {
    if (bagLayer != nullptr) {
        bagLayer->clickSort(sender, event);
        // Read after the click, because the click can change which rule panel the list has.
        SortRulePanel = bagLayer->getSortRulePanel();
    }
}

void MonsterBag::clickSell(engine::Ref* /*sender*/, unsigned /*event*/) {
    ui::mainFrame().switchTo(HeroSellPanel::msClassTypeName, false);
}

void MonsterBag::clickSellCard(engine::Ref* /*sender*/, unsigned /*event*/) {
    ConfirmSellPanel* confirm = ZovGuiManager::createPanelOnly<ConfirmSellPanel>();
    if (confirm == nullptr) {
        return;
    }
    // The dialog gets a pointer to this bag and is also its child, so it normally goes away with
    // it.
    confirm->setMBag(this);
    confirm->setZOrder(kConfirmZ);
    confirm->ignoreAnchorPointForPosition(false);
    confirm->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    confirm->setPosition(kDialogX, getContentSize().height * 0.5f);
    addChild(confirm);
}

void MonsterBag::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    // Set before the switch below, which may already close this panel.
    setReleaseOnClose(true);
    // The flag lives in the shared manager and would outlast this screen; left on, the next visit
    // would still ignore taps on cards.
    MonsterCardManager::instance()->setIsSellState(false);
    if (ui::MainFrame& frame = ui::mainFrame(); frame.present()) {
        frame.switchTo("MainHeroLayer", false);
        PanelCacheData::instance()->popTopPanelStack();
    }
}
