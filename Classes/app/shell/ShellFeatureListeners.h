#pragma once
// The shell's answers to the dungeon store and handler and the social
// handlers: the player's level and id and the stored settings for the dungeon
// store, the script event of a won stage and the Dav Ozedi map's opening,
// the sound table's sounds (for the social and card handlers), which shop
// panel is open (for the shop store), and the
// platform and session answers of the social screens (ShellSocialPlatform).
// `app::installSessionServices` installs them at start-up.
#include "CardCmdListener.h"
#include "CardUiServices.h"
#include "CopyCmdListener.h"
#include "GamePassInfo.h"
#include "ShopListener.h"
#include "SocialCmdListener.h"

namespace app {

class ShellFeatureListeners : public GamePassListener,
                              public CopyCmdListener,
                              public SocialCmdListener,
                              public CardCmdListener,
                              public ShopListener {
  public:
    uint32_t playerLevel() override;
    std::string playerIdText() override;
    uint32_t getStoredValue(const std::string& key) override;
    void setStoredValue(const std::string& key, uint32_t value) override;

    void levelVictoryMessage(uint32_t passId) override;
    void redBattleMapEntered() override;

    void playSound(int soundId) override;
    // The player card on the top UI layer, centred, unless one is open (the
    // answer is then dropped); view-only while the friends screen is open.
    void showObservedPlayer(const ObservedPlayer& player) override;

    int multiShopTab() override;
    bool recruitPanelOpen() override;
    bool isReview() override;
};

void installFeatureListeners();
// The card panels' services the shell installs (voices, share cards, jumps,
// the chat), for a caller that installs them alone.
card::CardUiServices& shellCardUiServices();

}  // namespace app
