#pragma once
// Callback forms that menus, controls and layout timelines call. An empty
// function means "no handler"; the layout reader's resolving hooks answer one
// of these, and an empty answer leaves the selector unresolved.
#include <functional>

namespace engine {

class Node;
class Ref;

using MenuHandler = std::function<void(Ref* sender)>;
// The sender and the control event (one bit of Control::EventType) raised.
using ControlHandler = std::function<void(Ref* sender, unsigned event)>;
using CallFuncHandler = std::function<void(Node* sender)>;
// A check box's change, with the box's node tag.
using CheckBoxHandler = std::function<void(int tag)>;

// Binds a member function: menuHandler(this, &Panel::onMenu).
template <class T>
MenuHandler menuHandler(T* target, void (T::*method)(Ref*)) {
    return [target, method](Ref* sender) { (target->*method)(sender); };
}
template <class T>
ControlHandler controlHandler(T* target, void (T::*method)(Ref*, unsigned)) {
    return [target, method](Ref* sender, unsigned event) { (target->*method)(sender, event); };
}
template <class T>
CallFuncHandler callFuncHandler(T* target, void (T::*method)(Node*)) {
    return [target, method](Node* sender) { (target->*method)(sender); };
}

}  // namespace engine
