#pragma once
// The publisher's platform SDK as the game calls it. Least form: the log-out,
// counted; the SDK's observer and records grow with the platform bridges.
class MovraThirdPlatform {
  public:
    // Logs the player out of the publisher's platform SDK.
    static void VnLogOut();
    static int logOutCount();
};
