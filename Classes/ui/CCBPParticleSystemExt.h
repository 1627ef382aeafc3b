#pragma once
// The particle emitter of layout files (class name "CCParticleSystemQuadExt"):
// the engine's quad particle system with sprite-sheet particles (the texture
// cut into split X × split Y frames that each particle steps through every
// interval time, in order or at random), an anchor for the particle quad,
// rectangular particles with their own widths and heights, four life keys
// (kept in the engine's key block, which plays them) and an "active" switch
// that restarts or stops emission.
//
// Frames are cut whenever the split or the texture changes; the quad update
// reads the precomputed frame origins and allocates nothing.
#include <vector>

#include "engine/layout/NodeLoader.h"
#include "engine/particles/ParticleSystemQuad.h"

class CCBPParticleSystemExt : public engine::ParticleSystemQuad {
  public:
    // A new, initialised, autoreleased node; null when init fails.
    static CCBPParticleSystemExt* create();

    // No effect when the emitter already is in that state; true restarts it
    // (every live particle ends), false stops emitting (live ones run out).
    void setActive(bool active);

    virtual int getSplitX() const { return _splitX; }
    // Values below 1 count as 1; the frames are cut again.
    virtual void setSplitX(int split);
    virtual int getSplitY() const { return _splitY; }
    virtual void setSplitY(int split);
    virtual float getIntervalTime() const { return _intervalTime; }
    virtual void setIntervalTime(float seconds) { _intervalTime = seconds; }
    virtual bool getRandomFrameMode() const { return _randomFrameMode; }
    virtual void setRandomFrameMode(bool on) { _randomFrameMode = on; }
    virtual bool getUseRectParticle() const { return _useRectParticle; }
    virtual void setUseRectParticle(bool on) { _useRectParticle = on; }
    virtual engine::Vec2 getParticleAnthorPoint() const { return _particleAnchor; }
    // Each coordinate held within 0 .. 1.
    virtual void setParticleAnthorPoint(const engine::Vec2& anchor);

#define ZOV_LIFE_KEY(N)                                            \
    virtual float getKeyRatelife##N() const {                      \
        return lifeKey(N - 1).rate;                                \
    }                                                              \
    virtual void setKeyRatelife##N(float rate) {                   \
        setLifeKeyRate(N - 1, rate);                               \
    }                                                              \
    virtual float getLife##N##_SizeX() const {                     \
        return lifeKey(N - 1).sizeX;                               \
    }                                                              \
    virtual void setLife##N##_SizeX(float v) {                     \
        lifeKey(N - 1).sizeX = v;                                  \
    }                                                              \
    virtual float getLife##N##_SizeY() const {                     \
        return lifeKey(N - 1).sizeY;                               \
    }                                                              \
    virtual void setLife##N##_SizeY(float v) {                     \
        lifeKey(N - 1).sizeY = v;                                  \
    }                                                              \
    virtual float getLife##N##_SizeXVar() const {                  \
        return lifeKey(N - 1).sizeXVar;                            \
    }                                                              \
    virtual void setLife##N##_SizeXVar(float v) {                  \
        lifeKey(N - 1).sizeXVar = v;                               \
    }                                                              \
    virtual float getLife##N##_SizeYVar() const {                  \
        return lifeKey(N - 1).sizeYVar;                            \
    }                                                              \
    virtual void setLife##N##_SizeYVar(float v) {                  \
        lifeKey(N - 1).sizeYVar = v;                               \
    }                                                              \
    virtual float getLife##N##_Spin() const {                      \
        return lifeKey(N - 1).spin;                                \
    }                                                              \
    virtual void setLife##N##_Spin(float v) {                      \
        lifeKey(N - 1).spin = v;                                   \
    }                                                              \
    virtual float getLife##N##_SpinVar() const {                   \
        return lifeKey(N - 1).spinVar;                             \
    }                                                              \
    virtual void setLife##N##_SpinVar(float v) {                   \
        lifeKey(N - 1).spinVar = v;                                \
    }                                                              \
    virtual float getLife##N##_Speed() const {                     \
        return lifeKey(N - 1).speed;                               \
    }                                                              \
    virtual void setLife##N##_Speed(float v) {                     \
        lifeKey(N - 1).speed = v;                                  \
    }                                                              \
    virtual float getLife##N##_SpeedVar() const {                  \
        return lifeKey(N - 1).speedVar;                            \
    }                                                              \
    virtual void setLife##N##_SpeedVar(float v) {                  \
        lifeKey(N - 1).speedVar = v;                               \
    }                                                              \
    virtual engine::Color4F getLife##N##_Color() const {           \
        return lifeKey(N - 1).color;                               \
    }                                                              \
    virtual void setLife##N##_Color(const engine::Color4F& c) {    \
        lifeKey(N - 1).color = c;                                  \
    }                                                              \
    virtual engine::Color4F getLife##N##_ColorVar() const {        \
        return lifeKey(N - 1).colorVar;                            \
    }                                                              \
    virtual void setLife##N##_ColorVar(const engine::Color4F& c) { \
        lifeKey(N - 1).colorVar = c;                               \
    }
    ZOV_LIFE_KEY(1)
    ZOV_LIFE_KEY(2)
    ZOV_LIFE_KEY(3)
    ZOV_LIFE_KEY(4)
#undef ZOV_LIFE_KEY

    // Cuts the texture rect into the frame grid, row by row.
    void splitTexture();
    int getFrameCount() const {
        return _frameCount;
    }
    const engine::Rect& getTexturePixelRect() const {
        return _textureRect;
    }
    const engine::Rect& getFrameRect() const {
        return _frameRect;
    }
    const std::vector<engine::Vec2>& getFrameOrigins() const {
        return _frameOrigins;
    }

    void onEnter() override;
    // Stops emitting, then the node's exit.
    void onExit() override;

  protected:
    CCBPParticleSystemExt() = default;

    // The frame step of each live particle.
    bool updateParticle(engine::Particle& particle, float dt) override;
    void updateQuadWithParticle(const engine::Particle& particle, const engine::Vec2& position,
                                engine::V2F_C4B_T2F_Quad& quad) override;
    void initTexCoordsWithRect(const engine::Rect& pointRect) override;

  private:
    // The half-texel texture coordinates of a pixel rectangle.
    void setTexCoords(engine::V2F_C4B_T2F_Quad& quad, float x, float y, float w, float h) const;
    float textureWide() const;
    float textureHigh() const;

    int _splitX = 1;
    int _splitY = 1;
    float _intervalTime = 1.0f;
    bool _randomFrameMode = false;
    bool _useRectParticle = false;
    engine::Vec2 _particleAnchor{0.5f, 0.5f};
    int _frameCount = 1;
    engine::Rect _textureRect;
    engine::Rect _frameRect;
    std::vector<engine::Vec2> _frameOrigins;
};

// Builds CCBPParticleSystemExt nodes for the layout reader and applies the
// emitter's own layout properties; the standard ones go to the engine's
// particle loader.
class ParticleSystemExtLoader : public engine::ParticleSystemQuadLoader {
  public:
    // A new loader in the autorelease pool.
    static ParticleSystemExtLoader* loader();
    bool propertyType(const std::string& name, engine::PropValue::Type* type) const override;
    bool onHandleProp(engine::Node* node, engine::Node* parent, const std::string& name,
                      const engine::PropValue& value, engine::LayoutReader* reader) override;

  protected:
    engine::Node* createNodeInstance(engine::Node* parent, engine::LayoutReader* reader) override;
};
