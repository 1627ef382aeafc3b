#pragma once
// The per-mode data objects of the features, built by the shell in one fixed
// order (some read the tables while they are built, so after the tables have
// loaded) and released in the reverse order after the battle scene, which may
// still refer to them. Each object lives in its feature's folder with its own
// accessor (`getRankData`, ...). Main thread.
namespace app {
void createModeData();
void releaseModeData();
}  // namespace app
