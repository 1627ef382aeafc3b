#include "SoundSystem.h"

#include "SessionHooks.h"

SoundSystem* getSoundSystem() {
    static SoundSystem system;
    return &system;
}

namespace {
struct Registrar {
    Registrar() {
        net::sessionHooks().soundUpdate = [] { getSoundSystem()->update(); };
    }
} g_registrar;
}  // namespace
