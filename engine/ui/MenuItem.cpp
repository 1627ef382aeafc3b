/*
 * Builds menu items and runs their handler on activation. A sprite item keeps up to three child
 * images and, after a change of image, selection or enabled state, passes through one routine that
 * leaves at most one of them visible. The image item works the same way, with its pictures loaded
 * by name.
 */
#include "engine/ui/MenuItem.h"

#include "engine/sprites/Sprite.h"

namespace engine {

MenuItem* MenuItem::create(MenuHandler handler) {
    auto* item = new MenuItem();
    item->init();
    item->m_handler = std::move(handler);
    item->autorelease();
    return item;
}

bool MenuItem::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void MenuItem::activate() {
    if (m_enabled && m_handler) {
        // The handler may drop the last other reference to the item.
        retain();
        // The call goes through a copy, so a handler that calls setHandler on its own item does
        // not destroy the function object still running.
        MenuHandler handler = m_handler;
        handler(this);
        release();
    }
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, MenuHandler handler) {
    auto* item = new MenuItemSprite();
    item->init();
    item->setHandler(std::move(handler));
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    item->autorelease();
    return item;
}

void MenuItemSprite::replace(Node** slot, Node* image) {
    // Setting the image already in the slot changes nothing; going on would remove it with cleanup
    // and then add it again.
    if (*slot == image) {
        return;
    }
    if (*slot != nullptr) {
        removeChild(*slot, true);
    }
    *slot = image;
    if (image != nullptr) {
        if (image->getParent() != nullptr) {
            image->removeFromParentAndCleanup(false);
        }
        addChild(image);
        image->setAnchorPoint(Vec2(0.0f, 0.0f));
        image->setPosition(0.0f, 0.0f);
    }
    updateImages();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replace(&m_normal, image);
    // A null normal image leaves the content size at its last value.
    if (m_normal != nullptr) {
        setContentSize(m_normal->getContentSize());
    }
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replace(&m_selectedImage, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replace(&m_disabled, image);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

// A missing picture falls back to the normal one, so a disabled item without a disabled image
// shows the normal image even while selected. Without a normal image shown can stay null, which
// hides the others: an item with just a selected image is blank until selected.
void MenuItemSprite::updateImages() {
    Node* shown = m_normal;
    if (!isEnabled() && m_disabled != nullptr) {
        shown = m_disabled;
    } else if (isEnabled() && isSelected() && m_selectedImage != nullptr) {
        shown = m_selectedImage;
    }
    for (Node* image : {m_normal, m_selectedImage, m_disabled}) {
        if (image != nullptr) {
            image->setVisible(image == shown);
        }
    }
}

MenuItemImage* MenuItemImage::create() {
    auto* item = new MenuItemImage();
    item->init();
    item->autorelease();
    return item;
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, MenuHandler handler) {
    MenuItemImage* item = create();
    item->setHandler(std::move(handler));
    auto load = [](const std::string& name) -> Node* {
        return name.empty() ? nullptr : Sprite::create(name);
    };
    item->setNormalImage(load(normal));
    item->setSelectedImage(load(selected));
    item->setDisabledImage(load(disabled));
    return item;
}

}  // namespace engine
