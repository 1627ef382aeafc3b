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
    return m_index.find(key);
}

ActionManager::Entry* ActionManager::findTarget(const Ref* target) const {
    // Most nodes never run an action: their flag answers without a probe.
    return target != nullptr && target->m_engineLinked ? m_index.find(target) : nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        return;
    }
    Entry* entry = findTarget(target);
    if (entry == nullptr) {
        m_entries.push_back(std::make_unique<Entry>(Entry{target, target, paused, {}}));
        entry = m_entries.back().get();
        m_index.insert(entry->key, entry);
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

void ActionManager::dropEntry(Entry* entry) {
    m_index.erase(entry->key);
    entry->key = nullptr;
    entry->target = nullptr;
    ++m_dropped;
    if (m_updating) {
        m_purgeDue = true;
    } else {
        compactIfSparse();
    }
}

void ActionManager::compactIfSparse() {
    if (m_dropped * 2 < m_entries.size()) {
        return;
    }
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const std::unique_ptr<Entry>& e) { return e->key == nullptr; }),
                    m_entries.end());
    m_dropped = 0;
}

void ActionManager::dropAction(Entry* entry, size_t index) {
    Action* action = entry->actions[index];
    if (m_updating) {
        entry->actions[index] = nullptr;
        m_purgeDue = true;
    } else {
        entry->actions.erase(entry->actions.begin() + static_cast<std::ptrdiff_t>(index));
        if (entry->actions.empty()) {
            dropEntry(entry);
        }
    }
    action->release();
}

void ActionManager::stopAndDrop(Action* action, const Ref* key) {
    // Held through `stop`, which may reach this manager again (a callback
    // removing the action or its target): the action is then looked up anew.
    action->retain();
    action->stop();
    if (Entry* entry = findEntry(key)) {
        auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
        if (it != entry->actions.end()) {
            dropAction(entry, static_cast<size_t>(it - entry->actions.begin()));
        }
    }
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) {
        return;
    }
    // By scan, not by the action's target: an action run on a second target
    // is found in the first entry that holds it, as it always was.
    for (const auto& entry : m_entries) {
        if (entry->key == nullptr) {
            continue;
        }
        if (std::find(entry->actions.begin(), entry->actions.end(), action) != entry->actions.end()) {
            stopAndDrop(action, entry->key);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Entry* entry = findTarget(target)) {
        for (Action* action : entry->actions) {
            if (action != nullptr && action->getTag() == tag) {
                stopAndDrop(action, entry->key);
                return;
            }
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Ref* target) {
    Entry* entry = findTarget(target);
    if (entry == nullptr) {
        return;
    }
    // Not stopped: the target may be in its destructor. The actions only
    // forget it. Taken out before they are released: a release may reach this
    // manager again (a node freed with the last hold of an action).
    std::vector<Action*> doomed;
    doomed.swap(entry->actions);
    dropEntry(entry);
    for (Action* action : doomed) {
        if (action != nullptr) {
            action->release();
        }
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
    if (Entry* entry = findTarget(target)) {
        for (Action* action : entry->actions) {
            if (action != nullptr && action->getTag() == tag) {
                return action;
            }
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = findTarget(target);
    if (entry == nullptr) {
        return 0;
    }
    return static_cast<size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(), [](Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = findTarget(target)) {
        entry->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = findTarget(target)) {
        entry->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Entry* entry = findTarget(target);
    return entry != nullptr && entry->paused;
}

void ActionManager::update(float dt) {
    m_updating = true;
    const size_t entries = m_entries.size();
    for (size_t e = 0; e < entries; ++e) {
        Entry* entry = m_entries[e].get();
        // Actions added during the step wait for the next frame; removing all
        // of the target's actions empties the list under us.
        const size_t actions = entry->actions.size();
        for (size_t i = 0; i < actions && i < entry->actions.size(); ++i) {
            Action* action = entry->actions[i];
            if (action == nullptr || entry->paused || entry->target == nullptr) {
                continue;
            }
            Node* target = entry->target;
            target->retain();
            action->retain();
            action->step(dt);
            if (action->isDone() && i < entry->actions.size() && entry->actions[i] == action) {
                action->stop();
                // Looked at again: the stop may have removed it.
                if (i < entry->actions.size() && entry->actions[i] == action) {
                    entry->actions[i] = nullptr;
                    m_purgeDue = true;
                    action->release();
                }
            }
            action->release();
            target->release();  // may delete the target, which empties its entry
        }
    }
    m_updating = false;
    if (m_purgeDue) {
        purge();
    }
}

void ActionManager::purge() {
    for (auto& entry : m_entries) {
        if (entry->key == nullptr) {
            continue;
        }
        entry->actions.erase(std::remove(entry->actions.begin(), entry->actions.end(), nullptr),
                             entry->actions.end());
        if (entry->actions.empty()) {
            m_index.erase(entry->key);
            entry->key = nullptr;
            entry->target = nullptr;
        }
    }
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const std::unique_ptr<Entry>& e) { return e->key == nullptr; }),
                    m_entries.end());
    m_dropped = 0;
    m_purgeDue = false;
}

}  // namespace engine
