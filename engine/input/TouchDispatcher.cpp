/*
 * Turns the frame's touches into Touch objects in design points and offers them to the registered
 * delegates. A touch is created when it begins and found again by its id for each later event;
 * dispatch then walks the sorted handlers with m_locked set. While that flag is set, additions,
 * removals and priority changes queue in m_pending, so that the list being walked keeps its order,
 * and applyPending replays them in call order afterwards. The retain behind m_touches keeps a
 * touch alive, and the one in addNow keeps a Ref delegate alive.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/core/EngineLog.h"
#include "engine/core/Ref.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"

namespace engine {
namespace {
TouchDispatcher* g_instance = nullptr;

void releaseRef(Ref* ref) {
    if (ref != nullptr) {
        ref->release();
    }
}
}  // namespace

TouchDispatcher* TouchDispatcher::getInstance() {
    if (g_instance == nullptr) {
        g_instance = new TouchDispatcher();
    }
    return g_instance;
}

TouchDispatcher* TouchDispatcher::getInstanceIfExists() {
    return g_instance;
}

void TouchDispatcher::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

TouchDispatcher::~TouchDispatcher() {
    // Unregistering may run a delegate's destructor, which may try to remove
    // itself; with the instance already gone that finds nothing.
    g_instance = nullptr;
    for (auto& entry : m_touches) {
        entry.second->release();
    }
    m_touches.clear();
    auto handlers = std::move(m_handlers);
    for (auto& handler : handlers) {
        releaseRef(handler->ref);
    }
}

// Skips handlers flagged as removed, so a delegate removed during an event counts as unregistered
// at once, though its entry stays in the list until applyPending.
TouchDispatcher::Handler* TouchDispatcher::find(TouchDelegate* delegate) const {
    for (const auto& handler : m_handlers) {
        if (handler->delegate == delegate && !handler->removed) {
            return handler.get();
        }
    }
    return nullptr;
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (delegate == nullptr) {
        return;
    }
    // Only queued here: the duplicate check and the retain happen in addNow, after the event.
    if (m_locked) {
        m_pending.push_back({Pending::Add, delegate, priority, swallowsTouches});
        return;
    }
    addNow(delegate, priority, swallowsTouches);
}

void TouchDispatcher::addNow(TouchDelegate* delegate, int priority, bool swallows) {
    if (find(delegate) != nullptr) {
        EngineLog::log("touch delegate registered twice; the first registration stays");
        return;
    }
    // A cross-cast: TouchDelegate does not derive from Ref, so this succeeds only for objects that
    // inherit both. The result is stored so that removal releases exactly what was retained.
    Ref* ref = dynamic_cast<Ref*>(delegate);
    if (ref != nullptr) {
        ref->retain();
    }
    m_handlers.push_back(
        std::unique_ptr<Handler>(new Handler{delegate, ref, priority, swallows, m_nextOrder++, false, {}}));
    sortHandlers();
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (delegate == nullptr) {
        return;
    }
    // The handler is only flagged, because the walk in dispatch may be inside this very delegate;
    // its entry and its retain last until the event is over. Removing, adding and removing again
    // in one event leaves a single Remove entry, since find skips the flagged handler the second
    // time and the waiting Add is erased.
    if (m_locked) {
        // Not called again from now on, even in the event under way.
        if (Handler* handler = find(delegate)) {
            handler->removed = true;
            m_pending.push_back({Pending::Remove, delegate, 0, false});
        }
        // A registration still waiting to be added is dropped.
        m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                       [&](const Pending& p) {
                                           return p.kind == Pending::Add && p.delegate == delegate;
                                       }),
                        m_pending.end());
        return;
    }
    removeNow(delegate);
}

void TouchDispatcher::removeNow(TouchDelegate* delegate) {
    for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it) {
        if ((*it)->delegate == delegate) {
            // The pointer is copied because erase destroys the handler. The release comes last: it
            // may destroy the delegate, whose destructor may call removeDelegate again and must
            // then find the list already consistent.
            Ref* ref = (*it)->ref;
            m_handlers.erase(it);
            releaseRef(ref);
            return;
        }
    }
}

void TouchDispatcher::removeAllDelegates() {
    if (m_locked) {
        for (auto& handler : m_handlers) {
            if (!handler->removed) {
                handler->removed = true;
                m_pending.push_back({Pending::Remove, handler->delegate, 0, false});
            }
        }
        m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                       [](const Pending& p) { return p.kind == Pending::Add; }),
                        m_pending.end());
        return;
    }
    // Moved to a local list first, so a delegate destroyed by the release below that tries to
    // unregister itself finds nothing in m_handlers.
    auto handlers = std::move(m_handlers);
    m_handlers.clear();
    for (auto& handler : handlers) {
        releaseRef(handler->ref);
    }
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    if (m_locked) {
        m_pending.push_back({Pending::Priority, delegate, priority, false});
        return;
    }
    priorityNow(delegate, priority);
}

// Unknown delegates are ignored. The registration order is kept, so a handler moved into a
// priority already in use is placed by when it registered, not by when it changed: the first
// registered, moved from 0 to -1, goes ahead of a later one already at -1.
void TouchDispatcher::priorityNow(TouchDelegate* delegate, int priority) {
    Handler* handler = find(delegate);
    if (handler == nullptr || handler->priority == priority) {
        return;
    }
    handler->priority = priority;
    sortHandlers();
}

bool TouchDispatcher::isRegistered(TouchDelegate* delegate) const {
    if (find(delegate) != nullptr) {
        return true;
    }
    // A delegate whose addition still waits for the end of the event counts as registered too.
    return std::any_of(m_pending.begin(), m_pending.end(),
                       [&](const Pending& p) { return p.kind == Pending::Add && p.delegate == delegate; });
}

int TouchDispatcher::getPriority(TouchDelegate* delegate) const {
    int priority = 0;
    if (const Handler* handler = find(delegate)) {
        priority = handler->priority;
    }
    // Later entries overwrite earlier ones, matching the order applyPending uses. A delegate at 0
    // that is set to -5 during an event reports -5 here, while the walk under way keeps the old
    // order.
    for (const Pending& p : m_pending) {
        if (p.delegate == delegate && (p.kind == Pending::Priority || p.kind == Pending::Add)) {
            priority = p.priority;
        }
    }
    return priority;
}

void TouchDispatcher::sortHandlers() {
    std::stable_sort(m_handlers.begin(), m_handlers.end(),
                     [](const std::unique_ptr<Handler>& a, const std::unique_ptr<Handler>& b) {
                         if (a->priority != b->priority) {
                             return a->priority < b->priority;
                         }
                         return a->order < b->order;
                     });
}

void TouchDispatcher::applyPending() {
    // Taken out of the member first, because releasing a delegate in removeNow can run code that
    // calls back into the dispatcher while this loop iterates.
    auto pending = std::move(m_pending);
    m_pending.clear();
    for (const Pending& p : pending) {
        switch (p.kind) {
            case Pending::Add:
                addNow(p.delegate, p.priority, p.swallows);
                break;
            case Pending::Remove:
                removeNow(p.delegate);
                break;
            case Pending::Priority:
                priorityNow(p.delegate, p.priority);
                break;
        }
    }
}

void TouchDispatcher::dispatch(Touch* touch, Phase phase) {
    m_locked = true;
    // Handlers added during the event are appended to m_pending, never to
    // m_handlers, so indexing stays valid.
    for (size_t i = 0; i < m_handlers.size(); ++i) {
        Handler* handler = m_handlers[i].get();
        if (handler->removed) {
            continue;
        }
        if (phase == Phase::Began) {
            if (handler->delegate->ccTouchBegan(touch)) {
                // A delegate may remove itself inside ccTouchBegan and still answer true. No claim
                // is recorded then, but a swallowing handler still stops the touch from going
                // further.
                if (!handler->removed) {
                    handler->claimed.insert(touch);
                }
                if (handler->swallows) {
                    break;
                }
            }
            continue;
        }
        auto it = handler->claimed.find(touch);
        if (it == handler->claimed.end()) {
            continue;
        }
        if (phase == Phase::Moved) {
            handler->delegate->ccTouchMoved(touch);
        } else {
            // The claim is dropped before the call, as this is the last event the handler gets for
            // the touch.
            handler->claimed.erase(touch);
            if (phase == Phase::Ended) {
                handler->delegate->ccTouchEnded(touch);
            } else {
                handler->delegate->ccTouchCancelled(touch);
            }
        }
        if (handler->swallows) {
            break;
        }
    }
    // Clears claims the walk did not reach, such as that of a handler now sorted behind a
    // swallowing one after a priority change. Claims are bare pointers, so one left behind could
    // match a later Touch allocated at the same address.
    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        for (auto& handler : m_handlers) {
            handler->claimed.erase(touch);
        }
    }
    // Unlocked before the replay, so calls made from within it act directly instead of queueing
    // again.
    m_locked = false;
    applyPending();
}

// Needs the director's GL view to be set. With the viewport at (0, 60), scale 2 and a design
// height of 480, frame point (200, 260) gives x = 100 and 100 from the top, so the result is (100,
// 380).
Vec2 TouchDispatcher::frameToDesign(float frameX, float frameY) {
    Director* director = Director::getInstance();
    const GLView* view = director->getOpenGLView();
    const Rect& port = view->getViewPortRect();
    // A scale of zero or less is replaced by 1, which avoids a division by zero.
    const float scale = view->getScaleX() > 0.0f ? view->getScaleX() : 1.0f;
    const float x = (frameX - port.origin.x) / scale;
    const float yFromTop = (frameY - port.origin.y) / scale;
    return Vec2(x, director->getWinSize().height - yFromTop);
}

void TouchDispatcher::handleTouchBegan(int id, float frameX, float frameY) {
    if (!m_enabled) {
        return;
    }
    // The id can still be down if its end never arrived or was dropped while dispatching was
    // disabled. Ending the old touch first lets its claimers finish and releases it before the map
    // entry is reused.
    if (m_touches.count(id) != 0) {
        handleTouchEnded(id, frameX, frameY);
    }
    Touch* touch = Touch::create(id, frameToDesign(frameX, frameY));
    // The touch from create is autoreleased; this retain belongs to m_touches and is given back in
    // finishTouch or the destructor.
    touch->retain();
    m_touches[id] = touch;
    dispatch(touch, Phase::Began);
}

void TouchDispatcher::handleTouchMoved(int id, float frameX, float frameY) {
    auto it = m_touches.find(id);
    if (!m_enabled || it == m_touches.end()) {
        return;
    }
    it->second->moveTo(frameToDesign(frameX, frameY));
    dispatch(it->second, Phase::Moved);
}

void TouchDispatcher::handleTouchEnded(int id, float frameX, float frameY) {
    finishTouch(id, frameX, frameY, Phase::Ended);
}

void TouchDispatcher::handleTouchCancelled(int id, float frameX, float frameY) {
    finishTouch(id, frameX, frameY, Phase::Cancelled);
}

void TouchDispatcher::finishTouch(int id, float frameX, float frameY, Phase phase) {
    auto it = m_touches.find(id);
    if (!m_enabled || it == m_touches.end()) {
        return;
    }
    Touch* touch = it->second;
    // Forgotten before the dispatch, so handlers already see the touch missing from the active
    // count. The map's retain is still held and keeps the object valid until the release after the
    // dispatch.
    m_touches.erase(it);
    touch->moveTo(frameToDesign(frameX, frameY));
    dispatch(touch, phase);
    touch->release();
}

}  // namespace engine
