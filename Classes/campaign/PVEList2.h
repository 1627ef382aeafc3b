#pragma once
// The list of timed game modes. Least form: its way into the cross-server
// season, the empty check-in whose reply opens the season panel, sent by a
// touch on the fifth row once the season is unlocked and by the season button
// (tag 4) at most once a second, the button also showing the loading overlay;
// and the switch that stops the list taking touches once the season opens.
// The list's rows and the other modes grow with the mode list.
#include <cstdint>

#include "CCBIPanel.h"

class PVEList2 : public CCBIPanel {
    ZOV_PANEL(PVEList2, CCBIPanel)

  public:
    // The row and the button that open the season.
    static constexpr int kSeasonRow = 4;
    static constexpr int kSeasonButtonTag = 4;

    using Clock = uint64_t (*)();  // seconds
    // The button's clock (tests install their own); null restores the wall
    // clock.
    static void setClock(Clock clock);

    // A touch on the row of that index.
    void tableCellTouched(int index);
    // The mode buttons, by tag.
    void buttonCallback(engine::Ref* sender, unsigned event);
    // Stops the list's table from handling touches.
    virtual void clearTableViewEvent() { _tableTouches = false; }
    bool getTableTouches() const { return _tableTouches; }

  private:
    static void sendCheckIn();

    uint64_t _lastCheckInSecond = 0;
    bool _tableTouches = true;
};
