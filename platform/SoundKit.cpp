/*
 * Answers the sound kit's calls without playing anything: the calls act on the state held by one
 * shared SoundKitRecorder. A typical call takes the recorder's lock through begin, passes a log
 * line and the state it needs to refuse, asks injected for a result to return, and only then
 * changes the state. Start-up order is enforced by flags: memory, then streaming, then the sound
 * engine, then music and communication. Banks also need a device in the recorder, and events need
 * a registered game object.
 */
#include "platform/SoundKit.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/FilePackageIO.h"
#include "platform/SoundKitRecorder.h"

namespace soundkit {

namespace {

// The lock is handed to the caller's variable, so it lasts until the calling function returns; the
// returned reference must not be used beyond that. A function holding it must not call another one
// here that uses begin, as that would lock again on the same thread.
SoundKitRecorder::State& begin(std::unique_lock<std::mutex>* lock) {
    SoundKitRecorder& r = SoundKitRecorder::instance();
    *lock = r.lock();
    return r.state();
}

// Makes a null text printable. Building a std::string from a null pointer is undefined, so texts
// from callers pass through here before they are logged or used as a key.
std::string name(const char* text) {
    return text ? text : "(null)";
}

// Only its address matters: it serves as a non-null pointer, the same for the four creation
// functions. It is static, so it must never be freed.
int g_stockObject;  // what the creation functions hand out

}  // namespace

// Weak, so a normal definition elsewhere in the program takes its place at link time. Replace both
// hooks together: blocks that createPool gets here go back through freeHook in mem::term. Both run
// while the recorder's lock is held, so a replacement must not call locking functions of this kit.
__attribute__((weak)) void* allocHook(size_t size) {
    return std::malloc(size);
}
__attribute__((weak)) void freeHook(void* pointer) {
    std::free(pointer);
}

// This and the overloads below overwrite the whole structure with its defaults, so call them
// before setting single fields, not after.
void getDefaultSettings(MemorySettings& settings) {
    settings = MemorySettings();
}
void getDefaultSettings(StreamSettings& settings) {
    settings = StreamSettings();
}
void getDefaultSettings(DeviceSettings& settings) {
    settings = DeviceSettings();
}
void getDefaultSettings(InitSettings& settings) {
    settings = InitSettings();
}
void getDefaultSettings(PlatformSettings& settings) {
    settings = PlatformSettings();
}
void getDefaultSettings(MusicSettings& settings) {
    settings = MusicSettings();
}
void getDefaultSettings(CommSettings& settings) {
    settings = CommSettings();
}

// Names that differ only in ASCII case get the same id: "a" and "A" both give 0xE40C292C. Null and
// empty texts give kInvalidUniqueId, which the event functions reject.
UniqueId idFromString(const char* text) {
    if (!text || !*text) {
        return kInvalidUniqueId;
    }
    // 32-bit FNV-1a over the lower-cased name; 0 is kept for "no id".
    uint32_t hash = 2166136261u;
    // Read as unsigned char because tolower is undefined for negative values, which a plain char
    // can hold for bytes above 127. The multiplication wraps modulo 2^32, as the hash intends.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        hash ^= static_cast<uint32_t>(std::tolower(*p));
        hash *= 16777619u;
    }
    return hash == 0 ? 1 : hash;
}

void* createStockPlugin() {
    return &g_stockObject;
}
void* createStockPluginParams() {
    return &g_stockObject;
}
void* createFileSource() {
    return &g_stockObject;
}
void* createBankSource() {
    return &g_stockObject;
}

// ---- memory ------------------------------------------------------------------

namespace mem {

Result init(const MemorySettings& settings) {
    std::unique_lock<std::mutex> lock;
    auto& s = begin(&lock);
    s.log("mem.init maxPools=" + std::to_string(settings.maxPools));
    // A second init changes nothing, not even maxPools, and is noted as a misuse.
    if (s.memory) {
        s.misuses.push_back("mem.init twice");
        return AlreadyInitialized;
    }
    const Result result = s.injected("mem.init", "");
    // After an injected failure the memory flag stays false, so the caller can try again.
    if (result == Success) {
        s.memory = true;
        s.maxPools = settings.maxPools;
    }
    return result;
}

bool isInitialized() {
    std::unique_lock<std::mutex> lock;
    return begin(&lock).memory;
}

// Returns the next pool number, or kInvalidPool on any failure; a failed call uses up no number.
// Memory passed in by the caller is neither allocated nor remembered here, so it stays the
// caller's to free.
PoolId createPool(void* memory, uint32_t size, uint32_t blockSize, uint32_t attributes) {
    std::unique_lock<std::mutex> lock;
    auto& s = begin(&lock);
    if (s.refuse(s.memory, "mem.createPool size=" + std::to_string(size) + " block=" +
                               std::to_string(blockSize) + " attributes=" + std::to_string(attributes))) {
        return kInvalidPool;
    }
    // maxPools of 0 means no limit. With maxPools 2 the numbers 0 and 1 are handed out, and the
    // next call fails because 2 >= 2.
    if (s.injected("mem.createPool", "") != Success ||
        (s.maxPools && static_cast<uint32_t>(s.nextPool) >= s.maxPools)) {
        return kInvalidPool;
    }
    if (!memory) {
        void* block = allocHook(size);
        if (!block) {
            return kInvalidPool;
        }
        s.hookBlocks.push_back(block);
    }
    return s.nextPool++;
}

Result setPoolName(PoolId pool, const char* poolName) {
    std::unique_lock<std::mutex> lock;
    auto& s = begin(&lock);
    if (s.refuse(s.memory, "mem.setPoolName " + std::to_string(pool) + " " + name(poolName))) {
        return NotInitialized;
    }
    // Valid pools are those numbered below nextPool. An unknown pool is rejected before an
    // injected result is considered.
    return pool >= 0 && pool < s.nextPool ? s.injected("mem.setPoolName", name(poolName)) : InvalidParameter;
}

void term() {
    std::unique_lock<std::mutex> lock;
    auto& s = begin(&lock);
    if (s.refuse(s.memory, "mem.term")) {
        return;
    }
    // Frees only the blocks createPool took from allocHook. Pool numbers start again from 0
    // afterwards, so a PoolId from before the term must not be kept.
    for (void* block : s.hookBlocks) {
        freeHook(block);
    }
    s.hookBlocks.clear();
    s.memory = false;
    s.nextPool = 0;
}

}  // namespace mem

// ---- streaming -----------------------------------------------------------------

namespace streams {

// Needs the memory manager. Creating again while streaming exists succeeds and leaves the flag
// set.
bool create(const StreamSettings& settings) {
    std::unique_lock<std::mutex> lock;
    auto& s = begin(&lock);
    if (s.refuse(s.memory, "stream.create maxStreams=" + std::to_string(settings.maxStreams))) {
        return false;
    }
    if (s.injected("stream.create", "") != Success) {
        return false;
    }
    s.streams = true;
    return true;
}

bool exists() {
    std::unique_lock<std::mutex> lock;
    return begin(&lock).streams;
}

void destroy() {
    std::unique_lock<std::mutex> lock;
    auto& s = begin(&lock);
    if (s.refuse(s.streams, "stream.destroy")) {
        return;
    }
    s.streams = false;
}

}  // namespace streams

// ---- the sound engine ----------------------------------------------------------

namespace sound {

Result init(const InitSettings& settings, const PlatformSettings& platform) {
    std::unique_lock<std::mutex> lock;
    auto& s = begin(&lock);
    // Both memory and streaming must be up. The pool sizes appear in the line only; nothing is
    // allocated from them here.
    if (s.refuse(s.memory && s.streams,
                 "sound.init defaultPool=" + std::to_string(settings.defaultPoolSize) +
                     " prepareEventPool=" + std::to_string(settings.prepareEventPoolId) +
                     " lowerEnginePool=" + std::to_string(platform.lowerEnginePoolSize))) {
        return NotInitialized;
    }
    // Unlike mem::init, a repeated call adds no misuse entry of its own and just reports
    // AlreadyInitialized.
    if (s.sound) {
        return AlreadyInitialized;
    }
    const Result result = s.injected("sound.init", "");
    if (result == Success) {
        s.sound = true;
    }
    return result;
}

bool isInitialized() {
    std::unique_lock<std::mutex> lock;
    return begin(&lock).sound;
}

void term() {
    std::unique_lock<std::mutex> lock;
    auto& s = begin(&lock);
    if (s.refuse(s.sound, "sound.term")) {
        return;
    }
    // Forgets banks, events, objects, states and playing sounds. The plugin list, the frame count
    // and the bank and playing id counters are kept, so ids given after a restart continue from
    // the old ones. The music and communication flags have their own term functions.
    s.sound = false;
    s.suspended = false;
    s.loadedBanks.clear();
    s.preparedBanks.clear();
    s.preparedEvents.clear();
    s.objects.clear();
    s.states.clear();
    s.playing.clear();
}

Result registerCodec(uint32_t company, uint32_t codec, SourceCreateFn fileSource, SourceCreateFn bankSource) {
    std::unique_lock<std::mutex> lock;
    auto& s = begin(&lock);
    if (s.refuse(s.sound, "sound.registerCodec company=" + std::to_string(company) +
                              " codec=" + std::to_string(codec))) {
        return NotInitialized;
    }
    // Both factories are required but are only checked for null, never called.
    if (!fileSource || !bankSource) {
        return InvalidParameter;
    }
    const Result result = s.injected("sound.registerCodec", std::to_string(codec));
    if (result == Success) {
        // Stored as type, company and id, the same form registerPlugin uses, so codecs and other
        // plugins share one list.
        s.plugins.emplace_back(static_cast<uint32_t>(PluginType::Codec), company, codec);
    }
    return result;
}

Result registerPlugin(PluginType type, uint32_t company, PluginId plugin, PluginCreateFn create,
                      ParamsCreateFn createParams) {
    std::unique_lock<std::mutex> lock;
    auto& s = begin(&lock);
    if (s.refuse(s.sound, "sound.registerPlugin type=" + std::to_string(static_cast<uint32_t>(type)) +
                              " company=" + std::to_string(company) + " id=" + std::to_string(plugin) +
                              (create ? "" : " create=null"))) {
        return NotInitialized;
    }
    // A null create is accepted and merely marked in the line, while a null createParams is an
    // error.
    if (!createParams) {
        return InvalidParameter;
    }
    const Result result = s.injected("sound.registerPlugin", std::to_string(plugin));
    if (result == Success) {
        s.plugins.emplace_back(static_cast<uint32_t>(type), company, plugin);
    }
    return result;
}

Result loadBank(const char* bank, PoolId pool, BankId& bankId) {
    std::unique_lock<std::mutex> lock;
    auto& s = begin(&lock);
    // Cleared before any return, so a failed load never leaves an old id with the caller.
    bankId = 0;
    if (s.refuse(s.sound, "sound.loadBank " + name(bank) + " pool=" + std::to_string(pool))) {
        return NotInitialized;
    }
    // A missing name is reported as InvalidParameter even when there is no device; with a name but
    // no device the result is Fail.
    if (!bank || !s.device) {
        return !bank ? InvalidParameter : Fail;
    }
    const Result result = s.injected("sound.loadBank", bank);
    if (result != Success) {
        return result;
    }
    if (s.device->findBank(bank).empty()) {
        return FileNotFound;
    }
    // Loading a bank again returns its existing id: if nextBank is 5, the first bank gets 5 on
    // both loads and the next new bank gets 6. Loads are not counted, so a single unloadBank
    // removes the bank.
    auto it = s.loadedBanks.find(bank);
    if (it == s.loadedBanks.end()) {
        it = s.loadedBanks.emplace(bank, s.nextBank++).first;
    }
    bankId = it->second;
    return Success;
}

// Tracks prepared banks by name, separately from loaded ones, and gives no id. content affects the
// line only.
Result prepareBank(Preparation preparation, const char* bank, BankContent content) {
    std::unique_lock<std::mutex> lock;
    auto& s = begin(&lock);
    if (s.refuse(s.sound, std::string("sound.prepareBank ") + name(bank) +
                              (preparation == Preparation::Load ? " load" : " unload") +
                              (content == BankContent::All ? " all" : " structure"))) {
        return NotInitialized;
    }
    if (!bank || !s.device) {
        return !bank ? InvalidParameter : Fail;
    }
    const Result result = s.injected("sound.prepareBank", bank);
    if (result != Success) {
        return result;
    }
    // Handled before the file lookup, so a bank can be unprepared even if the device no longer
    // finds it. Unpreparing one that was never prepared also succeeds.
    if (preparation == Preparation::Unload) {
        s.preparedBanks.erase(bank);
        return Success;
    }
    if (s.device->findBank(bank).empty()) {
        return FileNotFound;
    }
    s.preparedBanks.insert(bank);
    return Success;
}

Result unloadBank(const char* bank) {
    std::unique_lock<std::mutex> lock;
    auto& s = begin(&lock);
    if (s.refuse(s.sound, "sound.unloadBank " + name(bank))) {
        return NotInitialized;
    }
    const Result result = s.injected("sound.unloadBank", name(bank));
    if (result != Success) {
        return result;
    }
    // A prepared bank is unloaded by name as well.
    const bool known = s.loadedBanks.erase(name(bank)) + s.preparedBanks.erase(name(bank)) > 0;
    // The two erase counts were added rather than joined with ||, which would skip the second
    // erase after a hit in the first. A bank both loaded and prepared gives 1 + 1 and leaves both
    // sets; an unknown one gives 0 and Fail.
    return known ? Success : Fail;
}

Result registerGameObject(GameObjectId object, const char* objectName, uint32_t listenerMask) {
    std::unique_lock<std::mutex> lock;
    auto& s = begin(&lock);
    if (s.refuse(s.sound, "sound.registerGameObject " + std::to_string(object) + " " + name(objectName) +
                              " listeners=" + std::to_string(listenerMask))) {
        return NotInitialized;
    }
    const Result result = s.injected("sound.registerGameObject", std::to_string(object));
    if (result == Success) {
        // Registering the same id again replaces the name and succeeds. The id is what postEvent
        // checks; the listener mask is not stored.
        s.objects[object] = name(objectName);
    }
    return result;
}

Result unregisterGameObject(GameObjectId object) {
    std::unique_lock<std::mutex> lock;
    auto& s = begin(&lock);
    if (s.refuse(s.sound, "sound.unregisterGameObject " + std::to_string(object))) {
        return NotInitialized;
    }
    // Fail means the object was not registered. Playing ids started on the object stay in the
    // playing set.
    return s.objects.erase(object) ? Success : Fail;
}

Result prepareEvent(Preparation preparation, const char** names, uint32_t count) {
    std::unique_lock<std::mutex> lock;
    auto& s = begin(&lock);
    std::string line =
        std::string("sound.prepareEvent ") + (preparation == Preparation::Load ? "load" : "unload");
    // The line is built before the checks so that a refused call still names its events; names may
    // therefore still be null here.
    for (uint32_t i = 0; names && i < count; ++i) {
        line += " " + name(names[i]);
    }
    if (s.refuse(s.sound, line)) {
        return NotInitialized;
    }
    if (!names || count == 0) {
        return InvalidParameter;
    }
    // Works name by name and does not undo earlier ones. With "a", "b", "c" and a failure injected
    // for "b", "a" stays prepared and "c" is never looked at.
    for (uint32_t i = 0; i < count; ++i) {
        const Result result = s.injected("sound.prepareEvent", name(names[i]));
        if (result != Success) {
            return result;
        }
        // Catches null and empty names. It has to come before the set is touched, because insert
        // and erase would build a std::string from a null pointer.
        if (idFromString(names[i]) == kInvalidUniqueId) {
            return InvalidParameter;
        }
        if (preparation == Preparation::Load) {
            s.preparedEvents.insert(names[i]);
        } else {
            s.preparedEvents.erase(names[i]);
        }
    }
    return Success;
}

namespace {
// Shared end of both postEvent overloads. It takes the state instead of locking, because the
// caller already holds the lock.
PlayingId post(SoundKitRecorder::State& s, UniqueId event, GameObjectId object, const std::string& line,
               const std::string& detail) {
    if (s.refuse(s.sound, line)) {
        return kInvalidPlayingId;
    }
    // Evaluated left to right: an invalid event or an unregistered object fails before an injected
    // result is asked for.
    if (event == kInvalidUniqueId || !s.objects.count(object) ||
        s.injected("sound.postEvent", detail) != Success) {
        return kInvalidPlayingId;
    }
    const PlayingId id = s.nextPlaying++;
    // Nothing here ends a sound by itself; the id stays until stopPlayingId or sound::term removes
    // it.
    s.playing.insert(id);
    return id;
}
}  // namespace

PlayingId postEvent(const char* event, GameObjectId object) {
    std::unique_lock<std::mutex> lock;
    auto& s = begin(&lock);
    // The detail passed for injected results is the name as written, whereas the overload by id
    // passes "#" and the number. The same event thus has two spellings, depending on how it is
    // posted.
    return post(s, idFromString(event), object,
                "sound.postEvent " + name(event) + " on " + std::to_string(object), name(event));
}

PlayingId postEvent(UniqueId event, GameObjectId object) {
    std::unique_lock<std::mutex> lock;
    auto& s = begin(&lock);
    return post(s, event, object,
                "sound.postEvent #" + std::to_string(event) + " on " + std::to_string(object),
                "#" + std::to_string(event));
}

Result setState(UniqueId group, UniqueId state) {
    std::unique_lock<std::mutex> lock;
    auto& s = begin(&lock);
    if (s.refuse(s.sound, "sound.setState " + std::to_string(group) + " " + std::to_string(state))) {
        return NotInitialized;
    }
    const Result result = s.injected("sound.setState", std::to_string(group));
    if (result == Success) {
        // One state is kept per group, so a new one replaces the last. Neither id is checked
        // against known groups or states.
        s.states[group] = state;
    }
    return result;
}

void stopPlayingId(PlayingId playing, int32_t fadeMs, Curve curve) {
    std::unique_lock<std::mutex> lock;
    auto& s = begin(&lock);
    if (s.refuse(s.sound, "sound.stopPlayingId " + std::to_string(playing) + " fade=" +
                              std::to_string(fadeMs) + " curve=" + std::to_string(static_cast<int>(curve)))) {
        return;
    }
    // Takes effect at once: fade time and curve appear only in the line. An id that is not playing
    // is ignored.
    s.playing.erase(playing);
}

Result renderAudio() {
    std::unique_lock<std::mutex> lock;
    auto& s = begin(&lock);
    // Once per frame: counted, not logged, so the log stays readable.
    if (!s.sound) {
        s.refuse(false, "sound.renderAudio");
        return NotInitialized;
    }
    const Result result = s.injected("sound.renderAudio", "");
    // While suspended the call still succeeds but adds no frame. Three renders, a suspend, two
    // renders, a wake-up and one more render count 3 + 0 + 1 = 4 frames.
    if (result == Success && !s.suspended) {
        ++s.frames;
    }
    return result;
}

Result suspend(bool renderAnyway) {
    std::unique_lock<std::mutex> lock;
    auto& s = begin(&lock);
    if (s.refuse(s.sound, std::string("sound.suspend render=") + (renderAnyway ? "1" : "0"))) {
        return NotInitialized;
    }
    // renderAnyway is only written to the line. Suspending twice is the same as once, so a single
    // wake-up resumes the count.
    s.suspended = true;
    return Success;
}

Result wakeupFromSuspend() {
    std::unique_lock<std::mutex> lock;
    auto& s = begin(&lock);
    if (s.refuse(s.sound, "sound.wakeupFromSuspend")) {
        return NotInitialized;
    }
    // Succeeds as well when nothing was suspended.
    s.suspended = false;
    return Success;
}

}  // namespace sound

// ---- music engine and communication --------------------------------------------

namespace music {

Result init(const MusicSettings& settings) {
    std::unique_lock<std::mutex> lock;
    auto& s = begin(&lock);
    (void)settings;
    // Needs the sound engine, so it comes after sound::init.
    if (s.refuse(s.sound, "music.init")) {
        return NotInitialized;
    }
    const Result result = s.injected("music.init", "");
    if (result == Success) {
        s.music = true;
    }
    return result;
}

void term() {
    std::unique_lock<std::mutex> lock;
    auto& s = begin(&lock);
    // Like the communication term: harmless when the music engine never started.
    s.log("music.term");
    s.music = false;
}

}  // namespace music

namespace comm {

Result init(const CommSettings& settings) {
    std::unique_lock<std::mutex> lock;
    auto& s = begin(&lock);
    // Depends on the sound engine but not on music, so those two can start in either order.
    if (s.refuse(s.sound, "comm.init pool=" + std::to_string(settings.poolSize))) {
        return NotInitialized;
    }
    const Result result = s.injected("comm.init", "");
    if (result == Success) {
        s.comm = true;
    }
    return result;
}

void term() {
    std::unique_lock<std::mutex> lock;
    auto& s = begin(&lock);
    // Terminating communication that never started is harmless in the kit.
    s.log("comm.term");
    s.comm = false;
}

}  // namespace comm

}  // namespace soundkit
