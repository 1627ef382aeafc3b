#pragma once
// What the card panels ask of the shell above them: the hero voices of the
// sound table, the share cards of a gear advancement and of a hero, the
// battle result's next new hero and the chat. The panels sit below
// the sound system and the social screens, so they hold one services object
// whose base methods answer 0 and do nothing; the shell implements it and
// installs it at start-up. Main thread only.
#include <cstdint>

class Panel;

namespace card {

class CardUiServices {
  public:
    virtual ~CardUiServices() = default;
    // One of the hero's voices (`normalVoice`), 0 for none.
    virtual int defaultVoiceId(uint32_t /*baseId*/) { return 0; }
    // The hero's default sound, 0 for none.
    virtual int unitDefaultSoundId(uint32_t /*baseId*/) { return 0; }
    // Plays a voice, stopping the one before.
    virtual void playVoice(int /*soundId*/) {}
    // Fills a share card panel with a hero's gear advancement.
    virtual void shareJinjie(Panel* /*shareCard*/, uint32_t /*heroId*/, int /*grade*/) {}
    // The star-up's: a sound event of the sound system (flag 1), the share
    // card of a new star, the star-up material sources' jumps (the target
    // told it was reached from the hero details of that card, the recruit
    // panel's tab, a solo stage's entry).
    virtual void playEffect(int /*soundId*/) {}
    virtual void shareStar(Panel* /*shareCard*/, uint32_t /*heroId*/, int /*star*/) {}
    virtual void markFromHeroInfo(Panel* /*target*/, uint64_t /*cardId*/) {}
    virtual void recruitClick(Panel* /*recruit*/, int /*tab*/) {}
    virtual void showSoloStageEntry(unsigned /*stageId*/) {}
    // Fills a share card panel ("ShareHero") with a hero.
    virtual void shareHero(Panel* /*shareCard*/, uint32_t /*heroId*/) {}
    // An open battle result marks the next hero of the new-card queue.
    virtual void nextNewCard() {}
    // The chat panel centred in `page` and added to it, unless one is open.
    virtual void openChat(Panel* /*page*/) {}
};

// The installed services; ones with the default answers until some are
// installed. Installing null restores them.
CardUiServices& cardUiServices();
void setCardUiServices(CardUiServices* services);

}  // namespace card
