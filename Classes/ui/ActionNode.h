#pragma once
// The scripting layer's handle on an effect: a plain scene node that holds
// one animation node as its child (tag INNER_TAG) and adds a name, a bag of
// attached objects, the remembered last timeline, Bézier moves and turns. It
// hears its inner node's finished timelines through an ActionDelegate and
// passes them to its own listener; leaving the stage cuts that chain for good.
#include <map>
#include <string>

#include "AnimateNode.h"
#include "engine/nodes/Node.h"

namespace engine {
class FiniteTimeAction;
class LabelBMFont;
}  // namespace engine

class ActionNode;

class ActionNodeEventDelegate {
  public:
    virtual void completedAnimationSequenceNamed(ActionNode* node, const char* name, bool isList,
                                                 bool isLoop) = 0;

  protected:
    virtual ~ActionNodeEventDelegate() = default;
};

namespace ui {
// What the battle's animation kind offers the extended action node: its bound
// bitmap-font and TTF labels.
class AnimateLabels {
  public:
    virtual engine::LabelBMFont* getLabelBMFont() = 0;
    virtual void setFntFile(const char* fontFile) = 0;
    virtual void setBMFontString(const char* text) = 0;
    virtual void setTTFString(const char* text) = 0;

  protected:
    virtual ~AnimateLabels() = default;
};
}  // namespace ui

class ActionNode : public engine::Node, public AnimateCompletedDelegate {
  public:
    static constexpr int INNER_TAG = 999999;

    // Points back to its action node (not retained; cleared when it goes).
    class ActionDelegate : public engine::Ref, public AnimateCompletedDelegate {
      public:
        explicit ActionDelegate(ActionNode* owner) : _owner(owner) {}
        void completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool isList,
                                             bool isLoop) override;
        void forget() { _owner = nullptr; }

      private:
        ActionNode* _owner;
    };

    // A new autoreleased action node wrapping the node; null for none.
    static ActionNode* createActionNode(AnimateNode* node);
    ~ActionNode() override;
    bool initWithAnimateNode(AnimateNode* node);

    // Replaces the inner node (the old one is removed with cleanup).
    void setAniNode(AnimateNode* node);
    AnimateNode* getAniNode() const;
    void setAnimateAutoRemove(bool autoRemove);

    void setActionName(const char* name);
    const std::string& getActionName() const { return _actionName; }
    void setAciontData(const char* key, engine::Ref* object);
    engine::Ref* getActionDataByKey(const char* key) const;

    void setDefaultNode(engine::Node* node);
    engine::Node* getDefaultNode() const;
    bool isDefaultNodeAppend() const;

    void runAniAction(const char* name, float tween);
    void runAutoAnimate(float tween);
    void runLastAction(float tween);
    int getLastSequenceId() const { return _lastSequenceId; }
    float getDefaultRunTime() const;
    float getRunTimeByName(const char* name) const;
    bool isAnimateSeqExist(const char* name) const;

    // Along the cubic Bézier curve to the end point, eased in with rate 1,
    // then the callback action when one is given.
    void runBezierTo(float duration, const engine::Vec2& end, const engine::Vec2& control1,
                     const engine::Vec2& control2, engine::FiniteTimeAction* callback = nullptr);
    // Kind 1 turns this node; kind 2 also turns the inner default node back.
    void translationActionNode(int kind, float angle);

    void setEventDelegate(ActionNodeEventDelegate* delegate) { _listener = delegate; }
    ActionNodeEventDelegate* getEventDelegate() const { return _listener; }
    void completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool isList,
                                         bool isLoop) override;

    void onExit() override;

  protected:
    ActionNode() = default;

  private:
    ActionNodeEventDelegate* _listener = nullptr;
    std::map<std::string, engine::Ref*>* _actionData = nullptr;  // values retained
    std::string _actionName;
    int _lastSequenceId = -1;
    ActionDelegate* _delegate = nullptr;  // retained, so it can be told when this node goes
};

// An action node around the battle's animation kind, with its labels.
class ActionNodeExt : public ActionNode {
  public:
    static ActionNodeExt* create(AnimateNode* battleNode);
    float getRunTime() const { return getDefaultRunTime(); }
    void setFntFile(const char* fontFile);
    void setBMFontString(const char* text);
    void setTTFString(const char* text);
    engine::LabelBMFont* getLabelBMFont();
    void retain() override { engine::Node::retain(); }
    void release() override { engine::Node::release(); }

  private:
    ActionNodeExt() = default;
    ui::AnimateLabels* labels() const;
};
