/*
 * Composes two sprites into a render texture and wraps that in a new sprite; the order of the two
 * draws carries the mask.
 */
#include "MaskedSprite.h"

#include "engine/render/RenderTexture.h"
#include "engine/sprites/Sprite.h"

engine::Sprite* maskedSpriteWidthSprite(engine::Sprite* picture, engine::Sprite* mask) {
    if (picture == nullptr || mask == nullptr) {
        return nullptr;
    }
    const engine::Size size = mask->getContentSize();
    engine::RenderTexture* target =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (target == nullptr) {
        return nullptr;
    }
    mask->setBlendFunc(engine::BlendFunc(engine::BLEND_ONE, engine::BLEND_ZERO));
    // The mask's alpha is in the target by now and scales the picture: 0.5 keeps half its colour,
    // 0 none.
    picture->setBlendFunc(engine::BlendFunc(engine::BLEND_DST_ALPHA, engine::BLEND_ZERO));
    target->begin();
    mask->visit();
    picture->visit();
    target->end();
    engine::Sprite* masked = engine::Sprite::createWithTexture(target->getTexture());
    if (masked != nullptr) {
        masked->setFlipX(true);
    }
    return masked;
}
