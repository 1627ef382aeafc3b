/*
 * Ties a panel's life to the timelines of its layout. Entering plays "in"; runCloseAnimation plays
 * "out", whose end arrives through onCCBAnimationDone and completedAnimationSequenceNamed and
 * leads to closePanelAction. A timeline can also switch the event lock through two named
 * callbacks. panelDisAppearAniFin is the final step, which takes the panel off the scene and out
 * of the registry.
 */
#include "CCBIPanel.h"

#include "PanelAnimation.h"
#include "ZovGuiManager.h"
#include "engine/layout/AnimationManager.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

bool CCBIPanel::onAssignCCBMemberVariable(engine::Ref*, const std::string&, engine::Node*) {
    return false;
}

engine::MenuHandler CCBIPanel::onResolveCCBCCMenuItemSelector(engine::Ref*, const std::string&) {
    return engine::MenuHandler();
}

engine::ControlHandler CCBIPanel::onResolveCCBCCControlSelector(engine::Ref*, const std::string&) {
    return engine::ControlHandler();
}

engine::CallFuncHandler CCBIPanel::onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    if (target != this) {
        return engine::CallFuncHandler();
    }
    if (selectorName == "alleventlock") {
        // The handler holds a bare pointer to the panel and does not retain it, so it must not be
        // called after the panel is gone.
        return [this](engine::Node*) { alleventlock(); };
    }
    if (selectorName == "alleventunlock") {
        return [this](engine::Node*) { alleventunlock(); };
    }
    return engine::CallFuncHandler();
}

void CCBIPanel::completedAnimationSequenceNamed(const char* name) {
    if (name != nullptr && std::string(name) == "out") {
        closePanelAction();
    }
}

void CCBIPanel::runCloseAnimation() {
    runCCBAnimation("out", 0.0f);
}

void CCBIPanel::onCCBAnimationDone(const std::string& sequenceName) {
    completedAnimationSequenceNamed(sequenceName.c_str());
}

void CCBIPanel::onEnter() {
    Panel::onEnter();
    runCCBAnimation("in", 0.0f);
}

void CCBIPanel::runCCBAnimation(const char* name, float tween) {
    engine::AnimationManager* manager = _animation->GetAnimationMgr();
    // A layout without the named sequence is passed over silently, so panels need not define "in"
    // or "out"; without "out", no timeline starts here whose end could lead to closePanelAction.
    if (manager != nullptr && name != nullptr && manager->hasSequence(name)) {
        manager->runAnimationsForSequenceNamedTweenDuration(name, tween);
    }
}

void CCBIPanel::runAutoCCBAnimation(float tween) {
    engine::AnimationManager* manager = _animation->GetAnimationMgr();
    // An id of -1 means that the layout names no sequence to play by itself.
    if (manager != nullptr && manager->getAutoPlaySequenceId() != -1) {
        manager->runAnimationsForSequenceIdTweenDuration(manager->getAutoPlaySequenceId(), tween);
    }
}

bool CCBIPanel::isSequenceExist(const std::string& name) const {
    engine::AnimationManager* manager = _animation->GetAnimationMgr();
    return manager != nullptr && manager->hasSequence(name);
}

void CCBIPanel::alleventlock() {
    setEventLockMode(EVENT_LOCK_ALL);
}

void CCBIPanel::alleventunlock() {
    setEventLockMode(EVENT_LOCK_NORMAL);
}

void CCBIPanel::panelDisAppearAniFin() {
    stopAllActions();
    retain();  // the registry's release below may be the last reference
    engine::Node* parent = getParent();
    // The sizer is removed whole, with the panel still inside it, so no empty sizer stays behind
    // in the scene.
    if (parent != nullptr && parent->getNodeKind() == KIND_BOX_SIZER) {
        parent->removeFromParent();
    } else if (parent != nullptr) {
        removeFromParent();
    }
    ZovGuiManager::registry()->releasePanel(_panelName);
    // Frames go before textures, because a cached frame keeps its texture in use and the texture
    // purge would pass over it.
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    release();
}
