#pragma once
// Masking one sprite by another: a new sprite that shows the picture where
// the mask is opaque, composited into a render texture of the mask's size.
namespace engine {
class Sprite;
}  // namespace engine

// The mask is drawn first with (one, zero), then the picture with
// (destination alpha, zero), both at their own positions within the mask's
// size; null when either is null or the mask has no size. The new sprite is
// mirrored left to right. The render texture keeps its rows in image order,
// so no vertical flip is needed to show them upright.
engine::Sprite* maskedSpriteWidthSprite(engine::Sprite* picture, engine::Sprite* mask);
