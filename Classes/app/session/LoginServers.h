#pragma once
// The zone configuration's login servers (in the order of their ids) and
// reconnect values, handed to the connection: at start-up and each time the
// start-up screen has read the configuration. Main thread.
namespace app {

void applyZoneConfig();

}  // namespace app
