#pragma once
// The next-chapter prompt that also lists the finished chapter's star chests
// still to claim (layout "NextMapRewards": two slots of an item icon and its
// count), centred on the top layer above every panel; while it is up the
// game's touches are locked. Button tag 2 moves the open chapter screen on
// and claims the chapter's reached chests in one request; every button
// closes the prompt.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class NextMapReward : public CCBIPanel {
    ZOV_PANEL(NextMapReward, CCBIPanel)

  public:
    static constexpr int kGoOnTag = 2;

    NextMapReward();
    ~NextMapReward() override;

    // Notes the chapter list the prompt returns to (normal chapters when
    // `normal`, else elite); then the registered prompt, made if needed, is
    // filled for the chapter and centred on the top layer. A prompt already
    // shown is neither moved nor filled again.
    static void showNextRewardMapLayer(int chapter, bool normal);
    // Fills the reward slots for the chapter.
    virtual void updateLayer(int chapter);

    void onEnter() override;
    void onExit() override;
    void buttonCallback(engine::Ref* sender, unsigned event);

    int32_t getChapter() const { return _chapter; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    // Whether chest 1 and chest 2 are reached and not yet claimed.
    bool claimable(int chest) const;

    engine::Sprite* _icon1 = nullptr;     // retained
    engine::Sprite* _icon2 = nullptr;     // retained
    engine::LabelTTF* _label1 = nullptr;  // retained
    engine::LabelTTF* _label2 = nullptr;  // retained
    ui::PanelBinding _members;
    int32_t _chapter = 0;
    uint32_t _threshold1 = 99;
    uint32_t _threshold2 = 99;
};
