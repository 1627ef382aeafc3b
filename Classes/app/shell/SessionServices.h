#pragma once
// Connects the server session to the application shell: installs the shell's
// session listener (the session flags, the login cache, the quit dialog, the
// login screen, the toasts and the panel registry) and the stores' listeners,
// builds the card stores, publishes the login data
// for the job thread, and hands the connection the zone configuration's login
// servers and reconnect values.
// Called once on the main thread at start-up, after the configuration is read.
namespace app {
void installSessionServices();
// The same without the handler registration and the panel registry, which the
// launch installs earlier on its own: the listeners, stores, login data, zone
// values and the main-screen services.
void installSessionListeners();

}  // namespace app
