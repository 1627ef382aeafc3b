#pragma once
// The castle-war popup queue: the fight, death, cooldown and lost-yard events
// wait here in arrival order and open their popups one at a time; the next one
// runs when the popup of the one before reports its end (CastleMsgFinish).
// Created on first use, lives until the process ends. Main thread.
//
// A message whose popup cannot be built finishes at once, so the queue never
// waits for a popup that did not open. cleanMsg while a popup is open leaves
// that popup up: its later CastleMsgFinish then finds the queue idle and does
// nothing, and a message added before it closes opens its popup beside it.
#include <deque>
#include <memory>

#include "CastleWarMsg.h"
#include "Singleton.h"

class CastleWarControl : public Zov::Singleton<CastleWarControl> {
  public:
    CastleWarControl() = default;
    ~CastleWarControl() override = default;

    // Takes the message over, then runs the next one.
    void addCastleMsgAndRun(BaseCastleMsg* message);
    // Executes the front message unless a popup is showing.
    void runNextCastleMsg();
    // A popup closed: the next message runs; nothing while idle.
    void CastleMsgFinish();
    // Drops every waiting message and leaves the showing state.
    void cleanMsg();
    // The server accepted a revive: waiting deaths are skipped, an open death
    // popup closes and the next message runs.
    void relive();

    // Each answers 1 when its popup opened, 0 when nothing opened.
    int executeFightMsg(const CastleFightMsg& message);
    int executeDeadMsg(const CastleDeadMsg& message);
    int executeWaitMsg(const CastleWaitMsg& message);
    int executeFarmDeadMsg(const CastleFarmDeadMsg& message);

    bool getIsRunning() const { return _isRunning; }
    size_t getQueuedCount() const { return _msgQueue.size(); }

  private:
    bool _isRunning = false;
    std::deque<std::unique_ptr<BaseCastleMsg>> _msgQueue;
};
