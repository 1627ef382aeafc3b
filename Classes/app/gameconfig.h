#pragma once
// Session flags of the application shell: so far the selected zone and the two
// resource version texts the update service stores. Thread-safe: the update
// threads store, the main screen reads.
#include <string>

class gameconfig {
  public:
    // The selected zone id, read once from the stored setting "zone" (0 when
    // none) and cached. Main thread.
    static int getzone();
    // Selects a zone (cached and stored in the setting "zone"). Main thread.
    static void setzone(int zone);

    // The selected zone's file-list text from the zone configuration.
    static void setZovCrc(const std::string& text);
    static std::string getZovCrc();
    // The CRC text fetched for the zone while the game runs.
    static void setDownLoadCrc(const std::string& text);
    static std::string getDownLoadCrc();
};
