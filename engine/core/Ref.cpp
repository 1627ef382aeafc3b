/*
 * Counts the references to an object and deletes it when `release` drops the last one. The
 * destructor then cuts the ties other services still have to the object: pending autorelease
 * entries, timers, actions and observers. Those services get the bare pointer at a time when the
 * derived parts are already destroyed, so they may use it for lookup but not call into the derived
 * class.
 */
#include "engine/core/Ref.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/EngineLog.h"
#include "engine/core/NotificationCenter.h"
#include "engine/director/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"

namespace engine {

Ref::Ref() = default;

Ref::~Ref() {
    if (m_autoreleaseCount > 0) {
        // Deleted while the pool still owes it a release: forget those entries
        // so the end of the frame does not touch freed memory.
        EngineLog::log("object %p destroyed with %u pending autorelease(s)", static_cast<void*>(this),
                       m_autoreleaseCount);
        AutoreleasePool::getCurrent()->removeObject(this);
    }
    if (m_engineLinked) {
        // The `IfExists` getters keep a late destruction, such as one during shutdown, from
        // creating a service again just to unlink from it.
        if (Director* director = Director::getInstanceIfExists()) {
            director->getScheduler()->unscheduleAllForTarget(this);
            director->getActionManager()->removeAllActionsFromTarget(this);
        }
        if (NotificationCenter* centre = NotificationCenter::getInstanceIfExists()) {
            centre->removeAllObservers(this);
        }
    }
}

void Ref::retain() {
    ++m_referenceCount;
}

void Ref::release() {
    // The count is already 0 while `delete this` runs, so a release from within a destructor ends
    // here instead of wrapping the unsigned count.
    if (m_referenceCount == 0) {
        EngineLog::log("release of object %p refused: its reference count is already 0",
                       static_cast<void*>(this));
        return;
    }
    --m_referenceCount;
    if (m_referenceCount == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getCurrent()->addObject(this);
    return this;
}

}  // namespace engine
