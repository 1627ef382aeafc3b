/*
 * Composes ready-to-run actions from the engine's small interval actions; nothing is started here.
 * The unit motions take their time from the shared factor when they are built, so a later factor
 * change leaves actions already handed out as they were. Several play a motion and then its
 * reverse, which brings the node back to its starting state. The walk wraps the attack lean, the
 * two rising texts share one builder, and a numeric id can select some of them.
 */
#include "ReadyActions.h"

#include "engine/actions/ActionInstants.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/SkewBy.h"
#include "engine/actions/Spawn.h"
#include "engine/director/Director.h"
#include "engine/nodes/Node.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/textures/TextureCache.h"

namespace {
const char* const kStarsPicture = "images/particleStars.png";
}

// A factor of 1 gives 0.2 s and a factor of 4 gives 0.05 s. The factor divides, so it must not be
// 0.
float ActionManager::unitDuration() const {
    return static_cast<float>(0.2 / static_cast<double>(_factor));
}

engine::ActionInterval* ActionManager::getAttackEnymy() {
    engine::SkewBy* lean = engine::SkewBy::create(unitDuration(), -15.0f, 15.0f);
    return engine::Sequence::create({lean, lean->reverse()});
}

engine::ActionInterval* ActionManager::getAttackedByEnymy() {
    engine::MoveBy* move = engine::MoveBy::create(unitDuration(), engine::Vec2(0.0f, -20.0f));
    engine::ScaleBy* scale = engine::ScaleBy::create(unitDuration(), 1.1f);
    // Move and scale run side by side in each half, so the whole recoil takes 0.4 s at factor 1.
    // Both must be reversed, else repeated hits would shift or enlarge the node bit by bit.
    return engine::Sequence::create(
        {engine::Spawn::create({move, scale}), engine::Spawn::create({move->reverse(), scale->reverse()})});
}

engine::ActionInterval* ActionManager::ShowPopedValue() {
    engine::ScaleBy* scale = engine::ScaleBy::create(unitDuration(), 1.3f);
    // The removal has to come last, as it takes the node off its parent; a caller that needs the
    // node afterwards must retain it.
    return engine::Sequence::create({scale, scale->reverse(), engine::RemoveSelf::create(true)});
}

engine::ActionInterval* ActionManager::getWalkAction() {
    return engine::RepeatForever::create(getAttackEnymy());
}

engine::ActionInterval* ActionManager::getJianBianAction(float t) {
    return engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeTo::fadeOut(t), engine::FadeTo::fadeIn(t)}));
}

engine::ActionInterval* ActionManager::getFadeOutAction(float t) {
    return engine::FadeTo::fadeOut(t);
}

engine::ActionInterval* ActionManager::getFadeInAction(float t) {
    return engine::FadeTo::fadeIn(t);
}

// The target is absolute, so the node also drifts sideways to the middle: with 1136 x 640 visible
// and a factor of 0.9 it ends at (568, 576). It stays attached to its parent after fading out.
engine::ActionInterval* ActionManager::risingFade(float wait, float heightFactor) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::MoveTo* rise =
        engine::MoveTo::create(2.0f, engine::Vec2(visible.width * 0.5f, visible.height * heightFactor));
    return engine::Sequence::create(
        {engine::DelayTime::create(wait), engine::Spawn::create({rise, engine::FadeTo::fadeOut(2.0f)})});
}

engine::ActionInterval* ActionManager::getBulletinAction() {
    return risingFade(0.5f, 1.0f);
}

engine::ActionInterval* ActionManager::getUpMsgAction() {
    return risingFade(1.0f, 0.9f);
}

engine::ParticleSystemQuad* ActionManager::getOpSuccessAnimation() {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(kStarsPicture);
    // The picture is looked up first, so no particle system is made without one; callers must
    // expect null.
    if (texture == nullptr) {
        return nullptr;
    }
    engine::ParticleSystemQuad* stars = engine::ParticleSystemQuad::createGalaxy(100);
    if (stars == nullptr) {
        return nullptr;
    }
    stars->setTexture(texture);
    // The burst takes itself off its parent once it has finished, so a pointer kept beyond that
    // needs its own retain.
    stars->setAutoRemoveOnFinish(true);
    stars->setSpeed(300.0f);
    stars->setStartColor(engine::Color4F(1.0f, 1.0f, 1.0f, 1.0f));
    stars->setEndColor(engine::Color4F(1.0f, 1.0f, 1.0f, 1.0f));
    stars->setZOrder(50);
    stars->setDuration(1.0f);
    return stars;
}

void ActionManager::removeParentNode(engine::Node* node) {
    if (node != nullptr) {
        node->removeFromParentAndCleanup(true);
    }
}

engine::ActionInterval* ActionManager::getActionById(unsigned int id) {
    switch (id) {
        case 0:
            return getAttackedByEnymy();
        case 100:
            return getWalkAction();
        case 500:
            return getBulletinAction();
        case 501:
            return getUpMsgAction();
        // Other ids give null, which the caller must test before running the action.
        default:
            return nullptr;
    }
}
