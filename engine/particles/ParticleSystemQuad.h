#pragma once
// The quad particle system: a software simulation of the engine's emitter.
// Particles are born at the emission rate while the system is active (and
// until its duration is over; -1 runs forever), live their life and move in
// gravity mode (gravity, speed, radial and tangential acceleration) or radius
// mode (a radius shrinking or growing while turning). Size, spin and colour
// go linearly from start to end values; every value has a variance drawn
// from the system's own seeded generator (ParticleRandom), so one seed gives
// the same particles, positions and quads frame by frame.
//
// Per frame (`update`, scheduled while the node is on the scene): emission
// first (a particle each 1 / rate seconds of time accumulated), then every
// live particle ages and moves, in birth order; a dead one is replaced by the
// last. Then each live particle's quad is rebuilt by the overridable
// `updateQuadWithParticle`; `initTexCoordsWithRect` computes texture
// coordinates when the texture or its rectangle changes. A system that stopped
// and has no particle left removes itself from its parent when asked to.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/nodes/Node.h"
#include "engine/particles/ParticleRandom.h"

namespace engine {

class Texture2D;

struct V2F_C4B_T2F {
    Vec2 vertices;
    Color4B colors;
    Vec2 texCoords;  // u, v from 0 to 1, v down
};

struct V2F_C4B_T2F_Quad {
    V2F_C4B_T2F bl;
    V2F_C4B_T2F br;
    V2F_C4B_T2F tl;
    V2F_C4B_T2F tr;
};

struct Particle {
    Vec2 pos;       // relative to the start position
    Vec2 startPos;  // where the emitter was at birth
    Color4F color;
    Color4F deltaColor;
    float size = 0.0f;
    float deltaSize = 0.0f;
    float rotation = 0.0f;
    float deltaRotation = 0.0f;
    float timeToLive = 0.0f;
    float life = 0.0f;       // the whole life given at birth
    float emitAngle = 0.0f;  // degrees
    // gravity mode
    Vec2 dir;
    float radialAccel = 0.0f;
    float tangentialAccel = 0.0f;
    // radius mode
    float angle = 0.0f;  // radians
    float degreesPerSecond = 0.0f;
    float radius = 0.0f;
    float deltaRadius = 0.0f;
    // room for extensions: frame animation and separate width and height
    int frameIndex = 0;
    float frameTime = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

class ParticleSystemQuad : public Node {
  public:
    enum class Mode { GRAVITY = 0, RADIUS = 1 };
    enum class PositionType { FREE = 0, RELATIVE = 1, GROUPED = 2 };
    static constexpr float DURATION_INFINITY = -1.0f;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1.0f;
    static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = -1.0f;
    static constexpr unsigned DEFAULT_TOTAL_PARTICLES = 150;

    static ParticleSystemQuad* create(unsigned totalParticles = DEFAULT_TOTAL_PARTICLES);
    // The galaxy preset: a swirl that spins in towards its centre (gravity
    // mode, radial acceleration -80 and tangential +80 points/s², speed
    // 60 ± 10 in any direction, life 4 ± 1 s, size 37 ± 10 kept to the end,
    // blue fading to black, drawn additively), emitting for ever at
    // particles / life per second from the window's centre. No texture.
    static constexpr unsigned GALAXY_TOTAL_PARTICLES = 200;
    static ParticleSystemQuad* createGalaxy(unsigned totalParticles = GALAXY_TOTAL_PARTICLES);
    ~ParticleSystemQuad() override;
    virtual bool initWithTotalParticles(unsigned count);

    // --- life -------------------------------------------------------------
    // Active again, elapsed 0, every live particle ends.
    void resetSystem();
    // Inactive, elapsed = duration: no more emission; live particles run out.
    void stopSystem();
    bool isActive() const { return m_active; }
    bool isFull() const { return m_particles.size() >= m_totalParticles; }
    unsigned getParticleCount() const { return static_cast<unsigned>(m_particles.size()); }
    float getElapsed() const { return m_elapsed; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }
    void setAutoRemoveOnFinish(bool on) { m_autoRemoveOnFinish = on; }
    void setRandomSeed(uint32_t seed) { m_random.setSeed(seed); }
    ParticleRandom& random() { return m_random; }

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void draw() override;

    // --- properties ---------------------------------------------------------
    unsigned getTotalParticles() const { return m_totalParticles; }
    // Live particles beyond a smaller count are dropped.
    void setTotalParticles(unsigned count);
    float getDuration() const { return m_duration; }
    void setDuration(float d) { m_duration = d; }
    float getEmissionRate() const { return m_emissionRate; }
    void setEmissionRate(float r) { m_emissionRate = r; }
    Mode getEmitterMode() const { return m_mode; }
    void setEmitterMode(Mode mode) { m_mode = mode; }
    PositionType getPositionType() const { return m_positionType; }
    void setPositionType(PositionType type) { m_positionType = type; }
    const Vec2& getSourcePosition() const { return m_sourcePosition; }
    void setSourcePosition(const Vec2& p) { m_sourcePosition = p; }
    const Vec2& getPosVar() const { return m_posVar; }
    void setPosVar(const Vec2& v) { m_posVar = v; }

#define ENGINE_PARTICLE_VALUE(Name, member) \
    float get##Name() const {               \
        return member;                      \
    }                                       \
    void set##Name(float v) {               \
        member = v;                         \
    }
    ENGINE_PARTICLE_VALUE(Life, m_life)
    ENGINE_PARTICLE_VALUE(LifeVar, m_lifeVar)
    ENGINE_PARTICLE_VALUE(Angle, m_angle)
    ENGINE_PARTICLE_VALUE(AngleVar, m_angleVar)
    ENGINE_PARTICLE_VALUE(StartSize, m_startSize)
    ENGINE_PARTICLE_VALUE(StartSizeVar, m_startSizeVar)
    ENGINE_PARTICLE_VALUE(EndSize, m_endSize)
    ENGINE_PARTICLE_VALUE(EndSizeVar, m_endSizeVar)
    ENGINE_PARTICLE_VALUE(StartSpin, m_startSpin)
    ENGINE_PARTICLE_VALUE(StartSpinVar, m_startSpinVar)
    ENGINE_PARTICLE_VALUE(EndSpin, m_endSpin)
    ENGINE_PARTICLE_VALUE(EndSpinVar, m_endSpinVar)
    ENGINE_PARTICLE_VALUE(Speed, m_speed)
    ENGINE_PARTICLE_VALUE(SpeedVar, m_speedVar)
    ENGINE_PARTICLE_VALUE(TangentialAccel, m_tangentialAccel)
    ENGINE_PARTICLE_VALUE(TangentialAccelVar, m_tangentialAccelVar)
    ENGINE_PARTICLE_VALUE(RadialAccel, m_radialAccel)
    ENGINE_PARTICLE_VALUE(RadialAccelVar, m_radialAccelVar)
    ENGINE_PARTICLE_VALUE(StartRadius, m_startRadius)
    ENGINE_PARTICLE_VALUE(StartRadiusVar, m_startRadiusVar)
    ENGINE_PARTICLE_VALUE(EndRadius, m_endRadius)
    ENGINE_PARTICLE_VALUE(EndRadiusVar, m_endRadiusVar)
    ENGINE_PARTICLE_VALUE(RotatePerSecond, m_rotatePerSecond)
    ENGINE_PARTICLE_VALUE(RotatePerSecondVar, m_rotatePerSecondVar)
#undef ENGINE_PARTICLE_VALUE
    const Vec2& getGravity() const {
        return m_gravity;
    }
    void setGravity(const Vec2& g) {
        m_gravity = g;
    }
    // Gravity mode: a particle's rotation follows its direction of motion.
    bool getRotationIsDir() const {
        return m_rotationIsDir;
    }
    void setRotationIsDir(bool on) {
        m_rotationIsDir = on;
    }
    const Color4F& getStartColor() const {
        return m_startColor;
    }
    void setStartColor(const Color4F& c) {
        m_startColor = c;
    }
    const Color4F& getStartColorVar() const {
        return m_startColorVar;
    }
    void setStartColorVar(const Color4F& c) {
        m_startColorVar = c;
    }
    const Color4F& getEndColor() const {
        return m_endColor;
    }
    void setEndColor(const Color4F& c) {
        m_endColor = c;
    }
    const Color4F& getEndColorVar() const {
        return m_endColorVar;
    }
    void setEndColorVar(const Color4F& c) {
        m_endColorVar = c;
    }
    const BlendFunc& getBlendFunc() const {
        return m_blendFunc;
    }
    void setBlendFunc(const BlendFunc& blend) {
        m_blendFunc = blend;
    }
    // Red, green and blue of quads multiplied by alpha (premultiplied textures).
    bool isOpacityModifyRGB() const {
        return m_opacityModifyRGB;
    }
    void setOpacityModifyRGB(bool on) {
        m_opacityModifyRGB = on;
    }

    // --- texture and quads ---------------------------------------------------
    Texture2D* getTexture() const {
        return m_texture;
    }
    // The whole texture.
    virtual void setTexture(Texture2D* texture);
    // A rectangle of the texture in points (origin top-left).
    void setTextureWithRect(Texture2D* texture, const Rect& rect);
    const Rect& getTextureRect() const {
        return m_textureRect;
    }
    const std::vector<Particle>& getParticles() const {
        return m_particles;
    }
    const std::vector<V2F_C4B_T2F_Quad>& getQuads() const {
        return m_quads;
    }
    // Set while drawn by a batch node: quads then keep their texture coordinates.
    void setBatched(bool batched) {
        m_batched = batched;
    }
    bool isBatched() const {
        return m_batched;
    }

  protected:
    ParticleSystemQuad() = default;

    // Hooks for extensions: a newborn particle after the standard set-up, one
    // particle's step after the standard motion (false ends it), and the quad
    // of one particle at its drawn position.
    virtual void initParticle(Particle& particle);
    virtual bool updateParticle(Particle& particle, float dt);
    virtual void updateQuadWithParticle(const Particle& particle, const Vec2& newPosition,
                                        V2F_C4B_T2F_Quad& quad);
    // Sets every quad's texture coordinates from the rectangle (pixels).
    virtual void initTexCoordsWithRect(const Rect& pixelRect);

    V2F_C4B_T2F_Quad& quadAt(size_t index) {
        return m_quads[index];
    }

  private:
    bool addParticle();
    Vec2 emitterPosition() const;

    std::vector<Particle> m_particles;
    std::vector<V2F_C4B_T2F_Quad> m_quads;
    unsigned m_totalParticles = 0;
    ParticleRandom m_random;
    bool m_active = true;
    float m_elapsed = 0.0f;
    float m_emitCounter = 0.0f;
    bool m_autoRemoveOnFinish = false;
    bool m_batched = false;

    float m_duration = DURATION_INFINITY;
    float m_emissionRate = 0.0f;
    Mode m_mode = Mode::GRAVITY;
    PositionType m_positionType = PositionType::FREE;
    Vec2 m_sourcePosition;
    Vec2 m_posVar;
    float m_life = 0.0f, m_lifeVar = 0.0f;
    float m_angle = 0.0f, m_angleVar = 0.0f;
    float m_startSize = 0.0f, m_startSizeVar = 0.0f, m_endSize = 0.0f, m_endSizeVar = 0.0f;
    float m_startSpin = 0.0f, m_startSpinVar = 0.0f, m_endSpin = 0.0f, m_endSpinVar = 0.0f;
    float m_speed = 0.0f, m_speedVar = 0.0f;
    float m_tangentialAccel = 0.0f, m_tangentialAccelVar = 0.0f;
    float m_radialAccel = 0.0f, m_radialAccelVar = 0.0f;
    float m_startRadius = 0.0f, m_startRadiusVar = 0.0f, m_endRadius = 0.0f, m_endRadiusVar = 0.0f;
    float m_rotatePerSecond = 0.0f, m_rotatePerSecondVar = 0.0f;
    Vec2 m_gravity;
    bool m_rotationIsDir = false;
    Color4F m_startColor, m_startColorVar{0, 0, 0, 0}, m_endColor, m_endColorVar{0, 0, 0, 0};
    BlendFunc m_blendFunc;
    bool m_opacityModifyRGB = false;
    Texture2D* m_texture = nullptr;  // retained
    Rect m_textureRect;
};

}  // namespace engine
