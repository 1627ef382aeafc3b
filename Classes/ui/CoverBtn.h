#pragma once
// The two-state tab button of the feature panels: a normal and a pressed
// picture, a click type (the tab's index) and a listener. It reports the end
// of every touch the scene routes to it as a click of its type and never
// switches its own state: the panel does, on every tab, when told. The
// pressed tab is raised to z 800 so that it overlaps its neighbours. Main
// thread only.
#include <string>

#include "TypeLoader.h"
#include "engine/nodes/Node.h"

namespace engine {
class Sprite;
}

// The listener of tab buttons; panels derive from it.
class CoverBtnDelegate {
  public:
    virtual ~CoverBtnDelegate() = default;
    // A tab of that click type was clicked. The default plays sound effect
    // 888 (ui::UiServices::playEffect); panels that override it switch their
    // tabs and may call it for the sound.
    virtual void click(int clickType);
};

class CoverBtn : public engine::Node {
  public:
    static constexpr int kPressedZOrder = 800;
    static constexpr int kClickSound = 888;

    // A new, autoreleased button with no sprites yet.
    ZOV_CREATE(CoverBtn)
    ~CoverBtn() override;

    // Sets the button up: the two sprites (made by the first call, reused by
    // later ones) show the named pictures (ui::showFrame), the normal z order
    // becomes `z`, and the button shows its normal state, sized like the
    // normal sprite, both sprites at its anchor point.
    bool init(int z, const std::string& normalName, const std::string& pressedName);
    bool init() override;

    void setMyDelegate(CoverBtnDelegate* delegate) { _delegate = delegate; }
    // Normal sprite shown, pressed hidden, the normal z order.
    void setNormalState();
    // Pressed sprite shown, normal hidden, z order 800.
    void setPressState();
    void updateNormalImg(const std::string& name);

    // Takes every touch the routing hands it (no hit test of its own); the
    // end is a click of its type for the listener, when there is one.
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    virtual int getClickType() const { return _clickType; }
    virtual void setClickType(int clickType) { _clickType = clickType; }
    virtual int getNormalZOrder() const { return _normalZOrder; }
    virtual void setNormalZOrder(int z) { _normalZOrder = z; }

    engine::Sprite* getNormalSprite() const { return _normalSprite; }
    engine::Sprite* getPressedSprite() const { return _pressedSprite; }

  protected:
    CoverBtn() = default;

  private:
    CoverBtnDelegate* _delegate = nullptr;     // not owned
    engine::Sprite* _normalSprite = nullptr;   // retained
    engine::Sprite* _pressedSprite = nullptr;  // retained
    int _clickType = 0;
    int _normalZOrder = 0;
};
