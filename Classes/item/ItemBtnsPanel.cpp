/*
 * Offers the actions for one bag item and opens the panel that carries out the chosen one. The
 * owner calls `setItemId` and then `updatePanelStyle`, which picks the visible buttons and enables
 * them from the item's data. Only the id is kept, and the item is looked up again when needed, so
 * an item that has left the bag gives null. Using and selling open a panel over the host list,
 * forging switches the screen, and confirm and back are passed to the equipment list.
 */
#include "ItemBtnsPanel.h"

#include "GuiManager.h"
#include "ItemBagPanel.h"
#include "ItemChoosePanel.h"
#include "ItemDrawing.h"
#include "ItemPanels.h"
#include "MainFrame.h"
#include "Package.h"
#include "SellItemPanel.h"
#include "TopUILayerBase.h"
#include "UseItemPanel.h"
#include "ZovGuiManager.h"
#include "engine/input/Touch.h"
#include "engine/ui/Control.h"
#include "engine/ui/UiHandlers.h"
#include "gamedata.h"
#include "itemlistdata.pb.h"
#include "zObject.h"

namespace {

constexpr unsigned kChooseBoxType = 33;
constexpr uint32_t kTouchLayerLock = 8;

void enable(engine::Node* button, bool on) {
    // Buttons are held as plain nodes; a null one, or one that is not a control, is left alone.
    if (auto* control = dynamic_cast<engine::Control*>(button)) {
        control->setEnabled(on);
    }
}

bool visible(const engine::Node* node) {
    // A null button counts as hidden, so its writing is hidden with it.
    return node != nullptr && node->isVisible();
}

// Creates the panel through the registry for the item and adds it, z 1000,
// to the open bag panel or else the open equipment list.
template <class T>
void openFor(uint64_t itemId) {
    engine::Node* host = itemPanelHost();
    if (host == nullptr) {
        return;
    }
    auto* panel = dynamic_cast<T*>(GuiManager::instance()->createPanel(T::msClassTypeName));
    if (panel == nullptr) {
        return;
    }
    // The id is set before the panel is added, because joining a running scene can trigger its
    // `onEnter`. A panel already under the host is not added twice.
    panel->setItemId(itemId);
    panel->setZOrder(ItemBtnsPanel::kPanelZ);
    if (panel->getParent() != host) {
        panel->removeFromParent();
        host->addChild(panel, ItemBtnsPanel::kPanelZ);
    }
}

}  // namespace

// The bag wins if both panels are open; with neither the result is null and `openFor` creates
// nothing.
engine::Node* itemPanelHost() {
    if (ItemBagPanel* bag = ZovGuiManager::getPanel<ItemBagPanel>()) {
        return bag;
    }
    return ZovGuiManager::getPanel<EquipmentPanel>();
}

ItemBtnsPanel::ItemBtnsPanel()
    : _members{"ItemBtnsPanel.cpp",
               {
                   ZOV_MEMBER("useBtn", _useBtn),
                   ZOV_MEMBER("forgBtn", _forgBtn),
                   ZOV_MEMBER("sellBtn", _sellBtn),
                   ZOV_MEMBER("closeBtn", _closeBtn),
                   ZOV_MEMBER("backBtn", _backBtn),
                   ZOV_MEMBER("sureBtn", _sureBtn),
                   ZOV_MEMBER("useWriting", _useWriting),
                   ZOV_MEMBER("forgWriting", _forgWriting),
                   ZOV_MEMBER("sellWriting", _sellWriting),
                   ZOV_MEMBER("backWriting", _backWriting),
                   ZOV_MEMBER("sureWriting", _sureWriting),
                   ZOV_MEMBER("forgIcon", _forgIcon),
                   ZOV_MEMBER("touchLayer", _touchLayer),
               }} {}

ItemBtnsPanel::~ItemBtnsPanel() = default;

bool ItemBtnsPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ItemBtnsPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    using Button = void (ItemBtnsPanel::*)(engine::Ref*, unsigned);
    if (target == this) {
        static const struct {
            const char* name;
            Button handler;
        } kButtons[] = {
            {"clickClose", &ItemBtnsPanel::clickClose}, {"clickUse", &ItemBtnsPanel::clickUse},
            {"clickForg", &ItemBtnsPanel::clickForg},   {"clickSell", &ItemBtnsPanel::clickSell},
            {"clickSure", &ItemBtnsPanel::clickSure},   {"clickBack", &ItemBtnsPanel::clickBack},
        };
        for (const auto& entry : kButtons) {
            if (selectorName == entry.name) {
                return engine::controlHandler(this, entry.handler);
            }
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

bool ItemBtnsPanel::ccTouchBegan(engine::Touch* touch) {
    // Touches outside the bar, or while it is hidden, are not claimed.
    return touch != nullptr && isVisible() && isTouchInside(touch);
}

bool ItemBtnsPanel::ableToUse() const {
    // An item no longer in the bag counts as not usable; selling and forging follow the same rule.
    const zObject* item = item::bagItem(_itemId);
    return item != nullptr && item->base().canuse() != 0;
}

bool ItemBtnsPanel::ableToSell() const {
    const zObject* item = item::bagItem(_itemId);
    return item != nullptr && item->base().cansell() != 0;
}

bool ItemBtnsPanel::ableToForg() const {
    const zObject* item = item::bagItem(_itemId);
    return item != nullptr && Package::instance()->checkCanLevelup(item);
}

void ItemBtnsPanel::updatePanelStyle(int style) {
    // Choosing needs only back and confirm, so the item's abilities are not asked for in this
    // style.
    if (style == kChooseStyle) {
        for (engine::Node* button : {_sellBtn, _forgBtn, _useBtn, _closeBtn}) {
            item::setShown(button, false);
        }
        item::setShown(_backBtn, true);
        item::setShown(_sureBtn, true);
    } else {
        // An item that cannot be sold still shows its sell button, but disabled; the same goes for
        // use in the bag style.
        enable(_sellBtn, ableToSell());
        item::setShown(_forgIcon, false);
        if (_touchLayer != nullptr) {
            _touchLayer->setEventLockMode(kTouchLayerLock);
        }
        if (style == kBagStyle) {
            enable(_useBtn, ableToUse());
            for (engine::Node* button : {_closeBtn, _sellBtn, _useBtn}) {
                item::setShown(button, true);
            }
            for (engine::Node* button : {_forgBtn, _sureBtn, _backBtn}) {
                item::setShown(button, false);
            }
        } else if (style == kForgeStyle) {
            for (engine::Node* button : {_closeBtn, _forgBtn, _sellBtn}) {
                item::setShown(button, true);
            }
            for (engine::Node* button : {_useBtn, _sureBtn, _backBtn}) {
                item::setShown(button, false);
            }
            // The icon marks an item that can be levelled up now; the forge button itself is shown
            // either way.
            item::setShown(_forgIcon, ableToForg());
        }
    }
    // Each writing copies the visibility of its button, so these lines must follow the style's
    // changes above.
    item::setShown(_useWriting, visible(_useBtn));
    item::setShown(_forgWriting, visible(_forgBtn));
    item::setShown(_sellWriting, visible(_sellBtn));
    item::setShown(_backWriting, visible(_backBtn));
    item::setShown(_sureWriting, visible(_sureBtn));
}

void ItemBtnsPanel::clickClose() {
    // Leaving the parent may drop the last reference, so the bar holds itself until the method is
    // done; `release` must stay the last statement.
    retain();
    removeFromParent();
    // The bar can lie over either list, so whichever is open has its selection cleared.
    if (ItemBagPanel* bag = ZovGuiManager::getPanel<ItemBagPanel>()) {
        bag->resetSelectPanelState();
    }
    if (EquipmentPanel* list = ZovGuiManager::getPanel<EquipmentPanel>()) {
        list->resetSelectPanelState();
    }
    release();
}

void ItemBtnsPanel::clickUse() {
    const zObject* item = item::bagItem(_itemId);
    if (item == nullptr) {
        return;
    }
    // Items of this type first need a choice, made in a panel on the top UI layer; others get the
    // use panel over the host list.
    if (item->base().type() != kChooseBoxType) {
        openFor<UseItemPanel>(_itemId);
        return;
    }
    GuiManager* gui = GuiManager::instance();
    auto* choose = ZovGuiManager::getPanel<ItemChoosePanel>();
    if (choose == nullptr) {
        choose = dynamic_cast<ItemChoosePanel*>(gui->createPanel(ItemChoosePanel::msClassTypeName));
    }
    if (choose == nullptr) {
        return;
    }
    if (engine::Node* top = gui->getTopUILayer()) {
        if (choose->getParent() != top) {
            choose->removeFromParent();
            top->addChild(choose);
        }
        const engine::Size size = top->getContentSize();
        // With the anchor in use and set to the middle, half the layer's size centres the panel:
        // on a 640 by 960 layer it stands at (320, 480).
        choose->ignoreAnchorPointForPosition(false);
        choose->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        choose->setPosition(size.width / 2, size.height / 2);
    }
    // The ids and the use type are set before `updateBaseInfo`, so that it draws this item.
    choose->setThisId(_itemId);
    choose->setBaseId(item->base().item_id());
    choose->setUseType(ItemChoosePanel::kShowToUse);
    choose->updateBaseInfo();
}

void ItemBtnsPanel::clickSell() {
    openFor<SellItemPanel>(_itemId);
}

void ItemBtnsPanel::clickForg() {
    const zObject* item = item::bagItem(_itemId);
    if (item == nullptr) {
        return;
    }
    // The owner is stored before the switch, so the forge screen can already find it while
    // opening. An item with owner 0 leaves the stored owner as it was.
    if (item->info.ownerid() != 0) {
        gamedata::instance()->setOwnerId(item->info.ownerid());
    }
    ui::mainFrame().switchTo(EquipPromote::msClassTypeName, false);
    // The forge panel is fetched after the switch and redrawn, since it may have been filled
    // before it got this id.
    if (EquipPromote* forge = ZovGuiManager::getPanel<EquipPromote>()) {
        forge->setEquipId(_itemId);
        forge->refreshView();
    }
}

void ItemBtnsPanel::clickSure() {
    // The choice is held by the equipment list, so the bar only forwards the click, and does
    // nothing if that list is not open.
    if (EquipmentPanel* list = ZovGuiManager::getPanel<EquipmentPanel>()) {
        list->clickSure();
    }
}

void ItemBtnsPanel::clickBack() {
    if (EquipmentPanel* list = ZovGuiManager::getPanel<EquipmentPanel>()) {
        list->clickBack();
    }
}
