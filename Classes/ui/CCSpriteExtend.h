#pragma once
// The shaded sprite of layout files (class name "CCSpriteExtend"): a sprite
// whose picture is recoloured on the CPU towards a light colour by a colour
// level. A positive level brightens channels below the light colour towards
// it (1 reaches it), a negative one darkens channels above it (-1 reaches
// it); 0 shows the unchanged picture. Every recolour starts again from a
// snapshot of the unchanged texture, so levels and colours never accumulate.
#include "engine/layout/NodeLoader.h"
#include "engine/sprites/Sprite.h"

namespace engine {
class RenderTexture;
}

class CCSpriteExtend : public engine::Sprite {
  public:
    // A new, initialised, autoreleased node; null when init fails.
    static CCSpriteExtend* create();
    ~CCSpriteExtend() override;

    // Keeps the texture as the unchanged picture and takes a new snapshot.
    void setTexture(engine::Texture2D* texture) override;
    virtual engine::Color3B getLightColor() const { return _lightColor; }
    virtual void setLightColor(const engine::Color3B& color);
    virtual float getColorLevel() const { return _colorLevel; }
    virtual void setColorLevel(float level);

    engine::Texture2D* getCacheTexture() const { return _cacheTexture; }
    // Recolours the snapshot into a new texture (or shows the unchanged one).
    void renderSpriteTexture();

    // One pixel's channels (image order r, g, b, a) recoloured: each channel
    // against the light colour's own channel, the result held within 0-255,
    // then multiplied by alpha / 255.
    static void recolourPixel(unsigned char* pixel, const engine::Color3B& light, float level);

  protected:
    CCSpriteExtend() = default;

  private:
    void takeSnapshot();

    engine::Color3B _lightColor;
    float _colorLevel = 0.0f;
    engine::Texture2D* _cacheTexture = nullptr;       // retained
    engine::RenderTexture* _renderTexture = nullptr;  // retained
};

// Builds CCSpriteExtend nodes for the layout reader: "lightColor" and
// "colorLevel" go to the sprite, the rest to the engine's sprite loader.
class CCSpriteExtendLoader : public engine::SpriteLoader {
  public:
    // A new loader in the autorelease pool.
    static CCSpriteExtendLoader* loader();
    bool propertyType(const std::string& name, engine::PropValue::Type* type) const override;
    bool onHandleProp(engine::Node* node, engine::Node* parent, const std::string& name,
                      const engine::PropValue& value, engine::LayoutReader* reader) override;

  protected:
    engine::Node* createNodeInstance(engine::Node* parent, engine::LayoutReader* reader) override;
};
