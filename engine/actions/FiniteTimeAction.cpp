#include "engine/actions/FiniteTimeAction.h"

namespace engine {

FiniteTimeAction* FiniteTimeAction::reverse() const {
    Action::reverse();  // logs
    return nullptr;
}

}  // namespace engine
