#pragma once
// A layer of menu items. It takes touches at priority -128, swallowing: a
// touch that begins on an enabled, visible item (topmost first, the item's
// content rectangle, edges inside) selects it; moving onto another item
// moves the selection; lifting the finger activates the item under it.
// Touches are refused while the menu or one of its ancestors is hidden, or
// while it is disabled.
#include "engine/nodes/Layer.h"

namespace engine {

class MenuItem;

class Menu : public Layer {
  public:
    bool hasOpacity() const override { return true; }
    static constexpr int HANDLER_PRIORITY = -128;

    static Menu* create();
    bool init() override;

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    MenuItem* getSelectedItem() const { return m_selectedItem; }

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;
    void onExit() override;

    MenuItem* itemForTouch(Touch* touch);

  protected:
    Menu() = default;
    ~Menu() override;

  private:
    // Retained while selected: the game may remove the item (refreshing a
    // list) while the finger is still down.
    void select(MenuItem* item);

    bool m_enabled = true;
    bool m_tracking = false;
    MenuItem* m_selectedItem = nullptr;  // retained
};

}  // namespace engine
