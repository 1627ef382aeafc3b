#pragma once
// The per-mode data objects of the features, built by the shell in one fixed
// order (some read the tables while they are built, so after the tables have
// loaded) and released in the reverse order after the battle scene, which may
// still refer to them. Each object lives in its feature's folder with its own
// accessor (`getRankData`, ...). Main thread.
namespace app {
void createModeData();
void releaseModeData();

// The card store and the line-ups, built at start-up before a server command
// can fill them.
void createCardStores();
// The end of the teardown, in this order: the player data, the central
// client state (the battle scene first, then the per-mode data with the bond
// store and the arena's opponent store, then `DataPool`), the line-ups, and the card store last, since
// everything before may still name its cards.
void releaseGameData();
}  // namespace app
