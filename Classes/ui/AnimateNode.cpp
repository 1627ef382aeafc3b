/*
 * Runs timelines through the animation manager found in the node's user object and carries the
 * report of their end outward: manager, then AnimateEvent, then the node, then the listener.
 * Entering the stage hooks the event into the manager and leaving unhooks it, so reports arrive
 * only in between. Members bound by the layout reader, the attached node and the listener are
 * counted by hand, each new object being retained before the old one is released.
 */
#include "AnimateNode.h"

#include "GuiManager.h"
#include "Panel.h"
#include "Trace.h"
#include "engine/core/EngineLog.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Texture2D.h"

// --- AnimateEvent -------------------------------------------------------------

engine::AnimationManager* AnimateEvent::GetAnimationMgr() const {
    return _owner != nullptr ? _owner->getCCBAnimationManager() : nullptr;
}

// The manager is looked up at the moment of the call, so it must already be the node's user object
// when the node enters the stage; otherwise no delegate is set until the next entry.
void AnimateEvent::Begin() {
    if (engine::AnimationManager* manager = GetAnimationMgr()) {
        manager->setDelegate(this);
    }
}

void AnimateEvent::End() {
    if (engine::AnimationManager* manager = GetAnimationMgr()) {
        manager->setDelegate(nullptr);
    }
}

void AnimateEvent::completedAnimationSequenceNamed(const char* name) {
    if (_owner != nullptr) {
        _owner->completedAnimationSequenceNamed(name);
    }
}

// --- AnimateNode ----------------------------------------------------------------

AnimateNode::AnimateNode() : _event(new AnimateEvent(this)) {}

AnimateNode::~AnimateNode() {
    if (_defaultNode != nullptr) {
        _defaultNode->release();
    }
    if (_attachedNode != nullptr) {
        _attachedNode->release();
    }
    if (_delegate != nullptr) {
        if (engine::Ref* ref = refOf(_delegate)) {
            if (ref != this) {
                ref->release();
            }
        }
    }
    if (_defaultSprite != nullptr) {
        _defaultSprite->release();
    }
    // The manager may outlive this node and holds a plain pointer to the event, so the event is
    // unhooked before it is deleted. The comparison leaves a delegate installed by someone else in
    // place.
    if (engine::AnimationManager* manager = getCCBAnimationManager()) {
        if (manager->getDelegate() == _event) {
            manager->setDelegate(nullptr);
        }
    }
    delete _event;
}

bool AnimateNode::init() {
    return engine::Node::init();
}

void AnimateNode::release() {
    // The count is read before the base call, since that call may delete the node.
    if (getReferenceCount() == 0) {
        TRACE("！！释放错误！！");
    }
    engine::Node::release();
}

void AnimateNode::retain() {
    engine::Node::retain();
}

void AnimateNode::onEnter() {
    // The base enters first and the event is hooked afterwards; onExit undoes the two steps in
    // reverse order.
    engine::Node::onEnter();
    _event->Begin();
}

void AnimateNode::onExit() {
    _event->End();
    engine::Node::onExit();
}

// The listener interface does not derive from Ref, so the cast goes sideways through the complete
// object. It gives null for a plain listener, which is then not counted and has to stay alive for
// as long as it is set here.
engine::Ref* AnimateNode::refOf(AnimateCompletedDelegate* delegate) {
    return dynamic_cast<engine::Ref*>(delegate);
}

void AnimateNode::completedAnimationSequenceNamed(const char* name) {
    // Unlocked before the listener is called, so a lock the listener sets for its next step is not
    // undone here.
    setEventLockMode(engine::Node::EVENT_LOCK_NORMAL);
    const std::string sequence = name != nullptr ? name : "";
    // Plain substring tests: "idle_loop" counts as a loop, "playlist" as a list, and "attack" as
    // neither, which makes it a one-shot. A null name becomes empty and so is a one-shot too.
    const bool isLoop = sequence.find("loop") != std::string::npos;
    const bool isList = sequence.find("list") != std::string::npos;
    if (_delegate != nullptr) {
        _delegate->completedAnimationSequenceNamed(this, sequence.c_str(), isList, isLoop);
    }
    // Read after the listener has run, so a listener can still keep the node by switching
    // auto-removal off during its call.
    if (m_bAutoRemove && !isLoop && !isList) {
        // Never inside the manager's report: the node leaves on the next frame.
        scheduleOnce(
            "AnimateNode::removeSelf", [this](float dt) { removeSelf(dt); }, 0.0f);
    }
}

// --- timelines ------------------------------------------------------------------

engine::AnimationManager* AnimateNode::getCCBAnimationManager() const {
    // A missing user object, or one of another type, gives null. The timeline methods below then
    // do nothing or answer -1, 0 or false.
    return dynamic_cast<engine::AnimationManager*>(getUserObject());
}

void AnimateNode::runAnimate(const char* name, float tween) {
    engine::AnimationManager* manager = getCCBAnimationManager();
    if (manager != nullptr && name != nullptr) {
        manager->runAnimationsForSequenceNamedTweenDuration(name, tween);
    }
}

void AnimateNode::runLastAniamte(unsigned int sequenceId, float tween) {
    engine::AnimationManager* manager = getCCBAnimationManager();
    // Callers that pass a signed -1 for "no sequence" arrive here with the largest unsigned value,
    // which this comparison catches before the cast back to int.
    if (manager == nullptr || sequenceId == static_cast<unsigned int>(-1)) {
        return;
    }
    manager->runAnimationsForSequenceIdTweenDuration(static_cast<int>(sequenceId), tween);
}

void AnimateNode::runAutoAnimate(float tween) {
    const int id = getAutoSequenceID();
    if (id != -1) {
        runLastAniamte(static_cast<unsigned int>(id), tween);
    }
}

int AnimateNode::getSequenceID(const char* name) const {
    engine::AnimationManager* manager = getCCBAnimationManager();
    return manager != nullptr && name != nullptr ? manager->getSequenceId(name) : -1;
}

int AnimateNode::getAutoSequenceID() const {
    engine::AnimationManager* manager = getCCBAnimationManager();
    return manager != nullptr ? manager->getAutoPlaySequenceId() : -1;
}

float AnimateNode::getDefaultRunTime() const {
    engine::AnimationManager* manager = getCCBAnimationManager();
    if (manager == nullptr) {
        return 0.0f;
    }
    const int id = manager->getAutoPlaySequenceId();
    // Sequences are matched by id, not by position in the list. With no auto-play sequence the id
    // matches none of them and the result is 0.
    for (const engine::AnimationManager::Sequence& sequence : manager->getSequences()) {
        if (sequence.id == id) {
            return sequence.duration;
        }
    }
    return 0.0f;
}

float AnimateNode::getRunTimeByName(const char* name) const {
    engine::AnimationManager* manager = getCCBAnimationManager();
    return manager != nullptr && name != nullptr ? manager->getSequenceDuration(name) : 0.0f;
}

bool AnimateNode::isAnimateSeqExist(const char* name) const {
    engine::AnimationManager* manager = getCCBAnimationManager();
    return manager != nullptr && name != nullptr && manager->hasSequence(name);
}

// --- listener and members ------------------------------------------------------

void AnimateNode::setAniDelegate(AnimateCompletedDelegate* delegate) {
    // Setting the same listener again must not touch its count, and this early return keeps retain
    // and release paired.
    if (delegate == _delegate) {
        return;
    }
    // Works on the current _delegate, so it has to run before that field is overwritten.
    auto releaseOld = [this] {
        if (_delegate == nullptr) {
            return;
        }
        engine::Ref* old = refOf(_delegate);
        if (old != nullptr && old != this) {
            old->release();
        }
    };
    if (delegate == nullptr) {
        releaseOld();
        _delegate = nullptr;
        return;
    }
    engine::Ref* ref = refOf(delegate);
    if (ref == this) {
        // The node as its own listener is not retained: no cycle.
        releaseOld();
        _delegate = delegate;
        return;
    }
    // The new listener is retained before the old one is released, because the old one might hold
    // the last other reference to it.
    if (ref != nullptr) {
        ref->retain();
    }
    releaseOld();
    _delegate = delegate;
}

// Replaces the attached node, not _defaultNode itself. The child is added only if the layout
// reader has already bound _defaultNode, so call this after the file was read; before that the
// node is merely retained.
void AnimateNode::setDefaultNode(engine::Node* node) {
    if (node != nullptr) {
        node->retain();
    }
    if (_attachedNode != nullptr) {
        _attachedNode->release();
    }
    _attachedNode = node;
    if (_defaultNode != nullptr && node != nullptr) {
        _defaultNode->addChild(node);
    }
}

bool AnimateNode::isDefaultNodeAppend() const {
    // Compares the actual parent, so the answer turns false once the attached node is moved or
    // removed from the default node.
    return _attachedNode != nullptr && _defaultNode != nullptr && _attachedNode->getParent() == _defaultNode;
}

// --- looks ----------------------------------------------------------------------

void AnimateNode::setFlipX(bool flip) {
    if (flip) {
        const engine::Node::CameraEye& eye = getCameraEye();
        // Only z changes; the eye's x and y are handed back as they were.
        setCameraEye(eye.x, eye.y, -1.0f);
    }
}

void AnimateNode::setTexParameters(bool antiAlias) {
    // Reaches direct children only, not sprites nested deeper. The filter belongs to the texture,
    // so other sprites drawing the same texture change with it.
    for (engine::Node* child : getChildren()) {
        if (child == nullptr) {
            break;
        }
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite == nullptr || sprite->getTexture() == nullptr) {
            continue;
        }
        if (antiAlias) {
            sprite->getTexture()->setAntiAliasTexParameters();
        } else {
            sprite->getTexture()->setAliasTexParameters();
        }
    }
}

void AnimateNode::setAliasTexParameters() {
    setTexParameters(false);
}

void AnimateNode::setAntiAliasTexParameters() {
    setTexParameters(true);
}

void AnimateNode::setEventModeModel() {
    // The lock lasts until the next timeline end, where completedAnimationSequenceNamed puts the
    // mode back to normal.
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
}

void AnimateNode::removeSelf(float) {
    removeFromParentAndCleanup(true);
}

// --- layout reader hooks ----------------------------------------------------------

bool AnimateNode::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    // Names meant for another target are declined with false; true means the name was recognised
    // here, even if the node was unusable.
    if (target != this) {
        return false;
    }
    if (memberName == "defaultNode") {
        if (node == nullptr) {
            engine::EngineLog::assertion("AnimateNode.cpp", __func__, __LINE__);
        }
        // Binding the same node again leaves the counts alone. A null node is reported above and
        // then empties the field.
        if (node != _defaultNode) {
            if (node != nullptr) {
                node->retain();
            }
            if (_defaultNode != nullptr) {
                _defaultNode->release();
            }
            _defaultNode = node;
        }
        return true;
    }
    if (memberName == "defaultSprite") {
        // A node that is not a sprite becomes null here and is treated like a missing one:
        // reported, then the field is emptied.
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (sprite == nullptr) {
            engine::EngineLog::assertion("AnimateNode.cpp", __func__, __LINE__);
        }
        if (sprite != _defaultSprite) {
            if (sprite != nullptr) {
                sprite->retain();
            }
            if (_defaultSprite != nullptr) {
                _defaultSprite->release();
            }
            _defaultSprite = sprite;
        }
        return true;
    }
    return false;
}

engine::CallFuncHandler AnimateNode::onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target != this) {
        return engine::CallFuncHandler();
    }
    if (selectorName == "startSceneShake") {
        // The handlers capture nothing and look the manager up when called, so they do not depend
        // on this node staying alive.
        return [](engine::Node*) { GuiManager::instance()->startShakeScene(0.0f, 3.0f, 0.0f, 6.0f, 8.0f); };
    }
    if (selectorName == "stopSceneShake") {
        return [](engine::Node*) { GuiManager::instance()->stopShakeScene(); };
    }
    return engine::CallFuncHandler();
}

void AnimateNode::onSubPanelNodeLoaded(engine::Node* node, engine::NodeLoader*) {
    if (node == nullptr || node->getNodeKind() != engine::Node::KIND_PANEL) {
        return;
    }
    // Both tests must pass: a node that reports the panel kind but is not a Panel is left alone.
    if (auto* panel = dynamic_cast<Panel*>(node)) {
        panel->onCreate();
    }
}
