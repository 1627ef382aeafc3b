#pragma once
// Timers of nodes and plain objects, driven once per frame by the director.
//
// Two kinds of entries, both keyed by their target:
// - per-frame updates (`scheduleUpdate`): called every frame with the frame's
//   delta, in ascending priority; equal priorities run in the order they were
//   scheduled. The action manager runs as a system update before all others.
// - timers (`schedule`): identified by target and key (a member-function
//   selector gives its own key). After an optional delay a timer fires once per
//   whole interval of elapsed time: a long frame fires it as often as the
//   intervals that passed (catching up), each call receiving the interval; the
//   remainder is kept. An interval of 0 fires once per frame with the time since
//   the last call. `repeat` n fires n + 1 times; REPEAT_FOREVER never stops.
//   Timers run after the per-frame updates, in the order they were created.
//
// Entries scheduled during an update pass start with the next pass; entries
// removed during a pass are not called again. A target's pause state covers
// all of its entries. The time scale multiplies every delta. Main thread only.
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

class Scheduler {
  public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX;
    static constexpr int PRIORITY_SYSTEM = INT_MIN;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    float getTimeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale; }

    // One pass: every per-frame update, then every timer.
    void update(float dt);

    // Per-frame update. Scheduling an already scheduled target moves it to the
    // new priority (behind the entries already there) and takes the new callback.
    void scheduleUpdate(Ref* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(Ref* target);
    bool isUpdateScheduled(const Ref* target) const;

    // Timer. Scheduling a (target, key) that exists only sets its interval again.
    // `paused` applies when the target has no entries yet; otherwise the
    // target's current pause state holds.
    void schedule(Ref* target, const std::string& key, Callback callback, float interval, unsigned repeat,
                  float delay, bool paused);
    void scheduleOnce(Ref* target, const std::string& key, Callback callback, float delay);
    void unschedule(Ref* target, const std::string& key);
    bool isScheduled(const Ref* target, const std::string& key) const;

    template <class T>
    void schedule(void (T::*selector)(float), T* target, float interval, unsigned repeat, float delay,
                  bool paused) {
        schedule(
            target, selectorKey(selector), [target, selector](float dt) { (target->*selector)(dt); },
            interval, repeat, delay, paused);
    }
    template <class T>
    void unschedule(void (T::*selector)(float), T* target) {
        unschedule(target, selectorKey(selector));
    }
    template <class T>
    bool isScheduled(void (T::*selector)(float), const T* target) const {
        return isScheduled(target, selectorKey(selector));
    }
    // The key under which a member-function selector is filed.
    template <class T>
    static std::string selectorKey(void (T::*selector)(float)) {
        unsigned char bytes[sizeof(selector)];
        std::memcpy(bytes, &selector, sizeof(selector));
        return "@selector:" + hex(bytes, sizeof(bytes));
    }

    // Removes the target's per-frame update and all of its timers.
    void unscheduleAllForTarget(Ref* target);
    // Removes everything except the system updates.
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Number of live timers of a target (tests and diagnostics).
    size_t getTimerCount(const Ref* target) const;

  private:
    struct TargetState {
        bool paused = false;
        unsigned entries = 0;
    };
    // An entry keeps its target's state (map nodes never move): a frame reads
    // the pause flag without a lookup. Read only while the entry is not
    // removed: the state goes with the target's last entry.
    struct UpdateEntry {
        Ref* target;
        const TargetState* state;
        int priority;
        Callback callback;
        bool removed;
    };
    struct TimerEntry {
        Ref* target;
        const TargetState* state;
        std::string key;
        Callback callback;
        float interval;
        unsigned repeat;
        float delay;
        bool useDelay;
        double elapsed;
        unsigned timesExecuted;
        bool removed;
    };

    static std::string hex(const unsigned char* bytes, size_t size);
    const TargetState* addTargetEntry(Ref* target, bool paused);
    void dropTargetEntry(const Ref* target);
    void insertUpdate(std::unique_ptr<UpdateEntry> entry);
    UpdateEntry* findUpdate(const Ref* target) const;
    TimerEntry* findTimer(const Ref* target, const std::string& key) const;
    void removeUpdateEntry(UpdateEntry* entry);
    void removeTimerEntry(TimerEntry* entry);
    void stepTimer(TimerEntry* entry, float dt);
    void purge();

    float m_timeScale = 1.0f;
    bool m_updating = false;
    std::vector<std::unique_ptr<UpdateEntry>> m_updates;  // by priority, then scheduling order
    std::vector<std::unique_ptr<TimerEntry>> m_timers;    // creation order
    std::vector<std::unique_ptr<UpdateEntry>> m_pendingUpdates;
    std::vector<std::unique_ptr<TimerEntry>> m_pendingTimers;
    std::unordered_map<const Ref*, TargetState> m_targets;
};

}  // namespace engine
