#pragma once
// The animation-node kinds of the UI framework: LabelAnimateNode (up to three
// number labels), DurationAnimateNode (the new-card effect whose callback
// "Key_ShowPanel" opens the card detail), ActiveAnimateNode (the current
// distribution channel's notice, scrolling), and two small nodes that are
// not built from layout kinds: BoneAnimation (loops "wave") and
// AnimationContainer (a numbered frame sequence played for ever).
#include <string>

#include "AnimateNode.h"
#include "engine/layout/AnimationManager.h"
#include "engine/nodes/Layer.h"

namespace engine {
class LabelBMFont;
class LabelTTF;
class ScrollView;
class Sprite;
}  // namespace engine

class LabelAnimateNode : public AnimateNode {
    ZOV_ANIMATE_KIND(LabelAnimateNode, AnimateNode)

  public:
    LabelAnimateNode() = default;
    ~LabelAnimateNode() override;
    // Index 0 the first bitmap label, 1 the second; others do nothing.
    void setBMFontString(const char* text, int index);
    // Index 0 the TTF label; others do nothing.
    void setTTFString(const char* text, int index);
    // The first bitmap label for index 0, else null.
    engine::LabelBMFont* getLabelBMFont(int index) const;
    engine::LabelTTF* getLabelTTF(int index) const;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

  private:
    engine::LabelBMFont* _labelBMFont = nullptr;   // retained
    engine::LabelBMFont* _labelBMFont1 = nullptr;  // retained
    engine::LabelTTF* _labelTTF = nullptr;         // retained
};

class DurationAnimateNode : public AnimateNode {
    ZOV_ANIMATE_KIND(DurationAnimateNode, AnimateNode)

  public:
    DurationAnimateNode() = default;
    engine::CallFuncHandler onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                           const std::string& selectorName) override;
    // Posts "show_panel", then opens the card detail of an open battle-result panel.
    void showPanel();
};

class ActiveAnimateNode : public AnimateNode {
  public:
    static constexpr const char* msClassTypeName = "ActiveAnimateNode";
    static constexpr int TITLE_HOLDER_TAG = 4;
    static constexpr int TITLE_TAG = 1;
    static constexpr float TEXT_WIDTH = 560.0f;
    ZOV_CREATE(ActiveAnimateNode)
    class Loader : public TypeLoader {
      public:
        std::string getClassTypename() const override { return ActiveAnimateNode::msClassTypeName; }

      protected:
        engine::Node* createNodeInstance(engine::Node*, engine::LayoutReader*) override {
            return ActiveAnimateNode::create();
        }
    };

    ActiveAnimateNode() = default;
    ~ActiveAnimateNode() override;
    std::string getTypeName() const override { return msClassTypeName; }
    bool _isKindOf(const std::string& typeName) const override {
        return typeName == msClassTypeName || typeName == AnimateNode::msClassTypeName;
    }
    // The channel's title on the label tagged 1 under the child tagged 4, its
    // text in a vertical scroll view on the background layer, top first.
    void onCreate() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ScrollView* getScrollView() const { return _scrollView; }

  private:
    engine::ScrollView* _scrollView = nullptr;  // a child of the background layer
    engine::Layer* _bkgLayer = nullptr;         // retained
};

class BoneAnimation;

// Hears a BoneAnimation's finished timelines.
class BoneAnimationDelegate : public engine::AnimationManagerDelegate {
  public:
    BoneAnimationDelegate(engine::AnimationManager* manager, BoneAnimation* owner);
    ~BoneAnimationDelegate() override;
    void completedAnimationSequenceNamed(const char* name) override;
    engine::AnimationManager* getManager() const { return _manager; }

  private:
    engine::AnimationManager* _manager;  // retained
    BoneAnimation* _owner;               // not retained
};

class BoneAnimation : public engine::Node {
  public:
    static constexpr const char* msClassTypeName = "BoneAnimation";
    ZOV_CREATE(BoneAnimation)
    BoneAnimation() = default;
    ~BoneAnimation() override;
    bool init() override {
        engine::Node::init();
        return true;
    }
    std::string getTypeName() const { return msClassTypeName; }
    bool _isKindOf(const std::string& typeName) const { return typeName == msClassTypeName; }
    // Replaces the delegate over the manager (retained) and makes it the manager's delegate.
    void setAnimationManager(engine::AnimationManager* manager);
    void setAction(const char* name);
    // "wave" on entering the stage and after every finished timeline.
    void onEnter() override;
    void animationFinished();

  private:
    BoneAnimationDelegate* _delegate = nullptr;  // owned
};

class AnimationContainer : public engine::Layer {
  public:
    static AnimationContainer* createAniContainer();
    ~AnimationContainer() override;
    // Loads NAME.plist, plays the frames NAME/0000.tga ... (count of them,
    // missing ones skipped) on the container's one sprite, for ever.
    void addAnimationWithFrame(const char* name, int count, float delay);
    engine::Sprite* getSprite() const { return _sprite; }

  private:
    AnimationContainer() = default;
    engine::Sprite* _sprite = nullptr;  // retained
};
