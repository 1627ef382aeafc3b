/*
 * Keeps a control's enabled, selected and highlighted flags and passes its events to registered
 * handlers. Each flag setter stores its value and then calls the virtual needsLayout, where a
 * subclass can redraw for the state getState derives. Handlers sit in one list with the event bits
 * they want, and sending walks that list once for each bit raised.
 */
#include "engine/ui/Control.h"

#include <algorithm>

namespace engine {

bool Control::init() {
    Layer::init();
    // Controls are placed by their anchor, unlike plain layers.
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size());
    setTouchPriority(DEFAULT_TOUCH_PRIORITY);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void Control::setEnabled(bool enabled) {
    m_enabled = enabled;
    needsLayout();
}

void Control::setSelected(bool selected) {
    m_selected = selected;
    needsLayout();
}

void Control::setHighlighted(bool highlighted) {
    m_highlighted = highlighted;
    needsLayout();
}

Control::State Control::getState() const {
    if (!m_enabled) {
        return STATE_DISABLED;
    }
    if (m_highlighted) {
        return STATE_HIGHLIGHTED;
    }
    if (m_selected) {
        return STATE_SELECTED;
    }
    return STATE_NORMAL;
}

void Control::addTargetWithActionForControlEvents(Ref* target, ControlHandler handler, unsigned events) {
    if (handler && events != 0) {
        m_entries.push_back(Entry{target, std::move(handler), events});
    }
}

void Control::removeTargetWithActionForControlEvents(Ref* target, unsigned events) {
    for (Entry& entry : m_entries) {
        if (entry.target == target) {
            // An entry keeps its other bits: registered for 33 (32 + 1), removing 1 leaves 32.
            entry.events &= ~events;
        }
    }
    m_entries.erase(
        std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.events == 0; }),
        m_entries.end());
}

void Control::sendActionsForControlEvents(unsigned events) {
    // A handler may remove the control or change the handler list.
    retain();
    // Shifting out the top bit makes bit 0, which ends the loop even when events has bit 31 set.
    for (unsigned bit = 1; bit != 0 && bit <= events; bit <<= 1) {
        if ((events & bit) == 0) {
            continue;
        }
        // Copied so that a handler may change m_entries. One removed by an earlier handler of the
        // same bit is still called; the next bit reads the list afresh.
        std::vector<ControlHandler> handlers;
        for (const Entry& entry : m_entries) {
            if ((entry.events & bit) != 0) {
                handlers.push_back(entry.handler);
            }
        }
        for (auto& handler : handlers) {
            handler(this, bit);
        }
    }
    release();
}

}  // namespace engine
