#pragma once
// The battle's pause menu (layout "BattleMenu"), opened by the HUD's exit
// button: the stage or the game mode being played with the area reached, the
// music and sound-effect switches (the stored settings, acted on at once),
// and the way out through the mode's quit confirmation. It keeps no state:
// every opening reads the battle, the settings and the tables again.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class ControlButton;
class LabelBMFont;
class LabelTTF;
}  // namespace engine

class BattleMenu : public CCBIPanel {
    ZOV_PANEL(BattleMenu, CCBIPanel)

  public:
    BattleMenu();

    // The heading of the battle's game type and the two switches' images.
    void refreshView() override;
    void BattleContinue(engine::Ref* sender, unsigned event);
    void BattleSound(engine::Ref* sender, unsigned event);
    void BattleEffect(engine::Ref* sender, unsigned event);
    void BattleExit(engine::Ref* sender, unsigned event);
    void refreshBattleSound();
    void refreshBattleEffect();

    // The quit confirmation of a game type.
    static const char* quitPanelOf(uint32_t gameType);
    // The sound row of a game type's battle music.
    static unsigned musicRowOf(uint32_t gameType);

    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

    void onEnter() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    engine::LabelTTF* _chapterName = nullptr;     // retained
    engine::LabelTTF* _titleName = nullptr;       // retained
    engine::LabelBMFont* _areaNum = nullptr;      // retained
    engine::LabelTTF* _pvpText = nullptr;         // retained
    engine::LabelTTF* _areaTitle = nullptr;       // retained
    engine::ControlButton* _musicBtn = nullptr;   // retained
    engine::ControlButton* _effectBtn = nullptr;  // retained
    ui::PanelBinding _members;                    // the layout members above, by name
};
