#pragma once
// The settings panel ("Setting"): the player's character id, the music and
// sound switches with their thumbs and pictures, and one callback told apart
// by tag: the card handbook, log out, the two switches, the redeem code, the
// chat blacklist, close and the publisher's three pages. The shell's parts it
// reaches (the login cache, the quit dialog, the review flag, the system
// browser, the blacklist's list) go through `mainscreen::MainServices`.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class Sprite;
class ControlButton;
}  // namespace engine

class GameSetting : public CCBIPanel {
    ZOV_PANEL(GameSetting, CCBIPanel)

  public:
    // The buttons' tags (set in the layout).
    static constexpr int kHandbookTag = 1;
    static constexpr int kLogOutTag = 2;
    static constexpr int kMusicTag = 3;
    static constexpr int kSoundTag = 4;
    static constexpr int kRedeemCodeTag = 5;
    static constexpr int kBlackListTag = 6;
    static constexpr int kCloseTag = 8;
    static constexpr int kPrivacyTag = 10;
    static constexpr int kServiceTag = 11;
    static constexpr int kLicenceTag = 12;
    static constexpr int kLogOutDialog = 1;  // the quit dialog's kind
    static constexpr float kThumbMove = 0.08f;

    GameSetting();

    // Both switches drawn from the stored settings.
    void onCreate() override;
    // The main frame goes whole screen, then refreshView.
    void onEnter() override;
    // The character id (logged too) and the redeem-code button outside review.
    void refreshView() override;
    void buttonCallback(engine::Ref* sender, unsigned event);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    void toggleMusic();
    void toggleSound();
    void openBlackList();
    void leave();

    engine::LabelTTF* _userId = nullptr;    // retained
    engine::Sprite* _thumbMusic = nullptr;  // retained
    engine::Sprite* _thumbSound = nullptr;  // retained
    engine::Node* _musicOn = nullptr;       // retained
    engine::Node* _musicOff = nullptr;      // retained
    engine::Node* _soundOn = nullptr;       // retained
    engine::Node* _soundOff = nullptr;      // retained
    engine::Sprite* _musicSp = nullptr;     // retained
    engine::Sprite* _soundSp = nullptr;     // retained
    engine::Node* _exchangeBtn = nullptr;   // retained
    ui::PanelBinding _members;
};
