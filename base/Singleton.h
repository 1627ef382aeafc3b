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
        if (_instance == nullptr) {
            Factory::create();  // the base constructor registers the new object
        }
        return static_cast<T*>(_instance);
    }
    static T* instancePtr() { return instance(); }
    static T* getMe() { return instance(); }

    // True when an instance exists; never creates one.
    static bool exists() { return _instance != nullptr; }

    static void destroy() {
        if (_instance != nullptr) {
            Singleton* doomed = _instance;
            delete doomed;  // virtual: runs T's destructor, which clears the slot
            _instance = nullptr;
        }
    }

  protected:
    Singleton() {
        if (_instance == nullptr) {
            _instance = this;
        }
    }
    virtual ~Singleton() {
        if (_instance == this) {
            _instance = nullptr;
        }
    }
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

  private:
    // Held as the base so registration needs no cast while T is still being built.
    static Singleton* _instance;
};

template <class T, class Factory>
Singleton<T, Factory>* Singleton<T, Factory>::_instance = nullptr;

}  // namespace Zov
