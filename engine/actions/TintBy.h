#pragma once
// Tints the target by signed amounts per channel from its colour when started;
// each channel ends at start + delta kept within 0..255, and in between
// c = int(start + (end - start) * t).
#include "engine/actions/ActionInterval.h"
#include "engine/core/Color.h"

namespace engine {

class TintBy : public ActionInterval {
  public:
    static TintBy* create(float duration, int deltaRed, int deltaGreen, int deltaBlue);
    void startWithTarget(Node* target) override;
    void update(float t) override;

    TintBy* copy() const override;
    TintBy* reverse() const override;

  private:
    TintBy(float duration, int dr, int dg, int db) : ActionInterval(duration), m_delta{dr, dg, db} {}

    int m_delta[3];
    int m_start[3] = {255, 255, 255};
    int m_end[3] = {255, 255, 255};
};

}  // namespace engine
