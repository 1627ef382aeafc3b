/*
 * Wraps one animation node in a scene node and forwards calls to it. The inner node is not kept in
 * a member: methods that need it look it up by tag on each call, and do nothing or return null,
 * false or zero when it is missing. A finished timeline travels from the inner node to the
 * ActionDelegate, on to the ActionNode and from there to the listener. The delegate and the
 * attached objects are held by reference count, and the destructor gives both back.
 */
#include "ActionNode.h"

#include "Trace.h"
#include "engine/actions/BezierTo.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/Sequence.h"

void ActionNode::ActionDelegate::completedAnimationSequenceNamed(AnimateNode* node, const char* name,
                                                                 bool isList, bool isLoop) {
    // The owner is null once forget has run; a completion arriving after that is dropped.
    if (_owner != nullptr) {
        _owner->completedAnimationSequenceNamed(node, name, isList, isLoop);
    }
}

ActionNode* ActionNode::createActionNode(AnimateNode* node) {
    if (node == nullptr) {
        return nullptr;
    }
    ActionNode* action = new ActionNode();
    if (!action->initWithAnimateNode(node)) {
        // Plain delete is right here because the object has not been given to the autorelease pool
        // yet.
        delete action;
        return nullptr;
    }
    // The pool takes over the creating reference, so a caller that wants to keep the node must
    // retain it or add it to a parent.
    action->autorelease();
    return action;
}

ActionNode::~ActionNode() {
    if (_delegate != nullptr) {
        // The delegate can outlive this node while something else, such as the autorelease pool,
        // still references it. Clearing its back pointer before the release keeps it from calling
        // into a destroyed node.
        _delegate->forget();
        _delegate->release();
    }
    if (_actionData != nullptr) {
        for (auto& entry : *_actionData) {
            entry.second->release();
        }
        delete _actionData;
    }
}

bool ActionNode::initWithAnimateNode(AnimateNode* node) {
    if (node == nullptr || !engine::Node::init()) {
        return false;
    }
    setAniNode(node);
    return true;
}

void ActionNode::setAniNode(AnimateNode* node) {
    if (node == nullptr) {
        return;
    }
    // The old node goes first because both carry INNER_TAG, and a lookup by tag could otherwise
    // still find the old one.
    if (engine::Node* old = getChildByTag(INNER_TAG)) {
        removeChild(old, true);
    }
    node->setTag(INNER_TAG);
    // Reset for each new inner node, so a choice made through setAnimateAutoRemove does not carry
    // over and has to be made again after a swap.
    node->m_bAutoRemove = false;
    addChild(node);
    auto* delegate = new ActionDelegate(this);
    delegate->autorelease();
    node->setAniDelegate(delegate);
    // The previous delegate is detached as well as released, so a late event from the replaced
    // inner node no longer reaches this one.
    if (_delegate != nullptr) {
        _delegate->forget();
        _delegate->release();
    }
    // This reference is the node's own; the one from new belongs to the autorelease pool and ends
    // when the pool drains.
    delegate->retain();
    _delegate = delegate;
}

AnimateNode* ActionNode::getAniNode() const {
    return dynamic_cast<AnimateNode*>(getChildByTag(INNER_TAG));
}

void ActionNode::setAnimateAutoRemove(bool autoRemove) {
    if (AnimateNode* inner = getAniNode()) {
        inner->m_bAutoRemove = autoRemove;
    }
}

void ActionNode::setActionName(const char* name) {
    // Null is only traced, and the earlier name stays.
    if (name == nullptr) {
        TRACE("create ActionNode fail");
        return;
    }
    _actionName = name;
}

// Stores, replaces or removes one attached object: a null object erases the key, and a null key is
// ignored.
void ActionNode::setAciontData(const char* key, engine::Ref* object) {
    if (key == nullptr) {
        return;
    }
    if (_actionData == nullptr) {
        _actionData = new std::map<std::string, engine::Ref*>();
    }
    // The new object is retained before the old one is released because they may be the same. With
    // one reference left, the count goes 1, 2, 1; in the other order it would reach 0 and the
    // object would be destroyed before being stored again.
    if (object != nullptr) {
        object->retain();
    }
    auto found = _actionData->find(key);
    if (found != _actionData->end()) {
        found->second->release();
        if (object == nullptr) {
            _actionData->erase(found);
        } else {
            found->second = object;
        }
        return;
    }
    if (object != nullptr) {
        _actionData->emplace(key, object);
    }
}

// The result is borrowed: it is not retained for the caller, and replacing or erasing the key
// drops the reference that the map holds.
engine::Ref* ActionNode::getActionDataByKey(const char* key) const {
    if (_actionData == nullptr || key == nullptr) {
        return nullptr;
    }
    const auto found = _actionData->find(key);
    return found != _actionData->end() ? found->second : nullptr;
}

void ActionNode::setDefaultNode(engine::Node* node) {
    AnimateNode* inner = getAniNode();
    if (inner != nullptr && node != nullptr) {
        inner->setDefaultNode(node);
    }
}

engine::Node* ActionNode::getDefaultNode() const {
    AnimateNode* inner = getAniNode();
    return inner != nullptr ? inner->getDefaultNode() : nullptr;
}

bool ActionNode::isDefaultNodeAppend() const {
    AnimateNode* inner = getAniNode();
    return inner != nullptr && inner->isDefaultNodeAppend();
}

void ActionNode::runAniAction(const char* name, float tween) {
    AnimateNode* inner = getAniNode();
    if (inner == nullptr) {
        return;
    }
    // The id is stored before the run starts, so code called during it already sees the new value
    // in getLastSequenceId.
    _lastSequenceId = inner->getSequenceID(name);
    inner->runAnimate(name, tween);
}

void ActionNode::runAutoAnimate(float tween) {
    AnimateNode* inner = getAniNode();
    if (inner == nullptr) {
        return;
    }
    _lastSequenceId = inner->getAutoSequenceID();
    inner->runAutoAnimate(tween);
}

void ActionNode::runLastAction(float tween) {
    AnimateNode* inner = getAniNode();
    // -1 means that no timeline has been remembered. It has to be caught before the cast below,
    // which would turn it into 4294967295.
    if (inner == nullptr || _lastSequenceId == -1) {
        return;
    }
    inner->runLastAniamte(static_cast<unsigned int>(_lastSequenceId), tween);
}

float ActionNode::getDefaultRunTime() const {
    AnimateNode* inner = getAniNode();
    return inner != nullptr ? inner->getDefaultRunTime() : 0.0f;
}

float ActionNode::getRunTimeByName(const char* name) const {
    AnimateNode* inner = getAniNode();
    return inner != nullptr ? inner->getRunTimeByName(name) : 0.0f;
}

bool ActionNode::isAnimateSeqExist(const char* name) const {
    AnimateNode* inner = getAniNode();
    return inner != nullptr && inner->isAnimateSeqExist(name);
}

void ActionNode::runBezierTo(float duration, const engine::Vec2& end, const engine::Vec2& control1,
                             const engine::Vec2& control2, engine::FiniteTimeAction* callback) {
    engine::BezierConfig config;
    config.endPosition = end;
    config.controlPoint1 = control1;
    config.controlPoint2 = control2;
    engine::ActionInterval* move = engine::EaseIn::create(engine::BezierTo::create(duration, config), 1.0f);
    if (callback != nullptr) {
        // Both actions form one sequence on this node, so the callback starts only after the move
        // has ended.
        runAction(engine::Sequence::create({move, callback}));
    } else {
        runAction(move);
    }
}

// With kind 2 and an angle of 30, this node turns to 30 and the default node to -30. The two
// cancel out, so the default node keeps its own heading while the rest turns. Other kinds change
// nothing.
void ActionNode::translationActionNode(int kind, float angle) {
    if (kind == 1) {
        setRotation(angle);
    } else if (kind == 2) {
        setRotation(angle);
        if (engine::Node* inner = getDefaultNode()) {
            inner->setRotation(-angle);
        }
    }
}

// The listener is handed this wrapper in place of the inner node, whose pointer is not passed on.
void ActionNode::completedAnimationSequenceNamed(AnimateNode*, const char* name, bool isList, bool isLoop) {
    if (_listener != nullptr) {
        _listener->completedAnimationSequenceNamed(this, name, isList, isLoop);
    }
}

void ActionNode::onExit() {
    // Nothing here sets the delegate again on entering a stage, so a node that is taken off and
    // added back reports no more completions until setAniNode runs.
    if (AnimateNode* inner = getAniNode()) {
        inner->setAniDelegate(nullptr);
    }
    engine::Node::onExit();
}

// --- ActionNodeExt --------------------------------------------------------------

ActionNodeExt* ActionNodeExt::create(AnimateNode* battleNode) {
    if (battleNode == nullptr) {
        return nullptr;
    }
    ActionNodeExt* action = new ActionNodeExt();
    if (!action->initWithAnimateNode(battleNode)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

// AnimateLabels is not a base of AnimateNode, so this is a cross-cast checked at run time. It
// gives null when there is no inner node or when its kind has no labels, and the label methods
// below then do nothing or return null.
ui::AnimateLabels* ActionNodeExt::labels() const {
    return dynamic_cast<ui::AnimateLabels*>(getAniNode());
}

void ActionNodeExt::setFntFile(const char* fontFile) {
    if (ui::AnimateLabels* inner = labels()) {
        inner->setFntFile(fontFile);
    }
}

void ActionNodeExt::setBMFontString(const char* text) {
    if (ui::AnimateLabels* inner = labels()) {
        inner->setBMFontString(text);
    }
}

void ActionNodeExt::setTTFString(const char* text) {
    if (ui::AnimateLabels* inner = labels()) {
        inner->setTTFString(text);
    }
}

engine::LabelBMFont* ActionNodeExt::getLabelBMFont() {
    ui::AnimateLabels* inner = labels();
    return inner != nullptr ? inner->getLabelBMFont() : nullptr;
}
