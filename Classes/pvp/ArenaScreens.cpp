/*
 * Keeps g_screens pointing at the defaults or an installed object, never null, so arenaScreens()
 * dereferences it unchecked.
 */
#include "ArenaScreens.h"

namespace pvp {

namespace {

ArenaScreens g_defaults;
ArenaScreens* g_screens = &g_defaults;

}  // namespace

ArenaScreens& arenaScreens() {
    return *g_screens;
}

void setArenaScreens(ArenaScreens* screens) {
    g_screens = screens != nullptr ? screens : &g_defaults;
}

}  // namespace pvp
