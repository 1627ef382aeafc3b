#pragma once
// Hands the back and menu keys to every keypad delegate, in the order they
// were added (the director owns the one dispatcher). Delegates are not
// owned; one added twice is called once. Adds and removals made while a key
// is dispatched apply after it, except that a removed delegate is not called
// again at once.
#include <cstddef>
#include <vector>

namespace engine {

class KeypadDelegate;

class KeypadDispatcher {
  public:
    enum Key { BACK_CLICKED = 1, MENU_CLICKED = 2 };

    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    bool hasDelegate(const KeypadDelegate* delegate) const;
    size_t getDelegateCount() const { return m_delegates.size(); }

    // True when a delegate received the key (the key was handled).
    bool dispatchKeypadMSG(Key key);

  private:
    std::vector<KeypadDelegate*> m_delegates;
    std::vector<KeypadDelegate*> m_removed;  // during a dispatch
    std::vector<KeypadDelegate*> m_added;    // during a dispatch
    bool m_dispatching = false;
};

}  // namespace engine
