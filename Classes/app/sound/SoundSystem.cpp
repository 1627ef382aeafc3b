/*
 * Binds the game's sound interface to the kit's single instance.
 */
#include "SoundSystem.h"

#include "KitSoundSystem.h"

SoundSystem* getSoundSystem() {
    return kitSoundSystem();
}
