#include "BattleAnimateKinds.h"

#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"

void BattleAnimateNode::setFntFile(const char* fontFile) {
    if (_labelBMFont != nullptr && fontFile != nullptr) {
        _labelBMFont->setFntFile(fontFile);
    }
}

void BattleAnimateNode::setBMFontString(const char* text) {
    if (_labelBMFont != nullptr && text != nullptr) {
        _labelBMFont->setString(text);
    }
}

void BattleAnimateNode::setTTFString(const char* text) {
    if (_labelTTF != nullptr && text != nullptr) {
        _labelTTF->setString(text);
    }
}

namespace battle {

void addAnimateKinds(ui::AnimateKinds& kinds) {
    kinds.add<BattleAnimateNode>();
    kinds.add<SkillAnimateNode>();
    kinds.add<SkillActionAnimate>();
}

}  // namespace battle
