#pragma once
// The simple audio player as a recording fake: nothing is heard; every call
// is recorded in order and the music and the effects keep states a test can
// read. Effects get ids 1, 2, ... in the order they are played; an effect
// plays until it is stopped (or `finishEffect` says it ended). Volumes are
// held within 0 to 1. Main thread only.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class SimpleAudioEngine {
  public:
    enum class State { STOPPED, PLAYING, PAUSED };
    struct Effect {
        std::string file;
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        State state = State::PLAYING;
    };

    static SimpleAudioEngine* getInstance();
    static void end();

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic() const { return true; }
    bool isBackgroundMusicPlaying() const { return m_musicState == State::PLAYING; }
    State getBackgroundMusicState() const { return m_musicState; }
    const std::string& getBackgroundMusic() const { return m_music; }
    bool isBackgroundMusicLooping() const { return m_musicLoop; }
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    void setBackgroundMusicVolume(float volume);

    float getEffectsVolume() const { return m_effectsVolume; }
    void setEffectsVolume(float volume);
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void pauseEffect(unsigned id);
    void pauseAllEffects();
    void resumeEffect(unsigned id);
    void resumeAllEffects();
    void stopEffect(unsigned id);
    void stopAllEffects();
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    // The fake's own: an effect that was not looping has come to its end.
    void finishEffect(unsigned id);

    // Null for an unknown id.
    const Effect* getEffect(unsigned id) const;
    bool isPreloaded(const std::string& file) const;
    // Every call as "name file-or-id", in order.
    const std::vector<std::string>& getCalls() const { return m_calls; }

  private:
    SimpleAudioEngine() = default;
    void record(const std::string& call) { m_calls.push_back(call); }

    std::string m_music;
    bool m_musicLoop = false;
    State m_musicState = State::STOPPED;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    unsigned m_nextEffect = 1;
    std::map<unsigned, Effect> m_effects;
    std::set<std::string> m_preloaded;
    std::vector<std::string> m_calls;
};

}  // namespace engine
