#include "ShowFrame.h"

#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "notifymanager.h"

namespace ui {

namespace {
// The toast's text buffer: a longer name is cut, as the text is formatted
// into it.
constexpr size_t kToastLimit = 1023;
}  // namespace

bool showFrame(engine::Sprite* sprite, const std::string& name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (frame == nullptr) {
        notifymanager::instance()->showmsg(name.substr(0, kToastLimit).c_str(), notifymanager::Notify4, 0.0f);
        return false;
    }
    if (sprite != nullptr) {
        sprite->setDisplayFrame(frame);
    }
    return true;
}

}  // namespace ui
