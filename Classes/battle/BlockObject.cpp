/*
 * Builds an obstacle's picture as a tagged child at opacity 0 and drives both fades by looking
 * that child up again, so a block without it ignores them. The fade out ends in a callback that
 * detaches the block from its parent and cleans it up.
 */
#include "BlockObject.h"

#include "TableCatalogue.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/EngineLog.h"
#include "engine/sprites/Sprite.h"
#include "obstacledata.pb.h"

BlockObject* BlockObject::createBlockObject(uint32_t obstacleId) {
    auto* block = new BlockObject();
    if (!block->initWithObjectID(obstacleId)) {
        delete block;
        return nullptr;
    }
    // The caller gets no reference of its own: it must add the block to a parent or retain it
    // before the pool drains.
    block->autorelease();
    return block;
}

bool BlockObject::initWithObjectID(uint32_t obstacleId) {
    const bool layer = engine::Layer::init();
    const std::string& res = tbx::obstacledata(obstacleId).res();
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(res);
    if (picture == nullptr) {
        engine::EngineLog::log("create Sprite %s error", res.c_str());
        picture = engine::Sprite::create("images/block.png");
        if (picture == nullptr) {
            return false;
        }
    }
    picture->setOpacity(0);
    addChild(picture, 0, kPictureTag);
    return layer;
}

void BlockObject::BlockFadeIn() {
    if (engine::Node* picture = getChildByTag(kPictureTag)) {
        picture->runAction(engine::FadeTo::fadeIn(kFadeSeconds));
    }
}

void BlockObject::BlockFadeOut() {
    if (engine::Node* picture = getChildByTag(kPictureTag)) {
        // The sequence delays the removal until the fade has run; removing the block first would
        // cut the picture off at once.
        picture->runAction(
            engine::Sequence::create({engine::FadeTo::fadeOut(kFadeSeconds),
                                      engine::CallFunc::create([this] { BlockFadeOutFin(); })}));
    }
}

void BlockObject::BlockFadeOutFin() {
    removeFromParentAndCleanup(true);
}
