/*
 * Stacks two pictures at the same corner of one node and keeps one of them visible at a time. The
 * factory adds both as children, takes the node's size from the normal one and hides the pressed
 * one. Entering the stage registers the node with the touch dispatcher and leaving it takes the
 * node out again. The touch handlers change nothing but which picture is visible, through one
 * shared helper.
 */
#include "CellBackGround.h"

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/sprites/Sprite.h"

namespace {

engine::Sprite* cornerSprite(const std::string& file, engine::Node* parent) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (sprite != nullptr) {
        sprite->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        sprite->setPosition(0.0f, 0.0f);
        parent->addChild(sprite);
    }
    return sprite;
}

}  // namespace

CellBackGround* CellBackGround::create(const std::string& normalFile, const std::string& pressedFile) {
    auto* cell = new CellBackGround();
    if (!cell->init()) {
        // Plain delete fits here because the node is not yet in the autorelease pool.
        delete cell;
        return nullptr;
    }
    cell->_normal = cornerSprite(normalFile, cell);
    cell->_pressed = cornerSprite(pressedFile, cell);
    if (cell->_normal != nullptr) {
        cell->setContentSize(cell->_normal->getContentSize());
    }
    if (cell->_pressed != nullptr) {
        cell->_pressed->setVisible(false);
    }
    cell->autorelease();
    return cell;
}

void CellBackGround::onEnter() {
    engine::Node::onEnter();
    engine::TouchDispatcher::getInstance()->addTargetedDelegate(this, kTouchPriority, true);
}

void CellBackGround::onExit() {
    if (engine::TouchDispatcher* dispatcher = engine::TouchDispatcher::getInstanceIfExists()) {
        dispatcher->removeDelegate(this);
    }
    engine::Node::onExit();
}

void CellBackGround::showPressed(bool pressed) {
    if (_normal != nullptr) {
        _normal->setVisible(!pressed);
    }
    if (_pressed != nullptr) {
        _pressed->setVisible(pressed);
    }
}

bool CellBackGround::ccTouchBegan(engine::Touch*) {
    // Swaps only when both pictures loaded; with the pressed one missing, hiding the normal one
    // would leave the cell blank.
    if (_normal != nullptr && _pressed != nullptr) {
        showPressed(true);
    }
    return true;
}

void CellBackGround::ccTouchMoved(engine::Touch* touch) {
    if (touch != nullptr && boundingBox().containsPoint(touch->getLocation())) {
        showPressed(false);
    }
}

void CellBackGround::ccTouchEnded(engine::Touch*) {
    showPressed(false);
}
