/*
 * Binds three layout sprites through a table of names and swaps their frames on request. The
 * layout reader passes nodes to the assign hook, and the setters then share one helper.
 */
#include "ComplexSprite.h"

#include "ShowFrame.h"
#include "engine/sprites/Sprite.h"

namespace {
void showNamed(engine::Sprite* sprite, const char* name) {
    if (name != nullptr) {
        ui::showFrame(sprite, name);
    }
}
}  // namespace

ComplexSprite::ComplexSprite()
    : _members{"complexsprite",
               {
                   ZOV_MEMBER("_backsp", _backsp),
                   ZOV_MEMBER("_fgsp", _fgsp),
                   ZOV_MEMBER("_iconsp", _iconsp),
               }} {}

bool ComplexSprite::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this) {
        // The table's answer is dropped, so a name it does not know stops here too and never
        // reaches CCBIPanel.
        _members.assign(memberName, node);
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
