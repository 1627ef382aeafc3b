#pragma once
// A block (an obstacle of the battle map) on its tile: the picture named by
// its `obstacledata` row's `Res`, a frame of the loaded sheets, else
// "images/block.png". It is made transparent, fades in when the area's
// blocks appear and fades out and leaves when it is removed, each in 0.3 s.
#include <cstdint>

#include "SceneObject.h"

class BlockObject : public SceneObject {
  public:
    static constexpr int kPictureTag = 1;
    static constexpr float kFadeSeconds = 0.3f;

    // Autoreleased, or null when neither picture can be had.
    static BlockObject* createBlockObject(uint32_t obstacleId);
    bool initWithObjectID(uint32_t obstacleId);

    void objectAppear() override { BlockFadeIn(); }
    void objectDisAppear() override { BlockFadeOut(); }
    void BlockFadeIn();
    void BlockFadeOut();
    void BlockFadeOutFin();

  private:
    BlockObject() = default;
};
