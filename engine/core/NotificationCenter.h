#pragma once
// Named notifications between objects that do not know each other: an
// observer is a target with a callback for one name, optionally limited to
// one sender. Posting calls the observers of the name in the order they were
// added; observers removed or added during a post are honoured from the next
// post on (a removed observer is not called any more). Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
  public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();
    static NotificationCenter* getInstanceIfExists();
    static void destroyInstance();

    // Adds an observer of `name` for `target`; with a sender given, only posts
    // with that object reach it. The same target and name twice is refused.
    bool addObserver(Ref* target, const std::string& name, Callback callback, Ref* sender = nullptr);
    void removeObserver(Ref* target, const std::string& name);
    // Removes every observer of the target; returns how many there were.
    int removeAllObservers(Ref* target);
    void postNotification(const std::string& name, Ref* object = nullptr);

    bool observerExisted(const Ref* target, const std::string& name) const;
    size_t getObserverCount() const { return m_observers.size(); }

  private:
    struct Observer {
        Ref* target;
        std::string name;
        Callback callback;
        Ref* sender;
        bool active;
    };

    NotificationCenter() = default;
    ~NotificationCenter();

    std::vector<std::shared_ptr<Observer>> m_observers;
};

}  // namespace engine
