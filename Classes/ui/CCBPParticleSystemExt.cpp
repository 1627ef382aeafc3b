#include "CCBPParticleSystemExt.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/director/Director.h"
#include "engine/layout/LayoutReader.h"
#include "engine/textures/Texture2D.h"

namespace {
constexpr float kDegToRad = 0.017453292f;

// A particle colour channel as a byte, truncated.
uint8_t channelByte(float v) {
    return static_cast<uint8_t>(engine::clamp01(v) * 255.0f);
}
}  // namespace

CCBPParticleSystemExt* CCBPParticleSystemExt::create() {
    CCBPParticleSystemExt* node = new CCBPParticleSystemExt();
    if (!node->initWithTotalParticles(DEFAULT_TOTAL_PARTICLES)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

void CCBPParticleSystemExt::setActive(bool active) {
    if (active == isActive()) {
        return;
    }
    if (active) {
        resetSystem();
    } else {
        stopSystem();
    }
}

void CCBPParticleSystemExt::setSplitX(int split) {
    _splitX = std::max(1, split);
    splitTexture();
}

void CCBPParticleSystemExt::setSplitY(int split) {
    _splitY = std::max(1, split);
    splitTexture();
}

void CCBPParticleSystemExt::setParticleAnthorPoint(const engine::Vec2& anchor) {
    _particleAnchor = engine::Vec2(engine::clamp01(anchor.x), engine::clamp01(anchor.y));
}

void CCBPParticleSystemExt::splitTexture() {
    _frameCount = _splitX * _splitY;
    const float frameWidth = _textureRect.size.width / static_cast<float>(_splitX);
    const float frameHeight = _textureRect.size.height / static_cast<float>(_splitY);
    _frameRect = engine::Rect(_textureRect.origin.x, _textureRect.origin.y, frameWidth, frameHeight);
    _frameOrigins.clear();
    _frameOrigins.reserve(static_cast<size_t>(_frameCount));
    for (int i = 0; i < _splitY; ++i) {
        for (int j = 0; j < _splitX; ++j) {
            _frameOrigins.emplace_back(static_cast<float>(j) * frameWidth,
                                       static_cast<float>(i) * frameHeight);
        }
    }
}

void CCBPParticleSystemExt::onEnter() {
    engine::ParticleSystemQuad::onEnter();
}

void CCBPParticleSystemExt::onExit() {
    stopSystem();
    engine::ParticleSystemQuad::onExit();
}

float CCBPParticleSystemExt::textureWide() const {
    engine::Texture2D* texture = getTexture();
    return texture != nullptr && texture->getPixelsWide() > 0 ? static_cast<float>(texture->getPixelsWide())
                                                              : _textureRect.size.width;
}

float CCBPParticleSystemExt::textureHigh() const {
    engine::Texture2D* texture = getTexture();
    return texture != nullptr && texture->getPixelsHigh() > 0 ? static_cast<float>(texture->getPixelsHigh())
                                                              : _textureRect.size.height;
}

void CCBPParticleSystemExt::setTexCoords(engine::V2F_C4B_T2F_Quad& quad, float x, float y, float w,
                                         float h) const {
    const float wide = textureWide();
    const float high = textureHigh();
    if (!(wide > 0.0f) || !(high > 0.0f)) {
        return;
    }
    const float left = (2.0f * x + 1.0f) / (2.0f * wide);
    const float right = left + (2.0f * w - 2.0f) / (2.0f * wide);
    const float top = (2.0f * y + 1.0f) / (2.0f * high);
    const float bottom = top + (2.0f * h - 2.0f) / (2.0f * high);
    quad.tl.texCoords = engine::Vec2(left, top);
    quad.tr.texCoords = engine::Vec2(right, top);
    quad.bl.texCoords = engine::Vec2(left, bottom);
    quad.br.texCoords = engine::Vec2(right, bottom);
}

void CCBPParticleSystemExt::initTexCoordsWithRect(const engine::Rect& pointRect) {
    const float scale = engine::Director::getInstance()->getContentScaleFactor();
    _textureRect = engine::Rect(pointRect.origin.x * scale, pointRect.origin.y * scale,
                                pointRect.size.width * scale, pointRect.size.height * scale);
    for (size_t i = 0; i < getTotalParticles(); ++i) {
        setTexCoords(quadAt(i), _textureRect.origin.x, _textureRect.origin.y, _textureRect.size.width,
                     _textureRect.size.height);
    }
    splitTexture();
    setParticleAnthorPoint(_particleAnchor);
}

bool CCBPParticleSystemExt::updateParticle(engine::Particle& particle, float dt) {
    particle.frameTime -= dt;
    if (particle.frameTime < 0.0f) {
        particle.frameTime = _intervalTime;
        if (_randomFrameMode) {
            particle.frameIndex = static_cast<int>(random().next() % static_cast<uint32_t>(_frameCount));
        } else {
            particle.frameIndex = particle.frameIndex + 1 >= _frameCount ? 0 : particle.frameIndex + 1;
        }
    }
    return true;
}

void CCBPParticleSystemExt::updateQuadWithParticle(const engine::Particle& p, const engine::Vec2& position,
                                                   engine::V2F_C4B_T2F_Quad& quad) {
    if (!isBatched() && !_frameOrigins.empty()) {
        // A frame index from before a re-cut wraps on its next step.
        const int index = p.frameIndex < _frameCount ? p.frameIndex : 0;
        const engine::Vec2& origin = _frameOrigins[static_cast<size_t>(index)];
        setTexCoords(quad, _textureRect.origin.x + origin.x, _textureRect.origin.y + origin.y,
                     _frameRect.size.width, _frameRect.size.height);
    }

    const float alpha = engine::clamp01(p.color.a);
    const engine::Color4B color =
        isOpacityModifyRGB() ? engine::Color4B(channelByte(alpha * p.color.r), channelByte(alpha * p.color.g),
                                               channelByte(alpha * p.color.b), channelByte(alpha))
                             : engine::Color4B(channelByte(p.color.r), channelByte(p.color.g),
                                               channelByte(p.color.b), channelByte(alpha));
    quad.bl.colors = quad.br.colors = quad.tl.colors = quad.tr.colors = color;

    const float hw = (_useRectParticle ? p.width : p.size) * 0.5f;
    const float hh = (_useRectParticle ? p.height : p.size) * 0.5f;
    engine::Vec2 offset(hw - 2.0f * hw * _particleAnchor.x, hh - 2.0f * hh * _particleAnchor.y);
    if (p.rotation == 0.0f) {
        const float cx = position.x + offset.x;
        const float cy = position.y + offset.y;
        quad.bl.vertices = engine::Vec2(cx - hw, cy - hh);
        quad.br.vertices = engine::Vec2(cx + hw, cy - hh);
        quad.tl.vertices = engine::Vec2(cx - hw, cy + hh);
        quad.tr.vertices = engine::Vec2(cx + hw, cy + hh);
        return;
    }
    const float a = -p.rotation * kDegToRad;
    const float c = std::cos(a);
    const float s = std::sin(a);
    if (getRotationIsDir()) {
        offset = engine::Vec2(offset.x * c - offset.y * s, offset.x * s + offset.y * c);
    }
    const float gx = position.x + offset.x;
    const float gy = position.y + offset.y;
    const float x1 = -hw, x2 = hw, y1 = -hh, y2 = hh;
    quad.bl.vertices = engine::Vec2(x1 * c - y1 * s + gx, x1 * s + y1 * c + gy);
    quad.br.vertices = engine::Vec2(x2 * c - y1 * s + gx, x2 * s + y1 * c + gy);
    quad.tl.vertices = engine::Vec2(x1 * c - y2 * s + gx, x1 * s + y2 * c + gy);
    quad.tr.vertices = engine::Vec2(x2 * c - y2 * s + gx, x2 * s + y2 * c + gy);
}

// --- loader ---------------------------------------------------------------------

ParticleSystemExtLoader* ParticleSystemExtLoader::loader() {
    ParticleSystemExtLoader* made = new ParticleSystemExtLoader();
    made->autorelease();
    return made;
}

engine::Node* ParticleSystemExtLoader::createNodeInstance(engine::Node*, engine::LayoutReader*) {
    return CCBPParticleSystemExt::create();
}

namespace {

using T = engine::PropValue::Type;
using Emitter = CCBPParticleSystemExt;
using KeySetter = void (Emitter::*)(float);
using ColorSetter = void (Emitter::*)(const engine::Color4F&);

const std::map<std::string, KeySetter>& keyRates() {
    static const std::map<std::string, KeySetter> kSetters = {{"keyRatelife1", &Emitter::setKeyRatelife1},
                                                              {"keyRatelife2", &Emitter::setKeyRatelife2},
                                                              {"keyRatelife3", &Emitter::setKeyRatelife3},
                                                              {"keyRatelife4", &Emitter::setKeyRatelife4}};
    return kSetters;
}

// Key values with variance: the setters of the value and of its variance.
const std::map<std::string, std::pair<KeySetter, KeySetter>>& keyVariances() {
#define ZOV_KEY_ROWS(N)                                                                        \
    {"life" #N "_SizeX", {&Emitter::setLife##N##_SizeX, &Emitter::setLife##N##_SizeXVar}},     \
        {"life" #N "_SizeY", {&Emitter::setLife##N##_SizeY, &Emitter::setLife##N##_SizeYVar}}, \
        {"life" #N "_Spin", {&Emitter::setLife##N##_Spin, &Emitter::setLife##N##_SpinVar}},    \
        {"life" #N "_Speed", {&Emitter::setLife##N##_Speed, &Emitter::setLife##N##_SpeedVar}},
    static const std::map<std::string, std::pair<KeySetter, KeySetter>> kSetters = {
        ZOV_KEY_ROWS(1) ZOV_KEY_ROWS(2) ZOV_KEY_ROWS(3) ZOV_KEY_ROWS(4)};
#undef ZOV_KEY_ROWS
    return kSetters;
}

const std::map<std::string, std::pair<ColorSetter, ColorSetter>>& keyColors() {
    static const std::map<std::string, std::pair<ColorSetter, ColorSetter>> kSetters = {
        {"life1_Color", {&Emitter::setLife1_Color, &Emitter::setLife1_ColorVar}},
        {"life2_Color", {&Emitter::setLife2_Color, &Emitter::setLife2_ColorVar}},
        {"life3_Color", {&Emitter::setLife3_Color, &Emitter::setLife3_ColorVar}},
        {"life4_Color", {&Emitter::setLife4_Color, &Emitter::setLife4_ColorVar}}};
    return kSetters;
}

const std::map<std::string, T>& ownTypes() {
    static const std::map<std::string, T> kTypes = {{"particleAnthorPoint", T::Point},
                                                    {"intervalTime", T::Float},
                                                    {"splitX", T::Integer},
                                                    {"splitY", T::Integer},
                                                    {"active", T::Bool},
                                                    {"randomFrameMode", T::Bool},
                                                    {"useRectParticle", T::Bool},
                                                    {"useParticleSpeedModel", T::Bool}};
    return kTypes;
}

}  // namespace

bool ParticleSystemExtLoader::propertyType(const std::string& name, engine::PropValue::Type* type) const {
    if (keyRates().count(name) != 0) {
        *type = T::Float;
        return true;
    }
    if (keyVariances().count(name) != 0) {
        *type = T::FloatVar;
        return true;
    }
    if (keyColors().count(name) != 0) {
        *type = T::Color4FVar;
        return true;
    }
    const auto own = ownTypes().find(name);
    if (own != ownTypes().end()) {
        *type = own->second;
        return true;
    }
    return engine::ParticleSystemQuadLoader::propertyType(name, type);
}

bool ParticleSystemExtLoader::onHandleProp(engine::Node* node, engine::Node* parent, const std::string& name,
                                           const engine::PropValue& value, engine::LayoutReader* reader) {
    auto* emitter = dynamic_cast<Emitter*>(node);
    if (emitter == nullptr) {
        return engine::ParticleSystemQuadLoader::onHandleProp(node, parent, name, value, reader);
    }
    const auto rate = keyRates().find(name);
    if (rate != keyRates().end()) {
        (emitter->*rate->second)(value.asFloat());
        return true;
    }
    const auto variance = keyVariances().find(name);
    if (variance != keyVariances().end()) {
        (emitter->*variance->second.first)(value.asFloat());
        (emitter->*variance->second.second)(value.asVariance());
        return true;
    }
    const auto colour = keyColors().find(name);
    if (colour != keyColors().end()) {
        (emitter->*colour->second.first)(value.asColor4F(0));
        (emitter->*colour->second.second)(value.asColor4F(1));
        return true;
    }
    if (name == "particleAnthorPoint") {
        emitter->setParticleAnthorPoint(value.asPoint());
    } else if (name == "intervalTime") {
        emitter->setIntervalTime(value.asFloat());
    } else if (name == "splitX") {
        emitter->setSplitX(value.asInt());
    } else if (name == "splitY") {
        emitter->setSplitY(value.asInt());
    } else if (name == "active") {
        emitter->setActive(value.asBool());
    } else if (name == "randomFrameMode") {
        emitter->setRandomFrameMode(value.asBool());
    } else if (name == "useRectParticle") {
        emitter->setUseRectParticle(value.asBool());
    } else if (name == "useParticleSpeedModel") {
        emitter->setUseParticleSpeedModel(value.asBool());
    } else {
        return engine::ParticleSystemQuadLoader::onHandleProp(node, parent, name, value, reader);
    }
    return true;
}
