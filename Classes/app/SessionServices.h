#pragma once
// Connects the server session to the application shell: fills the session's
// hooks with the session flags, the login cache, the quit dialog, the login
// screen, the toasts, the panel registry and the player data, and hands the
// connection the zone configuration's login servers and reconnect values.
// Called once on the main thread at start-up, after the configuration is read.
#include <cstdint>
#include <vector>

namespace app {
void installSessionServices();
// Re-reads the login servers and reconnect values of the zone configuration.
void applyZoneConfig();

// Least form of the player's main record until the player data lands: the last
// 105-byte record the gateway sent, empty before the first.
const std::vector<uint8_t>& storedMainRecord();
void clearStoredMainRecord();
}  // namespace app
