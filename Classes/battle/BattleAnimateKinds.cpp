#include "BattleAnimateKinds.h"

#include "BattleControl.h"
#include "GuiManager.h"
#include "engine/core/EngineLog.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"

namespace {

// Binds a member of type T: a node of another kind is logged and leaves the
// member unbound; a new one is retained, the old released.
template <class T>
void bindTyped(T*& field, engine::Node* node, int line) {
    T* typed = dynamic_cast<T*>(node);
    if (typed == nullptr) {
        engine::EngineLog::assertion("BattleAnimateKinds.cpp", "onAssignCCBMemberVariable", line);
    }
    if (typed == field) {
        return;
    }
    if (typed != nullptr) {
        typed->retain();
    }
    if (field != nullptr) {
        field->release();
    }
    field = typed;
}

template <class T>
void unbind(T*& field) {
    if (field != nullptr) {
        field->release();
        field = nullptr;
    }
}

}  // namespace

BattleAnimateNode::~BattleAnimateNode() {
    unbind(_labelBMFont);
    unbind(_labelBMFont1);
    unbind(_labelTTF);
    unbind(_spriteH);
    unbind(_spriteS);
}

void BattleAnimateNode::update(float dt) {
    AnimateNode::update(dt);
}

void BattleAnimateNode::onEnter() {
    AnimateNode::onEnter();
    scheduleUpdate();
}

void BattleAnimateNode::onExit() {
    removeAllChildren();
    stopAllActions();
    AnimateNode::onExit();
}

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

bool BattleAnimateNode::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    if (target == this) {
        if (memberName == "defaultLable") {
            bindTyped(_labelBMFont, node, __LINE__);
            return true;
        }
        if (memberName == "_LabelBMFont1") {
            bindTyped(_labelBMFont1, node, __LINE__);
            return true;
        }
        if (memberName == "_LabelTTF") {
            bindTyped(_labelTTF, node, __LINE__);
            return true;
        }
        if (memberName == "defaultSpriteH") {
            bindTyped(_spriteH, node, __LINE__);
            return true;
        }
        if (memberName == "defaultSpriteS") {
            bindTyped(_spriteS, node, __LINE__);
            return true;
        }
    }
    return AnimateNode::onAssignCCBMemberVariable(target, memberName, node);
}

engine::CallFuncHandler BattleAnimateNode::onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                                          const std::string& selectorName) {
    if (target != this) {
        return engine::CallFuncHandler();
    }
    using Call = void (*)();
    static const struct {
        const char* name;
        Call call;
    } kKeyFrames[] = {
        {"attack", [] {}},
        {"scale", [] {}},
        {"SkillKeyFrame", [] { BattleControl::instance()->heroGoneAndRevert(); }},
        {"SkillKeyShakeBegin", [] { GuiManager::instance()->startShakeScene(0.0f, 3.0f, 0.0f, 6.0f, 8.0f); }},
        {"SkillKeyShakeEnd", [] { GuiManager::instance()->stopShakeScene(); }},
        {"SkillKeyShakeBegin2",
         [] { BattleControl::instance()->ShakeScreenExtend(3.0f, 20.0f, 20.0f, 0.0f, 0.0f); }},
        {"SkillKeyShakeEnd2", [] { GuiManager::instance()->stopShakeScene(); }},
        {"BulletTimeBegin", [] { BattleControl::instance()->BulletTimeStart(); }},
        {"BulletTimeEnd", [] { BattleControl::instance()->BulletTimeEnd(); }},
        {"ReliveKeyFrame", [] { BattleControl::instance()->reliveUnit(); }},
    };
    for (const auto& frame : kKeyFrames) {
        if (selectorName == frame.name) {
            const Call call = frame.call;
            return [call](engine::Node*) { call(); };
        }
    }
    return AnimateNode::onResolveCCBCCCallFuncSelector(target, selectorName);
}

namespace battle {

void addAnimateKinds(ui::AnimateKinds& kinds) {
    kinds.add<BattleAnimateNode>();
    kinds.add<SkillAnimateNode>();
    kinds.add<SkillActionAnimate>();
}

}  // namespace battle
