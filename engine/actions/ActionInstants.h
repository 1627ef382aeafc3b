#pragma once
// Instant actions that change the target once, at their place in a sequence:
// `Show` and `Hide` (each the other's reverse), `Place` (puts the target at a
// point; no reverse) and `RemoveSelf` (takes the target out of its parent,
// with cleanup by default, which also stops the sequence that runs it).
#include "engine/actions/ActionInstant.h"
#include "engine/core/Geometry.h"

namespace engine {

class Show : public ActionInstant {
  public:
    static Show* create();
    void update(float t) override;
    Show* copy() const override;
    ActionInstant* reverse() const override;

  private:
    Show() = default;
};

class Hide : public ActionInstant {
  public:
    static Hide* create();
    void update(float t) override;
    Hide* copy() const override;
    ActionInstant* reverse() const override;

  private:
    Hide() = default;
};

class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);
    void update(float t) override;
    Place* copy() const override;

  private:
    explicit Place(const Vec2& position) : m_position(position) {}

    Vec2 m_position;
};

class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;
    RemoveSelf* copy() const override;

  private:
    explicit RemoveSelf(bool cleanup) : m_cleanup(cleanup) {}

    bool m_cleanup;
};

}  // namespace engine
