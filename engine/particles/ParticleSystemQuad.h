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
    float deltaWidth = 0.0f;
    float deltaHeight = 0.0f;
    // life keys: the values drawn at birth for each key that is on, the key
    // the particle heads for (4: its end values) and its end values
    static constexpr int KEY_COUNT = 4;
    struct Key {
        float time = 0.0f;  // remaining life at which the key is reached
        float width = 0.0f;
        float height = 0.0f;
        float spin = 0.0f;
        Vec2 motion;
        Color4F color;
    };
    Key keys[KEY_COUNT];
    int nextKey = KEY_COUNT;
    Color4F endColor;
    float endSize = 0.0f;
    float endWidth = 0.0f;
    float endHeight = 0.0f;
    float endSpin = 0.0f;
};

// One intermediate life key of an emitter: at a fraction of each particle's
// life the particle reaches the key's colour, size, spin and speed, each
// with a variance.
struct ParticleLifeKey {
    float rate = 0.0f;  // 0 .. 1
    bool on = false;    // 0 < rate < 1
    Color4F color{0, 0, 0, 0};
    Color4F colorVar{0, 0, 0, 0};
    float sizeX = 0.0f, sizeXVar = 0.0f;
    float sizeY = 0.0f, sizeYVar = 0.0f;
    float spin = 0.0f, spinVar = 0.0f;
    float speed = 0.0f, speedVar = 0.0f;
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
    // Separate widths and heights (points); START_SIZE_EQUAL_TO_END_SIZE
    // (the default) for the start width makes width and height follow the
    // size. Set, a particle draws start and end width, then start and end
    // height, after its other values.
    ENGINE_PARTICLE_VALUE(StartSizeX, m_startSizeX)
    ENGINE_PARTICLE_VALUE(StartSizeXVar, m_startSizeXVar)
    ENGINE_PARTICLE_VALUE(EndSizeX, m_endSizeX)
    ENGINE_PARTICLE_VALUE(EndSizeXVar, m_endSizeXVar)
    ENGINE_PARTICLE_VALUE(StartSizeY, m_startSizeY)
    ENGINE_PARTICLE_VALUE(StartSizeYVar, m_startSizeYVar)
    ENGINE_PARTICLE_VALUE(EndSizeY, m_endSizeY)
    ENGINE_PARTICLE_VALUE(EndSizeYVar, m_endSizeYVar)
    // Kept for layouts; the stand-in's motion does not use them.
    ENGINE_PARTICLE_VALUE(RotationSpeed, m_rotationSpeed)
    ENGINE_PARTICLE_VALUE(RotationSpeedVar, m_rotationSpeedVar)
    ENGINE_PARTICLE_VALUE(RotationEndSpeed, m_rotationEndSpeed)
    ENGINE_PARTICLE_VALUE(RotationEndSpeedVar, m_rotationEndSpeedVar)
#undef ENGINE_PARTICLE_VALUE
    // Life keys 0 .. 3 (keys 1 to 4 of layouts). Setting the rate clamps it
    // to 0 .. 1 and turns the key on only strictly between 0 and 1. A
    // particle draws each key that is on, in order, after its other values:
    // width, height, spin, speed, colour r g b a.
    ParticleLifeKey& lifeKey(int index) {
        return m_keys[index & 3];
    }
    const ParticleLifeKey& lifeKey(int index) const {
        return m_keys[index & 3];
    }
    void setLifeKeyRate(int index, float rate);
    // With the key speed model on, a particle's motion is set to a key's
    // motion when it heads for that key.
    bool getUseParticleSpeedModel() const {
        return m_useKeySpeedModel;
    }
    void setUseParticleSpeedModel(bool on) {
        m_useKeySpeedModel = on;
    }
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
    // The steps of initParticle, in the order they draw from the generator:
    // colours, size and spin, motion by mode, width and height, life keys.
    // `life` is the particle's time to live, 1 for a dead-born one.
    void initColour(Particle& particle, float life);
    void initSizeAndSpin(Particle& particle, float life);
    void initMotion(Particle& particle, float life);
    void initShape(Particle& particle, float life);
    void initLifeKeys(Particle& particle);
    // Points the particle's per-second changes at its next key ahead (or its
    // end values after the last).
    void headForNextKey(Particle& particle, int from);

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
    float m_startSizeX = START_SIZE_EQUAL_TO_END_SIZE, m_startSizeXVar = 0.0f;
    float m_endSizeX = 0.0f, m_endSizeXVar = 0.0f;
    float m_startSizeY = 0.0f, m_startSizeYVar = 0.0f, m_endSizeY = 0.0f, m_endSizeYVar = 0.0f;
    float m_rotationSpeed = 0.0f, m_rotationSpeedVar = 0.0f, m_rotationEndSpeed = 0.0f,
          m_rotationEndSpeedVar = 0.0f;
    ParticleLifeKey m_keys[Particle::KEY_COUNT];
    bool m_anyKeyOn = false;
    bool m_useKeySpeedModel = false;
    Vec2 m_gravity;
    bool m_rotationIsDir = false;
    Color4F m_startColor, m_startColorVar{0, 0, 0, 0}, m_endColor, m_endColorVar{0, 0, 0, 0};
    BlendFunc m_blendFunc;
    bool m_opacityModifyRGB = false;
    Texture2D* m_texture = nullptr;  // retained
    Rect m_textureRect;
};

}  // namespace engine
