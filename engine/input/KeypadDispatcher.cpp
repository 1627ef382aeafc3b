/*
 * Passes back and menu keys to the registered delegates in list order. While a key is being
 * delivered, additions and removals wait in m_added and m_removed and are merged into m_delegates
 * afterwards, so a handler can register or unregister delegates, itself included.
 */
#include "engine/input/KeypadDispatcher.h"

#include <algorithm>

#include "engine/input/KeypadDelegate.h"

namespace engine {

namespace {
bool contains(const std::vector<KeypadDelegate*>& list, const KeypadDelegate* delegate) {
    return std::find(list.begin(), list.end(), delegate) != list.end();
}
void erase(std::vector<KeypadDelegate*>& list, const KeypadDelegate* delegate) {
    list.erase(std::remove(list.begin(), list.end(), delegate), list.end());
}
}  // namespace

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (delegate == nullptr) {
        return;
    }
    if (m_dispatching) {
        // The latest request wins: each call withdraws the opposite pending one, so a delegate is
        // never in both queues. One removed and added again during a key keeps its place.
        erase(m_removed, delegate);
        if (!contains(m_added, delegate)) {
            m_added.push_back(delegate);
        }
        return;
    }
    if (!contains(m_delegates, delegate)) {
        m_delegates.push_back(delegate);
    }
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    if (m_dispatching) {
        erase(m_added, delegate);
        if (!contains(m_removed, delegate)) {
            m_removed.push_back(delegate);
        }
        return;
    }
    erase(m_delegates, delegate);
}

bool KeypadDispatcher::hasDelegate(const KeypadDelegate* delegate) const {
    // Answers as if the waiting changes were already merged.
    return contains(m_delegates, delegate) ? !contains(m_removed, delegate) : contains(m_added, delegate);
}

bool KeypadDispatcher::dispatchKeypadMSG(Key key) {
    if (m_dispatching) {
        return false;  // a key inside a key handler is not nested
    }
    m_dispatching = true;
    const std::vector<KeypadDelegate*> delegates = m_delegates;
    bool handled = false;
    for (KeypadDelegate* delegate : delegates) {
        // An earlier handler may have removed this delegate and destroyed it, so it must not be
        // called.
        if (contains(m_removed, delegate)) {
            continue;
        }
        // Reaching a delegate counts as handled, even if its method is the empty default.
        handled = true;
        if (key == BACK_CLICKED) {
            delegate->keyBackClicked();
        } else if (key == MENU_CLICKED) {
            delegate->keyMenuClicked();
        }
    }
    m_dispatching = false;
    for (KeypadDelegate* delegate : m_removed) {
        erase(m_delegates, delegate);
    }
    for (KeypadDelegate* delegate : m_added) {
        if (!contains(m_delegates, delegate)) {
            m_delegates.push_back(delegate);
        }
    }
    m_removed.clear();
    m_added.clear();
    return handled;
}

}  // namespace engine
