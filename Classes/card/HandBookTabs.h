#pragma once
// What the handbook's tab row and main panel share: whether the general-star
// tab is open to the player. Main thread.

namespace handbook {

bool starsUnlocked();

}  // namespace handbook
