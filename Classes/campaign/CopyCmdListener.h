#pragma once
// What the dungeon handler asks of the layers above it: the scripts' game
// event of a won stage and the opening of the Dav Ozedi map. The handler sits
// below the scripting layer, so it holds one listener whose base methods do
// nothing; the shell implements it and installs it at start-up. Main thread
// only.
#include <cstdint>

class CopyCmdListener {
  public:
    virtual ~CopyCmdListener() = default;
    // Game event 50 ("levelVictoryMessage") with the stage as its one value.
    virtual void levelVictoryMessage(uint32_t /*passId*/) {}
    // A full Dav Ozedi map arrived: the running transition into the event
    // ends and opens the map, or else the main frame switches to it.
    virtual void redBattleMapEntered() {}
};

// The installed listener; one with the default answers until one is
// installed. Installing null restores it.
CopyCmdListener& copyCmdListener();
void setCopyCmdListener(CopyCmdListener* listener);
