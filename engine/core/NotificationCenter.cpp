/*
 * Keeps one process-wide list of named observers and calls the matching ones when a name is
 * posted. The list holds shared pointers, so a post walks its own snapshot while callbacks change
 * the list, and the `active` flag tells that snapshot which observers were removed meanwhile.
 * Adding an observer marks its target as linked, which is what makes the target's destructor
 * remove its observers here.
 */
#include "engine/core/NotificationCenter.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace engine {
namespace {
NotificationCenter* g_centre = nullptr;
}

NotificationCenter* NotificationCenter::getInstance() {
    if (g_centre == nullptr) {
        g_centre = new NotificationCenter();
    }
    return g_centre;
}

NotificationCenter* NotificationCenter::getInstanceIfExists() {
    return g_centre;
}

void NotificationCenter::destroyInstance() {
    delete g_centre;
    g_centre = nullptr;
}

NotificationCenter::~NotificationCenter() = default;

bool NotificationCenter::addObserver(Ref* target, const std::string& name, Callback callback, Ref* sender) {
    // The sender is not part of the identity: a second observer with the same target and name is
    // refused even when its sender differs.
    if (observerExisted(target, name) || !callback) {
        return false;
    }
    if (target != nullptr) {
        target->m_engineLinked = true;
    }
    m_observers.push_back(
        std::make_shared<Observer>(Observer{target, name, std::move(callback), sender, true}));
    return true;
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (auto it = m_observers.begin(); it != m_observers.end(); ++it) {
        if ((*it)->target == target && (*it)->name == name) {
            (*it)->active = false;
            // The erase invalidates the iterator, so the walk must end here; `addObserver` keeps
            // target and name unique, so no second match remains.
            m_observers.erase(it);
            return;
        }
    }
}

int NotificationCenter::removeAllObservers(Ref* target) {
    int removed = 0;
    for (auto& observer : m_observers) {
        if (observer->target == target) {
            observer->active = false;
            ++removed;
        }
    }
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(),
                                     [](const std::shared_ptr<Observer>& o) { return !o->active; }),
                      m_observers.end());
    return removed;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // A copy, so callbacks may add or remove observers while we walk.
    std::vector<std::shared_ptr<Observer>> matching;
    for (const auto& observer : m_observers) {
        if (observer->name == name && (observer->sender == nullptr || observer->sender == object)) {
            // Shared ownership keeps a callback alive while it runs, even if it removes its own
            // observer.
            matching.push_back(observer);
        }
    }
    for (const auto& observer : matching) {
        if (observer->active) {
            observer->callback(object);
        }
    }
}

bool NotificationCenter::observerExisted(const Ref* target, const std::string& name) const {
    return std::any_of(m_observers.begin(), m_observers.end(), [&](const std::shared_ptr<Observer>& o) {
        return o->target == target && o->name == name;
    });
}

}  // namespace engine
