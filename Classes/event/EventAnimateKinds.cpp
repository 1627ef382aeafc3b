#include "EventAnimateKinds.h"

namespace event {

void addAnimateKinds(ui::AnimateKinds& kinds) {
    kinds.add<OpenCardAnimate>();
    kinds.add<CastleWarAnimate>();
}

}  // namespace event
