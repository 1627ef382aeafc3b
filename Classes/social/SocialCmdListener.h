#pragma once
// What the chat, mail and friend handlers ask of the shell above them: a
// sound of the sound table, and another player's card. The handlers sit below
// the sound system and the card, so they hold one listener whose base methods
// do nothing; the shell implements it and installs it at start-up. Main
// thread only.
#include <cstddef>
#include <cstdint>
#include <string>

// Another player's card as 2209 carries it (166 bytes): the texts stop at
// their NUL or their field's end.
struct ObservedPlayer {
    static constexpr size_t kSize = 166;
    static constexpr size_t kSlots = 4;
    struct Slot {
        uint32_t heroId = 0;  // 0: an empty slot
        uint32_t stars = 0;
    };
    uint64_t userId = 0;
    std::string name;
    uint32_t unionRank = 0;
    uint32_t pkRank = 0;
    uint32_t level = 0;
    std::string unionName;
    Slot team[kSlots];
    uint32_t fightCapacity = 0;

    // False (nothing read) for a record shorter than the card.
    bool read(const void* record, size_t length);
};

class SocialCmdListener {
  public:
    virtual ~SocialCmdListener() = default;
    // Plays the sound of that sound-table row.
    virtual void playSound(int /*soundId*/) {}
    // Opens the player card for a 2209 answer.
    virtual void showObservedPlayer(const ObservedPlayer& /*player*/) {}
};

// The installed listener; one with the default answers until one is
// installed. Installing null restores it.
SocialCmdListener& socialCmdListener();
void setSocialCmdListener(SocialCmdListener* listener);
