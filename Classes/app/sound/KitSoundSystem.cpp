/*
 * Runs the sound kit behind the game's music, ambience and effects. Initial brings up the kit's
 * modules, loads the start-up banks and maps event names to bank files; Term takes it all down and
 * resets the state. A play call first goes through getKitSoungInfoByEventName, which hashes the
 * name and prepares the bank holding the event, and then posts the event on the shared music
 * object. The bank lists per group record what was prepared, so that one group can be unloaded at
 * a time. Most calls do nothing until _started is set, and update must run regularly to render the
 * audio.
 */
#include "KitSoundSystem.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "Config.h"
#include "GameSettingManager.h"
#include "MemStream.h"
#include "ResourceManager.h"
#include "TableCatalogue.h"
#include "Trace.h"
#include "XMLParser.h"
#include "sounddata.pb.h"

namespace sk = soundkit;

// The kit allocates its pools through these.
void* soundkit::allocHook(size_t size) {
    // Pairs with freeHook: memory handed out here goes back through std::free, so both hooks must
    // be changed together.
    return std::malloc(size);
}
void soundkit::freeHook(void* pointer) {
    std::free(pointer);
}

namespace {

constexpr uint32_t kMiB = 1024 * 1024;
constexpr uint32_t kPrepareEventPoolSize = 4 * kMiB;
constexpr uint32_t kPrepareEventBlockSize = 1024;
constexpr uint32_t kMusicListeners = 1;  // listener mask of the music object

constexpr const char* kInitBank = "Init.bnk";
constexpr const char* kMusicBank = "Music.bnk";
constexpr const char* kMusicStop = "Music_Stop";
constexpr const char* kMusicPlay = "Music_Play";
constexpr const char* kAudioClose = "Master_Audio_Close";
constexpr const char* kAudioOpen = "Master_Audio_Open";
constexpr const char* kSelfTest = "Play_RecordableMusic";

// The codec's company and id, and the plug-ins in their registration order.
constexpr uint32_t kCodecCompany = 0;
constexpr uint32_t kCodecId = 4;
struct Plugin {
    sk::PluginType type;
    uint32_t company;
    sk::PluginId id;
    bool withCreate;  // the last one hands the kit only its parameters
};
using T = sk::PluginType;
constexpr Plugin kPlugins[] = {
    {T::Effect, 0, 108, true}, {T::Effect, 0, 109, true},   {T::Effect, 0, 110, true},
    {T::Effect, 0, 115, true}, {T::Effect, 0, 118, true},   {T::Effect, 0, 106, true},
    {T::Effect, 0, 125, true}, {T::Effect, 0, 131, true},   {T::Effect, 0, 126, true},
    {T::Effect, 0, 105, true}, {T::Effect, 0, 129, true},   {T::Effect, 0, 135, true},
    {T::Effect, 0, 136, true}, {T::Effect, 0, 130, true},   {T::Effect, 0, 138, true},
    {T::Effect, 0, 139, true}, {T::Source, 0, 101, true},   {T::Source, 0, 100, true},
    {T::Source, 0, 102, true}, {T::Source, 0, 200, true},   {T::Source, 0, 148, true},
    {T::Effect, 0, 127, true}, {T::Effect, 0, 116, true},   {T::Source, 0, 119, true},
    {T::Source, 0, 120, true}, {T::Effect, 256, 110, true}, {T::Effect, 256, 103, true},
    {T::Effect, 260, 0, true}, {T::Effect, 260, 1, true},   {T::Effect, 260, 2, true},
    {T::Mixer, 260, 3, true},  {T::Effect, 260, 4, false},
};
// Guards against an entry being dropped or added by accident while the table is edited.
static_assert(sizeof(kPlugins) / sizeof(kPlugins[0]) == 32, "the kit build registers 32 plug-ins");

// The failure text, cut to the buffer. The formats are the literals below.
void writeText(char* text, size_t size, const char* format, ...) ZOV_PRINTF(3, 4);
void writeText(char* text, size_t size, const char* format, ...) {
    // A caller may pass no buffer when it does not want the text. With a size above zero,
    // vsnprintf cuts the text to fit and still ends it with a zero byte.
    if (text == nullptr || size == 0) {
        return;
    }
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, size, format, args);
    va_end(args);
}

void prepareEvent(const std::string& name) {
    // The kit takes an array of C strings, so the single name is wrapped in an array of one,
    // matching the count of 1. The pointer belongs to name and must not be kept after it.
    const char* names[] = {name.c_str()};
    sk::sound::prepareEvent(sk::Preparation::Load, names, 1);
}

}  // namespace

KitSoundSystem* kitSoundSystem() {
    // Built on the first call and shared by every later one. Construction does not start the kit;
    // that is left to Initial.
    static KitSoundSystem system;
    return &system;
}

KitSoundSystem::KitSoundSystem() : _lowLevelIO(new sk::FilePackageIO()) {}

// Defaulted, so it does not run Term itself; the kit is shut down by calling Uninitial or Term.
KitSoundSystem::~KitSoundSystem() = default;

// ---- start-up and shut-down -----------------------------------------------------

void KitSoundSystem::GetDefaultSettings(Settings& s) {
    sk::getDefaultSettings(s.memory);
    sk::getDefaultSettings(s.stream);
    sk::getDefaultSettings(s.device);
    sk::getDefaultSettings(s.init);
    sk::getDefaultSettings(s.platform);
    sk::getDefaultSettings(s.music);
    sk::getDefaultSettings(s.comm);
    // The overrides must follow the default calls, which would otherwise overwrite them. Each of
    // the three sizes is 4 * 1024 * 1024 = 4194304 bytes.
    s.memory.maxPools = 20;
    s.device.ioMemorySize = 4 * kMiB;
    s.init.defaultPoolSize = 4 * kMiB;
    s.platform.lowerEnginePoolSize = 4 * kMiB;
}

// Starts the modules in order of dependence: memory, streams, file access, sound, music, then the
// link to the authoring tool. A failure up to the music module returns false at once and leaves
// the earlier modules running, for TermKit to take down. Later failures only write a text, and the
// result is still true.
bool KitSoundSystem::InitKit(Settings& settings, char* text, size_t size) {
    sk::Result result = sk::mem::init(settings.memory);
    if (result != sk::Success) {
        writeText(text, size, "soundkit::mem::init() returned result %d", result);
        return false;
    }
    // The pool can be made only once the memory module is up, and its id must be in settings.init
    // before sound::init reads it. At 4 MiB in blocks of 1024 bytes it holds 4096 blocks.
    const sk::PoolId pool =
        sk::mem::createPool(nullptr, kPrepareEventPoolSize, kPrepareEventBlockSize, sk::kPoolMalloc);
    sk::mem::setPoolName(pool, "PrepareEventPool");
    settings.init.prepareEventPoolId = pool;

    if (!sk::streams::create(settings.stream)) {
        writeText(text, size, "soundkit::streams::create() failed");
        return false;
    }
    result = _lowLevelIO->init(settings.device, true);
    if (result != sk::Success) {
        writeText(text, size, "FilePackageIO::init() returned result %d", result);
        return false;
    }
    result = sk::sound::init(settings.init, settings.platform);
    if (result != sk::Success) {
        writeText(text, size, "soundkit::sound::init() returned result %d", result);
        return false;
    }
    result = sk::music::init(settings.music);
    if (result != sk::Success) {
        writeText(text, size, "soundkit::music::init() returned result %d", result);
        return false;
    }
    result = sk::comm::init(settings.comm);
    if (result != sk::Success) {
        // Only the link to the authoring tool is lost.
        writeText(text, size,
                  "soundkit::comm::init() returned result %d. Communication between the sound authoring "
                  "application and the game will not be possible.",
                  result);
    }

    sk::sound::registerCodec(kCodecCompany, kCodecId, &sk::createFileSource, &sk::createBankSource);
    sk::Result lastFailure = sk::Success;
    // Goes on after a failure so the remaining plug-ins still get registered. Only the last
    // failing result is kept: if the third and the tenth fail, the text reports the tenth.
    for (const Plugin& plugin : kPlugins) {
        result = sk::sound::registerPlugin(plugin.type, plugin.company, plugin.id,
                                           plugin.withCreate ? &sk::createStockPlugin : nullptr,
                                           &sk::createStockPluginParams);
        if (result != sk::Success) {
            lastFailure = result;
        }
    }
    if (lastFailure != sk::Success) {
        // A missing plug-in silences only the sounds that use it.
        writeText(text, size, "soundkit::sound::registerPlugin() returned result %d.", lastFailure);
    }
    return true;
}

// Undoes InitKit in reverse, with memory last because the other modules were started on top of it.
// The checks on sound, streams and memory let it run after a start that broke off halfway, when
// some of them were never brought up.
void KitSoundSystem::TermKit() {
    sk::comm::term();
    sk::music::term();
    if (sk::sound::isInitialized()) {
        sk::sound::term();
    }
    if (sk::streams::exists()) {
        // The packages and the file device go before the stream manager they were started after.
        _lowLevelIO->unloadAllFilePackages();
        _lowLevelIO->term();
        sk::streams::destroy();
    }
    if (sk::mem::isInitialized()) {
        sk::mem::term();
    }
}

bool KitSoundSystem::Initial() {
    // After a failed start this keeps returning false without trying again. A new attempt needs
    // Term first, which clears _kitTouched.
    if (_kitTouched) {
        // Started already, or a failed start not yet shut down by Term.
        return _started;
    }
    forget();
    Settings settings;
    GetDefaultSettings(settings);
    char text[kTextSize] = {};
    // Set before InitKit so that Term also cleans up after a start that fails partway; if it were
    // set afterwards, Term would return early and leave the started modules running.
    _kitTouched = true;
    if (!InitKit(settings, text, sizeof text)) {
        return false;
    }
    _started = true;
    _lowLevelIO->setAssetManager(nullptr);  // no package assets on the desktop
    _lowLevelIO->setBasePath(kBasePath);
    // Must come after _started is set, since both it and loadbnks return early without it. It also
    // has to precede the post below, which needs the music object registered.
    laodAndRegisterBnk();
    if (GameSettingManager::isMusic()) {
        sk::sound::postEvent(kMusicPlay, kMusicObject);
    }
    return true;
}

void KitSoundSystem::Uninitial() {
    // Comes before Term, which clears _started and ends the kit; in the other order the music
    // object would not be unregistered.
    unlaodAndUnregisterBnk();
    Term();
}

void KitSoundSystem::Term() {
    // Makes a second call, or one without any start, do nothing.
    if (!_kitTouched) {
        return;
    }
    TermKit();
    _kitTouched = false;
    _started = false;
    forget();
}

// Resets only this object's record of the kit and unloads nothing. It is therefore called where
// the kit is not running: before a start and after TermKit. Emptying _eventBanks also lets the
// next loadbnks build the map afresh.
void KitSoundSystem::forget() {
    _musicEvent = sk::kInvalidUniqueId;
    _musicPlayingId = sk::kInvalidPlayingId;
    _musicPlaying = false;
    _musicStoppedByEvent = false;
    _ambienceEvent = sk::kInvalidUniqueId;
    _ambiencePlayingId = sk::kInvalidPlayingId;
    _ambiencePlaying = false;
    _battleBanks.clear();
    _uiBanks.clear();
    _guideBanks.clear();
    _commonBanks.clear();
    _eventBanks.clear();
}

void KitSoundSystem::update() {
    // Frames that run before the start, or after a failed one, pass through without touching the
    // kit.
    if (_started) {
        sk::sound::renderAudio();
    }
}

void KitSoundSystem::suspend() {
    if (_started) {
        sk::sound::suspend(false);
    }
}

void KitSoundSystem::wakeupFromSuspend() {
    if (_started) {
        sk::sound::wakeupFromSuspend();
    }
}

// ---- banks -----------------------------------------------------------------------

bool KitSoundSystem::loadbnks() {
    if (!_started) {
        return false;
    }
    sk::BankId bank = 0;
    // Both banks must load before the list is read; if either fails, the event map stays empty.
    if (sk::sound::loadBank(kInitBank, sk::kDefaultPool, bank) != sk::Success ||
        sk::sound::loadBank(kMusicBank, sk::kDefaultPool, bank) != sk::Success) {
        return false;
    }
    std::unique_ptr<Zov::MemStream> file =
        Zov::ResourceManager::instance()->open(kBankList, "rb", 0, Zov::ResourceManager::WHOLE_FILE);
    if (!file) {
        TRACE("sound: %s not found\n", kBankList);
        return false;
    }
    Zov::XMLParser doc;
    doc.load_from_memory(reinterpret_cast<const char*>(file->data()), file->size());
    const xmlNodePtr root = doc.root();
    if (root == nullptr) {
        TRACE("sound: %s does not parse\n", kBankList);
        return false;
    }
    _commonBanks.push_back(kInitBank);
    _commonBanks.push_back(kMusicBank);
    // Walks every SoundBanks, SoundBank, IncludedEvents and Event element. A bank whose Path is
    // "Ui.bnk" and which includes an event named "Click" adds the pair Click -> Ui.bnk.
    for (xmlNodePtr banks = doc.child(root, "SoundBanks"); banks; banks = doc.next(banks, "SoundBanks")) {
        for (xmlNodePtr bank = doc.child(banks, "SoundBank"); bank; bank = doc.next(bank, "SoundBank")) {
            const std::string path = doc.node_value(doc.child(bank, "Path")).str();
            if (path.empty()) {
                continue;  // a bank without a file holds nothing to prepare
            }
            for (xmlNodePtr events = doc.child(bank, "IncludedEvents"); events;
                 events = doc.next(events, "IncludedEvents")) {
                for (xmlNodePtr event = doc.child(events, "Event"); event; event = doc.next(event, "Event")) {
                    const std::string name = doc.node_attribute(event, "Name").str();
                    if (!name.empty()) {
                        // emplace does not overwrite, so the order of the banks in the list
                        // decides which one serves an event named twice.
                        _eventBanks.emplace(name, path);  // the first bank listing it keeps it
                    }
                }
            }
        }
    }
    return true;
}

void KitSoundSystem::laodAndRegisterBnk() {
    if (!_started) {
        return;
    }
    loadbnks();  // without the bank list every event is a bank of its own name
    sk::sound::registerGameObject(kMusicObject, "Music", kMusicListeners);
}

void KitSoundSystem::unlaodAndUnregisterBnk() {
    if (_started) {
        sk::sound::unregisterGameObject(kMusicObject);
    }
}

// Files the bank under the group the configuration gives it and returns false when it has none. It
// only records the name; the caller has already asked the kit to prepare the bank.
bool KitSoundSystem::addBnk(const std::string& bank) {
    using Group = config::musicBnk_t::Group;
    switch (config::musicBnk()->groupOf(bank)) {
        case Group::Ui:
            _uiBanks.push_back(bank);
            return true;
        case Group::Battle:
            _battleBanks.push_back(bank);
            return true;
        case Group::Common:
            _commonBanks.push_back(bank);
            return true;
        case Group::Guide:
            _guideBanks.push_back(bank);
            return true;
        case Group::None:
            break;
    }
    return false;
}

bool KitSoundSystem::isBnkLoad(const std::string& bank) const {
    // Answers from the four lists alone and does not ask the kit, so the lists must be kept in
    // step with each prepare and unload.
    for (const std::vector<std::string>* list : {&_battleBanks, &_uiBanks, &_commonBanks, &_guideBanks}) {
        for (const std::string& entry : *list) {
            if (entry == bank) {
                return true;
            }
        }
    }
    return false;
}

// Has a side effect beyond building the info: once the kit is started, it prepares the event's
// bank if no list holds it. That is why the play calls go through here before posting. Before the
// start it returns just the id and names.
KitSoungInfo KitSoundSystem::getKitSoungInfoByEventName(const std::string& eventName) {
    KitSoungInfo info;
    info.eventId = sk::idFromString(eventName.c_str());
    info.eventName = eventName;
    info.gameObject = kMusicObject;
    if (!_started) {
        return info;
    }
    // The bank list names events without their folder part.
    const size_t slash = eventName.rfind('/');
    std::string folderless;
    // For "ui/Click" the slash is at 2 and the lookup key is "Click"; a name without a slash is
    // its own key. The event id above is still computed from the full name.
    if (slash != std::string::npos) {
        folderless = eventName.substr(slash + 1);
    }
    // key and bank are references, not copies, so folderless is declared outside the if to outlive
    // them.
    const std::string& key = slash == std::string::npos ? eventName : folderless;
    const auto it = _eventBanks.find(key);
    // An event missing from the map uses its key as the bank name, which keeps events playable
    // when no bank list was read.
    const std::string& bank = it == _eventBanks.end() ? key : it->second;
    if (!isBnkLoad(bank)) {
        sk::sound::prepareBank(sk::Preparation::Load, bank.c_str(), sk::BankContent::All);
        addBnk(bank);
    }
    return info;
}

void KitSoundSystem::clearBanks(std::vector<std::string>& list) {
    // Returns with the list untouched when the kit is not running, as there is nothing to unload
    // from.
    if (!_started) {
        return;
    }
    for (const std::string& bank : list) {
        sk::sound::unloadBank(bank.c_str());
    }
    // Emptying the list makes isBnkLoad answer false, so the next event that needs one of these
    // banks prepares it again. The event map is left as it is.
    list.clear();
}

void KitSoundSystem::clearBattleMusicData() {
    clearBanks(_battleBanks);
}

void KitSoundSystem::clearUIMusicData() {
    clearBanks(_uiBanks);
}

void KitSoundSystem::clearGuideMusicData() {
    clearBanks(_guideBanks);
}

void KitSoundSystem::clearAllMusicData() {
    clearBattleMusicData();
    clearUIMusicData();
    clearCommonMusicData();
    clearGuideMusicData();
}

// Only these three names have an effect. "common" is not among them, so the start-up banks cannot
// be unloaded through this call; clearAllMusicData does cover the common group.
void KitSoundSystem::clearDataByGroup(const std::string& group) {
    if (group == "battle") {
        clearBattleMusicData();
    } else if (group == "ui") {
        clearUIMusicData();
    } else if (group == "guide") {
        clearGuideMusicData();
    }
}

// Returns a reference to the live list, so its content changes as banks are prepared or cleared.
// The static empty list gives unknown names something to refer to that outlives the call.
const std::vector<std::string>& KitSoundSystem::bankList(const char* group) const {
    static const std::vector<std::string> none;
    // Constructing a std::string from a null pointer is undefined, so null is turned into an empty
    // name, which matches no group.
    const std::string name = group ? group : "";
    return name == "battle"   ? _battleBanks
           : name == "ui"     ? _uiBanks
           : name == "guide"  ? _guideBanks
           : name == "common" ? _commonBanks
                              : none;
}

// ---- music and ambience ---------------------------------------------------------

void KitSoundSystem::playBackgroundMusic(const std::string& eventName, bool /*loop*/) {
    if (!_started) {
        return;
    }
    const KitSoungInfo info = getKitSoungInfoByEventName(eventName);
    // The event and the flag are recorded even when the music setting is off and nothing is
    // posted. The track is thus remembered: after stopBackgroundMusic has cleared the flag,
    // reStartBackgroundMusic can post it once the setting is on.
    _musicEvent = info.eventId;
    _musicPlaying = true;
    if (GameSettingManager::isMusic()) {
        prepareEvent(eventName);
        sk::sound::postEvent(info.eventId, kMusicObject);
    }
}

// With post false only the flag changes and the kit is told nothing, which frees
// reStartBackgroundMusic to post the track again.
void KitSoundSystem::stopBackgroundMusic(bool post) {
    if (!_started) {
        return;
    }
    if (_musicPlaying && post) {
        sk::sound::postEvent(kMusicStop, kMusicObject);
        _musicStoppedByEvent = true;
    }
    _musicPlaying = false;
}

void KitSoundSystem::reStartBackgroundMusic() {
    // Needs a remembered track that is not marked as playing, so a repeated call does not start it
    // twice.
    if (!_started || _musicEvent == sk::kInvalidUniqueId || _musicPlaying) {
        return;
    }
    if (_musicPlayingId != sk::kInvalidPlayingId && _musicStoppedByEvent) {
        sk::sound::postEvent(kMusicPlay, kMusicObject);
        _musicStoppedByEvent = false;
    }
    // With the setting off the flag stays false, so a later call can still restart the track.
    if (GameSettingManager::isMusic()) {
        _musicPlayingId = sk::sound::postEvent(_musicEvent, kMusicObject);
        _musicPlaying = true;
    }
}

// Posts the master close event and leaves _musicPlaying alone, so the way back is
// resumeBackgroundMusic; reStartBackgroundMusic would return early while the flag is set.
void KitSoundSystem::pauseBackgroundMusic() {
    if (_started) {
        sk::sound::postEvent(kAudioClose, kMusicObject);
    }
}

void KitSoundSystem::resumeBackgroundMusic() {
    if (_started) {
        sk::sound::postEvent(kAudioOpen, kMusicObject);
    }
}

void KitSoundSystem::playBackgroundAmbience(const std::string& eventName, bool post) {
    if (!_started) {
        return;
    }
    // Only one ambience playing id is kept, so the old sound must be stopped before its id is
    // replaced below. It also clears the flag, which is then set again for the new event.
    stopBackgroundAmbience(false);
    const KitSoungInfo info = getKitSoungInfoByEventName(eventName);
    _ambienceEvent = info.eventId;
    _ambiencePlaying = true;
    // With post false the event is remembered and its bank prepared, but no sound starts.
    if (post) {
        _ambiencePlayingId = sk::sound::postEvent(info.eventId, kMusicObject);
    }
}

void KitSoundSystem::stopBackgroundAmbience(bool /*fade*/) {
    if (!_started) {
        return;
    }
    if (_ambiencePlaying) {
        sk::sound::stopPlayingId(_ambiencePlayingId, 0, sk::Curve::Linear);
    }
    _ambiencePlaying = false;
}

void KitSoundSystem::reStartBackgroundAmbience() {
    // Does nothing until an ambience has been remembered, or while one is marked as playing.
    if (!_started || _ambienceEvent == sk::kInvalidUniqueId || _ambiencePlaying) {
        return;
    }
    _ambiencePlayingId = sk::sound::postEvent(_ambienceEvent, kMusicObject);
    _ambiencePlaying = true;
}

// ---- effects ---------------------------------------------------------------------

std::string KitSoundSystem::eventNameOfFile(const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    // Cuts at the last dot only: "hit.01.wav" becomes "hit.01". A name without a dot stays whole,
    // and so does one whose only dot comes first, such as ".wav", which would otherwise become
    // empty.
    return dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
}

unsigned int KitSoundSystem::playEffect(const std::string& eventName, int /*flag*/) {
    // Unlike the music, an effect leaves the music-playing flag alone, so a
    // stopped music can still be restarted after it.
    if (!_started || !GameSettingManager::isSound()) {
        return 0;
    }
    const KitSoungInfo info = getKitSoungInfoByEventName(eventName);
    if (info.eventId != sk::kInvalidUniqueId) {
        prepareEvent(eventName);
        sk::sound::postEvent(info.eventId, kMusicObject);
    }
    return 0;
}

unsigned int KitSoundSystem::playEffect(int soundId, int /*flag*/) {
    // Checked here as well as in the overload below, so that a muted or unstarted system skips the
    // table lookup.
    if (!_started || !GameSettingManager::isSound()) {
        return 0;
    }
    const std::string& fileName = tbx::sounddata(static_cast<unsigned int>(soundId)).filename();
    return playEffect(eventNameOfFile(fileName), 1);
}

unsigned int KitSoundSystem::playEffect(const std::string& eventName, const std::string& stateGroup,
                                        const std::string& state) {
    if (!_started || !GameSettingManager::isSound()) {
        return 0;
    }
    // All three names go through the same lookup, so the banks found for the state group and the
    // state are prepared as well as the event's own.
    const KitSoungInfo event = getKitSoungInfoByEventName(eventName);
    const KitSoungInfo group = getKitSoungInfoByEventName(stateGroup);
    const KitSoungInfo value = getKitSoungInfoByEventName(state);
    // A state needs both ids, and it is set before the post so that the event is raised with it
    // already in place. If either id is invalid, the event is still posted under the current
    // state.
    if (group.eventId != sk::kInvalidUniqueId && value.eventId != sk::kInvalidUniqueId) {
        sk::sound::setState(group.eventId, value.eventId);
    }
    if (event.eventId != sk::kInvalidUniqueId) {
        sk::sound::postEvent(event.eventId, kMusicObject);
    }
    return 0;
}

void KitSoundSystem::stopEffect(unsigned int playingId) {
    if (_started) {
        sk::sound::stopPlayingId(playingId, 0, sk::Curve::Linear);
    }
}

void KitSoundSystem::test() {
    // Ignores the sound setting, unlike playEffect, and posts on its own object instead of the
    // music object.
    if (_started) {
        sk::sound::postEvent(kSelfTest, kTestObject);
    }
}
