#include "ShopAnimateKinds.h"

namespace shop {

void addAnimateKinds(ui::AnimateKinds& kinds) {
    kinds.add<EleCardAnimateNode>();
}

}  // namespace shop
