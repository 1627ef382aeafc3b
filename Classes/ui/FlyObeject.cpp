/*
 * Builds a one-way flying sprite: the setters fill in target and duration, and onEnter reads both
 * once to build a move-then-remove sequence, so they must be set before the node is added.
 */
#include "FlyObeject.h"

#include "engine/actions/ActionInstants.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"

FlyObeject* FlyObeject::createFlyObeject(const std::string& frameName) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    if (frame == nullptr) {
        return nullptr;
    }
    auto* sprite = new FlyObeject();
    // The sprite is not yet in the autorelease pool here, so a failed init deletes it directly.
    if (!sprite->initWithSpriteFrame(frame)) {
        delete sprite;
        return nullptr;
    }
    sprite->setRotation(-90.0f);
    sprite->autorelease();
    return sprite;
}

void FlyObeject::onEnter() {
    runAction(engine::Sequence::create(
        {engine::MoveTo::create(_duration, _destination), engine::RemoveSelf::create(true)}));
    engine::Sprite::onEnter();
}

void FlyObeject::callBackFunc(engine::Node* node) {
    if (node != nullptr) {
        removeFromParentAndCleanup(true);
    }
}
