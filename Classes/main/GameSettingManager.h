#pragma once
// The player's sound and music switches, kept in the engine's stored settings.
// They are stored inverted ("NOT_SOUND" true means sound is off), so a first
// start, with nothing stored, has both on.
class GameSettingManager {
  public:
    static const char* const NOT_SOUND;  // "NOT_SOUND"
    static const char* const NOT_MUSIC;  // "NOT_MUSIC"

    // True unless the stored switch-off is true.
    static bool isMusic();
    static bool isSound();
    // Store the switch (inverted) and flush the settings at once.
    static void setMusic(bool on);
    static void enableSound(bool on);
};
