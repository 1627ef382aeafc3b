/*
 * Counts from one integer to another by elapsed time and prints the current value on a child
 * label. Setting up stores the numbers and makes the label for the chosen kind; starting then
 * schedules a step on each frame, which interpolates until the duration is reached, shows the last
 * number and unschedules itself. The loader at the end builds an empty node from a layout, which
 * needs its run values set before it has a label to draw on.
 */
#include "RunNumberLabel.h"

#include <cmath>
#include <cstdio>

#include "engine/core/EngineLog.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/labels/LabelTTF.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

namespace {

// The first glyph of the atlas image is the digit "0".
constexpr unsigned kFirstGlyph = 48;
constexpr unsigned kGlyphs = 10;

// A std::string must not be built from a null pointer, and the info's text fields default to null.
const char* orEmpty(const char* text) {
    return text != nullptr ? text : "";
}

std::string printed(int number) {
    char text[32];
    // A 32-bit int needs at most 11 characters and the terminator, so the text is not cut.
    std::snprintf(text, sizeof text, "%d", number);
    return text;
}

}  // namespace

RunNumberLabel* RunNumberLabel::create() {
    RunNumberLabel* node = new RunNumberLabel();
    if (!node->engine::Node::init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

RunNumberLabel* RunNumberLabel::create(const RunNumInfo& info) {
    RunNumberLabel* node = new RunNumberLabel();
    // The plain node setup comes first because the second init adds children. On failure the node
    // is not yet in the autorelease pool, so deleting it here frees it once.
    if (!node->engine::Node::init() || !node->init(info)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool RunNumberLabel::init(const RunNumInfo& info) {
    _from = info.from;
    _to = info.to;
    _duration = info.duration;
    _kind = info.kind;
    // Restarting the clock lets new run info count from its own first number; a step already
    // scheduled goes on running.
    _elapsed = 0.0f;
    const std::string text = printed(_from);
    if (_kind == KIND_TTF && _ttfLabel == nullptr) {
        _ttfLabel = engine::LabelTTF::create(text, orEmpty(info.fontName), info.fontSize);
        if (_ttfLabel != nullptr) {
            addChild(_ttfLabel);
        }
    } else if (_kind == KIND_ATLAS && _atlasLabel == nullptr) {
        const std::string image = orEmpty(info.atlasImage);
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(image);
        // The ten digits share the width equally: an image 200 x 30 gives glyphs of 20 x 30.
        const engine::Size size = texture != nullptr ? texture->getContentSize() : engine::Size();
        // A missing image gives glyphs of size 0, which the atlas label refuses.
        const auto width = static_cast<unsigned>(size.width / kGlyphs);
        const auto height = static_cast<unsigned>(size.height);
        _atlasLabel = engine::LabelAtlas::create(orEmpty(info.atlasText), image, width, height, kFirstGlyph);
        if (_atlasLabel != nullptr) {
            // Replaces the atlas text given at creation with the first number.
            _atlasLabel->setString(text);
            addChild(_atlasLabel);
        }
    }
    return true;
}

// Counting from 10 to 20 over 2 s shows 12 after 0.5 s, as 12.5 is truncated. A duration of 0
// shows the last number on the first step.
void RunNumberLabel::step(float dt) {
    _elapsed += dt;
    // Written so that a duration that is no number ends the counting too.
    if (!(_elapsed < _duration)) {
        unschedule(&RunNumberLabel::step);
        show(_to);
        return;
    }
    // Worked in double, since the difference of two ints may not fit an int, as from -2000000000
    // to 2000000000.
    const double share = static_cast<double>(_elapsed) / static_cast<double>(_duration);
    const double value =
        static_cast<double>(_from) + (static_cast<double>(_to) - static_cast<double>(_from)) * share;
    // Between from and to, so within int; truncated toward zero.
    show(static_cast<int>(std::trunc(value)));
}

// Does not touch the elapsed time, so starting after a stop resumes the count where it paused;
// only init sets it back to zero.
void RunNumberLabel::start() {
    schedule(&RunNumberLabel::step);
}

void RunNumberLabel::stop() {
    unschedule(&RunNumberLabel::step);
}

void RunNumberLabel::terminal() {
    show(_to);
    unschedule(&RunNumberLabel::step);
}

void RunNumberLabel::show(int number) {
    if (_kind == KIND_TTF && _ttfLabel != nullptr) {
        _ttfLabel->setString(printed(number));
    } else if (_kind == KIND_ATLAS && _atlasLabel != nullptr) {
        _atlasLabel->setString(printed(number));
    }
}

RunNumberLabelLoader* RunNumberLabelLoader::loader() {
    RunNumberLabelLoader* made = new RunNumberLabelLoader();
    made->autorelease();
    return made;
}

engine::Node* RunNumberLabelLoader::createNodeInstance(engine::Node*, engine::LayoutReader*) {
    return RunNumberLabel::create();
}

bool RunNumberLabelLoader::propertyType(const std::string& name, engine::PropValue::Type* type) const {
    // Declared as an integer so that it matches the integer branch of onHandleProp.
    if (name == "start") {
        *type = engine::PropValue::Type::Integer;
        return true;
    }
    return engine::NodeLoader::propertyType(name, type);
}

bool RunNumberLabelLoader::onHandleProp(engine::Node* node, engine::Node* parent, const std::string& name,
                                        const engine::PropValue& value, engine::LayoutReader* reader) {
    // The tag and z-order are integers too, but the base loader must apply them to the node.
    if (value.type != engine::PropValue::Type::Integer || name == "tag" || name == "zOrder") {
        return engine::NodeLoader::onHandleProp(node, parent, name, value, reader);
    }
    if (name != "start") {
        engine::EngineLog::log("Unexpected property: '%s'!\n", name.c_str());
    }
    return true;
}
