#include "engine/director/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/core/EngineLog.h"
#include "engine/nodes/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Entry* ActionManager::findEntry(const Ref* key) const {
    for (const auto& entry : m_entries) {
        if (entry->key == key) {
            return entry.get();
        }
    }
    return nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        return;
    }
    Entry* entry = findEntry(target);
    if (entry == nullptr) {
        m_entries.push_back(std::make_unique<Entry>(Entry{target, target, paused, {}}));
        entry = m_entries.back().get();
        static_cast<Ref*>(target)->m_engineLinked = true;
    }
    if (std::find(entry->actions.begin(), entry->actions.end(), action) != entry->actions.end()) {
        EngineLog::log("action %p is already running on node %p", static_cast<void*>(action),
                       static_cast<void*>(target));
        return;
    }
    action->retain();
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::dropAction(Entry* entry, size_t index) {
    Action* action = entry->actions[index];
    entry->actions[index] = nullptr;
    action->release();
    if (!m_updating) {
        purge();
    }
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) {
        return;
    }
    for (auto& entry : m_entries) {
        for (size_t i = 0; i < entry->actions.size(); ++i) {
            if (entry->actions[i] == action) {
                action->stop();
                dropAction(entry.get(), i);
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Entry* entry = findEntry(target)) {
        for (size_t i = 0; i < entry->actions.size(); ++i) {
            Action* action = entry->actions[i];
            if (action != nullptr && action->getTag() == tag) {
                action->stop();
                dropAction(entry, i);
                return;
            }
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Ref* target) {
    Entry* entry = findEntry(target);
    if (entry == nullptr) {
        return;
    }
    // Not stopped: the target may be in its destructor. The actions only forget it.
    for (Action*& action : entry->actions) {
        if (action != nullptr) {
            Action* doomed = action;
            action = nullptr;
            doomed->release();
        }
    }
    entry->target = nullptr;
    entry->key = nullptr;
    if (!m_updating) {
        purge();
    }
}

void ActionManager::removeAllActions() {
    // Purge once at the end: removing entries while walking them is not safe.
    const bool wasUpdating = m_updating;
    m_updating = true;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i]->key != nullptr) {
            removeAllActionsFromTarget(const_cast<Ref*>(m_entries[i]->key));
        }
    }
    m_updating = wasUpdating;
    if (!m_updating) {
        purge();
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Entry* entry = findEntry(target)) {
        for (Action* action : entry->actions) {
            if (action != nullptr && action->getTag() == tag) {
                return action;
            }
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = findEntry(target);
    if (entry == nullptr) {
        return 0;
    }
    return static_cast<size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(), [](Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = findEntry(target)) {
        entry->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = findEntry(target)) {
        entry->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Entry* entry = findEntry(target);
    return entry != nullptr && entry->paused;
}

void ActionManager::update(float dt) {
    m_updating = true;
    const size_t entries = m_entries.size();
    for (size_t e = 0; e < entries; ++e) {
        Entry* entry = m_entries[e].get();
        const size_t actions = entry->actions.size();
        for (size_t i = 0; i < actions; ++i) {
            Action* action = entry->actions[i];
            if (action == nullptr || entry->paused || entry->target == nullptr) {
                continue;
            }
            Node* target = entry->target;
            target->retain();
            action->retain();
            action->step(dt);
            if (action->isDone() && entry->actions[i] == action) {
                action->stop();
                entry->actions[i] = nullptr;
                action->release();
            }
            action->release();
            target->release();  // may delete the target, which empties its entry
        }
    }
    m_updating = false;
    purge();
}

void ActionManager::purge() {
    for (auto& entry : m_entries) {
        entry->actions.erase(std::remove(entry->actions.begin(), entry->actions.end(), nullptr),
                             entry->actions.end());
    }
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const std::unique_ptr<Entry>& e) { return e->actions.empty(); }),
                    m_entries.end());
}

}  // namespace engine
