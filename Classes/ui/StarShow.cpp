#include "StarShow.h"

#include "RetainedMember.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"

namespace {
constexpr const char* kBindSource = "starshow";

engine::SpriteFrame* frameNamed(const char* name) {
    return name != nullptr ? engine::SpriteFrameCache::getInstance()->spriteFrameByName(name) : nullptr;
}
}  // namespace

StarShow::~StarShow() {
    for (engine::Sprite*& star : _stars) {
        ui::releaseRetained(star);
    }
}

bool StarShow::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                         engine::Node* node) {
    if (target != this) {
        return true;
    }
    if (memberName == "starsp1") {
        ZOV_BIND_RETAINED(_stars[0], node);
    } else if (memberName == "starsp2") {
        ZOV_BIND_RETAINED(_stars[1], node);
    } else if (memberName == "starsp3") {
        ZOV_BIND_RETAINED(_stars[2], node);
    } else if (memberName == "starsp4") {
        ZOV_BIND_RETAINED(_stars[3], node);
    } else if (memberName == "starsp5") {
        ZOV_BIND_RETAINED(_stars[4], node);
    }
    return true;
}

void StarShow::setshowstar(unsigned count, const char* unlitName, const char* litName) {
    engine::SpriteFrame* unlit = frameNamed(unlitName);
    engine::SpriteFrame* lit = frameNamed(litName);
    for (unsigned i = 0; i < kStars; ++i) {
        engine::SpriteFrame* frame = i < count ? lit : unlit;
        if (_stars[i] != nullptr && frame != nullptr) {
            _stars[i]->setDisplayFrame(frame);
        }
    }
}
