/*
 * Holds the simulated kit's state behind one mutex, lets tests inject results, and answers their
 * questions with copies of that state. The recorder's readers and setters take the mutex
 * themselves, while State's injected and refuse take none and rely on the caller holding it
 * through lock(). The mutex is not recursive, so a thread that holds lock() must not call the
 * locking methods.
 */
#include "platform/SoundKitRecorder.h"

#include <cstddef>
#include <cstdlib>

#include "Trace.h"

namespace soundkit {

SoundKitRecorder& SoundKitRecorder::instance() {
    static SoundKitRecorder recorder;
    return recorder;
}

void SoundKitRecorder::reset() {
    std::lock_guard<std::mutex> guard(m_mutex);
    for (void* block : m_state.hookBlocks) {
        // The blocks go back before the state is replaced, as that assignment drops the list of
        // them. The mutex is held meanwhile, so freeHook must not call into the recorder.
        freeHook(block);
    }
    m_state = State();
}

// An entry for the exact detail wins over the call's general one, which is stored under the empty
// detail. With Fail set for sound.loadBank and Success for its detail Init.bnk, Init.bnk gets
// Success and another bank gets Fail.
Result SoundKitRecorder::State::injected(std::string_view call, std::string_view detail) const {
    if (failures.empty()) {
        return Success;
    }
    auto it = failures.find(call);
    if (it == failures.end()) {
        return Success;
    }
    auto exact = it->second.find(detail);
    if (exact != it->second.end()) {
        return exact->second;
    }
    auto any = it->second.find(std::string_view());
    return any == it->second.end() ? Success : any->second;
}

bool SoundKitRecorder::State::refuse(bool up, const std::string& line) {
    // Logged before the check, so a refused call stands in both calls() and misuses().
    log(line);
    if (up) {
        return false;
    }
    TRACE("sound kit misuse: %s before its module is up", line.c_str());
    misuses.push_back(line);
    return true;
}

void SoundKitRecorder::failCall(const std::string& call, Result result, const std::string& detail) {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_state.failures[call][detail] = result;
}

void SoundKitRecorder::clearFailures() {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_state.failures.clear();
}

std::vector<std::string> SoundKitRecorder::calls() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_state.calls;
}

std::vector<std::string> SoundKitRecorder::callsFrom(size_t first) const {
    std::lock_guard<std::mutex> guard(m_mutex);
    const std::vector<std::string>& calls = m_state.calls;
    // With five lines logged, 3 gives the last two and 5 gives an empty list.
    return first < calls.size()
               ? std::vector<std::string>(calls.begin() + static_cast<std::ptrdiff_t>(first), calls.end())
               : std::vector<std::string>();
}

std::vector<std::string> SoundKitRecorder::callNames() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    std::vector<std::string> names;
    for (const std::string& line : m_state.calls) {
        // A line without a space is taken whole, since find then gives npos.
        names.push_back(line.substr(0, line.find(' ')));
    }
    return names;
}

size_t SoundKitRecorder::misuseCount() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_state.misuses.size();
}

std::vector<std::string> SoundKitRecorder::misuses() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_state.misuses;
}

// The value is copied while the guard still holds the mutex. Types containing a comma go through
// the aliases below, since the preprocessor would split them into extra arguments.
#define ZOV_RECORDER_GETTER(type, name, member)     \
    type SoundKitRecorder::name() const {           \
        std::lock_guard<std::mutex> guard(m_mutex); \
        return m_state.member;                      \
    }

ZOV_RECORDER_GETTER(bool, memoryUp, memory)
ZOV_RECORDER_GETTER(bool, streamsUp, streams)
ZOV_RECORDER_GETTER(bool, soundUp, sound)
ZOV_RECORDER_GETTER(bool, musicUp, music)
ZOV_RECORDER_GETTER(bool, commUp, comm)
ZOV_RECORDER_GETTER(bool, suspended, suspended)
ZOV_RECORDER_GETTER(uint64_t, framesRendered, frames)
using PluginList = std::vector<std::tuple<uint32_t, uint32_t, uint32_t>>;
using ObjectMap = std::map<GameObjectId, std::string>;
using StateMap = std::map<UniqueId, UniqueId>;
ZOV_RECORDER_GETTER(PluginList, plugins, plugins)
ZOV_RECORDER_GETTER(std::set<std::string>, preparedBanks, preparedBanks)
ZOV_RECORDER_GETTER(std::set<std::string>, preparedEvents, preparedEvents)
ZOV_RECORDER_GETTER(ObjectMap, gameObjects, objects)
ZOV_RECORDER_GETTER(StateMap, states, states)
ZOV_RECORDER_GETTER(std::set<PlayingId>, activePlayingIds, playing)
ZOV_RECORDER_GETTER(size_t, hookAllocations, hookBlocks.size())

#undef ZOV_RECORDER_GETTER

std::set<std::string> SoundKitRecorder::loadedBanks() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    std::set<std::string> names;
    for (const auto& bank : m_state.loadedBanks) {
        names.insert(bank.first);
    }
    return names;
}

}  // namespace soundkit
