#pragma once
// One finger on the screen. Locations are in design points with the origin at
// the bottom left (the space nodes live in); the frame gives them with the
// origin at the top left in frame pixels, and the dispatcher converts them
// through the GL view's scale and viewport.
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Touch : public Ref {
  public:
    static Touch* create(int id, const Vec2& location);

    int getId() const { return m_id; }
    const Vec2& getLocation() const { return m_location; }
    const Vec2& getPreviousLocation() const { return m_previous; }
    const Vec2& getStartLocation() const { return m_start; }
    Vec2 getDelta() const { return Vec2(m_location.x - m_previous.x, m_location.y - m_previous.y); }
    // The location with the origin at the top left of the design area.
    Vec2 getLocationInView() const;

    // A move: the current location becomes the previous one.
    void moveTo(const Vec2& location) {
        m_previous = m_location;
        m_location = location;
    }

  private:
    Touch(int id, const Vec2& location)
        : m_id(id), m_location(location), m_previous(location), m_start(location) {}

    int m_id;
    Vec2 m_location;
    Vec2 m_previous;
    Vec2 m_start;
};

}  // namespace engine
