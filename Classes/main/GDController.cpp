#include "GDController.h"

void GDController::SetGuideStep(uint32_t guideType, uint32_t guideStep, bool /*fromServer*/) {
    _steps[guideType] = guideStep;
}

uint32_t GDController::getGuideStep(uint32_t guideType) const {
    const auto it = _steps.find(guideType);
    return it == _steps.end() ? 0 : it->second;
}
