#include "ZovTouchDelegate.h"

#include "engine/input/Touch.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/Menu.h"

ZovTouchDelegate::~ZovTouchDelegate() {
    clear();
}

bool ZovTouchDelegate::ZovTouchBegan(engine::Touch* touch) {
    return passMessage(_root, touch);
}

bool ZovTouchDelegate::passMessage(engine::Node* node, engine::Touch* touch) {
    if (node == nullptr || !node->isVisible()) {
        return false;
    }
    const engine::Size size = node->getContentSize();
    if (size.width * size.height > 1.0f) {
        const engine::Vec2 point = node->convertToNodeSpace(touch->getLocation());
        if (!engine::Rect(0.0f, 0.0f, size.width, size.height).containsPoint(point)) {
            return false;
        }
    }
    // By index on the live list: a handler offered the touch may change the
    // children, and a copy could hold one that is freed meanwhile.
    for (size_t i = node->getChildren().size(); i-- > 0;) {
        if (i >= node->getChildren().size()) {
            continue;
        }
        engine::Node* child = node->getChildren()[i];
        // A hidden branch takes no touch, not even through a layer's own handler.
        if (!child->isVisible()) {
            continue;
        }
        child->retain();  // kept when it takes the touch, else let go below
        bool taken;
        if (auto* nested = dynamic_cast<ZovTouchDelegate*>(child)) {
            taken = nested->ZovTouchBegan(touch);
        } else if (dynamic_cast<engine::Layer*>(child) != nullptr) {
            taken = child->ccTouchBegan(touch) || passMessage(child, touch);
        } else {
            taken = passMessage(child, touch);
        }
        if (taken) {
            (dynamic_cast<engine::Menu*>(child) != nullptr ? _menus : _nodes).push_back(child);
            break;
        }
        child->release();
    }
    return !_menus.empty() || !_nodes.empty();
}

void ZovTouchDelegate::forward(engine::Node* node, engine::Touch* touch, Phase phase) {
    if (auto* nested = dynamic_cast<ZovTouchDelegate*>(node)) {
        switch (phase) {
            case Phase::Moved:
                nested->ZovTouchMoved(touch);
                break;
            case Phase::Ended:
                nested->ZovTouchEnded(touch);
                break;
            case Phase::Cancelled:
                nested->ZovTouchCancelled(touch);
                break;
        }
        return;
    }
    switch (phase) {
        case Phase::Moved:
            node->ccTouchMoved(touch);
            break;
        case Phase::Ended:
            node->ccTouchEnded(touch);
            break;
        case Phase::Cancelled:
            node->ccTouchCancelled(touch);
            break;
    }
}

void ZovTouchDelegate::forwardAll(engine::Touch* touch, Phase phase) {
    // Menus first, then the others; each held while it is called, since a
    // handler may end the walk (and so release the lists) under the loop.
    std::vector<engine::Node*> recorded = _menus;
    recorded.insert(recorded.end(), _nodes.begin(), _nodes.end());
    for (engine::Node* node : recorded) {
        node->retain();
    }
    for (engine::Node* node : recorded) {
        forward(node, touch, phase);
    }
    for (engine::Node* node : recorded) {
        node->release();
    }
}

void ZovTouchDelegate::ZovTouchMoved(engine::Touch* touch) {
    forwardAll(touch, Phase::Moved);
}

void ZovTouchDelegate::ZovTouchEnded(engine::Touch* touch) {
    forwardAll(touch, Phase::Ended);
    clear();
}

void ZovTouchDelegate::ZovTouchCancelled(engine::Touch* touch) {
    forwardAll(touch, Phase::Cancelled);
    clear();
}

void ZovTouchDelegate::clear() {
    std::vector<engine::Node*> menus;
    std::vector<engine::Node*> nodes;
    menus.swap(_menus);
    nodes.swap(_nodes);
    for (engine::Node* node : menus) {
        node->release();
    }
    for (engine::Node* node : nodes) {
        node->release();
    }
}
