/*
 * Holds callbacks filed by target and runs them in one pass per update call. While m_updating is
 * set the two main lists keep their size and order: new entries go to the pending lists, and
 * removed ones are just marked. purge then drops the marked entries and merges the pending ones,
 * at the end of a pass or at once when an entry is removed outside one. Each unmarked entry counts
 * towards its target's record in m_targets, which carries the shared pause flag and vanishes with
 * the last entry.
 */
#include "engine/director/Scheduler.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace engine {
namespace {
// Sums of float frame deltas that should equal an interval may fall short by a
// rounding step; this much slack keeps "three frames of 1/30 s" at 0.1 s.
constexpr double kIntervalSlack = 1e-6;

// An interval within the slack could never be caught up with (every pass of
// the catch-up loop would find it due again): it fires once a frame, like 0.
bool everyFrame(float interval) {
    return interval <= kIntervalSlack;
}
}  // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

std::string Scheduler::hex(const unsigned char* bytes, size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 0x0f]);
    }
    return out;
}

// Counts one more entry for the target. `paused` is taken for a new record only; an existing one
// keeps its flag. The returned pointer stays valid until dropTargetEntry takes the count to 0.
const Scheduler::TargetState* Scheduler::addTargetEntry(Ref* target, bool paused) {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) {
        it = m_targets.emplace(target, TargetState{}).first;
        it->second.paused = paused;
    }
    ++it->second.entries;
    if (target != nullptr) {
        target->m_engineLinked = true;
    }
    return &it->second;
}

// Call once per entry, when it is marked removed. At 0 the record is erased, pause flag included,
// and the `state` pointers of the target's old entries dangle, so `removed` has to be tested
// before `state` is read.
void Scheduler::dropTargetEntry(const Ref* target) {
    auto it = m_targets.find(target);
    if (it != m_targets.end() && --it->second.entries == 0) {
        m_targets.erase(it);
    }
}

// Skips marked entries, as an old and a new entry of one target may sit in the lists together
// until purge runs.
Scheduler::UpdateEntry* Scheduler::findUpdate(const Ref* target) const {
    for (const auto* list : {&m_updates, &m_pendingUpdates}) {
        for (const auto& entry : *list) {
            if (entry->target == target && !entry->removed) {
                return entry.get();
            }
        }
    }
    return nullptr;
}

Scheduler::TimerEntry* Scheduler::findTimer(const Ref* target, const std::string& key) const {
    for (const auto* list : {&m_timers, &m_pendingTimers}) {
        for (const auto& entry : *list) {
            if (entry->target == target && !entry->removed && entry->key == key) {
                return entry.get();
            }
        }
    }
    return nullptr;
}

// m_updates has to be sorted already for the binary search. Priority 0 added to 0, 0, 5 goes to
// index 2.
void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> entry) {
    // Behind every entry of the same or a lower priority: equal priorities keep
    // their scheduling order.
    auto pos = std::upper_bound(
        m_updates.begin(), m_updates.end(), entry->priority,
        [](int priority, const std::unique_ptr<UpdateEntry>& e) { return priority < e->priority; });
    m_updates.insert(pos, std::move(entry));
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback callback) {
    if (!callback) {
        return;
    }
    // With the priority unchanged the entry keeps its place and `paused` is ignored.
    if (UpdateEntry* existing = findUpdate(target)) {
        if (existing->priority == priority) {
            existing->callback = std::move(callback);
            return;
        }
        removeUpdateEntry(existing);
    }
    const TargetState* state = addTargetEntry(target, paused);
    auto entry =
        std::make_unique<UpdateEntry>(UpdateEntry{target, state, priority, std::move(callback), false});
    // Inserting now could shift the list under the index loop in update, which would then call an
    // entry twice.
    if (m_updating) {
        m_pendingUpdates.push_back(std::move(entry));
    } else {
        insertUpdate(std::move(entry));
    }
}

void Scheduler::unscheduleUpdate(Ref* target) {
    if (UpdateEntry* entry = findUpdate(target)) {
        removeUpdateEntry(entry);
    }
}

bool Scheduler::isUpdateScheduled(const Ref* target) const {
    return findUpdate(target) != nullptr;
}

void Scheduler::schedule(Ref* target, const std::string& key, Callback callback, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!callback) {
        return;
    }
    if (TimerEntry* existing = findTimer(target, key)) {
        // Callback, repeat count, delay and elapsed time stay as they were.
        existing->interval = interval;
        return;
    }
    const TargetState* state = addTargetEntry(target, paused);
    auto entry = std::make_unique<TimerEntry>(TimerEntry{target, state, key, std::move(callback), interval,
                                                         repeat, delay, delay > 0.0f, 0.0, 0, false});
    (m_updating ? m_pendingTimers : m_timers).push_back(std::move(entry));
}

void Scheduler::scheduleOnce(Ref* target, const std::string& key, Callback callback, float delay) {
    // Repeat 0 means one call. With a positive delay it receives that delay, otherwise the delta
    // of the first pass that reaches it.
    schedule(target, key, std::move(callback), 0.0f, 0, delay, false);
}

void Scheduler::unschedule(Ref* target, const std::string& key) {
    if (TimerEntry* entry = findTimer(target, key)) {
        removeTimerEntry(entry);
    }
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const {
    return findTimer(target, key) != nullptr;
}

void Scheduler::removeUpdateEntry(UpdateEntry* entry) {
    // Marked, not erased: the callback now running may belong to this very entry. Outside a pass
    // purge frees it here, so callers must not use the pointer afterwards.
    entry->removed = true;
    dropTargetEntry(entry->target);
    if (!m_updating) {
        purge();
    }
}

void Scheduler::removeTimerEntry(TimerEntry* entry) {
    entry->removed = true;
    dropTargetEntry(entry->target);
    if (!m_updating) {
        purge();
    }
}

// The calls that take all of a target's entries get live objects (nodes ask
// for themselves), and most nodes never schedule anything: a target never
// linked has no entry, and its flag answers without a lookup.
void Scheduler::unscheduleAllForTarget(Ref* target) {
    if ((target != nullptr && !target->m_engineLinked) || m_targets.find(target) == m_targets.end()) {
        return;
    }
    for (auto* list : {&m_updates, &m_pendingUpdates}) {
        for (auto& entry : *list) {
            if (entry->target == target && !entry->removed) {
                // Marked by hand, since removeUpdateEntry may purge and so change the list being
                // walked.
                entry->removed = true;
                dropTargetEntry(target);
            }
        }
    }
    for (auto* list : {&m_timers, &m_pendingTimers}) {
        for (auto& entry : *list) {
            if (entry->target == target && !entry->removed) {
                entry->removed = true;
                dropTargetEntry(target);
            }
        }
    }
    if (!m_updating) {
        purge();
    }
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&m_updates, &m_pendingUpdates}) {
        for (auto& entry : *list) {
            if (!entry->removed && entry->priority != PRIORITY_SYSTEM) {
                entry->removed = true;
                dropTargetEntry(entry->target);
            }
        }
    }
    for (auto* list : {&m_timers, &m_pendingTimers}) {
        for (auto& entry : *list) {
            if (!entry->removed) {
                entry->removed = true;
                dropTargetEntry(entry->target);
            }
        }
    }
    if (!m_updating) {
        purge();
    }
}

// Acts on existing entries: with none there is no record to hold the flag, and the pause is not
// remembered for later ones.
void Scheduler::pauseTarget(Ref* target) {
    if (target != nullptr && !target->m_engineLinked) {
        return;
    }
    auto it = m_targets.find(target);
    if (it != m_targets.end()) {
        it->second.paused = true;
    }
}

void Scheduler::resumeTarget(Ref* target) {
    if (target != nullptr && !target->m_engineLinked) {
        return;
    }
    auto it = m_targets.find(target);
    if (it != m_targets.end()) {
        it->second.paused = false;
    }
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    if (target != nullptr && !target->m_engineLinked) {
        return false;
    }
    auto it = m_targets.find(target);
    return it != m_targets.end() && it->second.paused;
}

size_t Scheduler::getTimerCount(const Ref* target) const {
    size_t count = 0;
    for (const auto* list : {&m_timers, &m_pendingTimers}) {
        for (const auto& entry : *list) {
            if (entry->target == target && !entry->removed) {
                ++count;
            }
        }
    }
    return count;
}

// One step of one timer: first the delay, then whole intervals. With delay 0.5, interval 0.2 and a
// delta of 1.0 it fires with 0.5, then twice with 0.2, and keeps about 0.1.
void Scheduler::stepTimer(TimerEntry* entry, float dt) {
    const bool forever = entry->repeat == REPEAT_FOREVER;
    // Repeat 2 ends after three calls, as 3 > 2.
    auto finished = [&]() { return !forever && entry->timesExecuted > entry->repeat; };
    auto fire = [&](float argument) {
        ++entry->timesExecuted;
        // Take the done decision before the call: the callback may reschedule.
        const bool last = finished();
        entry->callback(argument);
        // The callback may have removed the entry itself; a second removal would count the target
        // down twice.
        if (last && !entry->removed) {
            removeTimerEntry(entry);
        }
    };
    entry->elapsed += dt;
    if (entry->useDelay) {
        if (entry->elapsed + kIntervalSlack < entry->delay) {
            return;
        }
        entry->elapsed -= entry->delay;
        entry->useDelay = false;
        fire(entry->delay);
        if (entry->elapsed < 0.0) {
            entry->elapsed = 0.0;
        }
        if (everyFrame(entry->interval)) {
            // The rest is dropped, so the next call is given the time since this one.
            entry->elapsed = 0.0;
            return;
        }
    } else if (everyFrame(entry->interval)) {
        const double since = entry->elapsed;
        entry->elapsed = 0.0;
        fire(static_cast<float>(since));
        return;
    }
    // `removed` comes first, for `state` may be gone with the entry. A callback that pauses its
    // target stops the catching up, and the time left over stays for after the resume.
    while (!entry->removed && !entry->state->paused && entry->elapsed + kIntervalSlack >= entry->interval) {
        entry->elapsed -= entry->interval;
        if (entry->elapsed < 0.0) {
            entry->elapsed = 0.0;
        }
        fire(entry->interval);
    }
}

void Scheduler::update(float dt) {
    // Scales actions and timers alike, as both run from here. At scale 0 the updates are still
    // called, with a delta of 0.
    if (m_timeScale != 1.0f) {
        dt *= m_timeScale;
    }
    m_updating = true;
    // Neither list grows or shrinks in a pass, so the count and the entry pointers hold whatever
    // the callbacks schedule or remove.
    const size_t updates = m_updates.size();
    for (size_t i = 0; i < updates; ++i) {
        UpdateEntry* entry = m_updates[i].get();
        if (!entry->removed && !entry->state->paused) {
            entry->callback(dt);
        }
    }
    const size_t timers = m_timers.size();
    for (size_t i = 0; i < timers; ++i) {
        TimerEntry* entry = m_timers[i].get();
        if (!entry->removed && !entry->state->paused) {
            stepTimer(entry, dt);
        }
    }
    m_updating = false;
    purge();
}

void Scheduler::purge() {
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(),
                                   [](const std::unique_ptr<UpdateEntry>& e) { return e->removed; }),
                    m_updates.end());
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                  [](const std::unique_ptr<TimerEntry>& e) { return e->removed; }),
                   m_timers.end());
    // Merged in the order they were scheduled, so equal priorities keep it. Entries removed in the
    // pass that scheduled them are left behind and freed by clear().
    for (auto& entry : m_pendingUpdates) {
        if (!entry->removed) {
            insertUpdate(std::move(entry));
        }
    }
    m_pendingUpdates.clear();
    for (auto& entry : m_pendingTimers) {
        if (!entry->removed) {
            m_timers.push_back(std::move(entry));
        }
    }
    m_pendingTimers.clear();
}

}  // namespace engine
