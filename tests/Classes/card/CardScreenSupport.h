#pragma once
// Shared by the card screen tests: what a member shows, a press on a button
// of a tag, the toasts waiting of a type, and plain 4 x 4 sprite frames by
// name with the test of which one a sprite displays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LabelDrawing.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "notifymanager.h"

namespace cardscreen {

inline bool shown(engine::Node* node) {
    return node != nullptr && node->isVisible();
}

inline std::string text(engine::Node* node) {
    return ui::textOf(node);
}

// A button of that tag, as a press hands it to the callback.
inline engine::Node* pressOn(int tag) {
    engine::Node* button = engine::Node::create();
    button->setTag(tag);
    return button;
}

inline std::vector<std::string> toasts(notifymanager::eNotifyType type) {
    std::vector<std::string> texts;
    for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
        if (info.type == type) {
            texts.push_back(info.text);
        }
    }
    return texts;
}

inline void addFrames(const std::vector<std::string>& names) {
    auto* image = new engine::Image();
    const std::vector<unsigned char> pixels(4 * 4 * 4, 255);
    EXPECT_TRUE(image->initWithRawData(pixels.data(), 4, 4));
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    image->release();
    for (const std::string& name : names) {
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, 4, 4), false, engine::Vec2(0, 0),
                                        engine::Size(4, 4)),
            name);
    }
}

inline bool displays(engine::Node* node, const std::string& name) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->findSpriteFrame(name);
    return sprite != nullptr && frame != nullptr && sprite->isFrameDisplayed(frame);
}

}  // namespace cardscreen
