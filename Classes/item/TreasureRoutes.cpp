/*
 * Hands out the installed routes, or the do-nothing defaults while none is set; the installer
 * keeps ownership of its object.
 */
#include "TreasureRoutes.h"

namespace item {

namespace {

const TreasureRoutes* installed = nullptr;

}  // namespace

const TreasureRoutes& treasureRoutes() {
    static const TreasureRoutes defaults;
    return installed != nullptr ? *installed : defaults;
}

void setTreasureRoutes(const TreasureRoutes* routes) {
    installed = routes;
}

}  // namespace item
