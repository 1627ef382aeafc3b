#pragma once
// The one sound interface of the game: music, ambience and effects by event
// name or by sound-table id, the bank groups a mode releases when it ends, and
// the per-frame render. Game code reaches it with getSoundSystem(); its only
// implementation is KitSoundSystem, over the sound kit.
//
// The slots keep their order (the implementation adds its own after them).
// Operations the game calls but the kit build leaves idle have default bodies
// that do nothing. Main thread only.
#include <string>

class SoundSystem {
  public:
    // Starts the kit and loads the banks; false leaves the game without sound.
    virtual bool Initial() = 0;
    virtual void Uninitial() = 0;
    virtual void changeBackgroundMusicState(const std::string& /*from*/, const std::string& /*to*/) {}
    virtual void playBackgroundMusic(const std::string& eventName, bool loop) = 0;
    virtual void stopBackgroundMusic(bool post) = 0;
    virtual void reStartBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void setInvokerIdentity(int /*identity*/) {}
    virtual void setSoundParam(int /*param*/, int /*value*/) {}
    virtual void setListener(int /*x*/, int /*y*/, int /*z*/) {}
    virtual void setSize(float /*x*/, float /*y*/, float /*width*/, float /*height*/) {}
    virtual void playBackgroundAmbience(const std::string& eventName, bool post) = 0;
    virtual void stopBackgroundAmbience(bool fade) = 0;
    virtual void reStartBackgroundAmbience() = 0;
    virtual void palyBackgroundReverb(const std::string& name) = 0;
    virtual void stopBackgroundReverb(bool fade) = 0;
    virtual void reStartBackgroundReverb() = 0;
    virtual bool isBackgroundMusicPlaying() = 0;
    virtual float getBackgroundMusicVolume() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getEffectsVolume() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    // Both forms answer 0: the playing id is not handed out.
    virtual unsigned int playEffect(const std::string& eventName, int flag) = 0;
    virtual unsigned int playEffect(int soundId, int flag) = 0;
    virtual void pauseEffect(unsigned int playingId) = 0;
    virtual void pauseAllEffects() = 0;
    // "battle", "ui" or "guide": releases that group's banks.
    virtual void clearDataByGroup(const std::string& /*group*/) {}
    virtual void clearAllData() {}
    virtual void stopEffect(unsigned int playingId) = 0;
    virtual void stopAllEffects() = 0;
    virtual void reStartffects() = 0;
    virtual void setHeroHP(int /*hp*/) {}
    // Renders one audio frame; called once per frame.
    virtual void update() {}
    // Shuts the kit down; the object stays.
    virtual void Term() {}
    virtual void playBattleMusic() {}
    virtual void stopBattleMusic() {}
    virtual void setCGPlay(bool /*playing*/) {}
    virtual void startRecordVoice() {}
    virtual void stopRecordVoice() {}

  protected:
    // Never deleted through the interface: the one instance lives until exit.
    ~SoundSystem() = default;
};

// The one sound system (a KitSoundSystem), built on the first call.
SoundSystem* getSoundSystem();
