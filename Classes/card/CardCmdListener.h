#pragma once
// What the card handler asks of the shell above it: a sound of the sound
// table. The handler sits below the sound system, so it holds one listener
// whose base methods do nothing; the shell implements it and installs it at
// start-up. Main thread only.
class CardCmdListener {
  public:
    virtual ~CardCmdListener() = default;
    // Plays the sound of that sound-table row as an effect.
    virtual void playSound(int /*soundId*/) {}
};

// The installed listener; one with the default answers until one is
// installed. Installing null restores it.
CardCmdListener& cardCmdListener();
void setCardCmdListener(CardCmdListener* listener);
