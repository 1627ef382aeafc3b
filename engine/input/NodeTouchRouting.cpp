// The node-level touch routing hooks declared in Node.h, kept beside the
// dispatcher because they are part of the input rules.
#include "engine/input/Touch.h"
#include "engine/nodes/Node.h"

namespace engine {

bool Node::isTouchInside(Touch* touch) {
    if (touch == nullptr) {
        return false;
    }
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    // The node's own rectangle: for a scroll view that is the view, not the content.
    return Rect(0.0f, 0.0f, m_contentSize.width, m_contentSize.height).containsPoint(local);
}

Node* Node::getTouchTarget(Touch*) {
    return this;
}

Node* Node::getTouchedChild(Touch* touch) {
    if (touch == nullptr) {
        return nullptr;
    }
    // A copy: a touch handler may add or remove children while we walk.
    std::vector<Node*> children(m_children.rbegin(), m_children.rend());
    for (Node* child : children) {
        child->retain();
    }
    Node* answer = nullptr;
    for (Node* child : children) {
        if (answer != nullptr || !child->isVisible() || child->getParent() != this) {
            continue;
        }
        if (Node* deeper = child->getTouchedChild(touch)) {
            answer = deeper;
            break;
        }
        const bool locked = (child->getEventLockMode() & EVENT_LOCK_ALL) != 0;
        if (!locked && !child->isTouchInside(touch)) {
            continue;
        }
        Node* target = child->getTouchTarget(touch);
        if (target != nullptr && target->ccTouchBegan(touch)) {
            answer = target;
            break;
        }
        if (locked) {
            break;
        }
    }
    for (Node* child : children) {
        child->release();
    }
    return answer;
}

Node* Node::getMaskModeNode() {
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        Node* child = *it;
        if (!child->isVisible()) {
            continue;
        }
        if ((child->getEventLockMode() & EVENT_MASK_MODE) != 0) {
            return child;
        }
        if (Node* deeper = child->getMaskModeNode()) {
            return deeper;
        }
    }
    return nullptr;
}

}  // namespace engine
