#pragma once
// The friend chapter race popup (layout "Battle_Together"): at the start the
// opponent's portrait, name and line with the three prizes and "接受比试";
// after the race whether the player won, by how many minutes the opponent was
// faster, and the prizes the result earns. The main button (tag 8) opens the
// chapter-cleared panel after a result and closes the popup. Both portraits
// redraw when a downloaded picture is ready ("PicCompleted").
#include <array>
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class HeroHeader;

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class BattleTogether : public CCBIPanel {
    ZOV_PANEL(BattleTogether, CCBIPanel)

  public:
    static constexpr int kMainTag = 8;
    static constexpr int kPrizes = 3;
    enum Shown { NONE = 0, RACE = 1, RESULT = 2 };

    BattleTogether();
    ~BattleTogether() override;

    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    // The race start for a chapter.
    virtual void updateLayer(int32_t chapter);
    // The race result for a chapter.
    virtual void updateOverLayer(int32_t chapter);
    void showDownloadUserHead();
    void buttonCallback(engine::Ref* sender, unsigned event);

    int32_t getChapter() const { return _chapter; }
    Shown getShown() const { return _shown; }
    HeroHeader* getPrize(int slot) const {
        return slot >= 1 && slot <= kPrizes ? _prizes[size_t(slot - 1)] : nullptr;
    }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

    // An item id and count joined by ","; false (nothing read) for fewer
    // than two parts or parts that are not numbers.
    static bool readPrize(const std::string& text, uint32_t& item, int32_t& count);

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  protected:
    int32_t _chapter = 0;
    Shown _shown = NONE;

  private:
    // Fills the prize slots from a race stage's row.
    void showPrizes(uint32_t stage);

    engine::Sprite* _userSp = nullptr;        // retained
    engine::Sprite* _userSpMe = nullptr;      // retained
    engine::LabelTTF* _userName = nullptr;    // retained
    engine::LabelTTF* _userNameMe = nullptr;  // retained
    engine::LabelTTF* _userTalk = nullptr;    // retained
    engine::Node* _rewardLayer1 = nullptr;    // retained
    engine::Node* _rewardLayer2 = nullptr;    // retained
    engine::Node* _rewardLayer3 = nullptr;    // retained
    engine::LabelTTF* _overTime = nullptr;    // retained
    engine::LabelTTF* _btnLabel = nullptr;    // retained
    engine::Node* _normalNode = nullptr;      // retained
    engine::Node* _winNode = nullptr;         // retained
    engine::Node* _loseNode = nullptr;        // retained
    ui::PanelBinding _members;
    std::array<HeroHeader*, kPrizes> _prizes{};
};
