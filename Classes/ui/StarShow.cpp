/*
 * Binds up to five star sprites by their layout names and gives each the lit or unlit frame
 * according to a count.
 */
#include "StarShow.h"

#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"

namespace {
engine::SpriteFrame* frameNamed(const char* name) {
    // A null name becomes a null frame, which setshowstar treats as leaving those stars alone.
    return name != nullptr ? engine::SpriteFrameCache::getInstance()->spriteFrameByName(name) : nullptr;
}
}  // namespace

StarShow::StarShow()
    : _members{"starshow",
               {
                   ZOV_MEMBER("starsp1", _stars[0]),
                   ZOV_MEMBER("starsp2", _stars[1]),
                   ZOV_MEMBER("starsp3", _stars[2]),
                   ZOV_MEMBER("starsp4", _stars[3]),
                   ZOV_MEMBER("starsp5", _stars[4]),
               }} {}

bool StarShow::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                         engine::Node* node) {
    if (target == this) {
        _members.assign(memberName, node);
    }
    return true;
}

void StarShow::setshowstar(unsigned count, const char* unlitName, const char* litName) {
    engine::SpriteFrame* unlit = frameNamed(unlitName);
    engine::SpriteFrame* lit = frameNamed(litName);
    for (unsigned i = 0; i < kStars; ++i) {
        // A count of 3 lights indexes 0 to 2; 5 or more lights all the stars. Stars the layout did
        // not bind are skipped.
        engine::SpriteFrame* frame = i < count ? lit : unlit;
        if (_stars[i] != nullptr && frame != nullptr) {
            _stars[i]->setDisplayFrame(frame);
        }
    }
}
