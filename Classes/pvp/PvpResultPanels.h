#pragma once
// The arena's result panels a battle opens: the win and the loss of a match,
// a high-rank reward and a new group. Least forms: each keeps what it is
// filled with; their views and buttons grow with the arena.
#include <cstdint>

#include "CCBIPanel.h"

class PvpWin : public CCBIPanel {
    ZOV_PANEL(PvpWin, CCBIPanel)

  public:
    // The two rank numbers shown, the follow-up flag (another arena reward
    // panel follows), the places still to climb to the next group (0 hides
    // the hint) and the player's group.
    void SetData(uint32_t firstRank, uint32_t secondRank, bool followUp, uint32_t placesToNext,
                 uint32_t group) {
        _firstRank = firstRank;
        _secondRank = secondRank;
        _followUp = followUp;
        _placesToNext = placesToNext;
        _group = group;
    }
    void setFromId(uint32_t group) { _fromId = group; }
    void setToId(uint32_t group) { _toId = group; }

    uint32_t getFirstRank() const { return _firstRank; }
    uint32_t getSecondRank() const { return _secondRank; }
    bool getFollowUp() const { return _followUp; }
    uint32_t getPlacesToNext() const { return _placesToNext; }
    uint32_t getGroup() const { return _group; }
    uint32_t getFromId() const { return _fromId; }
    uint32_t getToId() const { return _toId; }

  private:
    uint32_t _firstRank = 0;
    uint32_t _secondRank = 0;
    bool _followUp = false;
    uint32_t _placesToNext = 0;
    uint32_t _group = 0;
    uint32_t _fromId = 0;
    uint32_t _toId = 0;
};

class PvpLose : public CCBIPanel {
    ZOV_PANEL(PvpLose, CCBIPanel)

  public:
    // The player's group, shown as the emblem.
    void updateIcon(uint32_t group) { _group = group; }
    uint32_t getGroup() const { return _group; }

  private:
    uint32_t _group = 0;
};

class PvpHighRank : public CCBIPanel {
    ZOV_PANEL(PvpHighRank, CCBIPanel)

  public:
    // The two numbers shown, the `pkgroup_reward` id of the group picture
    // and the follow-up flag.
    void SetData(uint32_t first, uint32_t second, uint32_t group, bool followUp) {
        _first = first;
        _second = second;
        _group = group;
        _followUp = followUp;
    }
    uint32_t getFirst() const { return _first; }
    uint32_t getSecond() const { return _second; }
    uint32_t getGroup() const { return _group; }
    bool getFollowUp() const { return _followUp; }

  private:
    uint32_t _first = 0;
    uint32_t _second = 0;
    uint32_t _group = 0;
    bool _followUp = false;
};

class PvpHighGroup : public CCBIPanel {
    ZOV_PANEL(PvpHighGroup, CCBIPanel)

  public:
    // The `pkgroup_reward` id and the number shown.
    void setData(uint32_t group, uint32_t value) {
        _group = group;
        _value = value;
    }
    uint32_t getGroup() const { return _group; }
    uint32_t getValue() const { return _value; }

  private:
    uint32_t _group = 0;
    uint32_t _value = 0;
};
