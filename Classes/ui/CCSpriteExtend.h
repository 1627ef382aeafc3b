#pragma once
// The shaded sprite of layout files (class name "CCSpriteExtend"). Least form: the
// engine's sprite; its light colour and colour level grow with the shaded sprites.
#include "engine/layout/NodeLoader.h"
#include "engine/sprites/Sprite.h"

class CCSpriteExtend : public engine::Sprite {
  public:
    // A new, initialised, autoreleased node; null when init fails.
    static CCSpriteExtend* create();

    virtual engine::Color3B getLightColor() const { return _lightColor; }
    virtual void setLightColor(const engine::Color3B& color);
    virtual float getColorLevel() const { return _colorLevel; }
    virtual void setColorLevel(float level);

  protected:
    CCSpriteExtend() = default;

  private:
    engine::Color3B _lightColor;
    float _colorLevel = 0.0f;
};

// Builds CCSpriteExtend nodes for the layout reader.
class CCSpriteExtendLoader : public engine::SpriteLoader {
  public:
    // A new loader in the autorelease pool.
    static CCSpriteExtendLoader* loader();

  protected:
    engine::Node* createNodeInstance(engine::Node* parent, engine::LayoutReader* reader) override;
};
