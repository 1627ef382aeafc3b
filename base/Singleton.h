#pragma once

namespace Zov {

// Creates the managed object on first use of Singleton<T>::instance.
template <class T>
class SingletonFactory {
  public:
    static T* create() { return new T(); }
};

// Lazily created global instance per manager class. The first object built
// registers itself; destroying that object (or calling destroy) clears the slot.
// Destroying some other, unregistered object of the class leaves the live
// instance in place, so a stray temporary cannot orphan the manager.
template <class T, class Factory = SingletonFactory<T>>
class Singleton {
  public:
    static T* instance() {
        if (_slot == nullptr) {
            Factory::create();  // the base constructor registers the new object
        }
        return static_cast<T*>(_slot);
    }
    static T* instancePtr() { return instance(); }
    static T* getMe() { return instance(); }

    // True when an instance exists; never creates one.
    static bool exists() { return _slot != nullptr; }

    static void destroy() {
        if (_slot != nullptr) {
            Singleton* doomed = _slot;
            delete doomed;  // virtual: runs T's destructor, which clears the slot
            _slot = nullptr;
        }
    }

  protected:
    Singleton() {
        if (_slot == nullptr) {
            _slot = this;
        }
    }
    virtual ~Singleton() {
        if (_slot == this) {
            _slot = nullptr;
        }
    }
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

  private:
    // Held as the base so registration needs no cast while T is still being built.
    static Singleton* _slot;
};

template <class T, class Factory>
Singleton<T, Factory>* Singleton<T, Factory>::_slot = nullptr;

}  // namespace Zov
