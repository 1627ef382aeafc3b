#pragma once
// The sound system over the sound kit (soundkit::): starts the kit's memory,
// streaming, file-package I/O, sound and music engines and communication,
// registers the codec and the plug-ins, loads "Init.bnk" and "Music.bnk", reads
// the bank list "music/SoundbanksInfo.xml" to learn which bank holds which
// event, and plays events by name on game object 100. Other banks are prepared
// the first time one of their events plays and filed into the groups of
// config::musicBnk (ui, battle, common, guide), so a mode can release its group
// when it ends. The player's switches (GameSettingManager) silence music and
// effects.
//
// Nothing reaches the kit unless the system is started: a failed Initial leaves
// the game silent, and only Term (or Uninitial) then shuts down what the start
// left up. Main thread only.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "SoundSystem.h"
#include "platform/FilePackageIO.h"
#include "platform/SoundKit.h"

// The result of an event lookup.
struct KitSoungInfo {
    soundkit::UniqueId eventId = soundkit::kInvalidUniqueId;  // the kit's id of the whole name
    std::string eventName;
    soundkit::GameObjectId gameObject = 0;  // always the music object
};

class KitSoundSystem : public SoundSystem {
  public:
    static constexpr soundkit::GameObjectId kMusicObject = 100;  // every music and effect
    static constexpr soundkit::GameObjectId kTestObject = 10;    // the sound self-test
    static constexpr const char* kBasePath = "data/music/";
    static constexpr const char* kBankList = "music/SoundbanksInfo.xml";
    static constexpr size_t kTextSize = 500;  // Initial's failure text buffer

    // Everything the kit is started with.
    struct Settings {
        soundkit::MemorySettings memory;
        soundkit::StreamSettings stream;
        soundkit::DeviceSettings device;
        soundkit::InitSettings init;
        soundkit::PlatformSettings platform;
        soundkit::MusicSettings music;
        soundkit::CommSettings comm;
    };

    KitSoundSystem();
    ~KitSoundSystem();
    KitSoundSystem(const KitSoundSystem&) = delete;
    KitSoundSystem& operator=(const KitSoundSystem&) = delete;

    // ---- the interface -----------------------------------------------------
    bool Initial() override;
    void Uninitial() override;
    void playBackgroundMusic(const std::string& eventName, bool loop) override;
    void stopBackgroundMusic(bool post) override;
    void reStartBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void playBackgroundAmbience(const std::string& eventName, bool post) override;
    void stopBackgroundAmbience(bool fade) override;
    void reStartBackgroundAmbience() override;
    void palyBackgroundReverb(const std::string&) override {}
    void stopBackgroundReverb(bool) override {}
    void reStartBackgroundReverb() override {}
    bool isBackgroundMusicPlaying() override { return _musicPlaying; }
    float getBackgroundMusicVolume() override { return _musicVolume; }
    void setBackgroundMusicVolume(float volume) override { _musicVolume = volume; }
    float getEffectsVolume() override { return _effectsVolume; }
    void setEffectsVolume(float volume) override { _effectsVolume = volume; }
    unsigned int playEffect(const std::string& eventName, int flag) override;
    unsigned int playEffect(int soundId, int flag) override;
    void pauseEffect(unsigned int) override {}
    void pauseAllEffects() override {}
    void clearDataByGroup(const std::string& group) override;
    void stopEffect(unsigned int playingId) override;
    void stopAllEffects() override {}
    void reStartffects() override {}
    void update() override;
    void Term() override;

    // ---- added after the interface's slots ---------------------------------
    virtual void setButtonMusicEvent() {}
    virtual std::string getButtonMusicEvent() { return std::string(); }
    virtual void clearBattleMusicData();
    virtual void clearUIMusicData();
    virtual void clearCommonMusicData() {}  // the common banks stay for the whole run
    virtual void clearGuideMusicData();
    virtual void clearAllMusicData();
    // Sets the state (when both ids are non-zero), then posts the event.
    virtual unsigned int playEffect(const std::string& eventName, const std::string& stateGroup,
                                    const std::string& state);

    // ---- start-up and shut-down steps --------------------------------------
    // The kit's defaults with the client's sizes.
    static void GetDefaultSettings(Settings& settings);
    // Starts the kit's modules; on failure the text is left in `text` (cut to
    // size - 1) and false returned. Plug-in failures only leave their text.
    bool InitKit(Settings& settings, char* text, size_t size);
    // Shuts down whatever is up, in the kit's order.
    void TermKit();
    bool loadbnks();
    void laodAndRegisterBnk();
    void unloadbnks() {}
    void unlaodAndUnregisterBnk();
    // Files a bank into its group of config::musicBnk; false when it has none.
    bool addBnk(const std::string& bank);
    bool isBnkLoad(const std::string& bank) const;
    // The event's id and, the first time, its bank prepared and filed.
    KitSoungInfo getKitSoungInfoByEventName(const std::string& eventName);

    bool isBGMplaying() const { return _musicPlaying; }
    bool isBGAplaying() const { return _ambiencePlaying; }
    bool isBackgroundAmbienceisPlaying() const { return _ambiencePlaying; }
    float getBackgroundAmbienceVolume() const { return _ambienceVolume; }
    void setBackgroundAmbienceVolume(float volume) { _ambienceVolume = volume; }
    void setAllEffectsVolume(float) {}
    void stopAllBnk() {}
    // The self-test: "Play_RecordableMusic" on the test object.
    void test();
    void backgroundMusicCallback() {}
    void backgroundAmbiebceCallback() {}

    // The application's background and foreground: the kit stops rendering
    // (without a last frame) and wakes up again; nothing while not started.
    void suspend();
    void wakeupFromSuspend();

    // The event a sound-table file name plays: the name without its extension
    // ("a.b.ogg" gives "a.b"; a name whose only dot leads it is kept).
    static std::string eventNameOfFile(const std::string& fileName);

    bool started() const { return _started; }
    const std::vector<std::string>& bankList(const char* group) const;

  private:
    void clearBanks(std::vector<std::string>& list);
    void forget();

    std::unique_ptr<soundkit::FilePackageIO> _lowLevelIO;
    bool _started = false;
    bool _kitTouched = false;  // a start was tried: Term has something to shut down

    soundkit::UniqueId _musicEvent = soundkit::kInvalidUniqueId;
    soundkit::PlayingId _musicPlayingId = soundkit::kInvalidPlayingId;
    bool _musicPlaying = false;
    bool _musicStoppedByEvent = false;

    soundkit::UniqueId _ambienceEvent = soundkit::kInvalidUniqueId;
    soundkit::PlayingId _ambiencePlayingId = soundkit::kInvalidPlayingId;
    bool _ambiencePlaying = false;

    float _musicVolume = 100.0f;
    float _ambienceVolume = 100.0f;
    float _effectsVolume = 100.0f;

    std::vector<std::string> _battleBanks;
    std::vector<std::string> _uiBanks;
    std::vector<std::string> _guideBanks;
    std::vector<std::string> _commonBanks;
    // Event name to bank file; the first bank listing an event keeps it.
    std::unordered_map<std::string, std::string> _eventBanks;
};

// The one instance, as its own type (getSoundSystem answers the same object).
KitSoundSystem* kitSoundSystem();
