#pragma once
// What the mail and friend handlers ask of the shell above them: a sound of
// the sound table. The handlers sit below the sound system, so they hold one
// listener whose base methods do nothing; the shell implements it and
// installs it at start-up. Main thread only.
class SocialCmdListener {
  public:
    virtual ~SocialCmdListener() = default;
    // Plays the sound of that sound-table row.
    virtual void playSound(int /*soundId*/) {}
};

// The installed listener; one with the default answers until one is
// installed. Installing null restores it.
SocialCmdListener& socialCmdListener();
void setSocialCmdListener(SocialCmdListener* listener);
