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

engine::CallFuncHandler BattleAnimateNode::onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                                          const std::string& selectorName) {
    engine::CallFuncHandler shared = AnimateNode::onResolveCCBCCCallFuncSelector(target, selectorName);
    if (shared || target != this) {
        return shared;
    }
    // Looked up when the key frame comes: the creator sets the calls after
    // the node has been read from its file.
    return [this, selectorName](engine::Node*) {
        const auto it = _keyFrames.find(selectorName);
        if (it != _keyFrames.end() && it->second) {
            const std::function<void()> call = it->second;  // the call may reset the node's calls
            call();
        }
    };
}

namespace battle {

void addAnimateKinds(ui::AnimateKinds& kinds) {
    kinds.add<BattleAnimateNode>();
    kinds.add<SkillAnimateNode>();
    kinds.add<SkillActionAnimate>();
}

}  // namespace battle
