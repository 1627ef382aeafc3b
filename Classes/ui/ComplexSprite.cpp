#include "ComplexSprite.h"

#include "RetainedMember.h"
#include "ShowFrame.h"
#include "engine/sprites/Sprite.h"

namespace {
constexpr const char* kBindSource = "complexsprite";

void showNamed(engine::Sprite* sprite, const char* name) {
    if (name != nullptr) {
        ui::showFrame(sprite, name);
    }
}
}  // namespace

ComplexSprite::~ComplexSprite() {
    ui::releaseRetained(_backsp);
    ui::releaseRetained(_fgsp);
    ui::releaseRetained(_iconsp);
}

bool ComplexSprite::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target != this) {
        return true;
    }
    if (memberName == "_backsp") {
        ZOV_BIND_RETAINED(_backsp, node);
    } else if (memberName == "_fgsp") {
        ZOV_BIND_RETAINED(_fgsp, node);
    } else if (memberName == "_iconsp") {
        ZOV_BIND_RETAINED(_iconsp, node);
    }
    return true;
}

void ComplexSprite::set_backsp(const char* name) {
    showNamed(_backsp, name);
}

void ComplexSprite::set_fgsp(const char* name) {
    showNamed(_fgsp, name);
}

void ComplexSprite::set_iconsp(const char* name) {
    showNamed(_iconsp, name);
}
