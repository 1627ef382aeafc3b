/*
 * Connects battle and recruit animation layouts to the game by name: layout nodes are bound to
 * retained label and sprite fields, and key-frame names are resolved to handlers. The text setters
 * write to the bound labels, while the handlers reach BattleControl, GuiManager or the node's own
 * methods when the timeline fires them. For a skill step, the targets and the key flag have to be
 * set before the timeline reaches its key frames. The key frame then applies the results through
 * the skill manager, and the flagged node moves the skill on to its next step. Names a class does
 * not know go to AnimateNode.
 */
#include "BattleAnimateKinds.h"

#include <cstdlib>
#include <random>

#include "BaseUnit.h"
#include "BattleControl.h"
#include "BattleScene.h"
#include "GuiManager.h"
#include "NumberCast.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "UiServices.h"
#include "engine/core/EngineLog.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

namespace {

// Binds a member of type T: a node of another kind is logged and leaves the
// member unbound; a new one is retained, the old released.
template <class T>
void bindTyped(T*& field, engine::Node* node, int line) {
    // A null node fails the cast too and is logged the same way. In both cases a node bound
    // earlier is released and the field becomes null.
    T* typed = dynamic_cast<T*>(node);
    if (typed == nullptr) {
        engine::EngineLog::assertion("BattleAnimateKinds.cpp", "onAssignCCBMemberVariable", line);
    }
    // Binding the same node again changes nothing, so the field keeps exactly one reference to it.
    if (typed == field) {
        return;
    }
    // The new node is retained before the old is released, because the old one may hold the last
    // other reference to it, for instance as its parent.
    if (typed != nullptr) {
        typed->retain();
    }
    if (field != nullptr) {
        field->release();
    }
    field = typed;
}

// Gives back the reference bindTyped took and clears the field, so a second call does nothing.
template <class T>
void unbind(T*& field) {
    if (field != nullptr) {
        field->release();
        field = nullptr;
    }
}

}  // namespace

// SkillActionAnimate adds no bound fields of its own and relies on this destructor for its labels
// and sprites.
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

// The bound labels and sprites have their own references and survive the removal of the children,
// so the setters still reach live objects after the exit. The removed children do not come back if
// the node enters again.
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

// A null text leaves the label as it was, whereas an empty string is passed on and replaces the
// old text.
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
    // A matched name returns true even if the node was of the wrong kind, so the base is not asked
    // about it. A foreign target skips the names and goes straight to the base.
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
    // Unlike the member binding above, a foreign target ends here with an empty handler, and the
    // base is not consulted.
    if (target != this) {
        return engine::CallFuncHandler();
    }
    using Call = void (*)();
    // The table is built once and shared by all nodes, which works because its calls capture
    // nothing and look up their managers only when the frame fires. "attack" and "scale" have
    // empty calls on purpose of the match: they resolve to a real handler, so the search stops
    // before the base.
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

// This class derives from AnimateNode directly, not from BattleAnimateNode, so it has to release
// its own three labels.
SkillAnimateNode::~SkillAnimateNode() {
    unbind(_labelBMFont);
    unbind(_labelBMFont1);
    unbind(_labelTTF);
}

void SkillAnimateNode::setFntFile(const char* fontFile) {
    if (_labelBMFont != nullptr && fontFile != nullptr) {
        _labelBMFont->setFntFile(fontFile);
    }
}

void SkillAnimateNode::setBMFontString(const char* text) {
    if (_labelBMFont != nullptr && text != nullptr) {
        _labelBMFont->setString(text);
    }
}

void SkillAnimateNode::setTTFString(const char* text) {
    if (_labelTTF != nullptr && text != nullptr) {
        _labelTTF->setString(text);
    }
}

// The shine and the voice are independent: a shine node that cannot be created does not stop the
// voice. Both values must be set before the key frame fires, since the default 0 gives neither.
// Quality 3 has no shine, quality 4 has one.
void SkillAnimateNode::playEffectCallback2() {
    constexpr int kShineFromQuality = 3;
    if (_cardType > kShineFromQuality) {
        if (AnimateNode* shine = AnimateActionManager::instance()->createAnimateNode("cardtoys_shine")) {
            addChild(shine);
            shine->setAnimateAutoRemove(true);
            shine->runAnimate(tbx::unitquality(static_cast<unsigned int>(_cardType)).gachaeffect().c_str(),
                              0.0f);
        }
    }
    if (_cardBaseId == 0) {
        return;
    }
    std::vector<int> voices;
    for (const std::string& part :
         tbx::listItems(tbx::unitdata(static_cast<unsigned int>(_cardBaseId)).normalvoice(), ":")) {
        char* end = nullptr;
        const long id = std::strtol(part.c_str(), &end, 10);
        // strtol leaves end at the start when it finds no number, which tells such a part from a
        // real 0. The parts "12", "x" and "7a" give the ids 12 and 7, as parsing stops at the
        // first character that is not a digit.
        if (end != part.c_str()) {
            voices.push_back(Zov::clampedTo<int>(id));  // past int: its bound, not a wrapped id
        }
    }
    // With an empty list, size() - 1 below would wrap to the largest size_t and the draw would
    // index past the end.
    if (voices.empty()) {
        return;
    }
    // Both bounds are inclusive, so three voices draw an index from 0 to 2.
    std::uniform_int_distribution<size_t> pick(0, voices.size() - 1);
    ZovGuiManager::registry()->getServices()->playEffect(
        voices[pick(BattleControl::instance()->viewRandom())]);
}

bool SkillAnimateNode::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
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
    }
    return AnimateNode::onAssignCCBMemberVariable(target, memberName, node);
}

engine::CallFuncHandler SkillAnimateNode::onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                                         const std::string& selectorName) {
    if (target != this) {
        return engine::CallFuncHandler();
    }
    if (selectorName == "playEffectCallback2") {
        // The handler keeps a bare pointer to this node and must not be called after the node is
        // gone.
        return [this](engine::Node*) { playEffectCallback2(); };
    }
    // A handler that does nothing still counts as resolved, so these names do not reach the base.
    if (selectorName == "Skillbehit" || selectorName == "SkillKeyFrame" ||
        selectorName == "SkillKeyShakeBegin") {
        return [](engine::Node*) {};
    }
    if (selectorName == "SkillKeyShakeEnd" || selectorName == "SkillKeyShakeEnd2") {
        return [](engine::Node*) { BattleControl::instance()->StopShake(); };
    }
    if (selectorName == "SkillKeyShakeBegin2") {
        return [](engine::Node*) {
            BattleControl::instance()->ShakeScreenExtend(3.0f, 20.0f, 20.0f, 0.0f, 0.0f);
        };
    }
    return AnimateNode::onResolveCCBCCCallFuncSelector(target, selectorName);
}

// Stores a single target as a list of one, so the execute methods need only one loop. The earlier
// targets are replaced, and the key flag is left alone.
void SkillActionAnimate::setHitInfo(int hitAnimationId, const stEffectSingleData& target) {
    _hitAnimationId = hitAnimationId;
    _targets.assign(1, target);
}

void SkillActionAnimate::setHitInfo(int hitAnimationId, const std::vector<stEffectSingleData>& targets) {
    _hitAnimationId = hitAnimationId;
    _targets = targets;
}

void SkillActionAnimate::resumeSkill() {
    if (!_keyAnimate) {
        return;
    }
    // The flag is cleared before the next step runs, so a call made during that step or later
    // returns early. On a key node whose "SkillKeyFrame" fires, the first call advances the skill
    // and the one at the timeline's end does nothing. A node without the flag never advances it.
    _keyAnimate = false;
    BattleControl::instance()->getSkillManager().executeNextSkillStep();
}

void SkillActionAnimate::executeHarm() {
    BattleControl* control = BattleControl::instance();
    BattleScene* scene = control->getBattleScene();
    // This return leaves the key flag set, so the end of the timeline can still resume the skill.
    if (scene == nullptr) {
        return;
    }
    for (const stEffectSingleData& target : _targets) {
        // An id of 0 names no unit, so the target is passed over here; executeSummon does apply
        // such targets.
        if (target.unitId == 0) {
            continue;
        }
        control->getSkillManager().executeHarm(target);
        // The result is applied first and the view looked up afterwards, so the lookup sees the
        // scene as the result left it. A target without a view gets its result but plays no hurt.
        if (BaseUnit* view = scene->getBaseUnitByID(target.unitId)) {
            view->hurt();
        }
    }
    // The skill moves on only after all targets have been handled, and also when the list is
    // empty.
    resumeSkill();
}

// Purely visual: it applies no results and does not resume the skill, so it can fire without
// affecting the step order. A hit animation id of 0, the default, means none is played.
void SkillActionAnimate::executeHit() {
    BattleScene* scene = BattleControl::instance()->getBattleScene();
    if (scene == nullptr || _hitAnimationId == 0) {
        return;
    }
    for (const stEffectSingleData& target : _targets) {
        if (BaseUnit* view = scene->getBaseUnitByID(target.unitId)) {
            view->hurt(_hitAnimationId);
        }
    }
}

// Needs no scene, because it looks up no views and plays no hurt. Every target is passed on, those
// with unit id 0 included, before the skill resumes.
void SkillActionAnimate::executeSummon() {
    BattleControl* control = BattleControl::instance();
    for (const stEffectSingleData& target : _targets) {
        control->getSkillManager().executeHarm(target);
    }
    resumeSkill();
}

// The sequence name is not checked, so the end of any sequence resumes a skill still waiting on
// this node.
void SkillActionAnimate::completedAnimationSequenceNamed(const char* name) {
    resumeSkill();
    BattleAnimateNode::completedAnimationSequenceNamed(name);
}

engine::CallFuncHandler SkillActionAnimate::onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                                           const std::string& selectorName) {
    if (target != this) {
        return engine::CallFuncHandler();
    }
    using Member = void (SkillActionAnimate::*)();
    // These frames act on this node's own targets and therefore hold member pointers, while the
    // effects table further down holds plain functions that need no node. "SkillKeyFrame" means
    // the skill's results here, not the heroes' flight it stands for in BattleAnimateNode.
    static const struct {
        const char* name;
        Member call;
    } kKeyFrames[] = {
        {"SkillKeyFrame", &SkillActionAnimate::executeHarm},
        {"SkillKeyHitFrame", &SkillActionAnimate::executeHit},
        {"enemySummon", &SkillActionAnimate::executeSummon},
    };
    for (const auto& frame : kKeyFrames) {
        if (selectorName == frame.name) {
            const Member call = frame.call;
            // As the handler calls through this, it is valid only while the node lives.
            return [this, call](engine::Node*) { (this->*call)(); };
        }
    }
    static const struct {
        const char* name;
        void (*call)();
    } kEffects[] = {
        {"SkillKeyShakeBegin2",
         [] { BattleControl::instance()->ShakeScreenExtend(3.0f, 20.0f, 20.0f, 0.0f, 0.0f); }},
        {"SkillKeyShakeEnd2", [] { BattleControl::instance()->StopShake(); }},
        {"BulletTimeBegin", [] { BattleControl::instance()->BulletTimeStart(); }},
        {"BulletTimeEnd", [] { BattleControl::instance()->BulletTimeEnd(); }},
    };
    for (const auto& frame : kEffects) {
        if (selectorName == frame.name) {
            const auto call = frame.call;
            return [call](engine::Node*) { call(); };
        }
    }
    // Any other name binds nothing (not the battle node's key frames).
    return AnimateNode::onResolveCCBCCCallFuncSelector(target, selectorName);
}

namespace battle {

// The three kinds registered here are the classes that carry ZOV_ANIMATE_KIND in the header; a
// further battle kind needs its own line here to be registered with them.
void addAnimateKinds(ui::AnimateKinds& kinds) {
    kinds.add<BattleAnimateNode>();
    kinds.add<SkillAnimateNode>();
    kinds.add<SkillActionAnimate>();
}

}  // namespace battle
