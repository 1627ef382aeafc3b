/*
 * Holds pointers that are each owed one release, which clear() carries out. The count inside an
 * object mirrors its entries here: adding raises it, clearing lowers it and removal resets it.
 */
#include "engine/core/AutoreleasePool.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace engine {

AutoreleasePool* AutoreleasePool::getCurrent() {
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::addObject(Ref* object) {
    if (object == nullptr) {
        return;
    }
    m_objects.push_back(object);
    ++object->m_autoreleaseCount;
}

void AutoreleasePool::clear() {
    // Objects released here may autorelease others; those go into the fresh list.
    m_clearing.swap(m_objects);
    m_objects.clear();
    for (size_t i = 0; i < m_clearing.size(); ++i) {
        Ref* object = m_clearing[i];
        if (object == nullptr) {
            continue;  // destroyed by someone else meanwhile
        }
        // The entry is emptied and the count lowered before release(), which may destroy the
        // object; it must not be touched afterwards.
        m_clearing[i] = nullptr;
        --object->m_autoreleaseCount;
        object->release();
    }
    m_clearing.clear();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

void AutoreleasePool::removeObject(Ref* object) {
    for (std::vector<Ref*>* list : {&m_objects, &m_clearing}) {
        for (Ref*& entry : *list) {
            if (entry == object) {
                entry = nullptr;
            }
        }
    }
    // Only m_objects is compacted: clear() may be walking m_clearing by index, and it skips the
    // nulls left there.
    m_objects.erase(std::remove(m_objects.begin(), m_objects.end(), nullptr), m_objects.end());
    object->m_autoreleaseCount = 0;
}

}  // namespace engine
