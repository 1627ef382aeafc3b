#pragma once
// Animation nodes: effects designed as timelines of a layout file and played
// by a small scene node built from it. `AnimateNode` plays the file's named
// timelines, tells its listener (`AnimateCompletedDelegate`) when one ends,
// removes itself on the next frame after a one-shot timeline (one whose name
// contains neither "loop" nor "list") while `m_bAutoRemove` is on, binds the
// members "defaultNode" and "defaultSprite" and answers the timeline
// callbacks "startSceneShake" and "stopSceneShake". It hears the ends of its
// timelines through its `AnimateEvent`, which is the file's animation manager
// delegate while the node is on the stage.
//
// A kind declares itself with ZOV_ANIMATE_KIND(Class, Base): its type name,
// `getTypeName`, `_isKindOf` (its own name only), `create` and `Loader`.
#include <string>

#include "TypeLoader.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/LayoutHooks.h"
#include "engine/nodes/Node.h"

namespace engine {
class Sprite;
}

class AnimateNode;

// The listener of finished timelines. Objects that implement it and are also
// engine objects are retained and released through their engine-object side.
class AnimateCompletedDelegate {
  public:
    virtual void completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool isList,
                                                 bool isLoop) = 0;

  protected:
    virtual ~AnimateCompletedDelegate() = default;
};

// The animation manager's delegate of one node: passes the manager's reports
// to the node. The node owns it.
class AnimateEvent : public engine::Ref, public engine::AnimationManagerDelegate {
  public:
    explicit AnimateEvent(AnimateNode* owner) : _owner(owner) {}
    // The owner's animation manager, or null.
    engine::AnimationManager* GetAnimationMgr() const;
    // Makes this the manager's delegate / clears the manager's delegate.
    void Begin();
    void End();
    void completedAnimationSequenceNamed(const char* name) override;

  private:
    AnimateNode* _owner;  // not retained: the node owns the event
};

class AnimateNode : public engine::Node,
                    public engine::NodeLoaderListener,
                    public engine::MemberVariableAssigner,
                    public engine::SelectorResolver {
  public:
    static constexpr const char* msClassTypeName = "AnimateNode";
    ZOV_CREATE(AnimateNode)

    class Loader : public TypeLoader {
      public:
        std::string getClassTypename() const override { return AnimateNode::msClassTypeName; }

      protected:
        engine::Node* createNodeInstance(engine::Node*, engine::LayoutReader*) override {
            return AnimateNode::create();
        }
    };

    AnimateNode();
    ~AnimateNode() override;

    // --- first declared here, in this order -------------------------------
    virtual int getAnimateID() const { return _animateId; }
    virtual void setAnimateID(int id) { _animateId = id; }
    virtual bool _isKindOf(const std::string& typeName) const { return typeName == msClassTypeName; }
    virtual std::string getTypeName() const { return msClassTypeName; }
    // The end of a timeline: the event-lock mode back to normal, the
    // listener told, and a one-shot timeline removes the node on the next
    // frame while auto-removal is on.
    virtual void completedAnimationSequenceNamed(const char* name);
    // Runs once, right after the node was read from its file.
    virtual void onCreate() {}

    // --- engine overrides ---------------------------------------------------
    // A release at count 0 is logged; the engine then refuses it.
    void release() override;
    void retain() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // --- timelines ------------------------------------------------------------
    void runAnimate(const char* name, float tween);
    // Nothing for the id -1 (all bits set).
    void runLastAniamte(unsigned int sequenceId, float tween);
    void runAutoAnimate(float tween);
    int getSequenceID(const char* name) const;
    int getAutoSequenceID() const;
    // Durations in seconds; 0 without a manager or such a timeline.
    float getDefaultRunTime() const;
    float getRunTimeByName(const char* name) const;
    bool isAnimateSeqExist(const char* name) const;
    // The node's user object when that is an animation manager, else null.
    engine::AnimationManager* getCCBAnimationManager() const;
    // Accepted and ignored: the manager is always the user object.
    void setAniManager(engine::AnimationManager*) {}

    // --- listener, members ------------------------------------------------------
    void setAniDelegate(AnimateCompletedDelegate* delegate);
    AnimateCompletedDelegate* getAniDelegate() const { return _delegate; }
    // Attaches a node (retained) as a child of the default node.
    void setDefaultNode(engine::Node* node);
    bool isDefaultNodeAppend() const;
    engine::Node* getDefaultNode() const { return _defaultNode; }
    engine::Sprite* getDefaultSprite() const { return _defaultSprite; }

    // --- looks ------------------------------------------------------------------
    // true mirrors the node left to right (camera eye z -1); false keeps the camera.
    void setFlipX(bool flip);
    void setAliasTexParameters();
    void setAntiAliasTexParameters();
    void setEventModeModel();
    void removeSelf(float dt = 0.0f);

    bool m_bAutoRemove = true;
    void setAnimateAutoRemove(bool autoRemove) { m_bAutoRemove = autoRemove; }

    // --- layout reader hooks ------------------------------------------------------
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const std::string&) override {
        return engine::MenuHandler();
    }
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref*, const std::string&) override {
        return engine::ControlHandler();
    }
    engine::CallFuncHandler onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                           const std::string& selectorName) override;
    void onNodeLoaded(engine::Node*, engine::NodeLoader*) override {}
    // A panel made by a sub-layout of this file is filled (its onCreate).
    void onSubPanelNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

  private:
    void setTexParameters(bool antiAlias);
    static engine::Ref* refOf(AnimateCompletedDelegate* delegate);

    int _animateId = 0;
    engine::Node* _defaultNode = nullptr;           // retained
    engine::Sprite* _defaultSprite = nullptr;       // retained
    engine::Node* _attachedNode = nullptr;          // retained
    AnimateCompletedDelegate* _delegate = nullptr;  // retained unless it is this node
    AnimateEvent* _event = nullptr;                 // owned
};

// Declares an animation-node kind: put it first in the class body.
#define ZOV_ANIMATE_KIND(Class, Base)                                                     \
  public:                                                                                 \
    static constexpr const char* msClassTypeName = #Class;                                \
    std::string getTypeName() const override {                                            \
        return msClassTypeName;                                                           \
    }                                                                                     \
    bool _isKindOf(const std::string& typeName) const override {                          \
        return typeName == msClassTypeName;                                               \
    }                                                                                     \
    ZOV_CREATE(Class)                                                                     \
    class Loader : public TypeLoader {                                                    \
      public:                                                                             \
        std::string getClassTypename() const override { return Class::msClassTypeName; }  \
                                                                                          \
      protected:                                                                          \
        engine::Node* createNodeInstance(engine::Node*, engine::LayoutReader*) override { \
            return Class::create();                                                       \
        }                                                                                 \
    };                                                                                    \
                                                                                          \
  private:
