/*
 * Asks the main character on each call and caches no answer.
 */
#include "HandBookTabs.h"

#include "SceneMainCharacter.h"

namespace handbook {

bool starsUnlocked() {
    return SceneMainCharacter::instance()->funIsUnlock(UNLOCK_HANDBOOK_STARS);
}

}  // namespace handbook
