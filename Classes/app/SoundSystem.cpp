/*
 * Gives all callers the same object, built on the first call.
 */
#include "SoundSystem.h"

SoundSystem* getSoundSystem() {
    static SoundSystem system;
    return &system;
}
