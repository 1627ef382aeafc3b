#pragma once
// The player's sound and music switches, kept in the engine's stored settings
// and flushed on every change. They are stored inverted ("NOT_SOUND" true
// means sound is off), so a first start, with nothing stored, has both on.
// Every read goes to the stored settings, so the battle menu's changes show
// everywhere at once. The sound system reads isMusic and isSound itself;
// enableMusic reaches it through mainscreen::MainServices.
class GameSettingManager {
  public:
    static const char* const NOT_SOUND;  // "NOT_SOUND"
    static const char* const NOT_MUSIC;  // "NOT_MUSIC"
    // The background music started when the switch goes on.
    static const char* const kMusicPlay;      // "Music_Play"
    static constexpr unsigned kMusicRow = 2;  // the sounddata row of the music

    // True unless the stored switch-off is true.
    static bool isMusic();
    static bool isSound();

    // Store the switch and flush; the sound system checks it before each effect.
    static void enableSound(bool on);
    static void setSound(bool on) { enableSound(on); }
    // Store the switch and flush; nothing starts or stops.
    static void setMusic(bool on);
    // Store the switch, flush, then start the music ("Music_Play" and the
    // sounddata row 2's file, both looping) or stop it.
    static void enableMusic(bool on);
};
