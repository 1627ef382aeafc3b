#pragma once
// Our own minimal stand-in for the sound kit the client plays through: only
// the calls its sound system makes (memory, streaming, file-package I/O,
// sound and music engines, communication, codec and plug-in registration,
// banks, game objects, event ids, events, states, stopping a playing id,
// rendering, suspend and wake-up, and the terms). Nothing is played: every
// call is written to the recorder (SoundKitRecorder), which tests read and
// use to make any step fail. Calls into a module before it is up (or after
// its term) are refused and counted as misuse.
//
// The application defines allocHook and freeHook (the kit allocates its pools
// through them); weak defaults over malloc/free exist for tests.
#include <cstddef>
#include <cstdint>

namespace soundkit {

enum Result : int {
    Success = 1,
    Fail = 2,
    FileNotFound = 3,
    NotInitialized = 4,
    InvalidParameter = 5,
    AlreadyInitialized = 6,
    InsufficientMemory = 7,
};

using UniqueId = uint32_t;
using PlayingId = uint32_t;
using BankId = uint32_t;
using GameObjectId = uint64_t;
using PoolId = int32_t;
using PluginId = uint32_t;

constexpr PoolId kDefaultPool = -1;
constexpr PoolId kInvalidPool = -1;
constexpr PlayingId kInvalidPlayingId = 0;
constexpr UniqueId kInvalidUniqueId = 0;

enum class PluginType : uint32_t { Codec = 1, Source = 2, Effect = 3, Mixer = 6 };
enum class Preparation { Load, Unload };
enum class BankContent { All, StructureOnly };
enum class Curve { Linear, Log, Exp };

// Pool attributes of createPool.
constexpr uint32_t kPoolMalloc = 1;
constexpr uint32_t kPoolFixedBlocks = 2;

struct MemorySettings {
    uint32_t maxPools = 8;
};
struct StreamSettings {
    uint32_t maxStreams = 16;
};
struct DeviceSettings {
    uint32_t ioMemorySize = 2 * 1024 * 1024;
    uint32_t granularity = 32 * 1024;
};
struct InitSettings {
    uint32_t defaultPoolSize = 2 * 1024 * 1024;
    PoolId prepareEventPoolId = kInvalidPool;
};
struct PlatformSettings {
    uint32_t lowerEnginePoolSize = 2 * 1024 * 1024;
};
struct MusicSettings {
    float streamingLookAheadRatio = 1.0f;
};
struct CommSettings {
    uint32_t poolSize = 256 * 1024;
};

void getDefaultSettings(MemorySettings& settings);
void getDefaultSettings(StreamSettings& settings);
void getDefaultSettings(DeviceSettings& settings);
void getDefaultSettings(InitSettings& settings);
void getDefaultSettings(PlatformSettings& settings);
void getDefaultSettings(MusicSettings& settings);
void getDefaultSettings(CommSettings& settings);

// Defined by the application.
void* allocHook(size_t size);
void freeHook(void* pointer);

// The id of a name: the same for every spelling case, 0 for an empty name.
// Pure; needs no module.
UniqueId idFromString(const char* name);

// Creation functions of codecs and plug-ins, as the kit's libraries hand them out.
using PluginCreateFn = void* (*)();
using ParamsCreateFn = void* (*)();
using SourceCreateFn = void* (*)();
void* createStockPlugin();
void* createStockPluginParams();
void* createFileSource();
void* createBankSource();

namespace mem {
Result init(const MemorySettings& settings);
bool isInitialized();
// With a null block the pool's memory comes from allocHook; kInvalidPool on failure.
PoolId createPool(void* memory, uint32_t size, uint32_t blockSize, uint32_t attributes);
Result setPoolName(PoolId pool, const char* name);
void term();
}  // namespace mem

namespace streams {
// False on failure.
bool create(const StreamSettings& settings);
bool exists();
void destroy();
}  // namespace streams

namespace sound {
Result init(const InitSettings& settings, const PlatformSettings& platform);
bool isInitialized();
void term();
Result registerCodec(uint32_t company, uint32_t codec, SourceCreateFn fileSource, SourceCreateFn bankSource);
Result registerPlugin(PluginType type, uint32_t company, PluginId plugin, PluginCreateFn create,
                      ParamsCreateFn createParams);
// Banks are files found through the file-package I/O's base path.
Result loadBank(const char* name, PoolId pool, BankId& bankId);
Result prepareBank(Preparation preparation, const char* name, BankContent content);
Result unloadBank(const char* name);
Result registerGameObject(GameObjectId object, const char* name, uint32_t listenerMask);
Result unregisterGameObject(GameObjectId object);
Result prepareEvent(Preparation preparation, const char** names, uint32_t count);
// kInvalidPlayingId when the id is 0, the object is unknown or the call fails.
PlayingId postEvent(const char* name, GameObjectId object);
PlayingId postEvent(UniqueId event, GameObjectId object);
Result setState(UniqueId group, UniqueId state);
void stopPlayingId(PlayingId playing, int32_t fadeMs, Curve curve);
Result renderAudio();
Result suspend(bool renderAnyway);
Result wakeupFromSuspend();
}  // namespace sound

namespace music {
Result init(const MusicSettings& settings);
void term();
}  // namespace music

namespace comm {
Result init(const CommSettings& settings);
void term();
}  // namespace comm

}  // namespace soundkit
