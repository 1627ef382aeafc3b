#include "PlatformScreens.h"

namespace app {

namespace {

PlatformScreens g_defaultScreens;
PlatformScreens* g_screens = &g_defaultScreens;

}  // namespace

PlatformScreens& platformScreens() {
    return *g_screens;
}

void setPlatformScreens(PlatformScreens* screens) {
    g_screens = screens != nullptr ? screens : &g_defaultScreens;
}

}  // namespace app
