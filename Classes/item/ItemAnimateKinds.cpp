#include "ItemAnimateKinds.h"

namespace item {

void addAnimateKinds(ui::AnimateKinds& kinds) {
    kinds.add<StrengthAnimate>();
}

}  // namespace item
