#include "engine/layout/NodeLoader.h"

#include <atomic>
#include <cstring>
#include <map>

#include "engine/core/EngineLog.h"
#include "engine/files/FileUtils.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {
using T = PropValue::Type;

// A property name against a literal: the length first, then the bytes, with
// no strlen (every property of every node built is told apart here).
template <std::size_t N>
bool is(const std::string& name, const char (&text)[N]) {
    return name.size() == N - 1 && std::memcmp(name.data(), text, N - 1) == 0;
}

bool lookup(const std::map<std::string, T>& table, const std::string& name, T* type) {
    auto it = table.find(name);
    if (it == table.end()) {
        return false;
    }
    *type = it->second;
    return true;
}

// "title|2" -> state 2; false when the name is not prefix|state. The prefix
// is a literal, compared in place (no string made per property).
template <std::size_t N>
bool stateSuffix(const std::string& name, const char (&prefix)[N], Control::State* state) {
    if (name.size() != N + 1 || std::memcmp(name.data(), prefix, N - 1) != 0 || name[N - 1] != '|') {
        return false;
    }
    switch (name.back()) {
        case '1':
            *state = Control::STATE_NORMAL;
            return true;
        case '2':
            *state = Control::STATE_HIGHLIGHTED;
            return true;
        case '3':
            *state = Control::STATE_DISABLED;
            return true;
        case '4':
            *state = Control::STATE_SELECTED;
            return true;
        default:
            return false;
    }
}
}  // namespace

NodeLoader::NodeLoader() {
    static std::atomic<uint64_t> next{1};
    m_serial = next.fetch_add(1, std::memory_order_relaxed);
}

NodeLoader* NodeLoader::create() {
    auto* loader = new NodeLoader();
    loader->autorelease();
    return loader;
}

Node* NodeLoader::loadNode(Node* parent, LayoutReader* reader) {
    return createNodeInstance(parent, reader);
}

Node* NodeLoader::createNodeInstance(Node*, LayoutReader*) {
    return Node::create();
}

void NodeLoader::onPropertiesSet(Node*, LayoutReader*) {}

bool NodeLoader::propertyType(const std::string& name, PropValue::Type* type) const {
    static const std::map<std::string, T> kTypes = {
        {"position", T::Point}, {"anchorPoint", T::Point}, {"contentSize", T::Size}, {"scale", T::Scale},
        {"rotation", T::Float}, {"tag", T::Integer},       {"visible", T::Bool},     {"opacity", T::Byte},
        {"color", T::Color},    {"zOrder", T::Integer},
    };
    return lookup(kTypes, name, type);
}

namespace {
enum class NodeProp {
    Position,
    AnchorPoint,
    ContentSize,
    Scale,
    Rotation,
    Tag,
    Visible,
    ZOrder,
    Color,
    Opacity,
    None
};

// By length first: every property of every node built reaches here, most of
// them from subclasses that did not know the name.
NodeProp nodeProp(const std::string& name) {
    switch (name.size()) {
        case 3:
            return is(name, "tag") ? NodeProp::Tag : NodeProp::None;
        case 5:
            return is(name, "scale") ? NodeProp::Scale : is(name, "color") ? NodeProp::Color : NodeProp::None;
        case 6:
            return is(name, "zOrder") ? NodeProp::ZOrder : NodeProp::None;
        case 7:
            return is(name, "visible")   ? NodeProp::Visible
                   : is(name, "opacity") ? NodeProp::Opacity
                                         : NodeProp::None;
        case 8:
            return is(name, "position")   ? NodeProp::Position
                   : is(name, "rotation") ? NodeProp::Rotation
                                          : NodeProp::None;
        case 11:
            return is(name, "anchorPoint")   ? NodeProp::AnchorPoint
                   : is(name, "contentSize") ? NodeProp::ContentSize
                                             : NodeProp::None;
        default:
            return NodeProp::None;
    }
}
}  // namespace

bool NodeLoader::onHandleProp(Node* node, Node*, const std::string& name, const PropValue& value,
                              LayoutReader*) {
    switch (nodeProp(name)) {
        case NodeProp::Position:
            node->setPosition(value.asPoint());
            return true;
        case NodeProp::AnchorPoint:
            node->setAnchorPoint(value.asPoint());
            return true;
        case NodeProp::ContentSize:
            node->setContentSize(value.asSize());
            return true;
        case NodeProp::Scale:
            node->setScaleX(value.asScale().x);
            node->setScaleY(value.asScale().y);
            return true;
        case NodeProp::Rotation:
            node->setRotation(value.asFloat());
            return true;
        case NodeProp::Tag:
            node->setTag(value.asInt());
            return true;
        case NodeProp::Visible:
            node->setVisible(value.asBool());
            return true;
        case NodeProp::ZOrder:
            node->setZOrder(value.asInt());
            return true;
        case NodeProp::Color:
            node->setColor(value.asColor());  // virtual: sprites, labels and colour layers tint
            return true;
        case NodeProp::Opacity:
            node->setOpacity(value.asByte());
            return true;
        case NodeProp::None:
            break;
    }
    return false;
}

// --- layers ---------------------------------------------------------------

Node* LayerLoader::createNodeInstance(Node*, LayoutReader*) {
    return Layer::create();
}
bool LayerLoader::propertyType(const std::string& name, PropValue::Type* type) const {
    if (is(name, "touchEnabled")) {
        *type = T::Bool;
        return true;
    }
    return NodeLoader::propertyType(name, type);
}
bool LayerLoader::onHandleProp(Node* node, Node* parent, const std::string& name, const PropValue& value,
                               LayoutReader* reader) {
    if (is(name, "touchEnabled")) {
        static_cast<Layer*>(node)->setTouchEnabled(value.asBool());
        return true;
    }
    return NodeLoader::onHandleProp(node, parent, name, value, reader);
}

Node* LayerColorLoader::createNodeInstance(Node*, LayoutReader*) {
    return LayerColor::create(Color4B(0, 0, 0, 0));
}
bool LayerColorLoader::propertyType(const std::string& name, PropValue::Type* type) const {
    return LayerLoader::propertyType(name, type);
}
bool LayerColorLoader::onHandleProp(Node* node, Node* parent, const std::string& name, const PropValue& value,
                                    LayoutReader* reader) {
    return LayerLoader::onHandleProp(node, parent, name, value, reader);
}
// --- sprites and labels ---------------------------------------------------

Node* SpriteLoader::createNodeInstance(Node*, LayoutReader*) {
    return Sprite::create();
}
bool SpriteLoader::propertyType(const std::string& name, PropValue::Type* type) const {
    static const std::map<std::string, T> kTypes = {
        {"displayFrame", T::SpriteFrame}, {"flipX", T::Bool}, {"flipY", T::Bool}};
    return lookup(kTypes, name, type) || NodeLoader::propertyType(name, type);
}
bool SpriteLoader::onHandleProp(Node* node, Node* parent, const std::string& name, const PropValue& value,
                                LayoutReader* reader) {
    auto* sprite = static_cast<Sprite*>(node);
    // By length first: most of a sprite's properties are the node's.
    if (name.size() == 12 && is(name, "displayFrame")) {
        if (SpriteFrame* frame = reader->spriteFrame(value.text)) {
            sprite->setDisplayFrame(frame);
        }
    } else if (name.size() == 5 && is(name, "flipX")) {
        sprite->setFlipX(value.asBool());
    } else if (name.size() == 5 && is(name, "flipY")) {
        sprite->setFlipY(value.asBool());
    } else {
        return NodeLoader::onHandleProp(node, parent, name, value, reader);
    }
    return true;
}

Node* Scale9SpriteLoader::createNodeInstance(Node*, LayoutReader*) {
    return Scale9Sprite::create();
}
bool Scale9SpriteLoader::propertyType(const std::string& name, PropValue::Type* type) const {
    static const std::map<std::string, T> kTypes = {
        {"spriteFrame", T::SpriteFrame}, {"preferedSize", T::Size}, {"insetLeft", T::Float},
        {"insetTop", T::Float},          {"insetRight", T::Float},  {"insetBottom", T::Float}};
    return lookup(kTypes, name, type) || NodeLoader::propertyType(name, type);
}
bool Scale9SpriteLoader::onHandleProp(Node* node, Node* parent, const std::string& name,
                                      const PropValue& value, LayoutReader* reader) {
    auto* sprite = static_cast<Scale9Sprite*>(node);
    if (is(name, "spriteFrame")) {
        if (SpriteFrame* frame = reader->spriteFrame(value.text)) {
            sprite->setSpriteFrame(frame);
        }
    } else if (is(name, "preferedSize")) {
        sprite->setPreferredSize(value.asSize());
    } else if (is(name, "insetLeft")) {
        sprite->setInsetLeft(value.asFloat());
    } else if (is(name, "insetTop")) {
        sprite->setInsetTop(value.asFloat());
    } else if (is(name, "insetRight")) {
        sprite->setInsetRight(value.asFloat());
    } else if (is(name, "insetBottom")) {
        sprite->setInsetBottom(value.asFloat());
    } else {
        return NodeLoader::onHandleProp(node, parent, name, value, reader);
    }
    return true;
}

Node* LabelTTFLoader::createNodeInstance(Node*, LayoutReader* reader) {
    // A reader tells the loader when the properties are set (onPropertiesSet):
    // its label lays out once, then. Without one, nothing would release it.
    return reader != nullptr ? LabelTTF::createHeld() : LabelTTF::create();
}
bool LabelTTFLoader::propertyType(const std::string& name, PropValue::Type* type) const {
    static const std::map<std::string, T> kTypes = {{"string", T::String},
                                                    {"fontName", T::String},
                                                    {"fontSize", T::Float},
                                                    {"dimensions", T::Size},
                                                    {"horizontalAlignment", T::Integer},
                                                    {"verticalAlignment", T::Integer}};
    return lookup(kTypes, name, type) || NodeLoader::propertyType(name, type);
}
namespace {
enum class LabelProp { String, FontName, FontSize, Dimensions, HorizontalAlignment, VerticalAlignment, None };

// By length first, as nodeProp: every property of every label comes here.
LabelProp labelProp(const std::string& name) {
    switch (name.size()) {
        case 6:
            return is(name, "string") ? LabelProp::String : LabelProp::None;
        case 8:
            return is(name, "fontName")   ? LabelProp::FontName
                   : is(name, "fontSize") ? LabelProp::FontSize
                                          : LabelProp::None;
        case 10:
            return is(name, "dimensions") ? LabelProp::Dimensions : LabelProp::None;
        case 17:
            return is(name, "verticalAlignment") ? LabelProp::VerticalAlignment : LabelProp::None;
        case 19:
            return is(name, "horizontalAlignment") ? LabelProp::HorizontalAlignment : LabelProp::None;
        default:
            return LabelProp::None;
    }
}
}  // namespace
bool LabelTTFLoader::onHandleProp(Node* node, Node* parent, const std::string& name, const PropValue& value,
                                  LayoutReader* reader) {
    auto* label = static_cast<LabelTTF*>(node);
    switch (labelProp(name)) {
        case LabelProp::String:
            label->holdLayout();
            label->setString(value.text);
            return true;
        case LabelProp::FontName:
            label->setFontName(value.text);  // kept as data: no layout
            return true;
        case LabelProp::FontSize:
            label->holdLayout();
            label->setFontSize(value.asFloat());
            return true;
        case LabelProp::Dimensions:
            label->holdLayout();
            label->setDimensions(value.asSize());
            return true;
        case LabelProp::HorizontalAlignment: {
            const int a = value.asInt();
            label->holdLayout();
            label->setHorizontalAlignment(a == 1   ? TextAlignment::CENTER
                                          : a == 2 ? TextAlignment::RIGHT
                                                   : TextAlignment::LEFT);
            return true;
        }
        case LabelProp::VerticalAlignment: {
            const int a = value.asInt();
            label->holdLayout();
            label->setVerticalAlignment(a == 1   ? VerticalTextAlignment::CENTER
                                        : a == 2 ? VerticalTextAlignment::BOTTOM
                                                 : VerticalTextAlignment::TOP);
            return true;
        }
        case LabelProp::None:
            break;
    }
    // A content size set here stands until the next layout, as it would
    // without the hold; the other node properties (place, anchor, scale,
    // colour, ...) neither read nor change the layout, so it stays held.
    if (nodeProp(name) == NodeProp::ContentSize) {
        label->releaseLayout();
    }
    return NodeLoader::onHandleProp(node, parent, name, value, reader);
}
void LabelTTFLoader::onPropertiesSet(Node* node, LayoutReader*) {
    static_cast<LabelTTF*>(node)->releaseLayout();
}

Node* LabelBMFontLoader::createNodeInstance(Node*, LayoutReader*) {
    return LabelBMFont::create();
}
bool LabelBMFontLoader::propertyType(const std::string& name, PropValue::Type* type) const {
    static const std::map<std::string, T> kTypes = {{"string", T::String}, {"fntFile", T::String}};
    return lookup(kTypes, name, type) || NodeLoader::propertyType(name, type);
}
bool LabelBMFontLoader::onHandleProp(Node* node, Node* parent, const std::string& name,
                                     const PropValue& value, LayoutReader* reader) {
    auto* label = static_cast<LabelBMFont*>(node);
    if (is(name, "string")) {
        label->setString(value.text);
    } else if (is(name, "fntFile")) {
        if (FileUtils::isSafeRelativeName(value.text)) {
            label->setFntFile(reader->resourcePath(value.text));
        } else {
            EngineLog::log("layout: font file name %s refused", value.text.c_str());
        }
    } else {
        return NodeLoader::onHandleProp(node, parent, name, value, reader);
    }
    return true;
}

// --- menus ----------------------------------------------------------------

Node* MenuLoader::createNodeInstance(Node*, LayoutReader*) {
    return Menu::create();
}
bool MenuLoader::propertyType(const std::string& name, PropValue::Type* type) const {
    return LayerLoader::propertyType(name, type);
}
bool MenuLoader::onHandleProp(Node* node, Node* parent, const std::string& name, const PropValue& value,
                              LayoutReader* reader) {
    return LayerLoader::onHandleProp(node, parent, name, value, reader);
}

Node* MenuItemImageLoader::createNodeInstance(Node*, LayoutReader*) {
    return MenuItemImage::create();
}
bool MenuItemImageLoader::propertyType(const std::string& name, PropValue::Type* type) const {
    static const std::map<std::string, T> kTypes = {{"normalSpriteFrame", T::SpriteFrame},
                                                    {"selectedSpriteFrame", T::SpriteFrame},
                                                    {"disabledSpriteFrame", T::SpriteFrame},
                                                    {"isEnabled", T::Bool}};
    return lookup(kTypes, name, type) || NodeLoader::propertyType(name, type);
}
bool MenuItemImageLoader::onHandleProp(Node* node, Node* parent, const std::string& name,
                                       const PropValue& value, LayoutReader* reader) {
    auto* item = static_cast<MenuItemImage*>(node);
    if (is(name, "normalSpriteFrame") || is(name, "selectedSpriteFrame") || is(name, "disabledSpriteFrame")) {
        SpriteFrame* frame = reader->spriteFrame(value.text);
        Sprite* image = frame != nullptr ? Sprite::createWithSpriteFrame(frame) : nullptr;
        if (name[0] == 'n') {
            item->setNormalImage(image);
        } else if (name[0] == 's') {
            item->setSelectedImage(image);
        } else {
            item->setDisabledImage(image);
        }
    } else if (is(name, "isEnabled")) {
        item->setEnabled(value.asBool());
    } else if (is(name, "block") && value.type == T::Block) {
        item->setHandler(value.menuHandler);
    } else {
        return NodeLoader::onHandleProp(node, parent, name, value, reader);
    }
    return true;
}

// --- controls -------------------------------------------------------------

Node* ControlButtonLoader::createNodeInstance(Node*, LayoutReader* reader) {
    // Released in onPropertiesSet, which only a reader calls.
    return reader != nullptr ? ControlButton::createHeld() : ControlButton::create();
}
bool ControlButtonLoader::propertyType(const std::string& name, PropValue::Type* type) const {
    static const std::map<std::string, T> kTypes = {{"zoomOnTouchDown", T::Bool},
                                                    {"preferedSize", T::Size},
                                                    {"isEnabled", T::Bool},
                                                    {"fontName", T::String},
                                                    {"fontSize", T::Float}};
    Control::State state;
    if (stateSuffix(name, "title", &state)) {
        *type = T::String;
        return true;
    }
    if (stateSuffix(name, "titleColor", &state)) {
        *type = T::Color;
        return true;
    }
    if (stateSuffix(name, "backgroundSpriteFrame", &state)) {
        *type = T::SpriteFrame;
        return true;
    }
    return lookup(kTypes, name, type) || NodeLoader::propertyType(name, type);
}
bool ControlButtonLoader::onHandleProp(Node* node, Node* parent, const std::string& name,
                                       const PropValue& value, LayoutReader* reader) {
    auto* button = static_cast<ControlButton*>(node);
    Control::State state;
    // By length first: the state names are "title|n" (7), "titleColor|n" (12)
    // and "backgroundSpriteFrame|n" (23).
    switch (name.size()) {
        case 7:
            if (stateSuffix(name, "title", &state)) {
                button->setTitleForState(value.text, state);
                return true;
            }
            break;
        case 8:
            if (is(name, "fontName")) {
                button->getTitleLabel()->setFontName(value.text);
                return true;
            }
            if (is(name, "fontSize")) {
                button->getTitleLabel()->setFontSize(value.asFloat());
                return true;
            }
            break;
        case 9:
            if (is(name, "isEnabled")) {
                button->setEnabled(value.asBool());
                return true;
            }
            if (is(name, "ccControl") && value.type == T::BlockControl) {
                button->addTargetWithActionForControlEvents(nullptr, value.controlHandler,
                                                            value.controlEvents);
                return true;
            }
            break;
        case 12:
            if (stateSuffix(name, "titleColor", &state)) {
                button->setTitleColorForState(value.asColor(), state);
                return true;
            }
            if (is(name, "preferedSize")) {
                button->setPreferredSize(value.asSize());
                return true;
            }
            break;
        case 15:
            if (is(name, "zoomOnTouchDown")) {
                button->setZoomOnTouchDown(value.asBool());
                return true;
            }
            break;
        case 23:
            if (stateSuffix(name, "backgroundSpriteFrame", &state)) {
                if (SpriteFrame* frame = reader->spriteFrame(value.text)) {
                    button->setBackgroundSpriteForState(Scale9Sprite::createWithSpriteFrame(frame), state);
                }
                return true;
            }
            break;
        default:
            break;
    }
    // A content size set here stands until the next layout, as it would
    // without the hold.
    if (nodeProp(name) == NodeProp::ContentSize) {
        button->releaseLayout();
    }
    return NodeLoader::onHandleProp(node, parent, name, value, reader);
}
void ControlButtonLoader::onPropertiesSet(Node* node, LayoutReader*) {
    static_cast<ControlButton*>(node)->releaseLayout();
}

Node* ScrollViewLoader::createNodeInstance(Node*, LayoutReader*) {
    return ScrollView::create();
}
bool ScrollViewLoader::propertyType(const std::string& name, PropValue::Type* type) const {
    static const std::map<std::string, T> kTypes = {{"container", T::String},
                                                    {"direction", T::Integer},
                                                    {"clipsToBounds", T::Bool},
                                                    {"bounces", T::Bool}};
    return lookup(kTypes, name, type) || NodeLoader::propertyType(name, type);
}
bool ScrollViewLoader::onHandleProp(Node* node, Node* parent, const std::string& name, const PropValue& value,
                                    LayoutReader* reader) {
    auto* view = static_cast<ScrollView*>(node);
    if (is(name, "container")) {
        // The container is a sub-file read with its own animation manager.
        if (Node* content = reader->readSubFile(value.text)) {
            view->setContainer(content);
            view->setContentSize(content->getContentSize());
        }
    } else if (is(name, "contentSize")) {
        view->setViewSize(value.asSize());
    } else if (is(name, "direction")) {
        const int d = value.asInt();
        view->setDirection(d == 0   ? ScrollView::HORIZONTAL
                           : d == 1 ? ScrollView::VERTICAL
                                    : ScrollView::BOTH);
    } else if (is(name, "clipsToBounds")) {
        view->setClippingToBounds(value.asBool());
    } else if (is(name, "bounces")) {
        view->setBounceable(value.asBool());
    } else {
        return NodeLoader::onHandleProp(node, parent, name, value, reader);
    }
    return true;
}

Node* ParticleSystemQuadLoader::createNodeInstance(Node*, LayoutReader*) {
    return ParticleSystemQuad::create();
}
namespace {
// Value-and-variance properties: the setters of the value and of its variance.
using ParticleSetter = void (ParticleSystemQuad::*)(float);
const std::map<std::string, std::pair<ParticleSetter, ParticleSetter>>& particleVariances() {
    using P = ParticleSystemQuad;
    static const std::map<std::string, std::pair<ParticleSetter, ParticleSetter>> kSetters = {
        {"life", {&P::setLife, &P::setLifeVar}},
        {"startSize", {&P::setStartSize, &P::setStartSizeVar}},
        {"endSize", {&P::setEndSize, &P::setEndSizeVar}},
        {"startSpin", {&P::setStartSpin, &P::setStartSpinVar}},
        {"endSpin", {&P::setEndSpin, &P::setEndSpinVar}},
        {"angle", {&P::setAngle, &P::setAngleVar}},
        {"speed", {&P::setSpeed, &P::setSpeedVar}},
        {"tangentialAccel", {&P::setTangentialAccel, &P::setTangentialAccelVar}},
        {"radialAccel", {&P::setRadialAccel, &P::setRadialAccelVar}},
        {"startRadius", {&P::setStartRadius, &P::setStartRadiusVar}},
        {"endRadius", {&P::setEndRadius, &P::setEndRadiusVar}},
        {"rotatePerSecond", {&P::setRotatePerSecond, &P::setRotatePerSecondVar}},
        {"startSizeX", {&P::setStartSizeX, &P::setStartSizeXVar}},
        {"endSizeX", {&P::setEndSizeX, &P::setEndSizeXVar}},
        {"startSizeY", {&P::setStartSizeY, &P::setStartSizeYVar}},
        {"endSizeY", {&P::setEndSizeY, &P::setEndSizeYVar}},
        {"rotationSpeed", {&P::setRotationSpeed, &P::setRotationSpeedVar}},
        {"rotationEndSpeed", {&P::setRotationEndSpeed, &P::setRotationEndSpeedVar}},
    };
    return kSetters;
}
}  // namespace
bool ParticleSystemQuadLoader::propertyType(const std::string& name, PropValue::Type* type) const {
    static const std::map<std::string, T> kTypes = {{"emitterMode", T::IntegerLabeled},
                                                    {"positionType", T::IntegerLabeled},
                                                    {"posVar", T::Point},
                                                    {"gravity", T::Point},
                                                    {"emissionRate", T::Float},
                                                    {"duration", T::Float},
                                                    {"totalParticles", T::Integer},
                                                    {"startColor", T::Color4FVar},
                                                    {"endColor", T::Color4FVar},
                                                    {"blendFunc", T::BlendFunc},
                                                    {"texture", T::Texture},
                                                    {"rotationIsDir", T::Bool}};
    if (particleVariances().count(name) != 0) {
        *type = T::FloatVar;
        return true;
    }
    return lookup(kTypes, name, type) || NodeLoader::propertyType(name, type);
}
bool ParticleSystemQuadLoader::onHandleProp(Node* node, Node* parent, const std::string& name,
                                            const PropValue& value, LayoutReader* reader) {
    auto* system = static_cast<ParticleSystemQuad*>(node);
    auto variance = particleVariances().find(name);
    if (variance != particleVariances().end()) {
        (system->*variance->second.first)(value.asFloat());
        (system->*variance->second.second)(value.asVariance());
    } else if (is(name, "emitterMode")) {
        if (value.asInt() != 0 && value.asInt() != 1) {
            return false;
        }
        system->setEmitterMode(static_cast<ParticleSystemQuad::Mode>(value.asInt()));
    } else if (is(name, "positionType")) {
        if (value.asInt() < 0 || value.asInt() > 2) {
            return false;
        }
        system->setPositionType(static_cast<ParticleSystemQuad::PositionType>(value.asInt()));
    } else if (is(name, "posVar")) {
        system->setPosVar(value.asPoint());
    } else if (is(name, "gravity")) {
        system->setGravity(value.asPoint());
    } else if (is(name, "emissionRate")) {
        system->setEmissionRate(value.asFloat());
    } else if (is(name, "duration")) {
        system->setDuration(value.asFloat());
    } else if (is(name, "totalParticles")) {
        if (value.asInt() < 0 || value.asInt() > 100000) {
            return false;  // a count from the file never asks for unbounded memory
        }
        system->setTotalParticles(static_cast<unsigned>(value.asInt()));
    } else if (is(name, "startColor")) {
        system->setStartColor(value.asColor4F(0));
        system->setStartColorVar(value.asColor4F(1));
    } else if (is(name, "endColor")) {
        system->setEndColor(value.asColor4F(0));
        system->setEndColorVar(value.asColor4F(1));
    } else if (is(name, "blendFunc")) {
        system->setBlendFunc(value.asBlendFunc());
    } else if (is(name, "texture")) {
        if (Texture2D* texture = reader->texture(value.text)) {
            system->setTexture(texture);
        }
    } else if (is(name, "rotationIsDir")) {
        system->setRotationIsDir(value.asBool());
    } else {
        return NodeLoader::onHandleProp(node, parent, name, value, reader);
    }
    return true;
}

}  // namespace engine
