#include "SoundSystem.h"

#include "KitSoundSystem.h"
#include "SessionHooks.h"

SoundSystem* getSoundSystem() {
    return kitSoundSystem();
}

namespace {
struct Registrar {
    Registrar() {
        net::sessionHooks().soundUpdate = [] { getSoundSystem()->update(); };
    }
} g_registrar;
}  // namespace
