#pragma once
// The game's scene: every named scene the registry switches between is one.
// It holds a fixed set of layers (a hidden grey cover, a centring sizer for
// pop-ups, two tutorial guide layers, an optional background picture),
// releases the panels added to it from the registry when it leaves the stage,
// and routes touches itself: the wait overlay and a few dialogs get the first
// look, a tutorial guide layer that masks the screen holds or passes touches
// through the scripts, and everything else goes to the child the touch hits.
// Main thread only.
#include <set>
#include <string>

#include "engine/nodes/Scene.h"

namespace engine {
class Layer;
}
class Panel;

// Every engine node is a touch delegate already, so the scene registers
// itself with the dispatcher through its node base.
class ZovScene : public engine::Scene {
  public:
    static constexpr int TAG_COVER = 33;
    static constexpr int TAG_BACKGROUND = 111;
    static constexpr int TAG_POPUP_SIZER = 200;
    static constexpr int TAG_GUIDE = 1000;
    static constexpr int TAG_GUIDE_UPPER = 10086;
    // The scene sees touches before layers of the default priority.
    static constexpr int TOUCH_PRIORITY = -256;

    // A new scene named `name` with its layers; null when init fails.
    static ZovScene* create(const std::string& name);
    ~ZovScene() override;

    bool init() override;
    // Adds the cover, the pop-up sizer and the two guide layers.
    virtual void onCreate();

    const std::string& getSceneName() const { return _sceneName; }
    void setSceneName(const std::string& name) { _sceneName = name; }
    const std::set<std::string>& getPanelNames() const { return _panelNames; }

    void addPopup(Panel* panel);
    void removePopup();
    // Replaces the background picture; nothing more when the file cannot be read.
    void setBackground(const std::string& file);
    engine::Node* getGuideLayer(bool upper);
    void setMaskable(bool) {}

    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int zOrder) override;
    void addChild(engine::Node* child, int zOrder, int tag) override;
    void removeChild(engine::Node* child, bool cleanup = true) override;

    void onEnter() override;
    void onExit() override;

    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    void ccTouchCancelled(engine::Touch* touch) override;

    using engine::Node::getTouchTarget;
    engine::Node* getTouchTarget() const { return _touchTarget; }
    engine::Node* getMaskTarget() const { return _maskTarget; }

  protected:
    ZovScene() = default;

  private:
    void recordPanel(engine::Node* child);
    void take(engine::Node* node);
    void setMaskTarget(engine::Node* node);
    // Whether a held mask lets the touch through (the scripts' answer to
    // `event`); true when no mask is held.
    bool maskLets(int event, engine::Touch* touch);
    // The panel open under `name` that reports that type name, or null.
    static Panel* openDialog(const char* name);

    std::set<std::string> _panelNames;
    std::string _sceneName;
    engine::Node* _touchTarget = nullptr;  // retained
    engine::Node* _maskTarget = nullptr;   // retained
};
