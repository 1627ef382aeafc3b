#pragma once
// Base of every screen, dialog, list cell and pop-up: a colour layer built
// from one layout file, with the life-cycle hooks the panel registry
// (ZovGuiManager) drives, show and close with their animations, the modal
// dimming layer, the close state and release rule, the owner chain of
// sub-panels, and the class type name.
//
// Closing never removes a panel at once: `close` marks it, and the registry
// takes it off the scene (and releases it when `canRelease`) on its next
// per-frame `run`.
//
// A panel class declares itself with ZOV_PANEL(Class, Base): its type name
// `msClassTypeName` (the class's own name), `getTypeName`, `_isKindOf` up the
// class chain, the factory `create` and the nested node loader `Loader`.
#include <string>

#include "TypeLoader.h"
#include "engine/layout/LayoutHooks.h"
#include "engine/nodes/LayerColor.h"

namespace engine {
class AnimationManager;
class LayoutReader;
}  // namespace engine

class PanelAnimation;

class Panel : public engine::LayerColor, public engine::NodeLoaderListener {
  public:
    static constexpr const char* msClassTypeName = "Panel";

    // Show modes.
    static constexpr int SHOW_PLAIN = 0;
    static constexpr int SHOW_POPUP = 1;
    static constexpr int SHOW_SUB_PANEL = 2;
    // Close states.
    static constexpr int CLOSE_NONE = 0;
    static constexpr int CLOSE_REQUESTED = 1;
    static constexpr int CLOSE_OFF_SCENE = 3;

    Panel();
    ~Panel() override;

    // --- overridable hooks, in the order the registry knows them ------------
    virtual bool _isKindOf(const std::string& typeName) const { return typeName == msClassTypeName; }
    virtual std::string getTypeName() const { return msClassTypeName; }
    // A sub-layout of the panel's file produced `node`: a panel among them is
    // filled (`onCreate`) like the registry fills the panels it builds.
    void onSubPanelNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    virtual void panelWillUpdate(int /*value*/) {}
    virtual void panelWillAppear() {}
    // True lets the registry take the panel off the scene and release it at
    // once; false means the panel leaves by itself.
    virtual bool panelWillDisAppear(bool /*flag*/) { return true; }
    virtual void panelWillShow() {}
    virtual void panelWillHiden() {}
    virtual void onCCBAnimationDone(const std::string& /*sequenceName*/) {}
    virtual void close(bool toMain, bool animate);
    virtual void showCallBack(engine::Node* node, void* data);
    virtual void closeCallBack(engine::Node* node, void* data);
    virtual bool onExiting() { return false; }
    // Runs once after the panel was built and its members bound.
    virtual void onCreate() {}
    // The registry hands over the layout's animation manager right after building.
    virtual void getAnimationMgr(engine::AnimationManager* /*manager*/) {}
    virtual void refreshView() {}
    virtual bool canRelease() const;

    // --- engine overrides ----------------------------------------------------
    bool ccTouchBegan(engine::Touch* touch) override;
    void onEnter() override;
    void onExit() override;
    // Tells a box sizer parent to lay out again when the visibility changes.
    void setVisible(bool visible) override;
    bool canPositionBeModified() const override { return true; }
    void onExpand() override {}

    // --- operations ----------------------------------------------------------
    // Attaches the panel to `parent` and shows it: a pop-up shown at a point
    // grows from there to the centre; otherwise centred (with the show
    // completion) or only placed at `position`. Nothing with a null parent or
    // while a show or close animation runs.
    void show(engine::Node* parent, bool center = true, const engine::Vec2& position = engine::Vec2(),
              Panel* owner = nullptr);
    void center();
    // The pop-up at the root of the owner chain, or null.
    Panel* getRootPanel();
    // The panel `node` belongs to: walking up, the owner of the first sub-panel
    // or the first pop-up met; null otherwise.
    static Panel* getParentPanel(engine::Node* node);

    int getCloseState() const { return _closeState; }
    void setCloseState(int state);
    const std::string& getPanelName() const { return _panelName; }
    void setPanelName(const std::string& name) { _panelName = name; }
    const std::string& getCcbiName() const { return _ccbiName; }
    void setCcbiName(const std::string& name) { _ccbiName = name; }
    int getZIndex() const { return _zIndex; }
    void setZIndex(int z) { _zIndex = z; }
    int getReleaseMode() const { return _releaseMode; }
    void setReleaseMode(int mode) { _releaseMode = mode; }
    bool getReleaseOnClose() const { return _releaseOnClose != 0; }
    void setReleaseOnClose(bool release) { _releaseOnClose = release ? 1 : 0; }
    int getShowMode() const { return _showMode; }
    void setShowMode(int mode) { _showMode = mode; }
    bool isModal() const { return _modal; }
    void setModal(bool modal) { _modal = modal; }
    bool isCloseAnimating() const { return _closeAnimating; }
    bool isAnimating() const { return _animating; }
    Panel* getOwnerPanel() const { return _ownerPanel; }
    const engine::Vec2& getShowPoint() const { return _showPoint; }
    engine::LayerColor* getModalLayer() const { return _modalLayer; }
    PanelAnimation* getPanelAnimation() const { return _animation; }

  protected:
    PanelAnimation* _animation;  // owned
    std::string _panelName;
    std::string _ccbiName;
    int _releaseMode = -1;    // -1 follows _releaseOnClose, 1 always releases, other never
    int _releaseOnClose = 1;  // used as bool
    int _closeState = CLOSE_NONE;
    bool _closeAnimating = false;
    engine::Vec2 _showPoint;
    int _showMode = SHOW_PLAIN;
    Panel* _ownerPanel = nullptr;  // not retained
    bool _modal = false;
    engine::LayerColor* _modalLayer = nullptr;  // retained once made
    bool _animating = false;
    int _zIndex = -1;
};

// Declares a panel class: put it first in the class body.
//   class HeroInfoPanel : public CCBIPanel { ZOV_PANEL(HeroInfoPanel, CCBIPanel) ... };
// `create` makes the object, runs `init` and hands it to the autorelease pool;
// a failed `init` deletes it and answers null. The nested `Loader` builds the
// class for the layout reader, whatever parent and reader it is given.
#define ZOV_PANEL(Class, Base)                                                            \
  public:                                                                                 \
    static constexpr const char* msClassTypeName = #Class;                                \
    std::string getTypeName() const override {                                            \
        return msClassTypeName;                                                           \
    }                                                                                     \
    bool _isKindOf(const std::string& typeName) const override {                          \
        return typeName == msClassTypeName || Base::_isKindOf(typeName);                  \
    }                                                                                     \
    ZOV_CREATE(Class)                                                                     \
    class Loader : public TypeLoader {                                                    \
      public:                                                                             \
        /* A new loader in the autorelease pool. */                                       \
        static Loader* loader() {                                                         \
            Loader* made = new Loader();                                                  \
            made->autorelease();                                                          \
            return made;                                                                  \
        }                                                                                 \
        std::string getClassTypename() const override { return Class::msClassTypeName; }  \
                                                                                          \
      protected:                                                                          \
        engine::Node* createNodeInstance(engine::Node*, engine::LayoutReader*) override { \
            return Class::create();                                                       \
        }                                                                                 \
    };                                                                                    \
                                                                                          \
  private:
