/*
 * Keeps playback as plain state: one music track, a map of effects by id, and one set of preloaded
 * files shared by both. The play, pause, resume, rewind and stop calls are logged before their
 * state is checked, so one that changes nothing still appears in the log. The instance is created
 * on first use, and end() discards it with all of its state.
 */
#include "engine/audio/SimpleAudioEngine.h"

namespace engine {
namespace {
SimpleAudioEngine* g_audio = nullptr;

float clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
}  // namespace

SimpleAudioEngine* SimpleAudioEngine::getInstance() {
    if (g_audio == nullptr) {
        g_audio = new SimpleAudioEngine();
    }
    return g_audio;
}

void SimpleAudioEngine::end() {
    // Pointers from getInstance() or getEffect() dangle after this; the next getInstance() starts
    // with an empty log and ids from 1 again.
    delete g_audio;
    g_audio = nullptr;
}

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& file) {
    record("preloadBackgroundMusic " + file);
    m_preloaded.insert(file);
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    record("playBackgroundMusic " + file);
    // Replaces the current track whatever its state; the file need not have been preloaded.
    m_music = file;
    m_musicLoop = loop;
    m_musicState = State::PLAYING;
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData) {
    record("stopBackgroundMusic");
    m_musicState = State::STOPPED;
    if (releaseData) {
        // A stop keeps the name in m_music, so the file can be dropped here and
        // rewindBackgroundMusic() can still start it again.
        m_preloaded.erase(m_music);
    }
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    if (m_musicState == State::PLAYING) {
        m_musicState = State::PAUSED;
    }
}

void SimpleAudioEngine::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    if (m_musicState == State::PAUSED) {
        m_musicState = State::PLAYING;
    }
}

void SimpleAudioEngine::rewindBackgroundMusic() {
    record("rewindBackgroundMusic");
    // A paused or stopped track plays again too; with no track set the state stays as it is.
    if (!m_music.empty()) {
        m_musicState = State::PLAYING;
    }
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = clamp01(volume);
}

void SimpleAudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = clamp01(volume);
}

unsigned SimpleAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                       float gain) {
    // Each play takes a new id, even for the same file, so two sounds of one file are controlled
    // apart. Entries stay in the map after a stop, so getEffect() can still read them.
    const unsigned id = m_nextEffect++;
    record("playEffect " + file);
    Effect effect;
    effect.file = file;
    effect.loop = loop;
    effect.pitch = pitch;
    effect.pan = pan;
    effect.gain = gain;
    m_effects[id] = effect;
    return id;
}

void SimpleAudioEngine::pauseEffect(unsigned id) {
    record("pauseEffect " + std::to_string(id));
    auto it = m_effects.find(id);
    if (it != m_effects.end() && it->second.state == State::PLAYING) {
        it->second.state = State::PAUSED;
    }
}

void SimpleAudioEngine::pauseAllEffects() {
    record("pauseAllEffects");
    for (auto& entry : m_effects) {
        if (entry.second.state == State::PLAYING) {
            entry.second.state = State::PAUSED;
        }
    }
}

void SimpleAudioEngine::resumeEffect(unsigned id) {
    record("resumeEffect " + std::to_string(id));
    auto it = m_effects.find(id);
    // Only a paused effect resumes. Nothing leads out of STOPPED, so a stopped id stays stopped
    // and the file has to be played anew.
    if (it != m_effects.end() && it->second.state == State::PAUSED) {
        it->second.state = State::PLAYING;
    }
}

void SimpleAudioEngine::resumeAllEffects() {
    record("resumeAllEffects");
    for (auto& entry : m_effects) {
        if (entry.second.state == State::PAUSED) {
            entry.second.state = State::PLAYING;
        }
    }
}

void SimpleAudioEngine::stopEffect(unsigned id) {
    record("stopEffect " + std::to_string(id));
    auto it = m_effects.find(id);
    if (it != m_effects.end()) {
        it->second.state = State::STOPPED;
    }
}

void SimpleAudioEngine::stopAllEffects() {
    record("stopAllEffects");
    for (auto& entry : m_effects) {
        entry.second.state = State::STOPPED;
    }
}

void SimpleAudioEngine::preloadEffect(const std::string& file) {
    record("preloadEffect " + file);
    m_preloaded.insert(file);
}

void SimpleAudioEngine::unloadEffect(const std::string& file) {
    record("unloadEffect " + file);
    // Forgets only the preload mark; effects already playing from this file keep their state.
    m_preloaded.erase(file);
}

void SimpleAudioEngine::finishEffect(unsigned id) {
    auto it = m_effects.find(id);
    // A looping effect has no end of its own and is left alone; a paused one that does not loop is
    // stopped like a playing one.
    if (it != m_effects.end() && !it->second.loop) {
        it->second.state = State::STOPPED;
    }
}

const SimpleAudioEngine::Effect* SimpleAudioEngine::getEffect(unsigned id) const {
    auto it = m_effects.find(id);
    return it == m_effects.end() ? nullptr : &it->second;
}

bool SimpleAudioEngine::isPreloaded(const std::string& file) const {
    return m_preloaded.count(file) != 0;
}

}  // namespace engine
