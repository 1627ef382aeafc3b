#pragma once
// The rob confirmation popup ("AnDuHint"), one kind per question (its cost,
// a same-guild target, no power left, ...). Least form: it keeps the kind,
// the target and the two choices it was given. Kinds 0-12 have a skip flag in
// the rob state and a row in the popup's kind tables; any other kind reads as
// no flag and nothing from a table, so it never indexes past them. The texts,
// costs and buttons grow with the rob screens.
#include <cstdint>

#include "CCBIPanel.h"

class RobHintLayer : public CCBIPanel {
    ZOV_PANEL(RobHintLayer, CCBIPanel)

  public:
    static constexpr int kKinds = 13;

    // Opens the popup (created and centred when it is not shown yet, reused
    // when it is) for a kind and a target; null when it cannot be made.
    static RobHintLayer* showRobHintLayer(int kind, uint64_t tarCharId);

    int getKind() const { return _kind; }
    uint64_t getTarCharId() const { return _tarCharId; }
    void setFightAgain(uint8_t again) { _fightAgain = again; }
    void setGoldFight(uint8_t gold) { _goldFight = gold; }

  protected:
    // True for a kind the popup's tables know (0-12).
    bool isKnownKind() const { return _kind >= 0 && _kind < kKinds; }

    int _kind = 0;
    uint64_t _tarCharId = 0;
    uint8_t _fightAgain = 0;
    uint8_t _goldFight = 0;
};
