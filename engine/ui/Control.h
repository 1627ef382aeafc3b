#pragma once
// Base of the touch controls (button, slider, edit box). A control has a
// state (normal, highlighted, disabled, selected) and raises control events
// to the handlers registered for them. It takes targeted touches at priority
// 1, swallowing, while it is on the running scene; the game's node routing
// may hand it touches as well (its touch handlers are the same).
#include <vector>

#include "engine/nodes/Layer.h"
#include "engine/ui/UiHandlers.h"

namespace engine {

class Control : public Layer {
  public:
    bool hasOpacity() const override { return true; }
    // Event bits, as layout files store them.
    enum EventType : unsigned {
        TOUCH_DOWN = 1,
        DRAG_INSIDE = 2,
        DRAG_OUTSIDE = 4,
        DRAG_ENTER = 8,
        DRAG_EXIT = 16,
        TOUCH_UP_INSIDE = 32,
        TOUCH_UP_OUTSIDE = 64,
        TOUCH_CANCEL = 128,
        VALUE_CHANGED = 256,
    };
    enum State : unsigned {
        STATE_NORMAL = 1,
        STATE_HIGHLIGHTED = 2,
        STATE_DISABLED = 4,
        STATE_SELECTED = 8,
    };
    static constexpr int DEFAULT_TOUCH_PRIORITY = 1;

    bool init() override;

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    virtual void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }
    // Disabled wins over highlighted, which wins over selected.
    State getState() const;

    // The target identifies the registration for removal (may be null).
    void addTargetWithActionForControlEvents(Ref* target, ControlHandler handler, unsigned events);
    // Removes the target's handlers for those events (all events with ~0u).
    void removeTargetWithActionForControlEvents(Ref* target, unsigned events);
    // Calls, for each bit in ascending order, that bit's handlers in the
    // order they were added.
    void sendActionsForControlEvents(unsigned events);

  protected:
    Control() = default;
    virtual void needsLayout() {}

  private:
    struct Entry {
        Ref* target;
        ControlHandler handler;
        unsigned events;
    };
    std::vector<Entry> m_entries;
    bool m_enabled = true;
    bool m_selected = false;
    bool m_highlighted = false;
};

}  // namespace engine
