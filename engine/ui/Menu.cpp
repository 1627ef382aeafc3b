/*
 * Follows one touch at a time over the menu's items and keeps the item under the finger selected.
 * The touch handlers pair selected and unselected calls on the items, while select only moves the
 * reference that keeps the current item alive.
 */
#include "engine/ui/Menu.h"

#include "engine/input/Touch.h"
#include "engine/ui/MenuItem.h"

namespace engine {

Menu* Menu::create() {
    auto* menu = new Menu();
    menu->init();
    menu->autorelease();
    return menu;
}

Menu::~Menu() {
    select(nullptr);
}

void Menu::select(MenuItem* item) {
    if (item != nullptr) {
        // Retaining the new item before releasing the old one keeps an item alive when it is
        // selected again.
        item->retain();
    }
    if (m_selectedItem != nullptr) {
        m_selectedItem->release();
    }
    m_selectedItem = item;
}

bool Menu::init() {
    Layer::init();
    setAnchorPoint(Vec2(0.0f, 0.0f));
    setTouchPriority(HANDLER_PRIORITY);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) {
    const auto& children = getChildren();
    // Runs from the last child to the first. A hidden or disabled item is passed over, so one
    // beneath it can still take the touch.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item == nullptr || !item->isVisible() || !item->isEnabled()) {
            continue;
        }
        if (item->isTouchInside(touch)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::ccTouchBegan(Touch* touch) {
    if (m_tracking || !m_enabled || !hasVisibleParents()) {
        return false;
    }
    select(itemForTouch(touch));
    if (m_selectedItem == nullptr) {
        return false;
    }
    m_selectedItem->selected();
    m_tracking = true;
    return true;
}

void Menu::ccTouchMoved(Touch* touch) {
    if (!m_tracking) {
        return;
    }
    MenuItem* item = itemForTouch(touch);
    if (item == m_selectedItem) {
        return;
    }
    if (m_selectedItem != nullptr) {
        m_selectedItem->unselected();
    }
    // May store null: off the items nothing is selected, but tracking goes on and the finger can
    // come back onto one.
    select(item);
    if (m_selectedItem != nullptr) {
        m_selectedItem->selected();
    }
}

void Menu::ccTouchEnded(Touch*) {
    if (!m_tracking) {
        return;
    }
    m_tracking = false;
    MenuItem* item = m_selectedItem;  // our reference moves here
    // The menu's state is cleared before activate runs, and only the local pointer is used after
    // it, so the action may remove the menu.
    m_selectedItem = nullptr;
    if (item != nullptr) {
        item->unselected();
        // An item taken out of the menu meanwhile is not activated.
        if (item->getParent() == this) {
            item->activate();
        }
        item->release();
    }
}

void Menu::ccTouchCancelled(Touch*) {
    if (!m_tracking) {
        return;
    }
    m_tracking = false;
    if (m_selectedItem != nullptr) {
        m_selectedItem->unselected();
    }
    select(nullptr);
}

void Menu::onExit() {
    // Drops the touch in progress, so no item stays selected once the menu has left.
    ccTouchCancelled(nullptr);
    Layer::onExit();
}

}  // namespace engine
