#pragma once
// The guild founding panel: a name and one of six emblems drawn at random,
// each a shade and a flag of the Guild_flag table. Every entry selects the
// first candidate and draws six new ones; the creation price (Guild_settings
// row 1) is only shown, the server decides. Once the server accepts the new
// guild, the panel sends for the guild's record and switches to the guild
// scene 0.01 s after the keyboard is closed, never while it is up. Built
// with its event lock taking every touch.
#include <array>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/EditBox.h"

namespace engine {
class ControlButton;
class LabelTTF;
class LayerColor;
class Scale9Sprite;
class Sprite;
}  // namespace engine
class MyEditBox;

class ArmyCreateUi : public CCBIPanel, public engine::EditBoxDelegate {
    ZOV_PANEL(ArmyCreateUi, CCBIPanel)

  public:
    static constexpr int kCandidates = 6;
    // Tags of "buttonCallback" (those of "buttonClick" are the candidates 1-6).
    static constexpr int kRedrawTag = 2;
    static constexpr int kCreateTag = 10;
    static constexpr int kCloseTag = -1;
    // The name box's text until the player edits it.
    static constexpr const char* kNamePrompt = "输入名字";
    // The key of the scheduled switch to the guild scene.
    static constexpr const char* kSuccessKey = "createArmSuccess";

    ArmyCreateUi();
    ~ArmyCreateUi() override;
    // The creation price, and the event lock.
    void onCreate() override;
    // Each entry: refreshView.
    void onEnter() override;
    void onExit() override;
    // Candidate 1 selected, the name box made once, six candidates drawn.
    void refreshView() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    // "buttonClick": the candidate of the pressed tag (1-6) is selected.
    void buttonClick(engine::Ref* sender, unsigned event);
    // "buttonCallback": redraw, create or close by the pressed tag.
    void buttonCallback(engine::Ref* sender, unsigned event);
    // Empties the candidates and draws six shades, then six flags, each id
    // uniform over 1..20 from lrand48; the selection stays.
    void randomCreateFlag();
    // Sends the name as typed with the selected candidate's flag and shade;
    // a name the GBK filter empties, or the prompt, is refused and cleared.
    void createArm();
    // The server accepted the new guild.
    virtual void receiveMsg();
    // The guild's record asked for, the guild scene, the toast of code 32017
    // and sound 1032.
    void createArmSuccess();

    // A Guild_flag row id from one draw r of lrand48 (0 .. 2^31-1): 1..20.
    static int flagIdOf(long r);

    // --- engine::EditBoxDelegate ---------------------------------------------
    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxReturn(engine::EditBox* box) override;

    MyEditBox* getEditBox() const { return _editBox; }
    const std::vector<int>& getFlagIds() const { return _flagIds; }
    const std::vector<int>& getShadeIds() const { return _shadeIds; }
    int getSelectIndex() const { return _selectIndex; }

  protected:
    void select(int index);

    MyEditBox* _editBox = nullptr;  // a child, retained
    engine::Scale9Sprite* _editboxbg = nullptr;
    std::array<engine::Sprite*, kCandidates> _flagSprites{};   // retained, in their slots
    std::array<engine::Sprite*, kCandidates> _shadeSprites{};  // retained, in their slots
    std::array<engine::Sprite*, kCandidates> _sp{};            // the selection marks _sp1.._sp6
    engine::LabelTTF* _cost = nullptr;
    std::array<engine::LayerColor*, kCandidates> _layercolor{};  // the slots _layercolor1..6
    std::vector<int> _flagIds;
    std::vector<int> _shadeIds;
    int _selectIndex = 1;
    bool _keyboardClosed = true;
    bool _createSucceeded = false;
    ui::PanelBinding _members;  // the bound nodes above, by name
    Zov::Connection _created;   // the creation's answer, while on stage
};
