#include "CardAnimateKinds.h"

namespace card {

void addAnimateKinds(ui::AnimateKinds& kinds) {
    kinds.add<CardAnimateNode>();
    kinds.add<RelationAnimate>();
}

}  // namespace card
