#pragma once
// The tutorial's guide controller, created on first use. Least form: the step
// each guide type has reached; the guides themselves grow with the main screen.
#include <cstdint>
#include <map>

#include "Singleton.h"

class GDController : public Zov::Singleton<GDController> {
  public:
    // Records the step a guide type has reached; a later call for the same
    // type replaces it. `fromServer` tells a step the server sent.
    void SetGuideStep(uint32_t guideType, uint32_t guideStep, bool fromServer);
    // The recorded step of a type, 0 when none is.
    uint32_t getGuideStep(uint32_t guideType) const;
    const std::map<uint32_t, uint32_t>& getGuideSteps() const { return _steps; }
    void clearStep() { _steps.clear(); }

  private:
    std::map<uint32_t, uint32_t> _steps;
};
