/*
 * Emits, ages, moves and paints particles on the CPU. Each update first adds new particles at the
 * emission rate, then steps the live ones and writes each survivor's square into m_quads at the
 * same index; draw later reads those squares and paints them one by one through the Compositor. A
 * particle draws its random values from m_random at birth, and from then on only changes by
 * per-second deltas, which headForNextKey re-aims whenever a life key is passed. Index i must mean
 * the same particle in m_particles and m_quads, so both are changed together.
 */
#include "engine/particles/ParticleSystemQuad.h"

#include <cmath>

#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/render/Compositor.h"
#include "engine/render/RenderContext.h"
#include "engine/textures/Image.h"
#include "engine/textures/Texture2D.h"

namespace engine {
namespace {
constexpr float kDegToRad = 0.017453292519943295f;

// Particle colours are truncated, not rounded, to bytes.
uint8_t toByte(float v) {
    // Clamping comes first because casting a float outside the byte range is undefined. A value of
    // 0.5 gives 127.5 and so 127.
    return static_cast<uint8_t>(clamp01(v) * 255.0f);
}
}  // namespace

// The caller gets an autoreleased system and has to retain it, or hand it to an owner that does,
// to keep it.
ParticleSystemQuad* ParticleSystemQuad::create(unsigned totalParticles) {
    auto* system = new ParticleSystemQuad();
    if (!system->initWithTotalParticles(totalParticles)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystemQuad* ParticleSystemQuad::createGalaxy(unsigned totalParticles) {
    ParticleSystemQuad* system = create(totalParticles);
    if (system == nullptr) {
        return nullptr;
    }
    system->setDuration(DURATION_INFINITY);
    system->setEmitterMode(Mode::GRAVITY);
    system->setGravity(Vec2(0.0f, 0.0f));
    system->setSpeed(60.0f);
    system->setSpeedVar(10.0f);
    system->setRadialAccel(-80.0f);
    system->setRadialAccelVar(0.0f);
    system->setTangentialAccel(80.0f);
    system->setTangentialAccelVar(0.0f);
    system->setAngle(90.0f);
    system->setAngleVar(360.0f);
    const Size win = Director::getInstance()->getWinSize();
    system->setPosition(win.width / 2.0f, win.height / 2.0f);
    system->setPosVar(Vec2(0.0f, 0.0f));
    system->setLife(4.0f);
    system->setLifeVar(1.0f);
    system->setStartSize(37.0f);
    system->setStartSizeVar(10.0f);
    // This marker makes initSizeAndSpin set a zero size delta, so a particle keeps the size it was
    // born with.
    system->setEndSize(START_SIZE_EQUAL_TO_END_SIZE);
    // Has to follow setLife, since it reads the life back. With 200 particles and a life of 4
    // seconds it emits 50 a second, which keeps the system close to full.
    system->setEmissionRate(static_cast<float>(system->getTotalParticles()) / system->getLife());
    system->setStartColor(Color4F(0.12f, 0.25f, 0.76f, 1.0f));
    system->setStartColorVar(Color4F(0.0f, 0.0f, 0.0f, 0.0f));
    system->setEndColor(Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    system->setEndColorVar(Color4F(0.0f, 0.0f, 0.0f, 0.0f));
    // The destination factor of one makes overlapping particles add up and brighten instead of
    // covering each other.
    system->setBlendFunc(BlendFunc(BLEND_SRC_ALPHA, BLEND_ONE));
    return system;
}

ParticleSystemQuad::~ParticleSystemQuad() {
    // Gives back the reference taken in setTextureWithRect.
    if (m_texture != nullptr) {
        m_texture->release();
    }
}

bool ParticleSystemQuad::initWithTotalParticles(unsigned count) {
    if (!Node::init()) {
        return false;
    }
    setTotalParticles(count);
    m_active = true;
    m_elapsed = 0.0f;
    return true;
}

// Lowering the count drops the particles at the end of the array at once. The quads are sized for
// the full count, because update and draw index them by particle, and texture coordinates are
// written again since added quads have none yet.
void ParticleSystemQuad::setTotalParticles(unsigned count) {
    m_totalParticles = count;
    if (m_particles.size() > count) {
        m_particles.resize(count);
    }
    m_quads.resize(count);
    const Size size = m_texture != nullptr ? m_texture->getContentSize() : Size();
    initTexCoordsWithRect(m_texture != nullptr ? m_textureRect : Rect(0, 0, size.width, size.height));
}

// Living particles are only marked here. The next update takes dt off their zero time and removes
// them in its loop.
void ParticleSystemQuad::resetSystem() {
    m_active = true;
    m_elapsed = 0.0f;
    for (Particle& p : m_particles) {
        p.timeToLive = 0.0f;
    }
}

// Ends emission only: particles already alive go on until their own time runs out. Clearing the
// counter means a later restart owes no particles from before.
void ParticleSystemQuad::stopSystem() {
    m_active = false;
    m_elapsed = m_duration;
    m_emitCounter = 0.0f;
}

// Gives the emitter's place in the space where particles should stay put: the world for FREE, the
// parent for RELATIVE. initParticle stores it at birth and update compares it with the current
// one, so both must use the same position type.
Vec2 ParticleSystemQuad::emitterPosition() const {
    if (m_positionType == PositionType::FREE) {
        return convertToWorldSpace(Vec2(0, 0));
    }
    if (m_positionType == PositionType::RELATIVE) {
        return getPosition();
    }
    return Vec2();
}

bool ParticleSystemQuad::addParticle() {
    if (isFull()) {
        return false;
    }
    m_particles.emplace_back();
    initParticle(m_particles.back());
    return true;
}

void ParticleSystemQuad::initParticle(Particle& p) {
    ParticleRandom& r = m_random;
    // A wide variance can push the life below zero. With a life of 1, a variance of 2 and a draw
    // of -0.75 the sum is -0.5, which becomes 0, and the next update removes the particle.
    p.timeToLive = std::max(0.0f, m_life + m_lifeVar * r.minus1To1());
    p.life = p.timeToLive;
    p.pos.x = m_sourcePosition.x + m_posVar.x * r.minus1To1();
    p.pos.y = m_sourcePosition.y + m_posVar.y * r.minus1To1();
    // The steps draw from the generator in this order.
    const float life = p.timeToLive > 0.0f ? p.timeToLive : 1.0f;  // a dead-born particle changes nothing
    // The order also carries data: initShape copies the size set by initSizeAndSpin, and
    // initLifeKeys uses the angle and rotation set by initMotion and may replace the deltas worked
    // out before it.
    initColour(p, life);
    initSizeAndSpin(p, life);
    p.startPos = emitterPosition();
    initMotion(p, life);
    initShape(p, life);
    initLifeKeys(p);
}

void ParticleSystemQuad::initColour(Particle& p, float life) {
    ParticleRandom& r = m_random;
    Color4F start(clamp01(m_startColor.r + m_startColorVar.r * r.minus1To1()),
                  clamp01(m_startColor.g + m_startColorVar.g * r.minus1To1()),
                  clamp01(m_startColor.b + m_startColorVar.b * r.minus1To1()),
                  clamp01(m_startColor.a + m_startColorVar.a * r.minus1To1()));
    Color4F end(clamp01(m_endColor.r + m_endColorVar.r * r.minus1To1()),
                clamp01(m_endColor.g + m_endColorVar.g * r.minus1To1()),
                clamp01(m_endColor.b + m_endColorVar.b * r.minus1To1()),
                clamp01(m_endColor.a + m_endColorVar.a * r.minus1To1()));
    p.color = start;
    // Deltas are per second and come from the clamped colours: going from 1 to 0 over 4 seconds
    // gives -0.25.
    p.deltaColor = Color4F((end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                           (end.a - start.a) / life);
    // Kept because headForNextKey needs the final colour again once the last key is behind.
    p.endColor = end;
}

void ParticleSystemQuad::initSizeAndSpin(Particle& p, float life) {
    ParticleRandom& r = m_random;
    const float startSize = std::max(0.0f, m_startSize + m_startSizeVar * r.minus1To1());
    p.size = startSize;
    p.endSize = startSize;
    // With the marker no end size is drawn, so the draws that follow take earlier numbers from the
    // generator than they would with a real end size.
    if (m_endSize == START_SIZE_EQUAL_TO_END_SIZE) {
        p.deltaSize = 0.0f;
    } else {
        const float endSize = std::max(0.0f, m_endSize + m_endSizeVar * r.minus1To1());
        p.deltaSize = (endSize - startSize) / life;
        p.endSize = endSize;
    }
    const float startSpin = m_startSpin + m_startSpinVar * r.minus1To1();
    const float endSpin = m_endSpin + m_endSpinVar * r.minus1To1();
    p.endSpin = endSpin;
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;
}

void ParticleSystemQuad::initMotion(Particle& p, float life) {
    ParticleRandom& r = m_random;
    // Stays in degrees and is kept on the particle, so that initLifeKeys can aim the key
    // velocities along the same direction.
    p.emitAngle = m_angle + m_angleVar * r.minus1To1();
    const float a = p.emitAngle * kDegToRad;
    if (m_mode == Mode::GRAVITY) {
        const float speed = m_speed + m_speedVar * r.minus1To1();
        p.dir = Vec2(std::cos(a) * speed, std::sin(a) * speed);
        p.radialAccel = m_radialAccel + m_radialAccelVar * r.minus1To1();
        p.tangentialAccel = m_tangentialAccel + m_tangentialAccelVar * r.minus1To1();
        if (m_rotationIsDir) {
            // Rotation counts clockwise while atan2 counts counter-clockwise, hence the minus. A
            // particle flying straight up gets -90, and updateQuadWithParticle negates it again.
            p.rotation = -std::atan2(p.dir.y, p.dir.x) / kDegToRad;
        }
    } else {
        // In this mode the particle moves on a circle or spiral, and update computes its position
        // from angle and radius, overwriting the one drawn in initParticle.
        const float startRadius = m_startRadius + m_startRadiusVar * r.minus1To1();
        p.radius = startRadius;
        if (m_endRadius == START_RADIUS_EQUAL_TO_END_RADIUS) {
            p.deltaRadius = 0.0f;
        } else {
            const float endRadius = m_endRadius + m_endRadiusVar * r.minus1To1();
            p.deltaRadius = (endRadius - startRadius) / life;
        }
        p.angle = a;
        // Holds radians per second in spite of its name, to match p.angle; 90 degrees is stored as
        // about 1.571.
        p.degreesPerSecond = (m_rotatePerSecond + m_rotatePerSecondVar * r.minus1To1()) * kDegToRad;
    }
}

void ParticleSystemQuad::initShape(Particle& p, float life) {
    ParticleRandom& r = m_random;
    p.frameIndex = 0;
    p.frameTime = 0.0f;
    p.width = p.size;
    p.height = p.size;
    p.deltaWidth = p.deltaSize;
    p.deltaHeight = p.deltaSize;
    p.endWidth = p.endSize;
    p.endHeight = p.endSize;
    // Width and height follow the single size until a start width is set. Then both axes get their
    // own start, end and delta, and p.size keeps its own course beside them.
    if (m_startSizeX != START_SIZE_EQUAL_TO_END_SIZE) {
        const float startX = std::max(0.0f, m_startSizeX + m_startSizeXVar * r.minus1To1());
        const float endX = std::max(0.0f, m_endSizeX + m_endSizeXVar * r.minus1To1());
        const float startY = std::max(0.0f, m_startSizeY + m_startSizeYVar * r.minus1To1());
        const float endY = std::max(0.0f, m_endSizeY + m_endSizeYVar * r.minus1To1());
        p.width = startX;
        p.height = startY;
        p.endWidth = endX;
        p.endHeight = endY;
        p.deltaWidth = (endX - startX) / life;
        p.deltaHeight = (endY - startY) / life;
    }
}

void ParticleSystemQuad::initLifeKeys(Particle& p) {
    ParticleRandom& r = m_random;
    const float a = p.emitAngle * kDegToRad;
    p.nextKey = Particle::KEY_COUNT;
    if (m_anyKeyOn) {
        for (int k = 0; k < Particle::KEY_COUNT; ++k) {
            const ParticleLifeKey& key = m_keys[k];
            if (!key.on) {
                continue;
            }
            Particle::Key& drawn = p.keys[k];
            // Key times count the life that remains, as timeToLive does. A rate of 0.25 in a life
            // of 4 seconds gives 3, so the key is reached one second after birth.
            drawn.time = (1.0f - key.rate) * p.life;
            drawn.width = key.sizeX + key.sizeXVar * r.minus1To1();
            // Written as a negated test so that a NaN also ends up as 0, as well as negative
            // values.
            if (!(drawn.width > 0.0f)) {
                drawn.width = 0.0f;
            }
            drawn.height = key.sizeY + key.sizeYVar * r.minus1To1();
            if (!(drawn.height > 0.0f)) {
                drawn.height = 0.0f;
            }
            // Drawn even when the direction decides the rotation, so that the speed and colour
            // after it take the same numbers from the generator either way.
            const float spin = key.spin + key.spinVar * r.minus1To1();
            drawn.spin = m_rotationIsDir ? p.rotation : spin;
            const float speed = key.speed + key.speedVar * r.minus1To1();
            drawn.motion = Vec2(std::cos(a) * speed, std::sin(a) * speed);
            drawn.color.r = clamp01(key.color.r + key.colorVar.r * r.minus1To1());
            drawn.color.g = clamp01(key.color.g + key.colorVar.g * r.minus1To1());
            drawn.color.b = clamp01(key.color.b + key.colorVar.b * r.minus1To1());
            drawn.color.a = clamp01(key.color.a + key.colorVar.a * r.minus1To1());
        }
        // Replaces the birth-to-death deltas with ones leading to the first usable key.
        headForNextKey(p, 0);
    }
}

void ParticleSystemQuad::setLifeKeyRate(int index, float rate) {
    ParticleLifeKey& key = lifeKey(index);
    key.rate = clamp01(rate);
    // A rate of 0 or 1 switches the key off, and after clamping so does a rate beyond them. The
    // flag is rebuilt from all keys because another one may still be on.
    key.on = key.rate > 0.0f && key.rate < 1.0f;
    m_anyKeyOn = false;
    for (const ParticleLifeKey& each : m_keys) {
        m_anyKeyOn = m_anyKeyOn || each.on;
    }
}

// Sets the deltas so that the particle gets from its present values to the key's in the time left
// before it. With 4 seconds to live, a key at 3 and a width going from 10 to 30, the delta is 20 a
// second. Starting from present values absorbs any overshoot from the last step.
void ParticleSystemQuad::headForNextKey(Particle& p, int from) {
    for (int k = from; k < Particle::KEY_COUNT; ++k) {
        if (!m_keys[k].on) {
            continue;
        }
        const Particle::Key& key = p.keys[k];
        const float span = p.timeToLive - key.time;
        // Skips keys already passed, which also keeps the divisions below from a zero span. Keys
        // are tried by index, not by time: one with a higher index but an earlier moment is passed
        // over.
        if (!(span > 0.0f)) {
            continue;
        }
        p.nextKey = k;
        p.deltaColor = Color4F((key.color.r - p.color.r) / span, (key.color.g - p.color.g) / span,
                               (key.color.b - p.color.b) / span, (key.color.a - p.color.a) / span);
        p.deltaSize = (key.width - p.size) / span;
        p.deltaWidth = (key.width - p.width) / span;
        p.deltaHeight = (key.height - p.height) / span;
        p.deltaRotation = (key.spin - p.rotation) / span;
        // Velocity is not blended like the other values. It jumps to the key's motion as soon as
        // the particle heads for that key, dropping what acceleration had built up.
        if (m_useKeySpeedModel) {
            p.dir = key.motion;
        }
        return;
    }
    // KEY_COUNT means no key is left, so update stops checking and the deltas lead to the end
    // values over the rest of the life.
    p.nextKey = Particle::KEY_COUNT;
    const float span = p.timeToLive > 0.0f ? p.timeToLive : 1.0f;
    p.deltaColor = Color4F((p.endColor.r - p.color.r) / span, (p.endColor.g - p.color.g) / span,
                           (p.endColor.b - p.color.b) / span, (p.endColor.a - p.color.a) / span);
    p.deltaSize = (p.endSize - p.size) / span;
    p.deltaWidth = (p.endWidth - p.width) / span;
    p.deltaHeight = (p.endHeight - p.height) / span;
    p.deltaRotation = (p.endSpin - p.rotation) / span;
}

// Called by update for each particle still alive after its step; a false result would remove it.
// This one keeps them all.
bool ParticleSystemQuad::updateParticle(Particle&, float) {
    return true;
}

void ParticleSystemQuad::update(float dt) {
    if (m_active && m_emissionRate > 0.0f) {
        // Seconds per particle. At 50 a second this is 0.02, so a step of 0.05 from an empty
        // counter emits two and carries 0.01 over to the next update.
        const float rate = 1.0f / m_emissionRate;
        // A full system adds no time to the counter, so waiting for room does not build up a
        // burst.
        if (!isFull()) {
            m_emitCounter += dt;
        }
        while (!isFull() && m_emitCounter > rate) {
            addParticle();
            m_emitCounter -= rate;
        }
        m_elapsed += dt;
        if (m_duration != DURATION_INFINITY && m_duration < m_elapsed) {
            stopSystem();
        }
    }

    // Read once, after emission. Particles born above are also stepped in the loop below, by the
    // whole dt.
    const Vec2 current = emitterPosition();
    size_t i = 0;
    while (i < m_particles.size()) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        bool alive = p.timeToLive > 0.0f;
        if (alive) {
            if (m_mode == Mode::GRAVITY) {
                Vec2 radial;
                // A particle exactly on the emitter has no outward direction, and dividing by its
                // zero length would spoil its position for good.
                if (p.pos.x != 0.0f || p.pos.y != 0.0f) {
                    const float length = std::sqrt(p.pos.x * p.pos.x + p.pos.y * p.pos.y);
                    radial = Vec2(p.pos.x / length, p.pos.y / length);
                }
                // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
                Vec2 tangential(-radial.y, radial.x);
                radial = radial * p.radialAccel;
                tangential = tangential * p.tangentialAccel;
                const Vec2 accel = (radial + tangential + m_gravity) * dt;
                // Velocity changes before position, so this step's acceleration already counts in
                // the move.
                p.dir = p.dir + accel;
                p.pos = p.pos + p.dir * dt;
            } else {
                p.angle += p.degreesPerSecond * dt;
                p.radius += p.deltaRadius * dt;
                // The minus signs put angle 0 on the left: a radius of 10 gives (-10, 0).
                p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
            }
            // Colours may run slightly past their range here; they are clamped when the quad is
            // written.
            p.color.r += p.deltaColor.r * dt;
            p.color.g += p.deltaColor.g * dt;
            p.color.b += p.deltaColor.b * dt;
            p.color.a += p.deltaColor.a * dt;
            p.size = std::max(0.0f, p.size + p.deltaSize * dt);
            if (m_mode == Mode::GRAVITY && m_rotationIsDir) {
                p.rotation = -std::atan2(p.dir.y, p.dir.x) / kDegToRad;
            } else {
                p.rotation += p.deltaRotation * dt;
            }
            p.width = std::max(0.0f, p.width + p.deltaWidth * dt);
            p.height = std::max(0.0f, p.height + p.deltaHeight * dt);
            // One long step may pass several keys. headForNextKey then skips those whose time is
            // over.
            if (p.nextKey < Particle::KEY_COUNT && p.timeToLive <= p.keys[p.nextKey].time) {
                headForNextKey(p, p.nextKey + 1);
            }
            alive = updateParticle(p, dt);
        }
        if (!alive) {
            // The last particle fills the gap and i stays, so the moved one is still stepped in
            // this pass and its quad is written at its new index. This is cheap but changes the
            // drawing order.
            m_particles[i] = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        Vec2 newPosition = p.pos;
        if (m_positionType != PositionType::GROUPED) {
            // Undoes the emitter's travel since birth, so the particle does not follow it. If the
            // emitter went from x 100 to 130, the particle is shifted by -30. GROUPED particles
            // skip this and move with the emitter.
            newPosition = p.pos - (current - p.startPos);
        }
        updateQuadWithParticle(p, newPosition, m_quads[i]);
        ++i;
    }

    // Waits until the last particle is gone, so a stopped system plays out before it leaves its
    // parent.
    if (!m_active && m_particles.empty() && m_autoRemoveOnFinish && getParent() != nullptr) {
        unscheduleUpdate();
        // Kept alive to the end of the frame: we are inside our own update.
        retain();
        autorelease();
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystemQuad::updateQuadWithParticle(const Particle& p, const Vec2& pos, V2F_C4B_T2F_Quad& quad) {
    // With m_opacityModifyRGB the colour is multiplied by alpha beforehand: full red at alpha 0.5
    // is stored as 127.
    const float alpha = clamp01(p.color.a);
    const Color4B color =
        m_opacityModifyRGB ? Color4B(toByte(p.color.r * alpha), toByte(p.color.g * alpha),
                                     toByte(p.color.b * alpha), toByte(alpha))
                           : Color4B(toByte(p.color.r), toByte(p.color.g), toByte(p.color.b), toByte(alpha));
    quad.bl.colors = quad.br.colors = quad.tl.colors = quad.tr.colors = color;
    const float half = p.size / 2.0f;
    if (p.rotation != 0.0f) {
        const float x1 = -half, y1 = -half, x2 = half, y2 = half;
        // Negated because the formulas below turn counter-clockwise for positive angles, with y
        // pointing up. A rotation of 90 takes the bottom left corner to the top left.
        const float r = -p.rotation * kDegToRad;
        const float cr = std::cos(r), sr = std::sin(r);
        quad.bl.vertices = Vec2(x1 * cr - y1 * sr + pos.x, x1 * sr + y1 * cr + pos.y);
        quad.br.vertices = Vec2(x2 * cr - y1 * sr + pos.x, x2 * sr + y1 * cr + pos.y);
        quad.tl.vertices = Vec2(x1 * cr - y2 * sr + pos.x, x1 * sr + y2 * cr + pos.y);
        quad.tr.vertices = Vec2(x2 * cr - y2 * sr + pos.x, x2 * sr + y2 * cr + pos.y);
    } else {
        quad.bl.vertices = Vec2(pos.x - half, pos.y - half);
        quad.br.vertices = Vec2(pos.x + half, pos.y - half);
        quad.tl.vertices = Vec2(pos.x - half, pos.y + half);
        quad.tr.vertices = Vec2(pos.x + half, pos.y + half);
    }
}

// Turns a pixel rectangle into fractions of the texture: x 32 and width 64 in a texture 128 wide
// give 0.25 and 0.75. The top edge gets the smaller vertical value. Without usable texture
// dimensions the rectangle's own size is the divisor, and if that is not positive either, the old
// coordinates stay.
void ParticleSystemQuad::initTexCoordsWithRect(const Rect& rect) {
    const float wide = m_texture != nullptr && m_texture->getPixelsWide() > 0
                           ? float(m_texture->getPixelsWide())
                           : rect.size.width;
    const float high = m_texture != nullptr && m_texture->getPixelsHigh() > 0
                           ? float(m_texture->getPixelsHigh())
                           : rect.size.height;
    if (wide <= 0.0f || high <= 0.0f) {
        return;
    }
    const float left = rect.origin.x / wide;
    const float right = (rect.origin.x + rect.size.width) / wide;
    const float top = rect.origin.y / high;
    const float bottom = (rect.origin.y + rect.size.height) / high;
    for (V2F_C4B_T2F_Quad& q : m_quads) {
        q.bl.texCoords = Vec2(left, bottom);
        q.br.texCoords = Vec2(right, bottom);
        q.tl.texCoords = Vec2(left, top);
        q.tr.texCoords = Vec2(right, top);
    }
}

void ParticleSystemQuad::setTexture(Texture2D* texture) {
    const Size size = texture != nullptr ? texture->getContentSize() : Size();
    setTextureWithRect(texture, Rect(0, 0, size.width, size.height));
}

void ParticleSystemQuad::setTextureWithRect(Texture2D* texture, const Rect& rect) {
    // Setting the same texture again leaves its reference count alone, but the rectangle below is
    // still taken over.
    if (texture != m_texture) {
        if (texture != nullptr) {
            texture->retain();
        }
        if (m_texture != nullptr) {
            m_texture->release();
        }
        m_texture = texture;
    }
    m_textureRect = rect;
    if (!m_batched) {
        initTexCoordsWithRect(rect);  // the stand-in's content scale factor is 1
    }
}

void ParticleSystemQuad::onEnter() {
    Node::onEnter();
    scheduleUpdateWithPriority(1);
}

void ParticleSystemQuad::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystemQuad::draw() {
    if (m_particles.empty()) {
        return;
    }
    // Counted before the target is checked, so a frame without a target still reports the call.
    RenderContext::addDrawCalls(1);
    Image* target = RenderContext::currentTarget();
    if (target == nullptr) {
        return;
    }
    const AffineTransform& world = RenderContext::currentTransform();
    for (size_t i = 0; i < m_particles.size(); ++i) {
        const V2F_C4B_T2F_Quad& q = m_quads[i];
        // The unit square onto the quad's corners.
        const AffineTransform unit(q.br.vertices.x - q.bl.vertices.x, q.br.vertices.y - q.bl.vertices.y,
                                   q.tl.vertices.x - q.bl.vertices.x, q.tl.vertices.y - q.bl.vertices.y,
                                   q.bl.vertices.x, q.bl.vertices.y);
        // One corner is enough, as updateQuadWithParticle gives all four the same colour.
        const Color4F color(q.bl.colors);
        if (m_texture != nullptr && m_texture->getImage() != nullptr) {
            CompositeSource source;
            source.image = m_texture->getImage();
            const float w = float(m_texture->getPixelsWide());
            const float h = float(m_texture->getPixelsHigh());
            // Turns the fractions back into pixels, the reverse of initTexCoordsWithRect: 0.25 of
            // 128 is 32 again.
            source.rect =
                Rect(q.tl.texCoords.x * w, q.tl.texCoords.y * h, (q.br.texCoords.x - q.tl.texCoords.x) * w,
                     (q.br.texCoords.y - q.tl.texCoords.y) * h);
            CompositeStyle style;
            style.color = color;
            style.blend = m_blendFunc;
            Compositor::drawQuad(*target, world.after(unit), Size(1, 1), source, style);
        } else {
            Compositor::fillQuad(*target, world.after(unit), Size(1, 1), color, m_blendFunc);
        }
    }
}

}  // namespace engine
