#include "CCSpriteExtend.h"

#include <algorithm>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/textures/Image.h"
#include "engine/textures/Texture2D.h"

namespace {

// A channel moved by the level against its light channel, held within 0-255.
unsigned char recolourChannel(unsigned char value, unsigned char light, float level) {
    float result = value;
    if (level > 0.0f && value < light) {
        result = value + level * (float(light) - float(value));
    } else if (level < 0.0f && value > light) {
        result = value + level * (float(value) - float(light));
    }
    if (!(result > 0.0f)) {
        return 0;
    }
    return result >= 255.0f ? 255 : static_cast<unsigned char>(result);
}

}  // namespace

CCSpriteExtend* CCSpriteExtend::create() {
    CCSpriteExtend* node = new CCSpriteExtend();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

CCSpriteExtend::~CCSpriteExtend() {
    if (_cacheTexture != nullptr) {
        _cacheTexture->release();
    }
    if (_renderTexture != nullptr) {
        _renderTexture->release();
    }
}

void CCSpriteExtend::setTexture(engine::Texture2D* texture) {
    if (texture != _cacheTexture) {
        if (texture != nullptr) {
            texture->retain();
        }
        if (_cacheTexture != nullptr) {
            _cacheTexture->release();
        }
        _cacheTexture = texture;
    }
    takeSnapshot();
}

void CCSpriteExtend::takeSnapshot() {
    if (_cacheTexture == nullptr) {
        engine::Sprite::setTexture(nullptr);
        return;
    }
    if (_renderTexture != nullptr) {
        _renderTexture->release();
        _renderTexture = nullptr;
    }
    engine::Sprite::setTexture(_cacheTexture);
    const engine::Size size = _cacheTexture->getContentSize();
    setTextureRect(engine::Rect(0, 0, size.width, size.height));
    const engine::Vec2 anchor = getAnchorPoint();
    const engine::Vec2 position = getPosition();
    setAnchorPoint(engine::Vec2(0, 0));
    setPosition(engine::Vec2(0, 0));
    engine::RenderTexture* snapshot = engine::RenderTexture::create(
        static_cast<int>(_cacheTexture->getPixelsWide()), static_cast<int>(_cacheTexture->getPixelsHigh()));
    if (snapshot != nullptr) {
        snapshot->begin();
        visit();
        snapshot->end();
        snapshot->retain();
        _renderTexture = snapshot;
    }
    setAnchorPoint(anchor);
    setPosition(position);
    renderSpriteTexture();
}

void CCSpriteExtend::setLightColor(const engine::Color3B& color) {
    _lightColor = color;
    renderSpriteTexture();
}

void CCSpriteExtend::setColorLevel(float level) {
    _colorLevel = level;
    renderSpriteTexture();
}

void CCSpriteExtend::recolourPixel(unsigned char* pixel, const engine::Color3B& light, float level) {
    const unsigned char alpha = pixel[3];
    const unsigned char lights[3] = {light.r, light.g, light.b};
    for (int c = 0; c < 3; ++c) {
        const unsigned char moved = recolourChannel(pixel[c], lights[c], level);
        pixel[c] =
            static_cast<unsigned char>(static_cast<float>(moved) * (static_cast<float>(alpha) / 255.0f));
    }
}

void CCSpriteExtend::renderSpriteTexture() {
    if (_renderTexture == nullptr || _colorLevel == 0.0f) {
        if (_cacheTexture != nullptr) {
            engine::Sprite::setTexture(_cacheTexture);
        }
        return;
    }
    engine::Image* snapshot = _renderTexture->newImage(true);
    if (snapshot == nullptr) {
        return;
    }
    const unsigned width = snapshot->getWidth();
    const unsigned height = snapshot->getHeight();
    std::vector<unsigned char> pixels(snapshot->getData(), snapshot->getData() + snapshot->getDataLen());
    snapshot->release();
    const size_t count = std::min(pixels.size() / 4, static_cast<size_t>(width) * height);
    for (size_t i = 0; i < count; ++i) {
        recolourPixel(&pixels[i * 4], _lightColor, _colorLevel);
    }
    auto* image = new engine::Image();
    if (!image->initWithRawData(pixels.data(), width, height)) {
        image->release();
        return;  // the previous texture stays
    }
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    image->release();
    if (texture != nullptr) {
        engine::Sprite::setTexture(texture);
    }
}

CCSpriteExtendLoader* CCSpriteExtendLoader::loader() {
    CCSpriteExtendLoader* made = new CCSpriteExtendLoader();
    made->autorelease();
    return made;
}

engine::Node* CCSpriteExtendLoader::createNodeInstance(engine::Node*, engine::LayoutReader*) {
    return CCSpriteExtend::create();
}

bool CCSpriteExtendLoader::propertyType(const std::string& name, engine::PropValue::Type* type) const {
    if (name == "lightColor") {
        *type = engine::PropValue::Type::Color;
        return true;
    }
    if (name == "colorLevel") {
        *type = engine::PropValue::Type::Float;  // stored as a degrees value
        return true;
    }
    return engine::SpriteLoader::propertyType(name, type);
}

bool CCSpriteExtendLoader::onHandleProp(engine::Node* node, engine::Node* parent, const std::string& name,
                                        const engine::PropValue& value, engine::LayoutReader* reader) {
    auto* sprite = dynamic_cast<CCSpriteExtend*>(node);
    if (sprite != nullptr && name == "lightColor") {
        sprite->setLightColor(value.asColor());
        return true;
    }
    if (sprite != nullptr && name == "colorLevel") {
        sprite->setColorLevel(value.asFloat());
        return true;
    }
    return engine::SpriteLoader::onHandleProp(node, parent, name, value, reader);
}
