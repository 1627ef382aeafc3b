#pragma once
// The pool of references handed over with `Ref::autorelease`. The director
// empties it at the end of every frame: each entry is released once, in the
// order the entries were added. Objects autoreleased while the pool is being
// emptied stay for the next frame. Main thread only.
#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
  public:
    // The process-wide pool (created on first use).
    static AutoreleasePool* getCurrent();

    void addObject(Ref* object);
    // Releases every entry added before the call.
    void clear();

    bool contains(const Ref* object) const;
    // Number of entries (an object autoreleased twice counts twice).
    size_t getObjectCount() const { return m_objects.size(); }
    const std::vector<Ref*>& getObjects() const { return m_objects; }

  private:
    friend class Ref;
    // Called by a Ref destroyed while it still has entries here.
    void removeObject(Ref* object);

    std::vector<Ref*> m_objects;
    std::vector<Ref*> m_clearing;  // entries being released by clear()
};

}  // namespace engine
