#pragma once
// Base of every engine object that is shared by reference count: nodes,
// actions, textures, sprite frames and game objects that are timer targets.
// A new object has a count of 1 and belongs to its creator; `autorelease`
// hands that reference to the pool, which gives it back at the end of the
// frame. Counts are exact and readable so that tests can check ownership.
namespace engine {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Virtual so that a class that watches its own ownership (an animated
    // node that must stop with its last holder) is reached through a `Ref*`.
    virtual void retain();
    // Drops one reference; the last one deletes the object. A release of an
    // object whose count is already 0 (it is being destroyed) is logged and
    // refused instead of freeing it twice.
    virtual void release();
    // Moves one reference into the current autorelease pool; returns this.
    Ref* autorelease();

    unsigned getReferenceCount() const { return m_referenceCount; }
    // How many of the references are held by the autorelease pool.
    unsigned getAutoreleaseCount() const { return m_autoreleaseCount; }

  protected:
    Ref();

  private:
    friend class AutoreleasePool;
    friend class Scheduler;
    friend class ActionManager;
    friend class NotificationCenter;

    unsigned m_referenceCount = 1;
    unsigned m_autoreleaseCount = 0;
    // Set once the object was a timer, action or observer target, so that its
    // destruction drops those links instead of leaving dangling callbacks.
    bool m_engineLinked = false;
};

}  // namespace engine
