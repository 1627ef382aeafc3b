#pragma once
// The targeted touch dispatcher: touches from the frame go to registered
// delegates in ascending priority; equal priorities in registration order.
//
// A touch begins at each handler in turn until one that swallows claims it
// (answers true to `ccTouchBegan`); a non-swallowing handler that claims it
// lets it go on. Moves, ends and cancels go only to the handlers that claimed
// the touch, in the same order, and stop after the first claiming handler
// that swallows. Each handler remembers the touches it claimed.
//
// Changes while a touch is being dispatched take effect after it: a handler
// added then hears the next touch event, a new priority applies to the next
// one; a handler removed then is not called again, not even in the event
// under way. A delegate that is a `Ref` is retained while registered; any
// other delegate must remove itself before it is destroyed.
//
// Touch entry points take frame pixels (origin at the top left) and convert
// them through the director's GL view into design points (origin at the
// bottom left). Main thread only.
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class Ref;
class Touch;
class TouchDelegate;

class TouchDispatcher {
  public:
    static TouchDispatcher* getInstance();
    static TouchDispatcher* getInstanceIfExists();
    static void destroyInstance();

    // A delegate registered already keeps its registration (logged).
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegate* delegate);
    bool isRegistered(TouchDelegate* delegate) const;
    // The priority a registered delegate has (or will have after the event
    // under way); 0 for an unknown one.
    int getPriority(TouchDelegate* delegate) const;

    // While disabled, touch events are dropped.
    void setDispatchEvents(bool on) { m_enabled = on; }
    bool isDispatchEvents() const { return m_enabled; }

    // Frame entry points (frame pixels, origin top left). An id that is
    // already down when it begins again is ended first; moves and ends of
    // unknown ids are ignored.
    void handleTouchBegan(int id, float frameX, float frameY);
    void handleTouchMoved(int id, float frameX, float frameY);
    void handleTouchEnded(int id, float frameX, float frameY);
    void handleTouchCancelled(int id, float frameX, float frameY);
    static Vec2 frameToDesign(float frameX, float frameY);

    // Touches currently down.
    size_t getActiveTouchCount() const { return m_touches.size(); }

  private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler {
        TouchDelegate* delegate;
        Ref* ref;  // the delegate as a Ref (retained), or null
        int priority;
        bool swallows;
        unsigned order;  // registration order, ties between equal priorities
        bool removed;
        std::set<Touch*> claimed;
    };
    struct Pending {
        enum Kind { Add, Remove, Priority } kind;
        TouchDelegate* delegate;
        int priority;
        bool swallows;
    };

    TouchDispatcher() = default;
    ~TouchDispatcher();

    void dispatch(Touch* touch, Phase phase);
    // An ended or cancelled touch: dispatched once more, then forgotten.
    void finishTouch(int id, float frameX, float frameY, Phase phase);
    void addNow(TouchDelegate* delegate, int priority, bool swallows);
    void removeNow(TouchDelegate* delegate);
    void priorityNow(TouchDelegate* delegate, int priority);
    void sortHandlers();
    void applyPending();
    Handler* find(TouchDelegate* delegate) const;

    std::vector<std::unique_ptr<Handler>> m_handlers;
    std::vector<Pending> m_pending;
    std::map<int, Touch*> m_touches;  // retained
    unsigned m_nextOrder = 0;
    bool m_locked = false;
    bool m_enabled = true;
};

}  // namespace engine
