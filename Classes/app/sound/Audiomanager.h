#pragma once
// The small facade through which battle and feature code picks a unit's voice
// (from the unit table's voice fields) and plays sounds by their sound-table
// id through the sound system, plus a play, pause or stop status per audio
// type over the engine's simple audio player. Main thread only.
#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "Singleton.h"

class Audiomanager : public Zov::Singleton<Audiomanager> {
  public:
    // Audio types: 0 background music, 1 and 2 effects, kAllTypes every type.
    static constexpr unsigned int kAllTypes = 0xFFFFFFFFu;
    enum Status : int { Playing = 0, Paused = 1, Stopped = 2 };
    static constexpr int kSelfTestSound = 10086;

    Audiomanager();
    ~Audiomanager() override = default;

    // Voices, by unit id; 0 when the field holds none.
    int getDefaultVoiceId(int unitId);   // one of normalVoice's ids, at random
    int getUseSkillVoiceId(int unitId);  // one of skillVoice's ids, at random
    int getUnitDefaultSoundId(int unitId);
    int getDeathVoiceId(int unitId);
    // Seeds the voice choice (it is seeded from the clock once, at creation).
    void seedVoiceChoice(uint32_t seed) { _random.seed(seed); }

    void playSound(int soundId, bool once);
    // For the self-test sound the sound system's self-test runs first.
    void stopAndStartNewVoice(int soundId);
    void stopAllMusic();
    void startAllMusic();
    void stopSound(int /*soundId*/, bool /*fade*/) {}
    void pauseSound(int /*soundId*/) {}

    int getLastPalySoundId() const { return _lastPlaySoundId; }
    void setLastPalySoundId(int soundId) { _lastPlaySoundId = soundId; }
    bool musicIsPlaying() const { return _musicState; }
    void setMusicState(bool playing) { _musicState = playing; }
    // A folder kept for the scripts; nothing here reads it.
    void setResourcePath(const std::string& path) { _resourcePath = path; }
    const std::string& getResourcePath() const { return _resourcePath; }

    // The audio-type table over the simple audio player.
    int getAudioStatus(unsigned int type) const;
    void playAudioType(unsigned int type);
    void pauseAudioType(unsigned int type);
    void stopAudioType(unsigned int type);
    // No operation lists sounds under a type, so tests put them there.
    void addAudioTypeSoundForTest(unsigned int type, int soundId, unsigned int effectId);
    unsigned int audioTypeEffect(unsigned int type, int soundId) const;
    size_t audioTypeSoundCount(unsigned int type) const;

  private:
    struct AudioType {
        int status = Playing;
        std::map<int, unsigned int> sounds;  // sound id -> the player's effect id
    };

    int randomVoice(const std::string& field);

    std::map<unsigned int, AudioType> _audioTypes;
    int _lastPlaySoundId = 0;
    bool _musicState = true;
    std::string _resourcePath;
    // The voice choice's own generator, so it moves no other user's draws.
    std::mt19937 _random;
};
